/*
 * Backs the editor's header fields with database lookups and input rules. The list lookups read
 * the first column of their query through column(), with Group By or Union keeping each value
 * once, and the find functions read only the first matching row. typedElements builds the
 * "element, two blanks, number" items that splitTypedElement takes apart again. pseudoElement,
 * checkQuantity and checkHeaderForEdit touch no database and decide the fixed fields, the quantity
 * text and the first missing header value.
 */
#include "editor/header/identification.h"

#include "editor/storage/persistence.h"
#include "store/names.h"
#include "store/numbers.h"

#include <cmath>

namespace editor {

// The cut comes before trimming, so leading blanks count towards maxChars and the result can be
// shorter than it. Quotes are replaced last: " O'Neil " with no limit gives "O´Neil".
QString cleanHeaderText(const QString& text, int maxChars) {
    QString out = maxChars > 0 ? text.left(maxChars) : text;
    out = out.trimmed();
    out.replace(QLatin1Char('\''), QChar(0x00B4));
    return out;
}

// A name under three characters is kept whole: "AB" gives "AB2".
QString proposedClientCode(const QString& name) {
    return name.left(3) + QString::number(name.size());
}

namespace {

// Reads each row's first column by that column's own name, so any query whose first column is the
// wanted one fits; the cursor is taken by value and consumed.
QStringList column(store::Cursor c) {
    QStringList out;
    while (c.next()) out << c.text(c.columnName(0));
    return out;
}

} // namespace

QStringList clientNames(store::Database& db) {
    return column(db.query(QStringLiteral(
        "Select Nombre From Empresas Where Nombre Is Not Null Group By Nombre Order By Nombre")));
}

std::optional<QString> findClientCode(store::Database& db, const QString& name) {
    store::Cursor c = db.query(
        QStringLiteral("Select Codigo From Empresas Where ") + store::sameName(u"Nombre"), name);
    // Only the first match is used; further rows with the same name are ignored.
    if (!c.next()) return std::nullopt;
    return c.text(u"Codigo");
}

QString clientName(store::Database& db, const QString& code) {
    return db.scalar(QStringLiteral("Select Nombre From Empresas Where Codigo = ?"), {code})
        .toString();
}

QStringList projectNames(store::Database& db, const QString& client) {
    return column(db.query(
        QStringLiteral("Select Nombre From Obras Where Empresa = ? Order By Nombre"), client));
}

std::optional<ProjectChoice> findProject(store::Database& db, const QString& client,
                                         const QString& name) {
    store::Cursor c =
        db.query(QStringLiteral("Select Codigo, Frentes, Marca, Centimetros From Obras Where ") +
                     store::sameName(u"Nombre") + QStringLiteral(" And Empresa = ?"),
                 name, client);
    if (!c.next()) return std::nullopt;
    ProjectChoice p;
    p.codigo = c.text(u"Codigo");
    // A null Marca counts as not 1, so marcaZafro is then false despite the struct's default of
    // true; metre marks also need a non-null Centimetros equal to 0.
    const bool marca = !c.isNull(u"Marca") && c.number(u"Marca") == 1;
    p.marcaZafro = marca;
    p.metreMarks = marca && !c.isNull(u"Centimetros") && c.number(u"Centimetros") == 0;
    return p;
}

QStringList fronts(store::Database& db, const QString& client, const QString& project) {
    return column(db.query(QStringLiteral("Select Frente From Lista Where Cliente = ? And Obra = ? "
                                          "Group By Cliente, Obra, Frente"),
                           client, project));
}

// The Union drops list names repeated across both tables, and Order By 1 sorts the merged result,
// so a list present in both shows once.
QStringList lists(store::Database& db, const QString& client, const QString& project,
                  const QString& front) {
    // A list may hold special meshes only.
    return column(db.query(
        QStringLiteral("Select Lista From ListaD Where Cliente = ? And Obra = ? And Frente = ? "
                       "Group By Cliente, Obra, Frente, Lista "
                       "Union Select Lista From DigitaMallas Where Cliente = ? And Obra = ? "
                       "And Frente = ? Order By 1"),
        client, project, front, client, project, front));
}

// Each element-number pair appears once; the element is trimmed before the two blanks are added,
// so its own trailing blanks cannot shift the split.
QStringList typedElements(store::Database& db, const QString& client, const QString& project,
                          const QString& front, const QString& list) {
    QStringList out;
    store::Cursor c = db.query(
        QStringLiteral("Select Elemento, Numero From ListaD Where Cliente = ? And Obra = ? "
                       "And Frente = ? And Lista = ? "
                       "Group By Cliente, Obra, Frente, Lista, Elemento, Numero"),
        client, project, front, list);
    while (c.next()) out << elementEntry(c.text(u"Elemento").trimmed(), c.text(u"Numero"));
    return out;
}

std::pair<QString, QString> splitTypedElement(const QString& item) {
    // The first double blank splits the item; with none, the whole item is the element and the
    // number is empty.
    const int at = item.indexOf(QStringLiteral("  "));
    if (at < 0) return {item, QString()};
    return {item.left(at), item.mid(at + 2)};
}

QStringList elementNames(store::Database& db) {
    return column(db.query(QStringLiteral("Select Nombre From Elementos Order By Nombre")));
}

// tipoOf(kind) narrows the sheets to lines of the given kind.
QStringList sheetsOf(store::Database& db, const ElementKey& key, LineKind kind) {
    return column(db.query(
        QStringLiteral("Select Plano From ListaD Where Cliente = ? And Obra = ? And Frente = ? "
                       "And Lista = ? And Elemento = ? And Numero = ? And Tipo = ? "
                       "Group By Cliente, Obra, Frente, Lista, Elemento, Numero, Plano"),
        key.cliente, key.obra, key.frente, key.lista, key.elemento, key.numero, tipoOf(kind)));
}

PseudoElement pseudoElement(const QString& elemento) {
    PseudoElement p;
    if (elemento == QLatin1String("Productos Stock")) {
        // Fields follow PseudoElement's order: kind, number, sheet, fixed, mesh sizes locked. Any
        // other name is a structural element of bars, with number and sheet "1" left editable.
        p = {LineKind::Stock, QStringLiteral("PS001"), QStringLiteral("001"), true, false};
    } else if (elemento == QLatin1String("Malla Estandar")) {
        p = {LineKind::Mesh, QStringLiteral("MA001"), QStringLiteral("001"), true, true};
    } else if (elemento == QLatin1String("Malla Cortada")) {
        p = {LineKind::Mesh, QStringLiteral("MC001"), QStringLiteral("001"), true, false};
    } else {
        p = {LineKind::Bars, QStringLiteral("1"), QStringLiteral("1"), false, false};
    }
    return p;
}

QuantityCheck checkQuantity(const QString& text) {
    // A text that is no number at all is taken as 0.
    const double value = store::leadingNumber(text);
    QuantityCheck r;
    r.value = text;
    // Zero, negative or non-numeric text shows the message, and the field falls back to "1".
    if (value <= 0) {
        r.message = QStringLiteral(
            "Recuerde que en este campo va la cantidad de elementos que se van a digitar");
        r.icon = ui::Icon::Critical;
        r.value = QStringLiteral("1");
    } else if (value != std::trunc(value)) {
        r.message =
            QStringLiteral("Recuerde que en este campo va la cantidad de elementos sin DECIMALES");
        r.icon = ui::Icon::Critical;
        r.value = store::formatNumber(store::roundHalfEven(value, 0));
        if (r.value == QLatin1String("0")) r.value = QStringLiteral("1");
    } else if (value > 10) {
        r.message = QStringLiteral("Está seguro de querer multiplicar por ") +
                    store::formatNumber(value) +
                    QStringLiteral(" Los Items en la Lista de Hierros");
        r.icon = ui::Icon::Question;
        r.confirm = true;
    }
    return r;
}

// The first missing value wins, in field order; a missing element number sends the focus to
// "FElemento", the element field.
HeaderProblem checkHeaderForEdit(const HeaderValues& h) {
    if (h.obra.isEmpty())
        return {QStringLiteral("Falta Seleccionar la Obra"), QStringLiteral("FObra")};
    if (h.frente.isEmpty())
        return {QStringLiteral("Identifique el frente de trabajo"), QStringLiteral("FFRente")};
    if (h.lista.isEmpty())
        return {QStringLiteral("Falta Digitar el Nombre de la Lista de Hierros"),
                QStringLiteral("FLista")};
    if (h.elemento.isEmpty())
        return {QStringLiteral("Falta Seleccionar El Elemento"), QStringLiteral("FElemento")};
    if (h.numero.isEmpty())
        return {QStringLiteral("Falta Digitar la Identificación del Elemento"),
                QStringLiteral("FElemento")};
    if (h.cantidad.isEmpty())
        return {QStringLiteral("Falta Digitar la Cantidad de Elementos"),
                QStringLiteral("FCantidad")};
    if (h.plano.isEmpty())
        return {QStringLiteral("Falta digitar la identificación del Plano. ") +
                    QStringLiteral("\r\r\n") + QStringLiteral("De no necesitarla digite '1'"),
                QStringLiteral("FPlano")};
    return {};
}

} // namespace editor
