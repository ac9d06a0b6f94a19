/*
 * Builds the text of an array literal one element at a time. Each add calls `separate`, which puts
 * a comma before every element except the first. `take` closes the brace, returns the text and
 * resets the literal to "{" for the next column.
 */
#include "desk/arrays.h"

#include "desk/server.h"

#include <charconv>
#include <cmath>

namespace desk {

std::string numberText(double value) {
    if (!std::isfinite(value)) throw Error(QStringLiteral("un número no es finito"));
    char buffer[32];
    // `to_chars` without a format gives the shortest text that round-trips, and 32 bytes holds any
    // double.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

void ArrayLiteral::separate() {
    if (count_++ > 0) text_ += ',';
}

void ArrayLiteral::addNull() {
    separate();
    text_ += "NULL";
}

void ArrayLiteral::addText(std::string_view utf8) {
    // The check runs before `separate`, so a refused text leaves the literal unchanged.
    if (utf8.find('\0') != std::string_view::npos)
        throw Error(QStringLiteral("un texto trae un carácter nulo"));
    separate();
    text_ += '"';
    for (char c : utf8) {
        // Quotes and backslashes are escaped with a backslash: a"b becomes "a\"b".
        if (c == '"' || c == '\\') text_ += '\\';
        text_ += c;
    }
    text_ += '"';
}

void ArrayLiteral::addNumber(double value) {
    // The text is formed before `separate` for the same reason: a value that is not finite leaves
    // no stray comma behind.
    const std::string text = numberText(value);
    separate();
    text_ += text;
}

void ArrayLiteral::addInteger(long long value) {
    separate();
    // 24 bytes holds any long long: 19 digits plus a sign.
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, r.ptr);
}

std::string ArrayLiteral::take() {
    std::string out = std::move(text_);
    out += '}';
    text_ = "{";
    count_ = 0;
    return out;
}

} // namespace desk
