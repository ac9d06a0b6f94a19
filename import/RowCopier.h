#pragma once
// Copies the rows of one table from a received file to the local database,
// value by value as SQLite holds them, checking each against the column's
// kind and applying the null substitutes of its copy plan. A value that does
// not fit refuses the row, with the reason, so the caller can refuse the list.

#include "import/copyplan.h"
#include "store/Database.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>

struct sqlite3_stmt;

namespace import {

// A row that cannot be copied, or a read of the file that failed.
class Refused : public std::runtime_error {
public:
    explicit Refused(const QString& reason)
        : std::runtime_error(reason.toStdString()), reason_(reason) {}
    QString reason() const { return reason_; }

private:
    QString reason_;
};

// The user asked to stop.
class Cancelled : public std::runtime_error {
public:
    Cancelled() : std::runtime_error("cancelled") {}
};

class RowCopier {
public:
    // `where` is constant SQL with "?" placeholders (" WHERE Cliente=? ...")
    // and `limit` 0 for every row.
    RowCopier(store::Database& source, store::Database& local, const TableCopy& plan,
              const QString& where, int limit = 0);
    ~RowCopier();
    RowCopier(const RowCopier&) = delete;
    RowCopier& operator=(const RowCopier&) = delete;

    // The value written for `column` whatever the file holds (a new project code).
    void override(const QString& column, const QVariant& value);
    // Checked every few hundred rows; false stops the copy with Cancelled.
    std::function<bool()> keepGoing;

    // Copies the rows; returns how many. Throws Refused or Cancelled.
    int run(const QVariantList& whereValues);

private:
    QString rowLabel(int ordinal) const;
    void copyValue(int column, int ordinal);

    const TableCopy& plan_;
    store::Database& local_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    QHash<int, QVariant> overrides_;
};

} // namespace import
