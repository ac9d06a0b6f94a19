/*
 * SQLite scalar functions added to each connection: round, casefold, jet_add and jet_divide.
 * Arguments arrive as sqlite3_value; text goes through UTF-8 into QString and back through
 * resultText. The two dialect operators share operands, which settles null and non-number inputs,
 * and resultNumber, which returns a whole result as an integer.
 */
#include "store/functions.h"

#include "store/numbers.h"

#include <QString>
#include <sqlite3.h>

#include <cmath>
#include <optional>
#include <utility>

namespace store {

namespace {

QString textOf(sqlite3_value* v) {
    // The text is fetched before its byte count, so the count is the length of the UTF-8 form.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(bytes, sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is freed when this returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void roundFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // With one argument decimals is 0; roundHalfEven leaves the value unchanged for decimals
    // outside 0..15.
    int decimals = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    sqlite3_result_double(ctx, roundHalfEven(sqlite3_value_double(argv[0]), decimals));
}

void casefoldFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, textOf(argv[0]).toCaseFolded());
}

// The number a value stands for; unset for a text that is no number.
std::optional<double> numberOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    // Integers and reals convert directly; any other type is parsed as trimmed text, so "12abc" is
    // no number.
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    default: break;
    }
    bool ok = false;
    const double d = textOf(v).trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

void resultNumber(sqlite3_context* ctx, double value) {
    // 7.0 returns the integer 7, while 7.5 stays real. The 9e15 bound keeps the cast within the
    // range where doubles hold every integer exactly.
    if (std::trunc(value) == value && std::fabs(value) < 9.0e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(value));
    else sqlite3_result_double(ctx, value);
}

// Both operands as numbers. Unset when either is null (the result is null)
// or a text that is no number (the result is an error), the result set.
std::optional<std::pair<double, double>> operands(sqlite3_context* ctx, sqlite3_value** argv) {
    // Null is tested before parsing, so null + 'abc' is null, not an error.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return std::nullopt;
    }
    const auto a = numberOf(argv[0]);
    const auto b = numberOf(argv[1]);
    if (a && b) return std::pair{*a, *b};
    sqlite3_result_error(
        ctx, "Type mismatch: a text that is not a number in an arithmetic expression", -1);
    return std::nullopt;
}

void jetAdd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Two texts are joined, so '1' + '2' gives '12', but '1' + 2 gives 3.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
        resultText(ctx, textOf(argv[0]) + textOf(argv[1]));
        return;
    }
    if (const auto ab = operands(ctx, argv)) resultNumber(ctx, ab->first + ab->second);
}

void jetDivide(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto ab = operands(ctx, argv);
    if (!ab) return;
    // 7 / 2 gives the real 3.5 and 6 / 3 the integer 2.
    if (ab->second == 0) sqlite3_result_error(ctx, "Division by zero", -1);
    else resultNumber(ctx, ab->first / ab->second);
}

} // namespace

void registerFunctions(sqlite3* handle) {
    // Deterministic and innocuous: the same inputs always give the same result, with no side
    // effects.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // round is registered for one and two arguments, taking the place of SQLite's built-in round
    // on this connection.
    for (int n : {1, 2})
        sqlite3_create_function(handle, "round", n, flags, nullptr, roundFunction, nullptr,
                                nullptr);
    sqlite3_create_function(handle, "casefold", 1, flags, nullptr, casefoldFunction, nullptr,
                            nullptr);
    sqlite3_create_function(handle, "jet_add", 2, flags, nullptr, jetAdd, nullptr, nullptr);
    sqlite3_create_function(handle, "jet_divide", 2, flags, nullptr, jetDivide, nullptr, nullptr);
}

} // namespace store
