/*
 * Drives the mesh grid: a code or catalogue entry typed in a row fills it from the items of kind
 * MA, sizes typed in cut mode are capped, and a quantity whose row repeats another mesh is merged
 * into that row. The mode in `cut_` decides whether sizes come from the catalogue or the user, so
 * open and load set it before any row is filled.
 */
#include "editor/items/MeshGrid.h"

#include "ui/SheetView.h"

#include <QLabel>
#include <QVBoxLayout>

namespace editor {

namespace {
// Empty while the factors are missing, so an unfinished row shows as such.
const QString kArea = QStringLiteral("If(C#*D#=0,\"\",C#*D#)");
// Column G times column H: Cantidad times Peso Unitario, the latter itself the formula that fill
// writes.
const QString kRowWeight = QStringLiteral("If(G#*H#=0,\"\",G#*H#)");
} // namespace

MeshGrid::MeshGrid(ui::Context& context, QWidget* parent)
    : ItemGrid(context, kTotalCol, kTotalCol, kMeshWeightSum, QStringLiteral("Mallas"), parent) {
    const char* captions[] = {"Referencia", "Referencia", "Longitud",      "Ancho",     "Area",
                              "Unidad",     "Cantidad",   "Peso Unitario", "Peso Total"};
    const int widths[] = {80, 240, 70, 60, 60, 60, 70, 100, 100};
    for (int c = 1; c <= 9; ++c) {
        sheet_.setColumnCaption(c, QString::fromUtf8(captions[c - 1]));
        sheet_.setColumnWidth(c, widths[c - 1]);
    }
    sheet_.setColumnHidden(MeshCol::Calidad);
    for (int c : {MeshCol::Area, MeshCol::PesoT}) sheet_.lockColumn(c);
    // Kilograms as the bar grid shows them.
    for (int c : {MeshCol::PesoU, MeshCol::PesoT}) view()->setColumnDecimals(c, 2);

    help_ = new QLabel(
        QStringLiteral("Mallas estándar: seleccione la referencia de la malla y digite la cantidad "
                       "de láminas. La longitud y el ancho son los de la lámina del catálogo."),
        this);
    help_->setObjectName(QStringLiteral("AyudaMallas"));
    help_->setWordWrap(true);
    help_->setFrameShape(QFrame::StyledPanel);
    help_->setMargin(6);
    layout()->addWidget(help_);
    // Runs last: setCutMesh inside open shows or hides help_, which must exist by then.
    open(false);
}

void MeshGrid::setChoices(const std::vector<Item>& items) {
    QStringList codes, entries;
    for (const Item& i : items)
        if (i.tipo == QLatin1String("MA")) codes << i.codigo, entries << meshEntry(i);
    sheet_.setColumnList(MeshCol::Codigo, codes);
    sheet_.setColumnList(MeshCol::Nombre, entries);
}

void MeshGrid::setCutMesh(bool cutMesh) {
    cut_ = cutMesh;
    sheet_.lockColumn(MeshCol::Longitud, !cutMesh);
    sheet_.lockColumn(MeshCol::Ancho, !cutMesh);
    help_->setVisible(!cutMesh);
}

void MeshGrid::open(bool cutMesh) {
    setCutMesh(cutMesh);
    reset(kRows);
}

MeshLine MeshGrid::line(int row) const {
    auto t = [&](int c) { return sheet_.text(c, row); };
    return {t(MeshCol::Codigo), t(MeshCol::Nombre), t(MeshCol::Longitud), t(MeshCol::Ancho),
            t(MeshCol::Area),   t(MeshCol::Unidad), t(MeshCol::Cantidad), t(MeshCol::PesoU),
            t(MeshCol::PesoT),  t(MeshCol::Calidad)};
}

std::vector<MeshLine> MeshGrid::lines() const {
    std::vector<MeshLine> out;
    for (int r = 1; r <= sheet_.rowCount(); ++r) out.push_back(line(r));
    return out;
}

void MeshGrid::setRowFormulas(int row) {
    // Only empty formula cells are set, so calling this for every row, as repairRows does, leaves
    // existing formulas as they are.
    if (sheet_.formula(MeshCol::Area, row).isEmpty()) sheet_.setFormula(MeshCol::Area, row, kArea);
    if (sheet_.formula(MeshCol::PesoT, row).isEmpty())
        sheet_.setFormula(MeshCol::PesoT, row, kRowWeight);
}

QString MeshGrid::previousRowProblem(int row) const {
    return editor::previousRowProblem(lines(), row);
}

void MeshGrid::fill(int row, const Item& item) {
    MeshLine l = line(row);
    const QString weight = fillMesh(l, item, cut_);
    sheet_.setText(MeshCol::Codigo, row, l.codigo);
    sheet_.setText(MeshCol::Nombre, row, l.nombre);
    // In cut mode the sizes the user typed stay; only standard sheets take the catalogue sizes.
    if (!cut_) {
        sheet_.setText(MeshCol::Longitud, row, l.longitud);
        sheet_.setText(MeshCol::Ancho, row, l.ancho);
    }
    sheet_.setText(MeshCol::Unidad, row, l.unidad);
    // Unit weight becomes the row's area (column E) times the catalogue unit weight: with
    // pesoUnitario 3.5 and area 6 × 2.35 = 14.1, Peso Unitario is 49.35, and a quantity of 2 gives
    // Peso Total 98.7.
    sheet_.setFormula(MeshCol::PesoU, row, weight);
    sheet_.setText(MeshCol::Calidad, row, l.calidad);
}

bool MeshGrid::fillFromCode(int row) {
    const std::optional<Item> item = lookup(
        [&](store::Database& d) { return meshByCode(d, sheet_.text(MeshCol::Codigo, row)); });
    if (item) fill(row, *item);
    return item.has_value();
}

void MeshGrid::rowRule(int col, int row) {
    switch (col) {
    case MeshCol::Codigo:
        // On to what the user types next: the quantity, or a cut mesh's sizes.
        if (fillFromCode(row))
            sheet_.setActiveCell(cut_ ? MeshCol::Longitud : MeshCol::Cantidad, row);
        break;
    case MeshCol::Nombre: {
        const std::optional<Item> item = lookup(
            [&](store::Database& d) { return meshByEntry(d, sheet_.text(MeshCol::Nombre, row)); });
        if (item) {
            fill(row, *item);
            sheet_.setActiveCell(cut_ ? MeshCol::Nombre : MeshCol::Unidad, row);
        }
        break;
    }
    case MeshCol::Longitud:
    case MeshCol::Ancho: sizeTyped(col, row); break;
    case MeshCol::Cantidad: quantityTyped(row); break;
    default: break;
    }
    // Checked after every column's rule: the last row grows the grid once it has code, name and
    // length.
    if (growsGrid(line(row), row, sheet_.rowCount())) addRow();
}

void MeshGrid::sizeTyped(int col, int row) {
    const QString typed = sheet_.text(col, row);
    const Limited limited =
        col == MeshCol::Longitud ? limitMeshLength(typed) : limitMeshWidth(typed);
    // Within the limits nothing happens; a length of 7 is warned about and replaced by 6.
    if (limited.message.isEmpty()) return;
    prompter().warning(limited.message);
    sheet_.setText(col, row, limited.value);
}

void MeshGrid::quantityTyped(int row) {
    // A row repeating another mesh with the same code, name and sizes is folded into it:
    // quantities 5 in row 2 and 3 in row 4, typed in row 4, leave row 2 with 8 and row 4 empty.
    if (const auto merge = meshMerge(lines(), row)) {
        prompter().warning(merge->message);
        clearDataRow(row);
        sheet_.setText(MeshCol::Cantidad, merge->intoRow, merge->cantidad);
        // The emptied row is where the next mesh goes.
        sheet_.setActiveCell(MeshCol::Codigo, row);
        return;
    }
    sheet_.setActiveCell(MeshCol::Codigo, row + 1);
}

void MeshGrid::load(const std::vector<MeshLine>& rows, bool cutMesh) {
    // Mode is set before reset and before the codes are filled, so fillFromCode takes catalogue
    // sizes only for standard meshes.
    setCutMesh(cutMesh);
    reset(kLoadRows);
    int row = 1;
    for (const MeshLine& m : rows) {
        while (row >= sheet_.rowCount()) addRow();
        sheet_.setText(MeshCol::Codigo, row, m.codigo);
        fillFromCode(row);
        sheet_.setText(MeshCol::Cantidad, row, m.cantidad);
        // The area stays the formula of the two sizes it was stored from.
        if (!m.longitud.isEmpty()) sheet_.setText(MeshCol::Longitud, row, m.longitud);
        if (!m.ancho.isEmpty()) sheet_.setText(MeshCol::Ancho, row, m.ancho);
        ++row;
    }
    keepEntryRow();
    view_->clearUndo();
}

} // namespace editor
