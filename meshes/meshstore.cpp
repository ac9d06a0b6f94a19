/*
 * Reads and writes a list's special-mesh elements: a header row in DigitaMallas and numbered lines
 * in DigitaDMallas, keyed by client, work, sector, list and element name. Lines pass between rows
 * and SpecialMeshLine through one table of column names and member pointers, so the SELECT, the
 * INSERT and the load loop share its order. Saving and deleting each run in one transaction and
 * report the element's weight before and after. Both refresh the editor's summary and keep the
 * Lista row in step: it is created on a first save and removed once nothing of the list remains.
 */
#include "meshes/meshstore.h"

#include "editor/bars/weights.h"
#include "editor/storage/specialmeshes.h"
#include "store/Builder.h"

#include <QVariantList>

#include <utility>

namespace meshes {

namespace {

// The placeholders follow the order of listValues: cliente, obra, frente, lista. The leading space
// lets the clause be appended to a table name.
const QString kListWhere =
    QStringLiteral(" WHERE Cliente = ? AND Obra = ? AND Frente = ? AND Lista = ?");
// Adds Numero as a fifth placeholder, filled by elementValues.
const QString kElementWhere = kListWhere + QStringLiteral(" AND Numero = ?");

QVariantList listValues(const editor::ElementKey& k) {
    return {k.cliente, k.obra, k.frente, k.lista};
}
QVariantList elementValues(const editor::ElementKey& k, const QString& numero) {
    return listValues(k) << numero;
}

// The number columns of a line after Fila, in table order; the two columns
// no one fills are stored as the 0 that exchange files carry for them.
using Member = double SpecialMeshLine::*;
// The position of an entry is both its placeholder in the INSERT and its cursor column in
// loadMeshElement. A null member is written as 0 and skipped on load.
constexpr std::pair<const char*, Member> kColumns[] = {
    {"Cantidad", &SpecialMeshLine::cantidad},
    {"GrafilLong", &SpecialMeshLine::grafilLong},
    {"GrafilTrans", &SpecialMeshLine::grafilTrans},
    {"DimLong", &SpecialMeshLine::dimLong},
    {"DimTrans", &SpecialMeshLine::dimTrans},
    {"SepLong", &SpecialMeshLine::sepLong},
    {"SepTrans", &SpecialMeshLine::sepTrans},
    {"NumGrafLong", &SpecialMeshLine::numGrafLong},
    {"NumGrafTrans", &SpecialMeshLine::numGrafTrans},
    {"PeloLongSup", &SpecialMeshLine::peloLongSup},
    {"PeloLongInf", &SpecialMeshLine::peloLongInf},
    {"PeloTransSup", &SpecialMeshLine::peloTransSup},
    {"PeloTransInf", &SpecialMeshLine::peloTransInf},
    {"DiametroGrafLong", nullptr},
    {"PesoMetroLong", &SpecialMeshLine::pesoMetroLong},
    {"DiametroGrafTrans", nullptr},
    {"PesoMetroTrans", &SpecialMeshLine::pesoMetroTrans},
    {"PesoUnidadLong", &SpecialMeshLine::pesoUnidadLong},
    {"PesoUnidadTrans", &SpecialMeshLine::pesoUnidadTrans},
    {"PesoUnitarioMalla", &SpecialMeshLine::pesoUnitarioMalla},
    {"PesoTotalLong", &SpecialMeshLine::pesoTotalLong},
    {"PesoTotalTrans", &SpecialMeshLine::pesoTotalTrans},
    {"PesoTotalMallas", &SpecialMeshLine::pesoTotalMallas},
    {"AreaUnitariaMalla", &SpecialMeshLine::areaUnitariaMalla},
    {"AreaTotalMallas", &SpecialMeshLine::areaTotalMallas},
    {"CuantiaLongitudinal", &SpecialMeshLine::cuantiaLongitudinal},
    {"CuantiaTransversal", &SpecialMeshLine::cuantiaTransversal},
};

QString columnList() {
    QStringList names;
    for (const auto& [name, member] : kColumns) names << QLatin1String(name);
    return names.join(QStringLiteral(", "));
}

// Six marks for the key and Fila, plus one per column entry: 6 + 27 = 33 placeholders. The
// statement is built once and kept.
const QString& insertStatement() {
    static const QString sql = [] {
        QString marks = QStringLiteral("?, ?, ?, ?, ?, ?");
        for (size_t i = 0; i < std::size(kColumns); ++i) marks += QStringLiteral(", ?");
        return QStringLiteral(
                   "INSERT INTO DigitaDMallas (Cliente, Obra, Frente, Lista, Numero, Fila, %1) "
                   "VALUES (%2)")
            .arg(columnList(), marks);
    }();
    return sql;
}

// The element's stored weight, the sum of its lines' total kilos, is read before and after a
// change to form a WeightMove.
double elementWeight(store::Database& db, const editor::ElementKey& list, const QString& numero) {
    return db
        .scalar(QStringLiteral("SELECT Sum(PesoTotalMallas) FROM DigitaDMallas") + kElementWhere,
                elementValues(list, numero))
        .toDouble();
}

// " LIMIT 1" is appended, so sql must end with its WHERE clause; a non-null result means a row was
// found.
bool exists(store::Database& db, const QString& sql, const QVariantList& values) {
    return !db.scalar(sql + QStringLiteral(" LIMIT 1"), values).isNull();
}

} // namespace

// Codes stand in for the client and work names when none is found.
QString listTitle(store::Database& db, const editor::ElementKey& list) {
    const QString cliente =
        db.scalar(QStringLiteral("SELECT Nombre FROM Empresas WHERE Codigo = ?"), {list.cliente})
            .toString();
    const QString obra =
        db.scalar(QStringLiteral("SELECT Nombre FROM Obras WHERE Empresa = ? AND Codigo = ?"),
                  {list.cliente, list.obra})
            .toString();
    return QStringLiteral("Cliente %1 · Obra %2 · Sector %3 · Cartilla %4")
        .arg(cliente.isEmpty() ? list.cliente : cliente, obra.isEmpty() ? list.obra : obra,
             list.frente, list.lista);
}

// Names come from both the header and the line tables. The UNION removes duplicates and ORDER BY 1
// sorts them; the key values are bound twice because the WHERE appears twice.
QStringList meshElementNames(store::Database& db, const editor::ElementKey& list) {
    QStringList out;
    store::Cursor c = db.queryWith(QStringLiteral("SELECT Numero FROM DigitaMallas") + kListWhere +
                                       QStringLiteral(" UNION SELECT Numero FROM DigitaDMallas") +
                                       kListWhere + QStringLiteral(" ORDER BY 1"),
                                   listValues(list) << listValues(list));
    while (c.next())
        if (!c.isNull(0)) out << c.text(0);
    return out;
}

// Lines come in Fila order; lines sharing a Fila keep their insertion order through rowid.
std::vector<SpecialMeshLine> loadMeshElement(store::Database& db, const editor::ElementKey& list,
                                             const QString& numero) {
    std::vector<SpecialMeshLine> out;
    store::Cursor c = db.queryWith(QStringLiteral("SELECT ") + columnList() +
                                       QStringLiteral(" FROM DigitaDMallas") + kElementWhere +
                                       QStringLiteral(" ORDER BY Fila, rowid"),
                                   elementValues(list, numero));
    while (c.next()) {
        SpecialMeshLine& l = out.emplace_back();
        for (size_t i = 0; i < std::size(kColumns); ++i)
            if (kColumns[i].second) l.*kColumns[i].second = c.number(int(i));
    }
    return out;
}

// These sums give 0 for an element with no lines.
double MeshElement::meshes() const {
    double n = 0;
    for (const SpecialMeshLine& l : lines) n += l.cantidad;
    return n;
}

double MeshElement::kilos() const {
    double kg = 0;
    for (const SpecialMeshLine& l : lines) kg += l.pesoTotalMallas;
    return kg;
}

double MeshElement::area() const {
    double m2 = 0;
    for (const SpecialMeshLine& l : lines) m2 += l.areaTotalMallas;
    return m2;
}

// A name that has only a header row and no lines is left out.
std::vector<MeshElement> readMeshElements(store::Database& db, const editor::ElementKey& list) {
    std::vector<MeshElement> out;
    for (const QString& numero : meshElementNames(db, list)) {
        MeshElement e{numero, loadMeshElement(db, list, numero)};
        if (!e.lines.empty()) out.push_back(std::move(e));
    }
    return out;
}

WeightMove saveMeshElement(store::Database& db, const editor::ElementKey& list,
                           const QString& numero, const std::vector<SpecialMeshLine>& lines) {
    WeightMove move;
    auto tx = db.transaction();
    move.before = elementWeight(db, list, numero);
    // A list with no Lista row gets one, whose Pesop is the weight storedListWeight reports. The
    // column order puts Lista before Frente, and the values follow it.
    if (!exists(db, QStringLiteral("SELECT 1 FROM Lista") + kListWhere, listValues(list))) {
        // As the editor's first save of a list: the weight the list had.
        const QString had =
            editor::storedListWeight(db, list.cliente, list.obra, list.frente, list.lista);
        db.executeWith(QStringLiteral("INSERT INTO Lista (Cliente, Obra, Lista, Frente, Pesop) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {list.cliente, list.obra, list.lista, list.frente, store::numberValue(had)});
    }
    // The header row is added once, with an empty Usuario.
    if (!exists(db, QStringLiteral("SELECT 1 FROM DigitaMallas") + kElementWhere,
                elementValues(list, numero)))
        db.executeWith(QStringLiteral("INSERT INTO DigitaMallas (Cliente, Obra, Frente, Lista, "
                                      "Numero, Usuario) VALUES (?, ?, ?, ?, ?, '')"),
                       elementValues(list, numero));
    // All stored lines are replaced, and Fila is renumbered from 1 in the order of lines.
    db.executeWith(QStringLiteral("DELETE FROM DigitaDMallas") + kElementWhere,
                   elementValues(list, numero));
    int fila = 0;
    for (const SpecialMeshLine& l : lines) {
        QVariantList values = elementValues(list, numero) << ++fila;
        for (const auto& [name, member] : kColumns)
            values << store::numberValue(member ? l.*member : 0.0);
        db.executeWith(insertStatement(), values);
    }
    // The summary is refreshed before the new weight is read, inside the same transaction; for
    // example, before 120 and after 150 when lines were added.
    editor::refreshSpecialMeshSummary(db, list, numero);
    move.after = elementWeight(db, list, numero);
    tx.commit();
    return move;
}

WeightMove deleteMeshElement(store::Database& db, const editor::ElementKey& list,
                             const QString& numero) {
    WeightMove move;
    auto tx = db.transaction();
    move.before = elementWeight(db, list, numero);
    for (const char* table : {"DigitaMallas", "DigitaDMallas"})
        db.executeWith(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)) + kElementWhere,
                       elementValues(list, numero));
    editor::refreshSpecialMeshSummary(db, list, numero);
    // The Lista row goes only when the list has neither ListaD lines nor any other special meshes.
    if (!exists(db, QStringLiteral("SELECT 1 FROM ListaD") + kListWhere, listValues(list)) &&
        !editor::hasSpecialMeshes(db, list))
        db.executeWith(QStringLiteral("DELETE FROM Lista") + kListWhere, listValues(list));
    tx.commit();
    return move;
}

} // namespace meshes
