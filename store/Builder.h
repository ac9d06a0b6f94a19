#pragma once
// Assembles Insert, Update and Delete statements column by column. Insert
// leaves an empty value out; Update writes '' for an empty text and NULL for
// an empty number or date. Every value is bound; names come from our code.

#include "store/Database.h"
#include "store/schema.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace store {

class Builder {
public:
    enum Mode { Insert = 1, Update = 2, Delete = 3 };

    void reset();
    // value: text or number; kind: Text, Number or Date (YesNo is a number).
    void add(const QString& column, const QVariant& value, Kind kind, int mode);
    // Condition for Update and Delete with "?" placeholders, e.g.
    // " Where Codigo = ?", and the values that go with them.
    void setWhere(const QString& whereText, const QVariantList& values = {});

    // Executes the statement; returns the number of rows changed. Any other
    // mode does nothing and returns 0.
    int run(Database& db, const QString& table, int mode);

    // What run() would execute, for the callers that show or check it.
    [[nodiscard]] QString statement(const QString& table, int mode) const;
    [[nodiscard]] QVariantList values(int mode) const;

private:
    QString build(const QString& table, int mode) const;
    void checkNameOnce(const QString& column);
    // The row's columns and values: the first insertCount_ of each. Entries
    // past it stay from earlier rows, so a saver's row after row reuses the
    // names and the texts' storage.
    QStringList insertColumns_;
    std::vector<Bound> insertValues_;
    size_t insertCount_ = 0;
    // The names checked so far, by position in the row: a saver adds the same
    // names row after row, and they are checked once.
    QStringList checkedNames_;
    int added_ = 0;
    QStringList setColumns_;
    QVariantList setValues_;
    QString where_;
    QVariantList whereValues_;
    // Savers run the same statement row after row: keep its last text.
    mutable QString lastTable_, lastSql_;
    mutable size_t lastCount_ = 0;
    mutable bool insertColumnsChanged_ = true;
    mutable int lastMode_ = 0;
};

// The value a number column receives from a typed text or a number: a
// leading-number parse, kept whole when it is whole.
QVariant numberValue(const QVariant& value);
void setNumber(Bound& out, const QVariant& value);
void setNumber(Bound& out, double value);
// What a bound value stands for, for statements given a QVariantList.
QVariant variantOf(const Bound& b);
// A date from a QDate or a text in "yyyy-mm-dd" or "dd/mm/yyyy"; null when
// the text is not a date.
QVariant dateValue(const QVariant& value);

} // namespace store
