#pragma once
// Rows of SQLite read into C++ and compared, summed and ordered the way
// SQLite's own GROUP BY does it, for work that groups a few thousand rows
// faster in one pass than SQLite sorts them.

#include <QString>

#include <sqlite3.h>

#include <string_view>

namespace editor::grouping {

// A text column's value as stored: null, text or blob (a number in a text
// column reads as the text SQLite makes of it). A view of bytes kept
// elsewhere: the row read or a literal.
struct Cell {
    int type = SQLITE_NULL;
    std::string_view raw;

    static Cell text(std::string_view literal) { return {SQLITE_TEXT, literal}; }
    bool isNull() const { return type == SQLITE_NULL; }
    // Equal to a lower-case literal, as `column = 'literal'` is under NOCASE.
    bool is(std::string_view lower) const;
};
// SQLite's order: null, then text, then blob; text as NOCASE compares it
// (ASCII letters case-blind, bytes unsigned), blobs by their bytes.
int compare(const Cell& a, const Cell& b);

// SQLite's sum(): whole numbers stay whole until a real one comes; no value
// at all is null; a whole sum past 64 bits is an error.
struct Sum {
    long long count = 0, whole = 0;
    double real = 0;
    bool approx = false, overflow = false;

    void add(sqlite3_value* v);
};

// A statement of the connection, prepared for one use; errors throw
// store::Error as every statement of the store does.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return st_; }
    // True while there is a row.
    bool step();
    [[noreturn]] void fail() const;

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

} // namespace editor::grouping
