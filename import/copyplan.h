#pragma once
// What the import copies of each table of a received file: the columns, in
// the order they are written, and what a null in the file becomes.

#include "store/schema.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace import {

struct CopyColumn {
    QString name;
    store::Kind kind;
    QVariant ifNull;       // invalid: a null stays null
    bool required = false; // a null here makes the row unusable
};

struct TableCopy {
    QString table;
    std::vector<CopyColumn> columns;
    bool optional = false; // a file without this table is still accepted

    int indexOf(const QString& column) const;
    // "SELECT a, b, ... FROM t" and "INSERT INTO t (a, b, ...) VALUES (?, ?, ...)".
    QString selectText() const;
    QString insertText() const;
};

// Every table the import reads, in the order a list is copied.
const std::vector<TableCopy>& copyPlans();
const TableCopy& copyPlan(const QString& table);

} // namespace import
