#pragma once

#include <QString>

namespace store {

// Fills a rule message: "{Barra}", "{Valor Validacion}" and "{Valor Digitado}"
// are replaced, in that order and case-sensitively, by the value with a blank
// on each side.
QString fillMessage(const QString& templ, const QString& bar, const QString& typedValue,
                    const QString& ruleValue);

} // namespace store
