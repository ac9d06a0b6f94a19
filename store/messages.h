#pragma once

#include <QString>

namespace store {

// Fills a rule message: "{Barra}", "{Valor Validacion}" and "{Valor Digitado}"
// are replaced, in that order and case-sensitively, by the value with a blank
// on each side.
QString fillMessage(const QString& templ, const QString& bar, const QString& typedValue,
                    const QString& ruleValue);

// The text ended with a full stop (unless it ends with one already or with
// "!" or "?"), so that a sentence of ours can follow the engine's own words.
QString sentence(const QString& text);

} // namespace store
