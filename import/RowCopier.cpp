/*
 * Copies one table's rows from a source SQLite database into the local one through two prepared
 * statements built from a TableCopy plan: a SELECT on the source and an INSERT on the local
 * database. Both list the columns in plan order, so result column i feeds insert parameter i + 1.
 * The constructor prepares both, override() pins a column to a fixed value, and run() steps the
 * select, binds each column (its override or its checked value) and steps the insert once per row.
 * A bad value, a failed read or a failed insert throws Refused naming the row, and a false
 * keepGoing throws Cancelled.
 */
#include "import/RowCopier.h"

#include <sqlite3.h>

#include <QByteArray>

#include <cmath>

namespace import {

namespace {

// Longer than any text a user types into the program; a longer one is forged.
constexpr int kMaxTextBytes = 65536;

// SQLITE_PREPARE_PERSISTENT fits statements that are reset and reused for every row. On failure
// the message is read before finalizing, which releases any partial statement.
sqlite3_stmt* prepare(sqlite3* db, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v3(db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st,
                           nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        throw Refused(message);
    }
    return st;
}

// SQLITE_TRANSIENT makes SQLite take its own copy of the text, which is needed because the
// QByteArray ends with this block.
void bindVariant(sqlite3_stmt* st, int index, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong: sqlite3_bind_int64(st, index, v.toLongLong()); break;
    case QMetaType::Double: sqlite3_bind_double(st, index, v.toDouble()); break;
    default: {
        const QByteArray text = v.toString().toUtf8();
        sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

// A number typed as text ("12.5", " 7 ") is a number; anything else is not.
// QByteArray reads with a point whatever the user's locale says.
bool parseNumber(const char* text, double& value, bool& integer) {
    bool ok = false;
    value = QByteArray(text).toDouble(&ok);
    if (!ok || !std::isfinite(value)) return false;
    // Only values without a fraction and below 9e15 in magnitude count as integers; that range
    // stays within the integers a double holds exactly, so the later qint64 cast keeps the value:
    // "12" binds as integer 12, "12.5" as real 12.5.
    integer = std::abs(value) < 9e15 && value == std::trunc(value);
    return true;
}

// An empty string or one made only of spaces is blank; a tab is not a space here.
bool blank(const char* text) {
    for (; *text; ++text)
        if (*text != ' ') return false;
    return true;
}

// Quoted values in refusal messages are cut to 40 characters.
QString shown(const char* text) { return QString::fromUtf8(text).left(40); }

} // namespace

RowCopier::RowCopier(store::Database& source, store::Database& local, const TableCopy& plan,
                     const QString& where, int limit)
    : plan_(plan), local_(local) {
    QString sql = plan.selectText() + where;
    // `where` is appended as given; the limit only when positive, so 1 gives "... LIMIT 1".
    if (limit > 0) sql += QStringLiteral(" LIMIT %1").arg(limit);
    // Only a failed source read is reworded to name the table; a failed insert prepare on the
    // local database passes its own message up.
    try {
        select_ = prepare(source.handle(), sql);
    } catch (const Refused& e) {
        throw Refused(QStringLiteral("No se pudo leer la tabla %1 del archivo: %2")
                          .arg(plan.table, e.reason()));
    }
    insert_ = prepare(local.handle(), plan.insertText());
}

RowCopier::~RowCopier() {
    sqlite3_finalize(select_);
    sqlite3_finalize(insert_);
}

void RowCopier::override(const QString& column, const QVariant& value) {
    overrides_.insert(plan_.indexOf(column), value);
}

// Reads the current select row, so it is only meaningful while the select stands on a row, which
// is when copyValue and run call it.
QString RowCopier::rowLabel(int ordinal) const {
    // Bar-list lines are named as the user knows them: element and row.
    const int elemento = plan_.indexOf(QStringLiteral("Elemento"));
    const int fila = plan_.indexOf(QStringLiteral("Fila"));
    if (elemento >= 0 && fila >= 0) {
        auto text = [&](int i) {
            return QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(select_, i)));
        };
        return QStringLiteral("elemento %1 %2, fila %3")
            .arg(text(elemento).left(40), text(plan_.indexOf(QStringLiteral("Numero"))).left(20),
                 text(fila).left(12));
    }
    // `ordinal` is the count of rows read so far, starting at 1.
    return QStringLiteral("tabla %1, registro %2").arg(plan_.table).arg(ordinal);
}

void RowCopier::copyValue(int i, int ordinal) {
    const CopyColumn& c = plan_.columns[size_t(i)];
    // Result columns count from 0, statement parameters from 1.
    const int index = i + 1;
    auto refuse = [&](const QString& why) {
        throw Refused(QStringLiteral("%1: %2 %3").arg(rowLabel(ordinal), c.name, why));
    };
    // A required column refuses the row; otherwise ifNull is bound, which binds NULL when it is
    // invalid.
    auto nullValue = [&] {
        if (c.required) refuse(QStringLiteral("está vacío"));
        bindVariant(insert_, index, c.ifNull);
    };
    switch (sqlite3_column_type(select_, i)) {
    case SQLITE_NULL: nullValue(); return;
    case SQLITE_BLOB: refuse(QStringLiteral("trae datos binarios")); return;
    case SQLITE_TEXT: {
        // The length is checked in bytes before any conversion, so an oversized value is refused
        // whatever its column kind.
        if (sqlite3_column_bytes(select_, i) > kMaxTextBytes)
            refuse(QStringLiteral("es demasiado largo"));
        // Text in a number or yes-no column is converted: " 7 " binds as integer 7, "  " takes the
        // null path, "abc" refuses the row.
        if (c.kind == store::Kind::Number || c.kind == store::Kind::YesNo) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, i));
            if (blank(text)) {
                nullValue();
                return;
            }
            double value = 0;
            bool integer = false;
            if (!parseNumber(text, value, integer))
                refuse(QStringLiteral("no es un número: '%1'").arg(shown(text)));
            if (integer) sqlite3_bind_int64(insert_, index, qint64(value));
            else sqlite3_bind_double(insert_, index, value);
            return;
        }
        // Text for other kinds is passed on as SQLite holds it; integers and reals likewise take
        // the default branch unchanged.
        sqlite3_bind_value(insert_, index, sqlite3_column_value(select_, i));
        return;
    }
    default: sqlite3_bind_value(insert_, index, sqlite3_column_value(select_, i)); return;
    }
}

int RowCopier::run(const QVariantList& whereValues) {
    sqlite3_reset(select_);
    // Resetting and clearing bindings lets run be called again with new where values.
    sqlite3_clear_bindings(select_);
    for (int i = 0; i < whereValues.size(); ++i) bindVariant(select_, i + 1, whereValues[i]);
    int copied = 0;
    const int columns = int(plan_.columns.size());
    for (;;) {
        const int step = sqlite3_step(select_);
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) {
            sqlite3* source = sqlite3_db_handle(select_);
            // The low byte of the error code is the primary code, so extended codes compare equal
            // to SQLITE_TOOBIG or SQLITE_CORRUPT.
            const int code = sqlite3_errcode(source) & 0xff;
            const QString why =
                code == SQLITE_TOOBIG    ? QStringLiteral("trae un valor demasiado largo")
                : code == SQLITE_CORRUPT ? QStringLiteral("el archivo está dañado")
                                         : QString::fromUtf8(sqlite3_errmsg(source));
            throw Refused(QStringLiteral("No se pudo leer la tabla %1 del archivo: %2")
                              .arg(plan_.table, why));
        }
        ++copied;
        // The stop check runs only when keepGoing is set and only on rows 256, 512 and so on, to
        // keep the callback cheap.
        if (keepGoing && copied % 256 == 0 && !keepGoing()) throw Cancelled();
        // Every column is bound again for each row, so the previous row's values never carry over.
        sqlite3_reset(insert_);
        for (int i = 0; i < columns; ++i) {
            auto o = overrides_.constFind(i);
            if (o != overrides_.constEnd()) bindVariant(insert_, i + 1, *o);
            else copyValue(i, copied);
        }
        // A local insert that fails, on a constraint for example, refuses the row with the local
        // database's message.
        if (sqlite3_step(insert_) != SQLITE_DONE)
            throw Refused(QStringLiteral("%1: %2").arg(
                rowLabel(copied), QString::fromUtf8(sqlite3_errmsg(local_.handle()))));
    }
    // Resetting at the end releases the source statement's read.
    sqlite3_reset(select_);
    return copied;
}

} // namespace import
