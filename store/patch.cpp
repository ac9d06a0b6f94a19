#include "store/patch.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace store {

namespace {

constexpr auto kCi = QRegularExpression::CaseInsensitiveOption;

// Splits at commas outside quotes and parentheses.
QStringList splitTopLevel(const QString& text) {
    QStringList parts;
    int depth = 0;
    bool quoted = false;
    QString current;
    for (QChar c : text) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        else if (!quoted && c == QLatin1Char('(')) ++depth;
        else if (!quoted && c == QLatin1Char(')')) --depth;
        if (!quoted && depth == 0 && c == QLatin1Char(',')) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current;
    return parts;
}

QString translateUpdateJoin(const QString& sql) {
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*UPDATE\s+(\w+)\s+INNER\s+JOIN\s+(\w+)\s+ON\s+(.+?)\s+SET\s+(.+?)(?:\s+WHERE\s+(.+))?\s*;?\s*$)"),
        kCi | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(sql);
    if (!m.hasMatch()) return sql;
    const QString target = m.captured(1);
    // SQLite names the assigned column bare: drop "Target." in front of it.
    QStringList assigns;
    const QRegularExpression qualified(
        QStringLiteral("^\\s*%1\\.").arg(QRegularExpression::escape(target)), kCi);
    for (QString a : splitTopLevel(m.captured(4))) assigns << a.remove(qualified).trimmed();
    QString out = QStringLiteral("UPDATE %1 SET %2 FROM %3 WHERE (%4)")
                      .arg(target, assigns.join(QStringLiteral(", ")), m.captured(2), m.captured(3));
    if (!m.captured(5).isEmpty()) out += QStringLiteral(" AND (%1)").arg(m.captured(5));
    return out;
}

} // namespace

QString translateStatement(const QString& line) {
    QString sql = line;
    static const QRegularExpression date(QStringLiteral(R"(#(\d{4}-\d{1,2}-\d{1,2})#)"));
    sql.replace(date, QStringLiteral("'\\1'"));
    static const QRegularExpression deleteStar(QStringLiteral(R"(^\s*DELETE\s+\*\s+FROM\b)"), kCi);
    sql.replace(deleteStar, QStringLiteral("DELETE FROM"));
    // [T]![C], T![C], [T]!C -> T.C
    static const QRegularExpression bang(QStringLiteral(R"(\[?(\w+)\]?!\[?(\w+)\]?)"));
    sql.replace(bang, QStringLiteral("\\1.\\2"));
    // [T.C] after the step above, or [ListaD.PesoT] written so: T.C
    static const QRegularExpression dotted(QStringLiteral(R"(\[(\w+)\.(\w+)\])"));
    sql.replace(dotted, QStringLiteral("\\1.\\2"));
    return translateUpdateJoin(sql);
}

PatchReport runPatchScript(Database* db, const QString& path) {
    PatchReport report;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return report;
    const QByteArray raw = file.readAll();
    file.close();

    // Scripts written on older systems may be in Latin-1 rather than UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(raw);
    if (utf8.hasError()) text = QString::fromLatin1(raw);

    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        if (line.trimmed().isEmpty() || !db) {
            ++report.failed;
            continue;
        }
        try {
            db->executeScript(translateStatement(line));
            ++report.ran;
        } catch (const Error&) {
            ++report.failed;
        }
    }
    report.deleted = QFile::remove(path);
    return report;
}

} // namespace store
