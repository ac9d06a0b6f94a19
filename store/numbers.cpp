/*
 * Number handling on decimal text. leadingDigits pulls the leading number out of typed text for
 * leadingNumber and hasLeadingNumber. roundHalfEven rounds the shortest decimal digits of a double
 * rather than its binary value, and formatThousands rounds first, then groups the integer digits.
 * shortest gives the digit string that these build on.
 */
#include "store/numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace store {

namespace {

// Collects the characters of the leading number, blanks dropped.
std::string leadingDigits(QStringView text) {
    // " -12.5kg" gives "-12.5", "+3" gives "3", "1-2" gives "1", and "1 2" gives "12". A lone "-"
    // or "." has no digit and gives empty text.
    std::string out;
    bool seenDigit = false, seenPoint = false, seenSign = false;
    for (QChar ch : text) {
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t')) continue;
        char c = ch.toLatin1();
        if (c >= '0' && c <= '9') {
            out += c;
            seenDigit = true;
        } else if (c == '.' && !seenPoint) {
            out += c;
            seenPoint = true;
        } else if ((c == '-' || c == '+') && !seenSign && !seenDigit && !seenPoint) {
            if (c == '-') out += c;
            seenSign = true;
        } else {
            break;
        }
    }
    if (!seenDigit) return {};
    return out;
}

// Shortest round-trip digits in fixed notation.
std::string shortest(double v) {
    // Fixed notation of any double fits here, a few hundred characters at most.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

} // namespace

double leadingNumber(QStringView text) {
    std::string s = leadingDigits(text);
    // Text with no leading digit reads as 0.
    if (s.empty()) return 0.0;
    // A lone trailing point ("12.") is valid for from_chars only with digits after it.
    if (s.back() == '.') s.pop_back();
    double v = 0.0;
    const char* first = s.data();
    if (*first == '+') ++first;
    auto res = std::from_chars(first, s.data() + s.size(), v, std::chars_format::fixed);
    if (res.ec != std::errc() || !std::isfinite(v)) return 0.0;
    // Turns -0.0 into 0.0, so "-0" reads as plain zero.
    return v == 0.0 ? 0.0 : v;
}

bool hasLeadingNumber(QStringView text) { return !leadingDigits(text).empty(); }

QString formatNumber(double value) {
    // Non-finite values and both zeros format as "0".
    if (!std::isfinite(value)) return QStringLiteral("0");
    if (value == 0.0) return QStringLiteral("0");
    return QString::fromStdString(shortest(value));
}

// 2.675 to 2 decimals: kept "267", rest "5", an exact half with odd 7, so it goes up to 2.68,
// while 2.665 stays 2.66. 9.995 carries through every 9: "1000" with the point inserted gives
// 10.00.
double roundHalfEven(double value, int decimals) {
    if (!std::isfinite(value) || decimals < 0 || decimals > 15) return value;
    std::string s = shortest(std::fabs(value));
    auto point = s.find('.');
    std::string intPart = point == std::string::npos ? s : s.substr(0, point);
    std::string frac = point == std::string::npos ? std::string() : s.substr(point + 1);
    // Already within the requested decimals: returned unchanged.
    if (frac.size() <= size_t(decimals)) return value;

    std::string kept = intPart + frac.substr(0, decimals);
    const std::string rest = frac.substr(decimals);
    bool up;
    if (rest[0] > '5') up = true;
    else if (rest[0] < '5') up = false;
    else if (rest.find_first_not_of('0', 1) != std::string::npos) up = true;
    else up = ((kept.back() - '0') % 2) == 1;

    if (up) {
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i < 0) kept.insert(kept.begin(), '1');
        else ++kept[i];
    }
    if (decimals > 0) kept.insert(kept.end() - decimals, '.');
    double out = 0.0;
    std::from_chars(kept.data(), kept.data() + kept.size(), out, std::chars_format::fixed);
    // The sign is put back only on a nonzero result, so -0.004 rounded to 2 decimals gives 0, not
    // -0.
    return value < 0 && out != 0.0 ? -out : out;
}

// -1234567.891 with 2 decimals gives "-1,234,567.89"; a non-finite value gives empty text.
QString formatThousands(double value, int decimals) {
    if (!std::isfinite(value)) return QString();
    const double r = roundHalfEven(value, decimals);
    QString digits = QString::number(std::fabs(r), 'f', decimals);
    QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    QString frac = decimals > 0 ? digits.section(QLatin1Char('.'), 1) : QString();
    // Commas go in from the right, every three digits, never in front of the first digit.
    for (int i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, QLatin1Char(','));
    QString out = (r < 0 ? QStringLiteral("-") : QString()) + intPart;
    if (!frac.isEmpty()) out += QLatin1Char('.') + frac;
    return out;
}

} // namespace store
