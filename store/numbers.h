#pragma once
// Reading and writing numbers the way every screen and statement of the
// program does: a leading-number parse, the shortest exact decimal, and
// rounding of halves to the even neighbour.

#include <QString>
#include <QStringView>

namespace store {

// Blanks anywhere are skipped, a point is the decimal separator, reading stops
// at the first character that cannot continue the number; no leading number
// gives 0. "12,5" -> 12, "1 234" -> 1234, "-3.5x" -> -3.5, "abc" -> 0.
double leadingNumber(QStringView text);

// True when the text starts with a number (after blanks and a sign).
bool hasLeadingNumber(QStringView text);

// Shortest decimal text that reads back as the same double, point separator,
// never exponent notation: 12.5 -> "12.5", 3.0 -> "3", -0.0 -> "0".
QString formatNumber(double value);

// Rounds to the given number of decimals with halves going to the even
// neighbour, deciding on the shortest decimal form of the value (what the
// user sees), so 0.0125 -> 0.012 and 2.675 -> 2.68.
double roundHalfEven(double value, int decimals = 0);

// Thousands separators with a comma, as the weight labels show them: 12345.6
// with 0 decimals -> "12,346".
QString formatThousands(double value, int decimals = 0);

} // namespace store
