/*
 * Builds the exchange file by attaching a copy of the template as schema envio and filling it from
 * the main database. Each table rule becomes one INSERT ... SELECT statement. These statements are
 * built once from the schema and cached. Their text holds only column names and fixed literals,
 * while the list's keys and the header date are bound as parameters ?1 to ?5. Before any row is
 * written, the attached copy is checked for its application id, version, column order and
 * emptiness. On any failure the copy is detached and deleted, and the error is thrown on.
 */
#include "exchange/exchangefile.h"

#include "store/OutputFile.h"
#include "store/schema.h"

#include <QFile>

namespace exchange {

namespace {

// Which rows of the local table go into the file; ?1..?4 are the client,
// project, sector and list, ?5 the header dates (null: the header's own).
struct TableRule {
    const char* table;
    const char* where;
    // firstOnly appends LIMIT 1, so a table meant to hold one row gets only the first row by
    // rowid, even when the local table has several.
    bool firstOnly;
};

// The tables are filled in this order, all inside one transaction.
const TableRule kRules[] = {
    {"Empresas", "Codigo = ?1", true},
    {"Obras", "Empresa = ?1 AND Codigo = ?2", true},
    {"Lista", "Cliente = ?1 AND Obra = ?2 AND Frente = ?3 AND Lista = ?4", true},
    {"ListaD", "Cliente = ?1 AND Obra = ?2 AND Frente = ?3 AND Lista = ?4", false},
    {"DigitaMallas", "Cliente = ?1 AND Obra = ?2 AND Frente = ?3 AND Lista = ?4", true},
    {"DigitaDMallas", "Cliente = ?1 AND Obra = ?2 AND Frente = ?3 AND Lista = ?4", false},
    {"ContactosObras", "Empresa = ?1 AND Obra = ?2", false},
    {"FigurasP", "Empresa = ?1", false},
};

// The match ignores case, so a substitution applies however the schema spells the column.
bool isOneOf(const QString& column, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (column.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Dimension columns "M1".."M15", "L1".."L15", "T1".."T15" of ListaD.
bool isSlot(const QString& column, QChar letter) {
    // Example: "M7" passes for 'M' because 7 is in 1..15. "M16", "M" and "MX" fail, and toUpper
    // lets "m7" pass too.
    if (column.size() < 2 || column.at(0).toUpper() != letter) return false;
    bool ok = false;
    const int k = column.mid(1).toInt(&ok);
    return ok && k >= 1 && k <= 15;
}

// These are the three null replacements: a single space, an empty string and the integer 0.
const QVariant kBlank = QStringLiteral(" ");
const QVariant kEmpty = QString(QLatin1String(""));
const QVariant kZero = 0;

// The columns of a table that the file carries.
std::vector<store::Column> carried(const store::Table& t) {
    std::vector<store::Column> cols = t.columns;
    // ListaD keeps only its first kListaDColumns columns; the later ones are not written.
    if (t.name == QLatin1String("ListaD")) cols.resize(kListaDColumns);
    if (t.name == QLatin1String("DigitaMallas")) cols.resize(5); // Usuario stays empty
    return cols;
}

QString literal(const QVariant& v) {
    // Only integer substitutes are written bare; text is quoted. The only text substitutes are a
    // space or the empty string, so no quote appears inside.
    if (v.typeId() == QMetaType::Int) return v.toString();
    return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
}

// INSERT INTO envio.T (columns) SELECT substituted columns FROM main.T
// WHERE rule. Built from the schema only: no value is ever part of the text.
QString copyStatement(const store::Table& t, const TableRule& rule) {
    QStringList names, exprs;
    for (const store::Column& c : carried(t)) {
        names << c.name;
        QString e = c.name;
        // If ?5 is null, COALESCE keeps the header's own date; if it holds a date, every date
        // column of Lista gets that date.
        if (t.name == QLatin1String("Lista") && c.kind == store::Kind::Date)
            e = QStringLiteral("COALESCE(?5, %1)").arg(c.name);
        const QVariant sub = exchangeSubstitute(t.name, c.name);
        // Example: ListaD.Codigo becomes COALESCE(Codigo, 0), and Lista.Zona becomes
        // COALESCE(Zona, ' ').
        if (sub.isValid()) e = QStringLiteral("COALESCE(%1, %2)").arg(e, literal(sub));
        exprs << e;
    }
    // ORDER BY rowid makes "the first found" the earliest stored row and keeps detail rows in
    // their stored order.
    QString sql =
        QStringLiteral("INSERT INTO envio.%1 (%2) SELECT %3 FROM main.%1 WHERE %4 ORDER BY rowid")
            .arg(t.name, names.join(QLatin1Char(',')), exprs.join(QLatin1Char(',')),
                 QLatin1String(rule.where));
    if (rule.firstOnly) sql += QStringLiteral(" LIMIT 1");
    return sql;
}

struct CopyStatement {
    QString sql;
    int parameters; // the highest ?N it uses
};

const std::vector<CopyStatement>& copyStatements() {
    // Built once, on first use, and reused for every later file, since the statements depend only
    // on the schema.
    static const std::vector<CopyStatement> statements = [] {
        std::vector<CopyStatement> out;
        for (const TableRule& rule : kRules) {
            const QString sql = copyStatement(*store::findTable(QLatin1String(rule.table)), rule);
            int highest = 0;
            // Finds the highest ?N used, so that writeTables binds exactly that many values.
            for (int n = 1; n <= 5; ++n)
                if (sql.contains(QStringLiteral("?%1").arg(n))) highest = n;
            out.push_back({sql, highest});
        }
        return out;
    }();
    return statements;
}

// Code 0 tells the send sequence to show the message as written.
store::Error ownError(const QString& message) { return store::Error(message, 0); }

// The template must be ours and hold the tables with their columns in
// order, or the reader would take values for other columns.
void checkTemplate(store::Database& db) {
    // Id and version are read from the attached copy, envio, not from the main database.
    if (db.scalar(QStringLiteral("PRAGMA envio.application_id")).toInt() !=
            store::kExchangeApplicationId ||
        db.scalar(QStringLiteral("PRAGMA envio.user_version")).toInt() != store::kExchangeVersion)
        throw ownError(
            QStringLiteral("La plantilla de envíos no es un archivo de intercambio de Zafro."));
    for (const store::Table& t : store::exchangeTables()) {
        QStringList names;
        store::Cursor c = db.query(
            QStringLiteral("SELECT name FROM pragma_table_info(?, 'envio') ORDER BY cid"), t.name);
        while (c.next()) names << c.value(0).toString();
        // Compares both the column count and the joined names, ignoring case; the same names in
        // another order also fail.
        if (names.size() != int(t.columns.size()) ||
            names.join(QLatin1Char(','))
                    .compare(t.columnNames().join(QLatin1Char(',')), Qt::CaseInsensitive) != 0)
            throw ownError(
                QStringLiteral("La plantilla de envíos no tiene la tabla %1 como se espera.")
                    .arg(t.name));
        // Any row already in the copy would end up in this list's file, so every table must be
        // empty.
        if (db.scalar(QStringLiteral("SELECT count(*) FROM envio.") + t.name).toInt() != 0)
            throw ownError(
                QStringLiteral("La plantilla de envíos no está vacía (tabla %1).").arg(t.name));
    }
}

void writeTables(store::Database& db, const ui::ListChoice& list,
                 std::optional<QDate> headerDates) {
    // With no date, NULL is bound to ?5, which COALESCE turns into the header's own date.
    const QVariant dates = headerDates ? QVariant(headerDates->toString(Qt::ISODate)) : QVariant();
    // commit is reached only after every table has been copied.
    auto tx = db.transaction();
    const QVariantList values{list.cliente, list.obra, list.frente, list.lista, dates};
    for (const CopyStatement& s : copyStatements())
        db.executeWith(s.sql, values.mid(0, s.parameters));
    tx.commit();
}

} // namespace

QVariant exchangeSubstitute(const QString& table, const QString& column) {
    // Tables and columns not named below return an invalid QVariant, meaning the null stays null.
    if (table.compare(QLatin1String("Obras"), Qt::CaseInsensitive) == 0) {
        if (isOneOf(column,
                    {"DuracionE", "ConsumoT", "FacturaOb", "FacturaOf", "FacturaC", "CertOb",
                     "CertOf", "CertC", "GruaDe", "Tiempo", "Frentes", "HoraLLegada"}))
            return kZero;
    } else if (table.compare(QLatin1String("Lista"), Qt::CaseInsensitive) == 0) {
        if (isOneOf(column, {"Identificacion", "Zona", "Plano"})) return kBlank;
        if (isOneOf(column, {"PesoE"})) return kZero;
    } else if (table.compare(QLatin1String("ListaD"), Qt::CaseInsensitive) == 0) {
        if (isOneOf(column, {"Calidad", "Diametro", "Figura", "NFigura", "Longitud", "Imagen"}) ||
            isSlot(column, QLatin1Char('T')))
            return kBlank;
        if (isSlot(column, QLatin1Char('M'))) return kEmpty;
        if (isSlot(column, QLatin1Char('L')) ||
            isOneOf(column, {"Codigo", "Fabricacion", "Transporte", "LongitudR", "PesoTR"}))
            return kZero;
    } else if (table.compare(QLatin1String("DigitaMallas"), Qt::CaseInsensitive) == 0) {
        if (isOneOf(column, {"Numero"})) return kBlank;
    } else if (table.compare(QLatin1String("DigitaDMallas"), Qt::CaseInsensitive) == 0) {
        const store::Table* t = store::findTable(table);
        // For DigitaDMallas, every column from the eighth on (index 7 and up) turns null into 0.
        if (t && t->indexOf(column) >= 7) return kZero;
    }
    return QVariant();
}

QString defaultFileName(const QString& cliente, const QString& obra, const QString& lista,
                        const QString& sectorShown) {
    const QString joined = cliente + obra + lista + sectorShown;
    QString out;
    for (QChar ch : joined) {
        const char16_t u = ch.unicode();
        // Example: "Obra 1/Á" keeps "Obra1": the space, "/" and "Á" (code 193) fall outside the
        // kept codes.
        if ((u >= '0' && u <= '9') || (u >= 65 && u <= 122)) out += ch;
    }
    return out;
}

void writeExchangeFile(store::Database& db, const QString& templatePath, const QString& target,
                       const ui::ListChoice& list, std::optional<QDate> headerDates) {
    // SQLite refuses ATTACH inside an open transaction, and writeTables opens its own transaction
    // as well.
    if (db.inTransaction())
        throw ownError(
            QStringLiteral("El archivo de envío no se puede escribir dentro de otra transacción."));
    if (!QFile::exists(templatePath))
        throw ownError(QStringLiteral("No se encontró la plantilla de envíos ") + templatePath);
    // A journal left by an interrupted earlier write would be played back
    // into the new file.
    QFile::remove(target + QStringLiteral("-journal"));
    // The template is copied, not written into, so the template stays empty for the next send.
    const store::WriteOutcome copied =
        store::copyFile(templatePath, target, store::OutputFile::Owner::Program);
    if (!copied.written) throw ownError(copied.error);

    try {
        // The path is bound as a parameter, so it needs no quoting in the SQL text.
        db.execute(QStringLiteral("ATTACH DATABASE ? AS envio"), target);
        checkTemplate(db);
        writeTables(db, list, headerDates);
    } catch (...) {
        try {
            db.executeScript(QStringLiteral("DETACH DATABASE envio"));
        } catch (const store::Error&) {
            // Closing the connection releases the file anyway.
        }
        QFile::remove(target);
        QFile::remove(target + QStringLiteral("-journal"));
        throw;
    }
    // Detaches on success too, so the file is released and the next send can attach envio again.
    db.executeScript(QStringLiteral("DETACH DATABASE envio"));
}

store::WriteOutcome deliverExchangeFile(const QString& finished, const QString& chosen) {
    return store::copyFile(finished, chosen);
}

} // namespace exchange
