// The bar grid of the editor and the buttons that save, load and delete.
#include "editor/Form3.h"

#include "editor/Limpiar.h"
#include "editor/shapes/ShapePages.h"
#include "editor/items/StockGrid.h"
#include "editor/items/MeshGrid.h"
#include "editor/bars/bargrid.h"
#include "editor/header/identification.h"
#include "editor/storage/persistence.h"
#include "editor/rowmenu.h"
#include "editor/bars/merging.h"
#include "editor/shapes/dimensions.h"
#include "editor/bars/weights.h"
#include "store/numbers.h"
#include "ui/SheetView.h"
#include "ui/BusyCursor.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace editor {

void Form3::buildGridEvents() {
    bars_.onChange = [this](int col, int row) { guarded([&] { cellChanged(col, row); }); };
    connect(barView_, &ui::SheetView::cellClicked, this, [this](int col, int row) { cellEntered(col, row); });
    connect(barView_, &ui::SheetView::cellLeft, this,
            [this](int, int, int newCol, int newRow) { cellEntered(newCol, newRow); });
    connect(barView_, &ui::SheetView::copyPressed, this, [this] { lockComputedColumns(bars_, false); });
    connect(barView_, &ui::SheetView::pastePressed, this, [this] { guarded([this] { pasted(); }); });
    // The remembered row is white while the grid has the focus and button-face
    // when it has not; flagged rows keep their colours.
    connect(barView_, &ui::SheetView::focusEntered, this, [this] {
        paintRow(bars_, rememberedRow_, kWhite);
        if (supplierMarks() && rememberedRow_ >= 1 && bars_.number(BarCol::Cantidad, rememberedRow_) != 0 &&
            rememberedRow_ < bars_.rowCount())
            barView_->setActiveCell(BarCol::Marca, rememberedRow_ + 1);
    });
    connect(barView_, &ui::SheetView::focusLeft, this, [this] {
        rememberedRow_ = bars_.activeRow();
        paintRow(bars_, rememberedRow_, kButtonFace);
    });
    connect(barView_, &ui::SheetView::rowHeaderRightClicked, this, [this](int row) {
        popRowMenu(kGridLista, row, [this, row] { borrarFila(kGridLista, row); });
    });
}

void Form3::cellEntered(int col, int row) {
    if (row < 1) return;
    setHelp(barHelp(col));
    if (col == BarCol::NFigura && pages_) {
        // A row without a shape offers the pages as soon as its shape cell is entered.
        if (bars_.isEmpty(BarCol::NFigura, row)) {
            pages_->move(5880 / 15, 500 / 15);
            pages_->show();
            pages_->raise();
        } else {
            pages_->hide();
        }
    }
    if (row != dimRow_ || medidas_.rowCount() == 0) guarded([&] { showRow(row); });
    if (col >= 1) lockComputedColumns(bars_, true);
}

bool Form3::checkHeader() {
    const ElementKey k = key();
    const HeaderProblem problem =
        checkHeaderForEdit({k.obra, k.frente, k.lista, k.elemento, k.numero, quantity(), k.plano});
    if (problem.message.isEmpty()) return true;
    context_.prompter->warning(problem.message);
    if (auto* field = findChild<QWidget*>(problem.field)) focusLater(field);
    return false;
}

void Form3::cellChanged(int col, int row) {
    if (handling_) return;
    QScopedValueRollback<bool> busy(handling_, true);
    if (!checkHeader()) {
        bars_.clearCell(col, row);
        return;
    }
    if (previousRowOpen(bars_, row)) {
        context_.prompter->error(QStringLiteral("No se he terminado de llenar la linea anterior"));
        bars_.clearCell(col, row);
        return;
    }
    if (row == bars_.rowCount()) {
        bars_.addRows(1);
        setQuantityFormulas(bars_, quantity());
    }
    switch (col) {
    case BarCol::Diametro: {
        const Notice notice = applySize(bars_, row, *context_.db);
        if (!notice.text.isEmpty()) context_.prompter->message(notice.text, notice.icon, ui::Buttons::Ok, notice.title);
        // The row keeps its shape, loaded again for the new size.
        if (!bars_.isEmpty(BarCol::Figura, row)) applyShape(row, bars_.text(BarCol::Figura, row), true);
        break;
    }
    case BarCol::NFigura: {
        const QString code = context_.db
                                 ->scalar(QStringLiteral("Select Codigo From Figuras Where Nombre = ?"),
                                          {bars_.text(BarCol::NFigura, row)})
                                 .toString();
        if (!code.isEmpty()) bars_.setText(BarCol::Figura, row, code);
        applyShape(row, bars_.text(BarCol::Figura, row), false);
        break;
    }
    case BarCol::Figura: applyShape(row, bars_.text(BarCol::Figura, row), true); break;
    case BarCol::Marca: typeMark(row); break;
    case BarCol::Cantidad: piecesTyped(row); break;
    default: break;
    }
    if (rowComplete(bars_, row) && row == bars_.rowCount()) {
        bars_.addRows(1);
        setQuantityFormulas(bars_, quantity());
        if (bars_.rowCount() == 2) setWeightSum(bars_);
    }
    refreshWeights();
}

void Form3::pasted() {
    // The fourth field of the copied row is its size: its weight formula
    // follows the pasted length.
    const int row = bars_.activeRow();
    const QString size = QGuiApplication::clipboard()->text().section(QLatin1Char('\t'), 3, 3).trimmed();
    const QString formula = pieceWeightFormula(*context_.db, size);
    if (row >= 1 && !formula.isEmpty()) bars_.setFormula(BarCol::PesoU, row, formula);
    bars_.addRows(10);
    setQuantityFormulas(bars_, quantity());
    refreshWeights();
}

std::vector<BarLine> Form3::barLines() const {
    std::vector<BarLine> lines;
    for (int r = 1; r <= bars_.rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c <= BarCol::Count; ++c) cells << bars_.text(c, r);
        lines.push_back(BarLine::fromCells(cells));
    }
    return lines;
}

void Form3::mergeIdenticalRow(int row) {
    std::vector<BarLine> lines = barLines();
    const auto other = identicalRow(lines, row);
    if (!other) return;
    const Notice ask = addQuantityQuestion(*other);
    if (context_.prompter->message(ask.text, ask.icon, ask.buttons, ask.title) == ui::Answer::Yes) {
        const double pieces = bars_.number(BarCol::Cantidad, *other) + bars_.number(BarCol::Cantidad, row);
        bars_.clearRow(row, 1, BarCol::Transporte - 1);
        bars_.setNumber(BarCol::Cantidad, *other, pieces);
        setQuantityFormulas(bars_, quantity());
        if (row > 1) barView_->setActiveCell(BarCol::PesoT, row - 1);
        refreshWeights();
    }
    focusLater(barView_);
}

void Form3::borrarFila(const QString& grid, int row) {
    if (grid != kGridLista) return;
    borrarFilaLista(bars_, rowsToDelete(barView_->selectedRows(), row), quantity());
    refreshWeights();
    showLogo();
    clearMedidas(medidas_);
    medidasView_->hide();
    total_->clear();
    dimRow_ = 0;
    for (int r = 1; r <= bars_.rowCount(); ++r)
        if (bars_.isEmpty(BarCol::Marca, r)) {
            barView_->setActiveCell(BarCol::Marca, r);
            break;
        }
}

bool Form3::grabar() {
    if (!context_.db) return false;
    elemento_->setEditText(collapseBlanks(elemento_->currentText()));
    numero_->setText(collapseBlanks(numero_->text()));
    SaveInput in;
    in.key = key();
    in.cantidadE = quantity();
    in.pesoE = pesoE_->text();
    in.restOfList = pesoT_->text();
    in.visible = visibleKind();
    in.bars = barLines();
    in.stock = stock_->lines();
    in.meshes = mallas_->lines();
    SaveResult result;
    {
        ui::BusyCursor busy;
        result = grabaLista(*context_.db, in);
    }
    if (!result.saved) {
        if (!result.message.isEmpty()) context_.prompter->message(result.message, result.icon);
        return false;
    }
    const QString entry = elementEntry(in.key.elemento, in.key.numero);
    if (elementos_->findText(entry, Qt::MatchExactly) < 0) elementos_->addItem(entry);
    if (lista_->findText(in.key.lista, Qt::MatchExactly) < 0) lista_->addItem(in.key.lista);
    if (plano_->findText(in.key.plano, Qt::MatchExactly) < 0) plano_->addItem(in.key.plano);
    return true;
}

void Form3::loadElement() {
    if (!context_.db) return;
    const ElementKey k = key();
    if (k.elemento.isEmpty() || k.numero.isEmpty()) return;
    const int mode = loadModeOf(k.elemento);
    ui::BusyCursor busy;
    const LoadedElement loaded = traerLista(*context_.db, k, mode);
    if (mode != 1) {
        pesoT_->setText(loaded.restOfList);
        if (mode == 4) stock_->load(loaded.stock);
        else mallas_->load(loaded.meshes, mode == 3);
        refreshWeights();
        return;
    }
    resetBarSheet(bars_, visibleRows(), QStringLiteral("1"));
    bars_.clearCell(BarCol::Marca, 1);
    showLogo();
    pesoT_->setText(loaded.restOfList);
    {
        QSignalBlocker block(cantidad_);
        if (loaded.found) cantidad_->setText(loaded.cantidad);
    }
    ui::Sheet::Batch batch(bars_);
    int row = 1;
    for (const LoadedBar& bar : loaded.bars) {
        if (row >= bars_.rowCount()) bars_.addRows(1);
        const QStringList cells = bar.line.cells();
        for (int c = 1; c <= BarCol::Count; ++c) {
            if (c == BarCol::Total || c == BarCol::PesoU || c == BarCol::PesoT || c == BarCol::Suma) continue;
            if (!cells[c - 1].isEmpty()) bars_.setText(c, row, cells[c - 1]);
        }
        if (!bar.pesoUFormula.isEmpty()) bars_.setFormula(BarCol::PesoU, row, bar.pesoUFormula);
        ++row;
    }
    if (loaded.bars.empty()) bars_.setText(BarCol::Marca, 1, QStringLiteral("1"));
    setQuantityFormulas(bars_, quantity());
    setWeightSum(bars_);
    for (int r = 1; r < row; ++r) paintRow(bars_, r, kWhite);
    barView_->clearUndo();
    refreshWeights();
}

void Form3::eliminar() {
    if (!context_.db) return;
    const ElementKey k = key();
    if (k.lista.isEmpty()) return;
    const bool wholeList = k.elemento.isEmpty();
    if (!context_.prompter->yes(wholeList ? deleteListQuestion(k) : deleteElementQuestion(k))) return;
    ui::BusyCursor busy;
    if (wholeList) borrarLista(*context_.db, k);
    else borrarElemento(*context_.db, k);
    showGrid(LineKind::Bars);
    const ElementFields f = afterDelete(wholeList);
    elemento_->setEditText(f.elemento);
    resetElementScreen(f.numero, f.plano);
    pesoT_->clear();
    pesoL_->clear();
    if (wholeList) {
        elementos_->clear();
        elementos_->setEditText(QString());
    } else {
        chooseList(k.lista);
    }
}

void Form3::newList() {
    showGrid(LineKind::Bars);
    lista_->setEditText(QString());
    elemento_->setEditText(QString());
    elementos_->clear();
    elementos_->setEditText(QString());
    pesoT_->clear();
    pesoL_->clear();
    plano_->clear();
    resetElementScreen(QStringLiteral("1"), QStringLiteral("1"));
}

bool Form3::isFreshGrid() const {
    for (int r = 1; r <= bars_.rowCount(); ++r)
        for (int c : {BarCol::Marca, BarCol::Diametro, BarCol::Longitud, BarCol::NFigura, BarCol::Cantidad})
            if (!bars_.isEmpty(c, r) && !(r == 1 && c == BarCol::Marca && bars_.text(c, r) == QLatin1String("1")))
                return false;
    return true;
}

bool Form3::newElement() {
    const LimpiarChoice choice = chooseLimpiar(this);
    if (choice == LimpiarChoice::Cancel) return false;
    if (choice == LimpiarChoice::NewList) {
        newList();
        return true;
    }
    const bool filled = visibleKind() == LineKind::Bars
                            ? !bars_.isEmpty(BarCol::Marca, 1) && !isFreshGrid()
                            : !(visibleKind() == LineKind::Stock ? stock_ : static_cast<ItemGrid*>(mallas_))
                                   ->sheet()
                                   .isEmpty(1, 1);
    if (filled) {
        const ui::Answer a = context_.prompter->message(newElementQuestion(visibleKind()), ui::Icon::Question,
                                                         ui::Buttons::YesNoCancel);
        if (a == ui::Answer::Cancel) return false;
        if (a == ui::Answer::Yes) grabar();
    }
    showGrid(LineKind::Bars);
    const QString listWeight = store::formatNumber(store::roundHalfEven(store::leadingNumber(pesoL_->text().remove(QLatin1Char(','))), 2));
    pesoT_->setText(listWeight);
    elemento_->setEditText(QString());
    resetElementScreen(QStringLiteral("1"), QStringLiteral("1"));
    elementos_->setEditText(QString());
    return true;
}

} // namespace editor
