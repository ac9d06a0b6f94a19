/*
 * Case-blind ASCII comparison of text cells, summing of column values, and a prepared-statement
 * wrapper for reading SQLite rows directly. Cell values are compared against lower-case literals
 * or ordered with null first, then text, then blob. Sum takes one sqlite3_value per add call.
 * Statement prepares its SQL in the constructor and finalizes it in the destructor, and both the
 * constructor and step report errors through fail.
 */
#include "editor/storage/grouping.h"

#include "store/Database.h"

#include <QByteArray>

#include <algorithm>

namespace editor::grouping {

namespace {

// Only the 26 ASCII capitals are folded; every other byte, including each byte of a multi-byte
// UTF-8 character, passes through unchanged.
char folded(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

} // namespace

// Only the cell's bytes are folded, so the literal must already be lower case: a stored "ABC"
// matches "abc" but never "ABC".
bool Cell::is(std::string_view lower) const {
    return type == SQLITE_TEXT && raw.size() == lower.size() &&
           std::equal(raw.begin(), raw.end(), lower.begin(),
                      [](char c, char l) { return folded(c) == l; });
}

int compare(const Cell& a, const Cell& b) {
    // With different types, a null cell sorts first and text sorts before blob; every other mixed
    // pair returns 1.
    if (a.type != b.type)
        return a.type == SQLITE_NULL || (a.type == SQLITE_TEXT && b.type == SQLITE_BLOB) ? -1 : 1;
    // Blob results come from string_view::compare and can be any negative or positive value, not
    // only -1 and 1.
    if (a.type == SQLITE_BLOB) return a.raw.compare(b.raw);
    const size_t n = std::min(a.raw.size(), b.raw.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(folded(a.raw[i]));
        const auto y = static_cast<unsigned char>(folded(b.raw[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // If one text is a prefix of the other, the shorter one sorts first: "ab" comes before "abc".
    return a.raw.size() == b.raw.size() ? 0 : a.raw.size() < b.raw.size() ? -1 : 1;
}

// Nulls are neither counted nor summed. Integers feed both the exact whole total and the double
// total, and any other type feeds only the double total and marks the sum approximate.
void Sum::add(sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) return;
    ++count;
    if (type == SQLITE_INTEGER) {
        const long long n = sqlite3_value_int64(v);
        real += double(n);
        // The overflow check runs only while the sum is still exact. For example, whole =
        // LLONG_MAX plus 1 sets both flags, and from then on only the double total is kept.
        if (!approx && !overflow && __builtin_add_overflow(whole, n, &whole))
            approx = overflow = true;
    } else {
        real += sqlite3_value_double(v);
        approx = true;
    }
}

// The SQL is passed with its UTF-8 byte length. A failed prepare throws from the constructor.
Statement::Statement(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st_, nullptr) != SQLITE_OK)
        fail();
}

// SQLite treats finalizing a null statement as a no-op.
Statement::~Statement() { sqlite3_finalize(st_); }

bool Statement::step() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fail();
    return false;
}

// The message and code are read from the connection when fail runs, so it must be called straight
// after the failing SQLite call.
void Statement::fail() const {
    throw store::Error(QString::fromUtf8(sqlite3_errmsg(db_)), sqlite3_extended_errcode(db_));
}

} // namespace editor::grouping
