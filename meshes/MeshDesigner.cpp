/*
 * Runs the special-mesh grid of one element. The sheet's onChange sends every edit to edited(),
 * which checks the value, fills the kg/m of a wire size, checks length against width, lays out the
 * wires of the direction the column belongs to, and recomputes the row's derived columns. A
 * refused value goes through refuse(), which clears it and lays out again what stays. Per row, the
 * Typed* and Keep* columns remember the overhangs as the user gave them and which side to hold, so
 * each layout starts from those and not from its own earlier results. line() yields only complete
 * rows, and totals(), recompute() and save() all build on it.
 */
#include "meshes/MeshDesigner.h"

#include "editor/storage/persistence.h"
#include "meshes/columns.h"
#include "meshes/meshstore.h"
#include "meshes/rules.h"
#include "meshes/wirelayout.h"
#include "store/numbers.h"

#include <algorithm>
#include <cassert>

namespace meshes {

namespace {

using namespace SpecialCol;

// The row count the grid returns to after clearGrid() or deleteLines().
constexpr int kRows = 12;

// The columns of one direction of wires: their count and spacing, the span
// they spread across, and the overhangs of the other wires past them.
struct Direction {
    // Each field is a sheet column number, not a value. For kLongWires: count NumGrafLong, spacing
    // SepLong, span DimTrans, with PeloTransSup and PeloTransInf as the overhangs on either side.
    int count, spacing, span, first, second;
    // typedFirst and typedSecond hold the overhangs as the user typed them. keep holds "1" or "2",
    // the side a layout from overhangs keeps as typed.
    int typedFirst, typedSecond, keep;
};
constexpr Direction kLongWires{NumGrafLong,  SepLong,       DimTrans,      PeloTransSup,
                               PeloTransInf, TypedTransSup, TypedTransInf, KeepTrans};
constexpr Direction kTransWires{NumGrafTrans, SepTrans,     DimLong,      PeloLongSup,
                                PeloLongInf,  TypedLongSup, TypedLongInf, KeepLong};

// Matches col against count, spacing, span and both overhangs, but not the typed or keep columns.
// DimTrans gives kLongWires and DimLong gives kTransWires; Cantidad or a wire size gives null, so
// layOut does nothing for them.
const Direction* directionOf(int col) {
    for (const Direction* d : {&kLongWires, &kTransWires})
        for (int c : {d->count, d->spacing, d->span, d->first, d->second})
            if (c == col) return d;
    return nullptr;
}

// Typed values only: a cell of the grid, or the memory of a typed overhang.
std::optional<double> valueIn(const ui::Sheet& s, int col, int row) {
    // An empty cell gives no value at all, which keeps it apart from a typed 0.
    if (s.isEmpty(col, row)) return std::nullopt;
    return store::leadingNumber(s.text(col, row));
}

// The given columns, in the order the grid shows them.
constexpr int kGiven[] = {Cantidad,     DimLong,     DimTrans,    GrafilLong,  SepLong,
                          GrafilTrans,  SepTrans,    PeloLongSup, PeloLongInf, PeloTransSup,
                          PeloTransInf, NumGrafLong, NumGrafTrans};

} // namespace

// Shown columns get captions. Columns from PesoMetroLong through LastShown are locked because code
// fills them, and the columns past LastShown are hidden. Wire sizes are read only when there is a
// store.
MeshDesigner::MeshDesigner(store::Database* db, ui::Prompter& prompter, QObject* parent)
    : QObject(parent), db_(db), prompter_(prompter), sheet_(Count, kRows) {
    for (int c = 1; c <= LastShown; ++c) sheet_.setColumnCaption(c, columnCaption(c));
    for (int c = PesoMetroLong; c <= LastShown; ++c) sheet_.lockColumn(c);
    for (int c = LastShown + 1; c <= Count; ++c) sheet_.setColumnHidden(c);
    sheet_.onChange = [this](int col, int row) { edited(col, row); };
    if (db_) wires_ = WireSizes::read(*db_);
}

void MeshDesigner::setList(const editor::ElementKey& list) {
    list_ = list;
    // Only client, project, front and list of the key are kept; element, number and plane are
    // emptied.
    list_.elemento.clear(), list_.numero.clear(), list_.plano.clear();
    elements_ = db_ ? meshElementNames(*db_, list_) : QStringList();
    element_.clear();
    clearGrid();
    emit elementChanged();
}

bool MeshDesigner::open(const QString& name) {
    // Trimming and collapsing blanks make "Losa  N2 " the same name as "Losa N2". Asking for the
    // name already open returns at once and keeps unsaved edits.
    const QString wanted = editor::collapseBlanks(name.trimmed());
    if (wanted == element_) return true;
    // leave() runs before anything is cleared, so a Cancel leaves grid and element untouched.
    if (!leave()) return false;
    clearGrid();
    element_ = wanted;
    if (db_ && !wanted.isEmpty()) {
        try {
            const std::vector<SpecialMeshLine> stored = loadMeshElement(*db_, list_, wanted);
            // The grid grows to one row past the stored lines, leaving an empty row to type in: 12
            // stored lines in 12 rows give 13 rows.
            if (int(stored.size()) >= sheet_.rowCount()) sheet_.setMaxRows(int(stored.size()) + 1);
            for (size_t i = 0; i < stored.size(); ++i) show(int(i) + 1, stored[i]);
        } catch (const store::Error& e) { prompter_.error(e.described()); }
    }
    // A freshly loaded or empty element counts as unchanged.
    modified_ = false;
    emit elementChanged();
    return true;
}

bool MeshDesigner::leave() {
    if (!modified_) return true;
    bool typed = false;
    // Only rows with a given column filled count; edits that were emptied again let the user leave
    // without a question.
    for (int r = 1; r <= sheet_.rowCount() && !typed; ++r) typed = hasTyped(r);
    if (!typed) return true;
    switch (prompter_.message(editor::newElementQuestion(editor::LineKind::Mesh),
                              ui::Icon::Question, ui::Buttons::YesNoCancel)) {
    case ui::Answer::Yes: return save();
    // No drops the edits by clearing the flag; Cancel, or any other answer, stays.
    case ui::Answer::No: modified_ = false; return true;
    default: return false;
    }
}

void MeshDesigner::clearGrid() {
    sheet_.clear();
    sheet_.setMaxRows(kRows);
    modified_ = false;
}

bool MeshDesigner::hasTyped(int row) const {
    for (int c : kGiven)
        if (!sheet_.isEmpty(c, row)) return true;
    return false;
}

// Checks the given columns in kGiven order. For 0 it needs both kg/m cells too; an empty kg/m is
// reported as its wire size column, the one the user can type.
int MeshDesigner::missing(int row) const {
    if (!hasTyped(row)) return 0;
    for (int c : kGiven)
        if (sheet_.isEmpty(c, row)) return c;
    // A wire size read with no weight per metre is no complete line either.
    if (sheet_.isEmpty(PesoMetroLong, row)) return GrafilLong;
    if (sheet_.isEmpty(PesoMetroTrans, row)) return GrafilTrans;
    return 0;
}

std::optional<SpecialMeshLine> MeshDesigner::line(int row) const {
    // missing() is 0 for a blank row as well, so hasTyped() is what keeps blank rows out.
    if (!hasTyped(row) || missing(row)) return std::nullopt;
    return typedSoFar(row);
}

SpecialMeshLine MeshDesigner::typedSoFar(int row) const {
    // Each given column is read from the sheet and derive() fills in the rest.
    auto n = [&](int col) { return sheet_.number(col, row); };
    SpecialMeshLine l;
    l.cantidad = n(Cantidad), l.grafilLong = n(GrafilLong), l.grafilTrans = n(GrafilTrans);
    l.dimLong = n(DimLong), l.dimTrans = n(DimTrans), l.sepLong = n(SepLong);
    l.sepTrans = n(SepTrans), l.numGrafLong = n(NumGrafLong), l.numGrafTrans = n(NumGrafTrans);
    l.peloLongSup = n(PeloLongSup), l.peloLongInf = n(PeloLongInf);
    l.peloTransSup = n(PeloTransSup), l.peloTransInf = n(PeloTransInf);
    l.pesoMetroLong = n(PesoMetroLong), l.pesoMetroTrans = n(PesoMetroTrans);
    derive(l);
    return l;
}

std::pair<int, int> MeshDesigner::nextCell(int col, int row) const {
    const auto at = std::find(std::begin(kGiven), std::end(kGiven), col);
    // After the last given column, or from any column not in kGiven, the cursor goes to the next
    // row's Cantidad: (NumGrafTrans, 3) gives (Cantidad, 4).
    if (at == std::end(kGiven) || at + 1 == std::end(kGiven)) return {kGiven[0], row + 1};
    return {*(at + 1), row};
}

MeshDesigner::Totals MeshDesigner::totals() const {
    Totals t;
    for (int r = 1; r <= sheet_.rowCount(); ++r)
        if (const auto l = line(r)) {
            // meshes adds up quantities of identical meshes, while lines counts rows.
            t.meshes += l->cantidad, t.kilos += l->pesoTotalMallas, t.area += l->areaTotalMallas;
            ++t.lines;
        }
    return t;
}

void MeshDesigner::showDerived(int row, const SpecialMeshLine& l) {
    const std::pair<int, double> cells[] = {
        {PesoUnidadLong, l.pesoUnidadLong},           {PesoUnidadTrans, l.pesoUnidadTrans},
        {PesoUnitarioMalla, l.pesoUnitarioMalla},     {PesoTotalLong, l.pesoTotalLong},
        {PesoTotalTrans, l.pesoTotalTrans},           {PesoTotalMallas, l.pesoTotalMallas},
        {AreaUnitariaMalla, l.areaUnitariaMalla},     {AreaTotalMallas, l.areaTotalMallas},
        {CuantiaLongitudinal, l.cuantiaLongitudinal}, {CuantiaTransversal, l.cuantiaTransversal},
    };
    for (const auto& [col, v] : cells) sheet_.setNumber(col, row, v);
}

// Derived columns are written first, then the given ones, then the Typed* copies and keep "1" for
// both directions. A later layout therefore holds the stored first overhangs as typed.
void MeshDesigner::show(int row, const SpecialMeshLine& l) {
    showDerived(row, l);
    const std::pair<int, double> cells[] = {
        {Cantidad, l.cantidad},
        {DimLong, l.dimLong},
        {DimTrans, l.dimTrans},
        {GrafilLong, l.grafilLong},
        {SepLong, l.sepLong},
        {GrafilTrans, l.grafilTrans},
        {SepTrans, l.sepTrans},
        {PeloLongSup, l.peloLongSup},
        {PeloLongInf, l.peloLongInf},
        {PeloTransSup, l.peloTransSup},
        {PeloTransInf, l.peloTransInf},
        {NumGrafLong, l.numGrafLong},
        {NumGrafTrans, l.numGrafTrans},
        {PesoMetroLong, l.pesoMetroLong},
        {PesoMetroTrans, l.pesoMetroTrans},
        // Stored overhangs count as typed: a later change keeps them.
        {TypedLongSup, l.peloLongSup},
        {TypedLongInf, l.peloLongInf},
        {TypedTransSup, l.peloTransSup},
        {TypedTransInf, l.peloTransInf},
    };
    for (const auto& [col, v] : cells) sheet_.setNumber(col, row, v);
    sheet_.setText(KeepLong, row, QStringLiteral("1"));
    sheet_.setText(KeepTrans, row, QStringLiteral("1"));
}

void MeshDesigner::edited(int col, int row) {
    modified_ = true;
    // valueRefusal checks the text against the wire sizes. A refusal leaves through refuse(),
    // skipping the kg/m, size and layout steps.
    if (const QString refusal = valueRefusal(col, sheet_.text(col, row), wires_);
        !refusal.isEmpty())
        return refuse(col, row, refusal);
    if (col == GrafilLong || col == GrafilTrans) {
        // The kg/m follows the diameter: it is set from the wire sizes when the cell holds a
        // number, and cleared when it is emptied.
        const int kgCol = col == GrafilLong ? PesoMetroLong : PesoMetroTrans;
        if (const auto d = valueIn(sheet_, col, row))
            sheet_.setNumber(kgCol, row, *wires_.kgPerMetre(*d));
        else sheet_.clearCell(kgCol, row);
    }
    if (col == DimLong || col == DimTrans) {
        // Length and width are checked together, and only once both are there.
        const auto length = valueIn(sheet_, DimLong, row), width = valueIn(sheet_, DimTrans, row);
        if (length && width)
            if (const QString refusal = sizeRefusal(*length, *width); !refusal.isEmpty())
                return refuse(col, row, refusal);
    }
    if (const QString refusal = layOut(col, row); !refusal.isEmpty())
        return refuse(col, row, refusal);
    recompute(row);
    // A value typed into the last row adds one more, keeping an empty row below the typed ones.
    if (row == sheet_.rowCount() && hasTyped(row)) sheet_.addRows(1);
    emit lineChanged(row);
}

void MeshDesigner::refuse(int col, int row, const QString& text) {
    prompter_.error(text);
    sheet_.clearCell(col, row);
    // A refused wire size also loses the kg/m that edited() may have set for it.
    if (col == GrafilLong) sheet_.clearCell(PesoMetroLong, row);
    if (col == GrafilTrans) sheet_.clearCell(PesoMetroTrans, row);
    // What stays is laid out again as if the refused value was never typed.
    [[maybe_unused]] const QString again = layOut(col, row);
    // Laying out without the refused value must not refuse again; in a build without asserts the
    // result is ignored.
    assert(again.isEmpty());
    recompute(row);
    emit lineChanged(row);
}

QString MeshDesigner::layOut(int col, int row) {
    const Direction* d = directionOf(col);
    if (!d) return {};
    ui::Sheet& s = sheet_;
    // Typing an overhang copies its text, even when empty, into the typed column. A non-empty
    // value also makes its side the one kept ("1" or "2"), so emptying an overhang leaves the
    // earlier keep in place.
    if (col == d->first || col == d->second) {
        const bool first = col == d->first;
        s.setText(first ? d->typedFirst : d->typedSecond, row, s.text(col, row));
        if (!s.isEmpty(col, row))
            s.setText(d->keep, row, first ? QStringLiteral("1") : QStringLiteral("2"));
    }
    const auto span = valueIn(s, d->span, row), spacing = valueIn(s, d->spacing, row);
    const auto typedFirst = valueIn(s, d->typedFirst, row);
    const auto typedSecond = valueIn(s, d->typedSecond, row);
    // Overhangs are checked against the span only when there is a span and the edit was to the
    // span or an overhang; a missing typed overhang counts as 0.
    if (span && (col == d->span || col == d->first || col == d->second))
        if (QString r = overhangRefusal(col, d->span, d->first, *span, typedFirst.value_or(0),
                                        typedSecond.value_or(0));
            !r.isEmpty())
            return r;
    // A spacing of 0 or one not yet typed clears the count as well.
    if (!span || !spacing || *spacing <= 0) {
        // Nothing to count yet: the overhangs show what was typed of them.
        s.clearCell(d->count, row);
        s.setText(d->first, row, s.text(d->typedFirst, row));
        s.setText(d->second, row, s.text(d->typedSecond, row));
        return {};
    }
    WireLayout layout;
    // A typed count is checked, then laid out with the given span and spacing. The overhangs it
    // yields become the typed ones and the first side is kept.
    if (col == d->count && !s.isEmpty(col, row)) {
        const int count = int(s.number(col, row));
        if (QString r = countRefusal(d->count, count, *span, *spacing); !r.isEmpty()) return r;
        layout = layoutFromCount(*span, *spacing, count);
        // The overhangs the count gave are now what the user asked for.
        s.setNumber(d->typedFirst, row, layout.first);
        s.setNumber(d->typedSecond, row, layout.second);
        s.setText(d->keep, row, QStringLiteral("1"));
    } else {
        OverhangInput in{*span, *spacing, typedFirst, typedSecond,
                         s.text(d->keep, row) == QLatin1String("2") ? Side::Second : Side::First};
        layout = layoutFromOverhangs(in);
    }
    s.setNumber(d->count, row, layout.count);
    s.setNumber(d->first, row, layout.first);
    s.setNumber(d->second, row, layout.second);
    return {};
}

void MeshDesigner::recompute(int row) {
    ui::Sheet::Batch batch(sheet_);
    const auto l = line(row);
    if (!l) {
        // An incomplete row has every column from PesoUnidadLong to LastShown emptied, so no stale
        // weights remain.
        for (int c = PesoUnidadLong; c <= LastShown; ++c) sheet_.clearCell(c, row);
        return;
    }
    showDerived(row, *l);
}

void MeshDesigner::deleteLines(QList<int> rows) {
    // Rows are deleted from the highest down, so earlier deletions do not shift rows still to go:
    // {2, 5} deletes 5, then 2. Rows outside the grid are skipped.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int r : rows) {
        if (r < 1 || r > sheet_.rowCount()) continue;
        sheet_.deleteRows(r);
        modified_ = true;
    }
    // Refills the grid to kRows when deletions left it shorter.
    if (sheet_.rowCount() < kRows) sheet_.setMaxRows(kRows);
    // Row 0 stands for no single row, since several lines may have gone.
    emit lineChanged(0);
}

bool MeshDesigner::save() {
    const std::pair<const QString*, const char*> required[] = {
        {&list_.cliente, "Para poder grabar es necesario que el Cliente este selecionado"},
        {&list_.obra, "Para poder grabar es necesario que la Obra este selecionada"},
        {&list_.lista, "Para poder grabar es necesario que la Lista de Hierros este digitada"},
        {&element_, "Para poder grabar es necesario que el Nombre de las Mallas este digitado"},
    };
    // Fields are checked in order and only the first empty one is reported.
    for (const auto& [value, message] : required)
        if (value->isEmpty()) {
            prompter_.error(QString::fromUtf8(message));
            return false;
        }
    std::vector<SpecialMeshLine> lines;
    for (int r = 1; r <= sheet_.rowCount(); ++r) {
        // A row with something typed but incomplete stops the save and names its column. Blank
        // rows pass, because missing() gives 0 and line() gives nothing for them.
        if (const int col = missing(r)) {
            prompter_.error(QStringLiteral("La línea %1 no está completa: falta %2.")
                                .arg(r)
                                .arg(fieldName(col)));
            return false;
        }
        if (const auto l = line(r)) lines.push_back(*l);
    }
    if (lines.empty()) {
        prompter_.error(QStringLiteral("No hay mallas para grabar en ") + element_ +
                        QStringLiteral(": digite al menos una línea completa."));
        return false;
    }
    // Without a store, lines are still checked, but the save returns false with no message.
    if (!db_) return false;
    try {
        const WeightMove move = saveMeshElement(*db_, list_, element_, lines);
        modified_ = false;
        // The names are read again only for an element new to the list.
        if (!elements_.contains(element_)) {
            elements_ = meshElementNames(*db_, list_);
            emit elementChanged();
        }
        if (move.moved() != 0) emit listWeightMoved(move.moved());
        return true;
    } catch (const store::Error& e) {
        prompter_.error(e.described());
        return false;
    }
}

bool MeshDesigner::remove() {
    // Only an element among the stored names can be removed; a new, unsaved name returns false
    // without asking.
    if (!db_ || element_.isEmpty() || !elements_.contains(element_)) return false;
    if (!prompter_.yes(QStringLiteral("Desea Eliminar las Mallas ") + element_)) return false;
    try {
        const WeightMove move = deleteMeshElement(*db_, list_, element_);
        elements_ = meshElementNames(*db_, list_);
        element_.clear();
        clearGrid();
        emit elementChanged();
        if (move.moved() != 0) emit listWeightMoved(move.moved());
        return true;
    } catch (const store::Error& e) {
        prompter_.error(e.described());
        return false;
    }
}

} // namespace meshes
