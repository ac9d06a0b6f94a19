/*
 * Copies one imported list from a worker's SQLite working database into the PostgreSQL server, one
 * prepared statement per table. maps() describes each source table, its target, the key values the
 * writer supplies and the source columns left out. statementText turns each map into an INSERT
 * that reads one array per column through unnest, and the constructor prepares it under
 * statementName. For each table, run asks readColumns for the matching source rows as array
 * literals, appends them after the key values and executes the statement. write fixes the order of
 * tables, taking the revision number from the order's row before the revision's own rows.
 */
#include "desk/ListWriter.h"

#include "desk/arrays.h"
#include "desk/server.h"
#include "import/copyplan.h"
#include "store/numbers.h"

#include <sqlite3.h>

#include <QStringList>

#include <vector>

namespace desk {

namespace {

// Insert only adds rows; either Update case adds ON CONFLICT on the keys, so the server's client
// or project row is overwritten with the columns just read.
enum class Conflict { Insert, UpdateClient, UpdateProject };

// One table of the working database and where it goes on the server. The
// server's columns are the key values the writer gives, the row's place in
// the list when `numbered`, then the source's copied columns not dropped,
// lower-cased.
struct TableMap {
    // Table name in the working database, also the name copyPlan is asked about.
    const char* source;
    const char* target;
    // Server columns filled by $1..$n, in the order run receives the key values.
    QStringList keys;
    // Compared case-insensitively against copyPlan's names; these are the source columns the keys
    // already stand for.
    QStringList dropped;
    // Appended to the SELECT; its count of ? must equal the where values write passes for this
    // table.
    const char* where;
    // Adds an orden column: the row's 1-based place in the arrays, from WITH ORDINALITY.
    bool numbered;
    Conflict conflict = Conflict::Insert;
};

// Built once on first call; write and the constructor both look statements up by these entries.
const std::vector<TableMap>& maps() {
    static const std::vector<TableMap> m = {
        {"Empresas",
         "clientes",
         {"cliente"},
         {"Codigo"},
         " WHERE Codigo=? LIMIT 1",
         false,
         Conflict::UpdateClient},
        {"Obras",
         "obras",
         {"cliente", "obra"},
         {"Empresa", "Codigo"},
         " WHERE Empresa=? AND Codigo=? LIMIT 1",
         false,
         Conflict::UpdateProject},
        {"ContactosObras",
         "contactos",
         {"cliente", "obra"},
         {"Empresa", "Obra"},
         " WHERE Empresa=? AND Obra=? ORDER BY rowid",
         true},
        {"Lista",
         "revisiones",
         {"cliente", "obra", "lista", "revision", "archivo", "frente", "filas", "peso"},
         {"Cliente", "Obra", "Frente", "Lista"},
         " WHERE Cliente=? AND Obra=? AND Lista=? LIMIT 1",
         false},
        {"ListaD",
         "filas",
         {"cliente", "obra", "lista", "revision"},
         {"Cliente", "Obra", "Lista"},
         " WHERE Cliente=? AND Obra=? AND Lista=? ORDER BY rowid",
         true},
        {"DigitaMallas",
         "mallas",
         {"cliente", "obra", "lista", "revision"},
         {"Cliente", "Obra", "Lista"},
         " WHERE Cliente=? AND Obra=? AND Lista=? LIMIT 1",
         false},
        {"DigitaDMallas",
         "mallas_detalle",
         {"cliente", "obra", "lista", "revision"},
         {"Cliente", "Obra", "Lista"},
         " WHERE Cliente=? AND Obra=? AND Lista=? ORDER BY rowid",
         true},
        {"FigurasP",
         "figuras",
         {"cliente", "obra", "lista", "revision"},
         {"Empresa"},
         " WHERE Empresa=? ORDER BY rowid",
         true},
    };
    return m;
}

// Keeps copyPlan's column order, which both readColumns' SELECT and statementText's array
// parameters follow, so the i-th array read fills the i-th array parameter after the keys.
std::vector<const import::CopyColumn*> copied(const TableMap& m) {
    std::vector<const import::CopyColumn*> out;
    for (const import::CopyColumn& c : import::copyPlan(QString::fromLatin1(m.source)).columns)
        if (!m.dropped.contains(c.name, Qt::CaseInsensitive)) out.push_back(&c);
    return out;
}

// Yes/no values travel as float8 like numbers; every other kind goes as text.
bool numeric(const import::CopyColumn& c) {
    return c.kind == store::Kind::Number || c.kind == store::Kind::YesNo;
}

std::string statementName(const TableMap& m) { return std::string("desk_") + m.target; }

// For ContactosObras with copied columns A (text) and B (number): INSERT INTO contactos (cliente,
// obra, orden, a, b) SELECT $1, $2, u.orden::integer, u.a, u.b FROM unnest($3::text[],
// $4::float8[]) WITH ORDINALITY AS u(a, b, orden).
QString statementText(const TableMap& m) {
    const auto columns = copied(m);
    QStringList names = m.keys, values, arrays, aliases;
    for (int i = 0; i < m.keys.size(); ++i) values << QStringLiteral("$%1").arg(i + 1);
    if (m.numbered) {
        names << QStringLiteral("orden");
        values << QStringLiteral("u.orden::integer");
    }
    // Array parameters are numbered after the keys.
    int p = int(m.keys.size());
    for (const import::CopyColumn* c : columns) {
        const QString name = c->name.toLower();
        names << name;
        values << QStringLiteral("u.") + name;
        aliases << name;
        arrays << QStringLiteral("$%1::%2[]")
                      .arg(++p)
                      .arg(numeric(*c) ? QStringLiteral("float8") : QStringLiteral("text"));
    }
    // The ordinality column comes after all the arrays' columns, so its alias must be last.
    if (m.numbered) aliases << QStringLiteral("orden");
    QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM unnest(%4) %5 AS u(%6)")
                      .arg(QString::fromLatin1(m.target), names.join(QStringLiteral(", ")),
                           values.join(QStringLiteral(", ")), arrays.join(QStringLiteral(", ")),
                           m.numbered ? QStringLiteral("WITH ORDINALITY") : QString(),
                           aliases.join(QStringLiteral(", ")));
    // PostgreSQL accepts ON CONFLICT (keys) only where a unique index covers exactly those
    // columns.
    if (m.conflict != Conflict::Insert) {
        // What the customer sends last is what the desk knows of them.
        QStringList set;
        for (const import::CopyColumn* c : columns)
            set << QStringLiteral("%1 = EXCLUDED.%1").arg(c->name.toLower());
        set << QStringLiteral("actualizado = now()");
        sql += QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET %2")
                   .arg(m.keys.join(QStringLiteral(", ")), set.join(QStringLiteral(", ")));
    }
    return sql;
}

// Finalizes on every exit from readColumns, including the throws below.
struct Statement {
    sqlite3_stmt* st = nullptr;
    ~Statement() { sqlite3_finalize(st); }
};

// The source rows as one array per column.
std::vector<std::string> readColumns(store::Database& working, const TableMap& m,
                                     const std::vector<std::string>& whereValues) {
    const auto columns = copied(m);
    QStringList names;
    for (const import::CopyColumn* c : columns) names << c->name;
    // The working database holds this one list: a scan in rowid order reads
    // it in the order it came without the sort an index would need.
    const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 NOT INDEXED%3")
                               .arg(names.join(QStringLiteral(", ")), QString::fromLatin1(m.source),
                                    QString::fromLatin1(m.where))
                               .toUtf8();
    Statement s;
    if (sqlite3_prepare_v2(working.handle(), sql.constData(), int(sql.size()), &s.st, nullptr) !=
        SQLITE_OK)
        throw Error(QString::fromUtf8(sqlite3_errmsg(working.handle())));
    // SQLITE_STATIC binds without copying; whereValues is held by the caller for the whole call,
    // past every step.
    for (size_t i = 0; i < whereValues.size(); ++i)
        sqlite3_bind_text(s.st, int(i) + 1, whereValues[i].data(), int(whereValues[i].size()),
                          SQLITE_STATIC);
    std::vector<ArrayLiteral> arrays(columns.size());
    int step;
    // Each row adds one element to every array, so all arrays have one length and unnest pairs
    // them row by row.
    while ((step = sqlite3_step(s.st)) == SQLITE_ROW) {
        for (size_t i = 0; i < columns.size(); ++i) {
            const int col = int(i);
            ArrayLiteral& a = arrays[i];
            const int type = sqlite3_column_type(s.st, col);
            auto text = [&] {
                return std::string_view(
                    reinterpret_cast<const char*>(sqlite3_column_text(s.st, col)),
                    size_t(sqlite3_column_bytes(s.st, col)));
            };
            // NULL stays null in any column; a blob refuses the file; text columns take the stored
            // text; numeric columns keep integers and floats, and text goes through leadingNumber.
            if (type == SQLITE_NULL) a.addNull();
            else if (type == SQLITE_BLOB)
                throw Error(QStringLiteral("%1 trae datos binarios").arg(columns[i]->name));
            else if (!numeric(*columns[i])) a.addText(text());
            else if (type == SQLITE_INTEGER) a.addInteger(sqlite3_column_int64(s.st, col));
            else if (type == SQLITE_FLOAT) a.addNumber(sqlite3_column_double(s.st, col));
            else
                a.addNumber(
                    store::leadingNumber(QString::fromUtf8(text().data(), int(text().size()))));
        }
    }
    // Any end other than DONE is an error; the partly filled arrays are discarded.
    if (step != SQLITE_DONE) throw Error(QString::fromUtf8(sqlite3_errmsg(working.handle())));
    std::vector<std::string> out;
    out.reserve(arrays.size());
    for (ArrayLiteral& a : arrays) out.push_back(a.take());
    return out;
}

using Params = std::vector<std::optional<std::string>>;

// Keys taken by value so the arrays can be appended, matching $1 onward of the statement.
void run(pqxx::transaction_base& tx, store::Database& working, const TableMap& m, Params keys,
         const std::vector<std::string>& where) {
    for (std::string& column : readColumns(working, m, where)) keys.emplace_back(std::move(column));
    tx.exec_prepared(statementName(m), pqxx::prepare::make_dynamic_params(keys));
}

// Only write calls this, with fixed source names; a name missing from maps() is a logic_error.
const TableMap& mapOf(const char* source) {
    for (const TableMap& m : maps())
        if (qstrcmp(m.source, source) == 0) return m;
    throw std::logic_error(source);
}

} // namespace

// The names depend only on the target table, so a connection holds one statement per table however
// many writers use it.
ListWriter::ListWriter(pqxx::connection& connection) {
    for (const TableMap& m : maps()) {
        try {
            connection.prepare(statementName(m), utf8(statementText(m)));
        } catch (const pqxx::usage_error&) {
            // Prepared on this connection by an earlier writer.
        }
    }
}

Written ListWriter::write(pqxx::transaction_base& tx, store::Database& working,
                          const import::ListOutcome& list, const QString& file) {
    const std::string cliente = utf8(list.cliente), obra = utf8(list.obra),
                      lista = utf8(list.lista);
    const std::vector<std::string> ofList{cliente, obra, lista};

    // Client, then project, then contacts; contacts are deleted first so the project keeps only
    // those of the latest file.
    run(tx, working, mapOf("Empresas"), {cliente}, {cliente});
    run(tx, working, mapOf("Obras"), {cliente, obra}, {cliente, obra});
    tx.exec_params("DELETE FROM contactos WHERE cliente = $1 AND obra = $2", cliente, obra);
    run(tx, working, mapOf("ContactosObras"), {cliente, obra}, {cliente, obra});

    // The order's row is locked from here to the commit: two files of one
    // list get consecutive revisions, in the order they commit.
    Written w;
    // A new list starts at revision 1; a known one goes up by one (3 becomes 4), takes the new
    // front and returns to 'recibido'.
    w.revision =
        tx.exec_params("INSERT INTO listas (cliente, obra, lista, frente, revision) "
                       "VALUES ($1, $2, $3, $4, 1) ON CONFLICT (cliente, obra, lista) DO UPDATE "
                       "SET revision = listas.revision + 1, frente = EXCLUDED.frente, "
                       "estado = 'recibido', actualizada = now() RETURNING revision",
                       cliente, obra, lista, utf8(list.frente))[0][0]
            .as<int>();
    {
        // Counted in the working database; with no rows count is 0 and SQLite's total gives 0.0,
        // so an empty list is written with zero rows and weight.
        store::Cursor c = working.query(
            QStringLiteral("SELECT count(*), total(PesoT) FROM ListaD WHERE Cliente=? AND "
                           "Obra=? AND Lista=?"),
            list.cliente, list.obra, list.lista);
        c.next();
        w.rows = int(c.number(0));
        w.weight = c.number(1);
    }
    const std::string revision = std::to_string(w.revision);
    // Key values in the map's order: cliente, obra, lista, revision, archivo (the file's hash),
    // frente, filas, peso.
    run(tx, working, mapOf("Lista"),
        {cliente, obra, lista, revision, utf8(file), utf8(list.frente), std::to_string(w.rows),
         numberText(w.weight)},
        ofList);
    const Params ofRevision{cliente, obra, lista, revision};
    run(tx, working, mapOf("ListaD"), ofRevision, ofList);
    run(tx, working, mapOf("DigitaMallas"), ofRevision, ofList);
    run(tx, working, mapOf("DigitaDMallas"), ofRevision, ofList);
    // FigurasP is filtered by the client only, so all of the client's shapes are copied under this
    // revision.
    run(tx, working, mapOf("FigurasP"), ofRevision, {cliente});
    return w;
}

} // namespace desk
