/*
 * Builds Insert, Update and Delete statements for one table from columns added one at a time, and
 * runs them on a Database. A caller calls reset, then add for each column in one mode, then
 * setWhere for Update or Delete, then run, or reads statement and values. Insert values become
 * Bound entries that, with the column names, stay from row to row, so repeated rows reuse their
 * storage and the same SQL text. Update values stay QVariants, followed by the where values. Table
 * and column names are checked to be ASCII letters, digits or underscores before they enter the
 * text.
 */
#include "store/Builder.h"

#include "store/numbers.h"

#include <QDate>

#include <cmath>

namespace store {

namespace {

// A QString counts as empty only when it has no characters; any other value only when invalid or
// null, so a number 0 is not empty.
bool isEmpty(const QVariant& v) {
    if (v.typeId() == QMetaType::QString)
        return static_cast<const QString*>(v.constData())->isEmpty();
    return !v.isValid() || v.isNull();
}

// Names come from our code, never from input; this keeps it that way.
void checkName(const QString& name) {
    // An empty name fails here, and so does one starting with a digit: "1a" fails, "Codigo_2"
    // passes, and "Año" fails on its non-ASCII letter.
    bool ok = !name.isEmpty() && !name[0].isDigit();
    for (QChar c : name)
        ok = ok && ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                    (c >= u'0' && c <= u'9') || c == u'_');
    if (!ok) throw Error(QStringLiteral("Nombre no válido en una instrucción: ") + name, 0);
}

} // namespace

void setNumber(Bound& out, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString:
        setNumber(out, leadingNumber(*static_cast<const QString*>(value.constData())));
        break;
    case QMetaType::Bool: setNumber(out, value.toBool() ? -1.0 : 0.0); break;
    default: setNumber(out, value.toDouble()); break;
    }
}

void setNumber(Bound& out, double d) {
    // Infinity and NaN are stored as 0.
    if (!std::isfinite(d)) d = 0.0;
    // Whole values below 9.0e15, which is under 2^53, convert to qint64 exactly: 3.0 becomes
    // Integer 3, while 2.5 stays Real.
    if (d == std::trunc(d) && std::fabs(d) < 9.0e15) {
        out.type = Bound::Integer;
        out.integer = qint64(d);
    } else {
        out.type = Bound::Real;
        out.real = d;
    }
}

QVariant numberValue(const QVariant& value) {
    Bound b;
    setNumber(b, value);
    return variantOf(b);
}

QVariant variantOf(const Bound& b) {
    switch (b.type) {
    case Bound::Null: break;
    case Bound::Integer: return qlonglong(b.integer);
    case Bound::Real: return b.real;
    case Bound::Text: return QString::fromStdString(b.text);
    }
    return {};
}

QVariant dateValue(const QVariant& value) {
    QDate date;
    if (value.typeId() == QMetaType::QDate) date = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime) date = value.toDateTime().date();
    else {
        // A text is tried first as yyyy-MM-dd on its first ten characters, so anything after the
        // date is ignored, and then whole as d/M/yyyy, where single-digit day and month are
        // accepted.
        const QString s = value.toString().trimmed();
        date = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid()) date = QDate::fromString(s, QStringLiteral("d/M/yyyy"));
    }
    if (!date.isValid()) return QVariant();
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The insert names, values and checked names are kept for reuse; resetting added_ makes the next
// row's checks start again at position 0.
void Builder::reset() {
    insertCount_ = 0;
    added_ = 0;
    setColumns_.clear();
    setValues_.clear();
    where_.clear();
    whereValues_.clear();
}

void Builder::checkNameOnce(const QString& column) {
    const int at = added_++;
    // Compares buffers, not text: a name that shares the previous row's storage is skipped, while
    // an equal text in a new buffer is checked again.
    if (at < checkedNames_.size() && checkedNames_.at(at).constData() == column.constData() &&
        checkedNames_.at(at).size() == column.size())
        return;
    checkName(column);
    // Kept, so the text it points to stays as it was checked.
    if (at < checkedNames_.size()) checkedNames_[at] = column;
    else checkedNames_ << column;
}

// A mode other than Insert or Update only checks the name and stores nothing.
void Builder::add(const QString& column, const QVariant& value, Kind kind, int mode) {
    checkNameOnce(column);
    if (mode == Insert) {
        // The name is still checked and counted above, so checkedNames_ follows add calls, not
        // insert positions.
        if (isEmpty(value)) return;
        // The vector only grows; an existing Bound keeps its text's capacity from earlier rows.
        if (insertCount_ == insertValues_.size()) insertValues_.emplace_back();
        Bound& bound = insertValues_[insertCount_];
        switch (kind) {
        case Kind::Text:
            bound.type = Bound::Text;
            if (value.typeId() == QMetaType::QString)
                assignUtf8(bound.text, *static_cast<const QString*>(value.constData()));
            else assignUtf8(bound.text, value.toString());
            break;
        case Kind::Number:
        case Kind::YesNo: setNumber(bound, value); break;
        case Kind::Date: {
            const QVariant date = dateValue(value);
            if (date.isNull())
                throw Error(QStringLiteral("Fecha no válida: ") + value.toString(), 0);
            bound.type = Bound::Text;
            assignUtf8(bound.text, date.toString());
            break;
        }
        }
        // The names stay from row to row; only a different one is written.
        const qsizetype at = qsizetype(insertCount_++);
        // A changed or new name sets insertColumnsChanged_, which makes statement build the text
        // again.
        if (at == insertColumns_.size()) {
            insertColumns_ << column;
            insertColumnsChanged_ = true;
        } else if (insertColumns_.at(at).constData() != column.constData() &&
                   insertColumns_.at(at) != column) {
            insertColumns_[at] = column;
            insertColumnsChanged_ = true;
        }
    } else if (mode == Update) {
        QVariant bound;
        switch (kind) {
        case Kind::Text:
            bound = isEmpty(value) ? QString(QLatin1String("")) : value.toString();
            break;
        case Kind::Number:
        case Kind::YesNo: bound = isEmpty(value) ? QVariant() : numberValue(value); break;
        case Kind::Date:
            bound = isEmpty(value) ? QVariant() : dateValue(value);
            // An empty date gives NULL; a non-empty one that is not a date throws.
            if (!isEmpty(value) && bound.isNull())
                throw Error(QStringLiteral("Fecha no válida: ") + value.toString(), 0);
            break;
        }
        setColumns_ << column;
        setValues_ << bound;
    }
}

void Builder::setWhere(const QString& whereText, const QVariantList& values) {
    where_ = whereText;
    whereValues_ = values;
}

QString Builder::statement(const QString& table, int mode) const {
    // Only an Insert with the same table, unchanged names and the same count reuses the last text;
    // Update and Delete are built every time.
    if (mode == Insert && lastMode_ == Insert && table == lastTable_ && !insertColumnsChanged_ &&
        insertCount_ == lastCount_)
        return lastSql_;
    // Throws before the remembered state changes, so a bad table name leaves it untouched.
    checkName(table);
    lastMode_ = mode;
    lastTable_ = table;
    lastCount_ = insertCount_;
    insertColumnsChanged_ = false;
    lastSql_ = build(table, mode);
    return lastSql_;
}

QString Builder::build(const QString& table, int mode) const {
    switch (mode) {
    case Insert: {
        // Entries past insertCount_ are from longer earlier rows. With three columns this gives
        // "Insert Into T (a,b,c) Values (?,?,?)".
        const QStringList columns = insertColumns_.mid(0, qsizetype(insertCount_));
        QString sql;
        sql.reserve(40 + columns.size() * 14);
        sql += QStringLiteral("Insert Into ") + table + QStringLiteral(" (") +
               columns.join(QLatin1Char(',')) + QStringLiteral(") Values (");
        for (int i = 0; i < columns.size(); ++i)
            sql += i ? QStringLiteral(",?") : QStringLiteral("?");
        return sql + QLatin1Char(')');
    }
    case Update: {
        QStringList pairs;
        for (const QString& c : setColumns_) pairs << c + QStringLiteral("=?");
        // where_ is appended as given, so it carries its own leading space.
        return QStringLiteral("Update %1 Set %2%3")
            .arg(table, pairs.join(QLatin1Char(',')), where_);
    }
    case Delete: return QStringLiteral("Delete From %1%2").arg(table, where_);
    default: return QString();
    }
}

QVariantList Builder::values(int mode) const {
    switch (mode) {
    case Insert: {
        QVariantList out;
        for (size_t i = 0; i < insertCount_; ++i) out << variantOf(insertValues_[i]);
        return out;
    }
    // The Set placeholders come before the Where ones, so the values follow that order.
    case Update: return setValues_ + whereValues_;
    case Delete: return whereValues_;
    default: return {};
    }
}

int Builder::run(Database& db, const QString& table, int mode) {
    if (mode != Insert && mode != Update && mode != Delete) return 0;
    // An Insert whose values were all empty has no columns, since add skipped each of them.
    if (mode == Insert && insertCount_ == 0)
        throw Error(QStringLiteral("Instrucción sin columnas para ") + table, 0);
    if (mode == Update && setColumns_.isEmpty())
        throw Error(QStringLiteral("Instrucción sin columnas para ") + table, 0);
    if (mode == Insert)
        return db.executeWith(statement(table, mode),
                              std::span<const Bound>(insertValues_.data(), insertCount_));
    return db.executeWith(statement(table, mode), values(mode));
}

} // namespace store
