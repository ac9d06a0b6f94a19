/*
 * Text helpers for messages: fillMessage puts three values into a rule message's placeholders, and
 * sentence ends a text with a stop so that another sentence can follow.
 */
#include "store/messages.h"

namespace store {

QString fillMessage(const QString& templ, const QString& bar, const QString& typedValue,
                    const QString& ruleValue) {
    // Each value gets a blank on each side.
    const auto framed = [](const QString& v) { return QLatin1Char(' ') + v + QLatin1Char(' '); };
    QString out = templ;
    out.replace(QStringLiteral("{Barra}"), framed(bar), Qt::CaseSensitive);
    out.replace(QStringLiteral("{Valor Validacion}"), framed(ruleValue), Qt::CaseSensitive);
    out.replace(QStringLiteral("{Valor Digitado}"), framed(typedValue), Qt::CaseSensitive);
    return out;
}

QString sentence(const QString& text) {
    const QString t = text.trimmed();
    // Empty text stays empty, with no stop added.
    if (t.isEmpty() || t.endsWith(u'.') || t.endsWith(u'!') || t.endsWith(u'?')) return t;
    return t + u'.';
}

} // namespace store
