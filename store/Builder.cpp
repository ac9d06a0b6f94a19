#include "store/Builder.h"

#include "store/numbers.h"

#include <QDate>

#include <cmath>

namespace store {

namespace {

bool isEmpty(const QVariant& v) {
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// Names come from our code, never from input; this keeps it that way.
void checkName(const QString& name) {
    bool ok = !name.isEmpty() && !name[0].isDigit();
    for (QChar c : name)
        ok = ok && ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_');
    if (!ok) throw Error(QStringLiteral("Nombre no válido en una instrucción: ") + name, 0);
}

} // namespace

QVariant numberValue(const QVariant& value) {
    double d = 0.0;
    switch (value.typeId()) {
    case QMetaType::QString: d = leadingNumber(value.toString()); break;
    case QMetaType::Bool: d = value.toBool() ? -1 : 0; break;
    default: d = value.toDouble(); break;
    }
    if (!std::isfinite(d)) d = 0.0;
    if (d == std::trunc(d) && std::fabs(d) < 9.0e15) return QVariant(qlonglong(d));
    return QVariant(d);
}

QVariant dateValue(const QVariant& value) {
    QDate date;
    if (value.typeId() == QMetaType::QDate) date = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime) date = value.toDateTime().date();
    else {
        const QString s = value.toString().trimmed();
        date = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid()) date = QDate::fromString(s, QStringLiteral("d/M/yyyy"));
    }
    if (!date.isValid()) return QVariant();
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

void Builder::reset() {
    insertColumns_.clear();
    insertValues_.clear();
    setColumns_.clear();
    setValues_.clear();
    where_.clear();
    whereValues_.clear();
}

void Builder::add(const QString& column, const QVariant& value, Kind kind, int mode) {
    checkName(column);
    if (mode == Insert) {
        if (isEmpty(value)) return;
        QVariant bound;
        switch (kind) {
        case Kind::Text: bound = value.toString(); break;
        case Kind::Number:
        case Kind::YesNo: bound = numberValue(value); break;
        case Kind::Date:
            bound = dateValue(value);
            if (bound.isNull()) throw Error(QStringLiteral("Fecha no válida: ") + value.toString(), 0);
            break;
        }
        insertColumns_ << column;
        insertValues_ << bound;
    } else if (mode == Update) {
        QVariant bound;
        switch (kind) {
        case Kind::Text: bound = isEmpty(value) ? QString(QLatin1String("")) : value.toString(); break;
        case Kind::Number:
        case Kind::YesNo: bound = isEmpty(value) ? QVariant() : numberValue(value); break;
        case Kind::Date:
            bound = isEmpty(value) ? QVariant() : dateValue(value);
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
    const QStringList& columns = mode == Update ? setColumns_ : insertColumns_;
    if (mode == Insert && lastMode_ == Insert && table == lastTable_ && columns == lastColumns_)
        return lastSql_;
    checkName(table);
    lastMode_ = mode;
    lastTable_ = table;
    lastColumns_ = columns;
    lastSql_ = build(table, mode);
    return lastSql_;
}

QString Builder::build(const QString& table, int mode) const {
    switch (mode) {
    case Insert: {
        QString sql;
        sql.reserve(40 + insertColumns_.size() * 14);
        sql += QStringLiteral("Insert Into ") + table + QStringLiteral(" (") +
               insertColumns_.join(QLatin1Char(',')) + QStringLiteral(") Values (");
        for (int i = 0; i < insertColumns_.size(); ++i) sql += i ? QStringLiteral(",?") : QStringLiteral("?");
        return sql + QLatin1Char(')');
    }
    case Update: {
        QStringList pairs;
        for (const QString& c : setColumns_) pairs << c + QStringLiteral("=?");
        return QStringLiteral("Update %1 Set %2%3").arg(table, pairs.join(QLatin1Char(',')), where_);
    }
    case Delete: return QStringLiteral("Delete From %1%2").arg(table, where_);
    default: return QString();
    }
}

QVariantList Builder::values(int mode) const {
    switch (mode) {
    case Insert: return insertValues_;
    case Update: return setValues_ + whereValues_;
    case Delete: return whereValues_;
    default: return {};
    }
}

int Builder::run(Database& db, const QString& table, int mode) {
    if (mode != Insert && mode != Update && mode != Delete) return 0;
    if (mode == Insert && insertColumns_.isEmpty())
        throw Error(QStringLiteral("Instrucción sin columnas para ") + table, 0);
    if (mode == Update && setColumns_.isEmpty())
        throw Error(QStringLiteral("Instrucción sin columnas para ") + table, 0);
    return db.executeWith(statement(table, mode), values(mode));
}

} // namespace store
