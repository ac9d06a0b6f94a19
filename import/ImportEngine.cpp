/*
 * Copies one list of a received source into the local database inside one transaction. importList
 * runs the steps in order. copyClient settles the client and copyProject the project, renumbering
 * it when the code here names another project. The header is then found in Lista or, failing that,
 * in ListaD, and copyList brings the header, rows and meshes while copyShapes reconciles the
 * client's shapes. Factors and summary are recomputed before commit. Refused, Cancelled and
 * store::Error become the ListOutcome's status. renumbered_ outlives each call, so later lists of
 * a renumbered project follow it.
 */
#include "import/ImportEngine.h"

#include "editor/bars/weights.h"
#include "editor/shapes/client/clientshapestore.h"
#include "editor/storage/summary.h"
#include "import/RowCopier.h"

#include <algorithm>
#include <cmath>

namespace import {

// Holds the project's code in the source and the code it has, or gets, locally. The two differ
// only after a renumbering, and the copies then override the code column with localCode.
struct ImportEngine::Project {
    QString sourceCode; // the code in the file
    QString localCode;  // the code here
};

namespace {

// Joins the two codes with a control character, so pairs such as ("a","bc") and ("ab","c") give
// different keys in renumbered_.
QString renumberKey(const QString& cliente, const QString& obra) {
    return cliente + QChar(0x1f) + obra;
}

// True when the query yields at least one row; the row's contents are not read.
bool exists(store::Database& db, const QString& sql, const QVariantList& values) {
    return db.queryWith(sql, values).next();
}

// A client's shape as stored, to tell two shapes of one number apart.
QStringList shapeRows(store::Database& db, const QString& cliente, const QString& codigo) {
    // Each row becomes its four columns joined by a control character, in Fila then rowid order,
    // so two shapes compare equal only when every row matches in the same order.
    QStringList rows;
    store::Cursor c = db.query(QStringLiteral("SELECT Nombre, Medida, Tipo, Direccion FROM "
                                              "FigurasP WHERE Empresa=? AND Codigo=? ORDER BY "
                                              "Fila, rowid"),
                               cliente, codigo);
    while (c.next())
        rows << QStringList{c.text(0), c.text(1), c.text(2), c.text(3)}.join(QChar(0x1f));
    return rows;
}

// The first row of a source query, or nothing. A key that is null in the
// file cannot name anything here.
std::optional<std::pair<QString, QString>> firstPair(store::Database& db, const QString& sql,
                                                     const QVariantList& values) {
    // Only the first row is read even if the query yields more. A null second column becomes a
    // null QString, which importList checks for the list name.
    store::Cursor c = db.queryWith(sql, values);
    if (!c.next()) return std::nullopt;
    if (c.value(0).isNull()) return std::nullopt;
    return std::make_pair(c.value(0).toString(), c.value(1).toString());
}

} // namespace

ImportEngine::ImportEngine(store::Database& local, ui::Prompter& prompter)
    : local_(local), prompter_(prompter) {}

int ImportEngine::copy(ImportSource& source, const QString& table, const QString& where,
                       const QVariantList& values, const QString& obra, int limit) {
    // copyPlan supplies the table's plan, and the plan's table name decides which column takes the
    // project code.
    const TableCopy& plan = copyPlan(table);
    RowCopier copier(source.db(), local_, plan, where, limit);
    copier.keepGoing = keepGoing;
    // An empty obra keeps the source code as it is; copyProject and copyList pass it empty when no
    // renumbering happened.
    if (!obra.isEmpty()) {
        // The project's code sits in a different column in each table.
        const bool isObras = plan.table == QLatin1String("Obras");
        copier.override(isObras ? QStringLiteral("Codigo") : QStringLiteral("Obra"), obra);
    }
    // What run returns is what copyList stores as the number of rows copied.
    return copier.run(values);
}

void ImportEngine::copyClient(ImportSource& source, const std::optional<ListKey>& key,
                              ListOutcome& out) {
    // With a key the client is looked up by its code; without one, the file's first Empresas row
    // is taken.
    const auto client =
        key ? firstPair(
                  source.db(),
                  QStringLiteral("SELECT Codigo, Nombre FROM Empresas WHERE Codigo=? LIMIT 1"),
                  {key->cliente})
            : firstPair(source.db(), QStringLiteral("SELECT Codigo, Nombre FROM Empresas LIMIT 1"),
                        {});
    // A missing row and a null Codigo both throw, and importList turns the Refused into a refused
    // outcome.
    if (!client) throw Refused(QStringLiteral("El archivo no trae el cliente de la lista."));
    out.cliente = client->first;
    out.clienteNombre = client->second;
    // A client already here is left untouched: its local row is not overwritten by the file's, and
    // newClient stays false.
    if (exists(local_, QStringLiteral("SELECT 1 FROM Empresas WHERE Codigo=?"), {out.cliente})) {
        out.summary = QStringLiteral("El cliente es: ") + out.clienteNombre +
                      QStringLiteral(" y ya estaba Creado, ");
        return;
    }
    out.summary = QStringLiteral("El cliente es: ") + out.clienteNombre;
    // The limit of 1 copies one client row even if the file holds several with this code.
    copy(source, QStringLiteral("Empresas"), QStringLiteral(" WHERE Codigo=?"), {out.cliente},
         QString(), 1);
    out.newClient = true;
}

// Picks the next free project code for the client and saves it as the client's counter. Example:
// Consecutivo 7 with projects 8 and 9 already here gives 10, and Consecutivo becomes 10.
QString ImportEngine::nextProjectCode(const QString& cliente) {
    store::Cursor c =
        local_.query(QStringLiteral("SELECT Consecutivo FROM Empresas WHERE Codigo=?"), cliente);
    // A client without a row here starts from 0, so its first code is 1. The counter is rounded
    // because it is read as a number.
    qint64 next = (c.next() ? qint64(std::llround(c.number(u"Consecutivo"))) : 0) + 1;
    // A counter out of step with the projects must not give two projects one code.
    while (exists(local_, QStringLiteral("SELECT 1 FROM Obras WHERE Empresa=? AND Codigo=?"),
                  {cliente, QString::number(next)}))
        ++next;
    // Saving the chosen value keeps the counter in step, so the next call starts after it.
    local_.execute(QStringLiteral("UPDATE Empresas SET Consecutivo=? WHERE Codigo=?"), next,
                   cliente);
    return QString::number(next);
}

ImportEngine::Project ImportEngine::copyProject(ImportSource& source,
                                                const std::optional<ListKey>& key,
                                                ListOutcome& out) {
    // With a key the project must match both client and code; without one, the client's first
    // project in the file is used.
    const auto project =
        key ? firstPair(
                  source.db(),
                  QStringLiteral(
                      "SELECT Codigo, Nombre FROM Obras WHERE Empresa=? AND Codigo=? LIMIT 1"),
                  {out.cliente, key->obra})
            : firstPair(source.db(),
                        QStringLiteral("SELECT Codigo, Nombre FROM Obras WHERE Empresa=? LIMIT 1"),
                        {out.cliente});
    if (!project) throw Refused(QStringLiteral("El archivo no trae la obra de la lista."));
    // A project renumbered earlier in this run is looked up under its source code, so a second
    // list of it goes to the new local code instead of meeting the name clash again.
    Project p{project->first,
              renumbered_.value(renumberKey(out.cliente, project->first), project->first)};
    out.obraNombre = project->second;

    store::Cursor here = local_.query(
        QStringLiteral("SELECT Nombre FROM Obras WHERE Empresa=? AND Codigo=? LIMIT 1"),
        out.cliente, p.localCode);
    const bool found = here.next();
    // Same code and same name here means the same project: nothing is copied, not even its
    // contacts.
    if (found && here.text(u"Nombre") == out.obraNombre) {
        out.summary += QStringLiteral(" La Obra es: ") + out.obraNombre +
                       QStringLiteral(" y ya estaba Creada, ");
        out.obra = p.localCode;
        return p;
    }
    // Same code but a different name: the user is told, and the file's project is copied under a
    // new code from nextProjectCode.
    if (found) {
        prompter_.error(kProjectNameMessage);
        p.localCode = nextProjectCode(out.cliente);
        out.renumbered = true;
    }
    out.summary += QStringLiteral(" La Obra es: ") + out.obraNombre;
    // The override is passed only when the codes differ; the source rows are still selected by the
    // source code.
    const QString obra = p.localCode == p.sourceCode ? QString() : p.localCode;
    copy(source, QStringLiteral("Obras"), QStringLiteral(" WHERE Empresa=? AND Codigo=?"),
         {out.cliente, p.sourceCode}, obra, 1);
    // All contacts of the project are copied, with no limit, whenever the project itself is
    // copied.
    copy(source, QStringLiteral("ContactosObras"), QStringLiteral(" WHERE Empresa=? AND Obra=?"),
         {out.cliente, p.sourceCode}, obra);
    out.obra = p.localCode;
    return p;
}

void ImportEngine::copyList(ImportSource& source, const Project& p, bool builtHeader,
                            ListOutcome& out) {
    // Rows are selected in the source by the source code and written under localCode when that
    // differs.
    const QString obra = p.localCode == p.sourceCode ? QString() : p.localCode;
    const QVariantList list{out.cliente, p.sourceCode, out.lista};
    const QString where = QStringLiteral(" WHERE Cliente=? AND Obra=? AND Lista=?");
    out.summary += QStringLiteral(" La Lista de Hierros se llama: ") + out.lista;
    // When the file has no Lista row, a header is inserted with placeholder text and zero weight,
    // directly under the local project code.
    if (builtHeader)
        local_.execute(QStringLiteral("INSERT INTO Lista (Cliente, Obra, Frente, Lista, "
                                      "Identificacion, Zona, Plano, PesoE) "
                                      "VALUES (?, ?, ?, ?, ' ', ' ', ' ', 0)"),
                       out.cliente, p.localCode, out.frente, out.lista);
    else copy(source, QStringLiteral("Lista"), where, list, obra, 1);
    // The highest ListaD rowid before the copy marks where this list's rows start. Rows inserted
    // now get rowids above it, and copyShapes repoints only those.
    const qint64 lastRow =
        local_.scalar(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM ListaD")).toLongLong();
    out.rows = copy(source, QStringLiteral("ListaD"), where, list, obra);
    copy(source, QStringLiteral("DigitaMallas"), where, list, obra, 1);
    copy(source, QStringLiteral("DigitaDMallas"), where, list, obra);
    // Shapes are skipped entirely when the file has no FigurasP table.
    if (source.hasFigurasP()) copyShapes(source, out.cliente, lastRow);
}

// For each shape number the file has for the client, one of three things happens. Missing here,
// the shape is copied. Identical here, nothing happens. Different, the list's rows are repointed
// either to a local shape with the same rows or to the file's shape copied under a new number.
void ImportEngine::copyShapes(ImportSource& source, const QString& cliente, qint64 firstRow) {
    QStringList codes;
    store::Cursor c = source.db().query(
        QStringLiteral("SELECT DISTINCT Codigo FROM FigurasP WHERE Empresa=?"), cliente);
    // All codes are gathered before any copying, and null codes are skipped.
    while (c.next())
        if (!c.value(0).isNull()) codes << c.value(0).toString();
    for (const QString& code : codes) {
        const QStringList incoming = shapeRows(source.db(), cliente, code);
        if (!exists(local_, QStringLiteral("SELECT 1 FROM FigurasP WHERE Empresa=? AND Codigo=?"),
                    {cliente, code})) {
            copy(source, QStringLiteral("FigurasP"),
                 QStringLiteral(" WHERE Empresa=? AND Codigo=?"), {cliente, code});
            continue;
        }
        if (shapeRows(local_, cliente, code) == incoming) continue;
        // The number names another shape here: the list's bars must not be
        // bent to it. They take the same shape here, or the file's one under
        // a free number; the shape here stays as it is.
        QString target;
        // The search runs over every local shape of the client, and the first one with identical
        // rows wins.
        for (const editor::ShapeListing& s : editor::listClientShapes(local_, cliente))
            if (shapeRows(local_, cliente, s.codigo) == incoming) {
                target = s.codigo;
                break;
            }
        // Example: if the next number is 12 here and 15 in the file, the shape is copied as 15.
        if (target.isEmpty()) {
            // Free here and in the file, whose own numbers are still to come.
            target = QString::number(
                std::max(editor::nextShapeNumber(local_, cliente).toLongLong(),
                         editor::nextShapeNumber(source.db(), cliente).toLongLong()));
            const TableCopy& plan = copyPlan(QStringLiteral("FigurasP"));
            // A limit of 0 copies every row of the shape, and Codigo is overridden so the rows
            // land under the new number.
            RowCopier copier(source.db(), local_, plan,
                             QStringLiteral(" WHERE Empresa=? AND Codigo=?"), 0);
            copier.keepGoing = keepGoing;
            copier.override(QStringLiteral("Codigo"), target);
            copier.run({cliente, code});
        }
        // Figura and Imagen both hold the client-shape form of the code. Only rows added by this
        // list, above firstRow, are changed, so older lists keep the local shape.
        const QString from = editor::clientShapeCode(code), to = editor::clientShapeCode(target);
        local_.execute(QStringLiteral("UPDATE ListaD SET Figura=? WHERE rowid>? AND Figura=?"), to,
                       firstRow, from);
        local_.execute(QStringLiteral("UPDATE ListaD SET Imagen=? WHERE rowid>? AND Imagen=?"), to,
                       firstRow, from);
    }
}

// Everything between transaction() and commit() is one unit: an exception leaves tx uncommitted,
// so none of the client, project, rows or shapes stay.
ListOutcome ImportEngine::importList(ImportSource& source, const std::optional<ListKey>& key) {
    ListOutcome out;
    try {
        auto tx = local_.transaction();
        copyClient(source, key, out);
        const Project p = copyProject(source, key, out);

        // %1 is filled later with Lista or ListaD, so one query text serves both lookups.
        QString headerSql =
            QStringLiteral("SELECT Frente, Lista FROM %1 WHERE Cliente=? AND Obra=?");
        QVariantList values{out.cliente, p.sourceCode};
        if (key) {
            headerSql += QStringLiteral(" AND Lista=?");
            values << key->lista;
        }
        headerSql += QStringLiteral(" LIMIT 1");
        auto header = firstPair(source.db(), headerSql.arg(QStringLiteral("Lista")), values);
        // A file without a header row still carries its rows: the list
        // arrives with a header made from them.
        const bool builtHeader = !header;
        if (!header)
            header = firstPair(source.db(), headerSql.arg(QStringLiteral("ListaD")), values);
        // A list with a null name cannot be keyed here and is refused.
        if (!header || header->second.isNull())
            throw Refused(QStringLiteral("El archivo no trae ninguna lista de la obra %1.")
                              .arg(out.obraNombre));
        out.frente = header->first;
        out.lista = header->second;

        // A duplicate copies no list data but still reaches commit. A client or project copied
        // above therefore stays, and factors and summary are recomputed for the local list.
        const bool duplicate = exists(
            local_, QStringLiteral("SELECT 1 FROM Lista WHERE Cliente=? AND Obra=? AND Lista=?"),
            {out.cliente, p.localCode, out.lista});
        if (!duplicate) copyList(source, p, builtHeader, out);
        // Only a single-file import rewrites the stock codes, and it does so over every ListaD row
        // here, not just this list's.
        if (source.kind() == SourceKind::SingleFile) migrateStockCodes(local_);
        editor::recalculaFactores(local_, out.cliente, p.localCode, out.lista);
        editor::rebuildSummary(local_, out.cliente, p.localCode, out.lista);
        tx.commit();
        // The renumbering is remembered only after commit, so a rolled-back list never leaves a
        // mapping behind.
        if (out.renumbered) renumbered_.insert(renumberKey(out.cliente, p.sourceCode), p.localCode);
        out.status = duplicate ? ListStatus::Duplicate : ListStatus::Imported;
    } catch (const Refused& e) {
        out.status = ListStatus::Refused;
        out.reason = e.reason();
    } catch (const Cancelled&) {
        out.status = ListStatus::Cancelled;
    } catch (const store::Error& e) {
        out.status = ListStatus::Refused;
        out.reason = e.message();
    }
    return out;
}

// GROUP BY yields each client, project and list triple once, however many Lista rows share it.
std::vector<ListKey> ImportEngine::listsOf(ImportSource& source) {
    std::vector<ListKey> keys;
    store::Cursor c = source.db().query(
        QStringLiteral("SELECT Cliente, Obra, Lista FROM Lista GROUP BY Cliente, Obra, Lista"));
    while (c.next()) keys.push_back({c.text(u"Cliente"), c.text(u"Obra"), c.text(u"Lista")});
    return keys;
}

// Each pair rewrites the Marca of PS rows from the second value to the first. No first value
// equals any second one, so running it again changes nothing.
void migrateStockCodes(store::Database& local) {
    static const std::pair<const char*, const char*> codes[] = {
        {"110000477", "06"}, {"110000478", "07"}, {"110000479", "08"}, {"110000480", "09"},
        {"110000481", "10"}, {"110000482", "11"}, {"110000476", "53"},
    };
    for (const auto& [to, from] : codes)
        local.execute(QStringLiteral("UPDATE ListaD SET Marca=? WHERE Tipo='PS' AND Marca=?"), to,
                      from);
}

} // namespace import
