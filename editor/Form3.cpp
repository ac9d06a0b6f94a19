/*
 * Builds the bar-list editor window, its button row and layouts, filters keys and focus on the
 * dimension grid, and asks before closing. The constructor creates the header, then the buttons,
 * then the grids (which also build the shape choice and item grids), wires header and entry, and
 * only then loads the pickers from the database. Most buttons run work by name through the
 * context, passing the list and element read from the header at click time. Enter on the dimension
 * grid goes through the event filter to dimensionEnter, and is deferred when a cell editor still
 * has to commit its value.
 */
#include "editor/Form3.h"

#include "aids/CirculosSg.h"
#include "editor/Limpiar.h"
#include "editor/checks/Validaciones.h"
#include "editor/shapes/CustomHooks.h"
#include "editor/shapes/shapecatalog.h"
#include "ui/QtPrompter.h"
#include "editor/shapes/ShapeCatalogue.h"
#include "editor/shapes/ShapePages.h"
#include "editor/items/GridSwitch.h"
#include "editor/items/MeshGrid.h"
#include "editor/items/StockGrid.h"
#include "editor/listops/ListButtons.h"
#include "editor/bars/bargrid.h"
#include "editor/shapes/dimensions.h"
#include "editor/items/stock.h"
#include "editor/header/identification.h"
#include "editor/storage/persistence.h"
#include "ui/SheetView.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace editor {

// The order matters: buildGrid puts ayuda_ and the four buttons made by buildButtons into its
// layout, and loadPickers needs every view that it fills to exist.
Form3::Form3(ui::Context& context, QWidget* parent)
    : QWidget(parent), context_(context), entry_(context.db, *context.prompter) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Zafro"));
    header_ = new ListHeader(context_, this);
    // The key is read from the header on each call, so the entry always sees the header's current
    // list and element.
    entry_.setKeySource([this] { return key(); });
    buildButtons();
    buildGrid();
    wireHeader();
    wireEntry();
    guarded([this] { loadPickers(); });
}

// Only these three are deleted here; every other child goes with the QWidget base afterwards.
Form3::~Form3() {
    // The views read their sheets until they go: they must go first.
    delete barView_;
    delete medidasView_;
    // A window going away is not the user leaving a header field: the
    // header goes before its fields lose the focus.
    delete header_;
}

// Each dialog is registered under the name by which the prompter is later asked for it.
void Form3::addDialogs(ui::QtPrompter& prompter) {
    prompter.addDialog(QStringLiteral("Limpiar"), askLimpiarDialog);
    prompter.addDialog(QStringLiteral("Validaciones"), askValidaciones);
    prompter.addDialog(QStringLiteral("CirculosSg"), aids::askCirculosSg);
}

void Form3::buildButtons() {
    ayuda_ = new QLabel(this);
    ayuda_->setObjectName(QStringLiteral("Ayudacon"));
    ayuda_->setStyleSheet(QStringLiteral("color: #043c77; font-weight: bold;"));
    grabar_ = new QPushButton(QStringLiteral("&Grabar"), this);
    grabar_->setObjectName(QStringLiteral("Grabar"));
    eliminar_ = new QPushButton(QStringLiteral("&Eliminar"), this);
    eliminar_->setObjectName(QStringLiteral("Borrar"));
    nuevo_ = new QPushButton(QStringLiteral("&Nuevo"), this);
    nuevo_->setObjectName(QStringLiteral("Nuevo"));
    cerrar_ = new QPushButton(QStringLiteral("&Cerrar"), this);
    cerrar_->setObjectName(QStringLiteral("Terminar"));
    for (QPushButton* b : {grabar_, eliminar_, nuevo_, cerrar_}) b->setAutoDefault(false);
}

// Creates the bar view over the entry's bar sheet, then the side panel and the layouts.
// buildShapeChoice and buildItemGrids must run before the layouts, since those add gancho_,
// hooks_, catalogue_, stock_, mallas_ and the switch's buttons.
void Form3::buildGrid() {
    barView_ = new ui::SheetView(entry_.bars(), this);
    barView_->setObjectName(QStringLiteral("Lista"));
    barView_->setPictureFolder(context_.folder.file(QStringLiteral("Catalogo")));
    // Only the mark and shape-number columns get tooltips.
    for (int c : {BarCol::Marca, BarCol::NFigura}) barView_->setColumnToolTip(c, barToolTip(c));

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Image1"));
    // Same width as the dimension panel below it, which is fixed at 240.
    picture_->setFixedSize(240, 200);
    picture_->setScaledContents(true);
    picture_->setFrameShape(QFrame::Box);

    buildShapeChoice();
    buildItemGrids();
    buttons_ = new QHBoxLayout;
    buttons_->addWidget(ayuda_, 1);
    buttons_->addWidget(switch_->stockButton());
    buttons_->addWidget(switch_->meshButton());
    for (QPushButton* b : {grabar_, eliminar_, nuevo_, cerrar_}) buttons_->addWidget(b);
    auto* descargar = new QPushButton(QStringLiteral("Descargar"), this);
    descargar->setObjectName(QStringLiteral("Descargar"));
    descargar->setAutoDefault(false);
    // The choice is taken before the action runs. A stock grid is reloaded only when the action
    // reports success and that grid is the one shown.
    connect(descargar, &QPushButton::clicked, this, [this] {
        const ui::ListChoice choice = listChoice();
        guarded([&] {
            // Sending may add the tie wire to the stock products: a stock grid
            // on screen is reloaded, or its next save would drop that row.
            if (context_.runAction(QStringLiteral("Descargar"), choice) && visibleKind() == LineKind::Stock)
                loadElement();
        });
    });
    buttons_->addWidget(descargar);
    auto* informes = new QPushButton(QStringLiteral("&Informes"), this);
    informes->setObjectName(QStringLiteral("Impre"));
    informes->setAutoDefault(false);
    connect(informes, &QPushButton::clicked, this, [this] {
        // The same seven key fields, in the same order, that listChoice builds.
        const ElementKey k = key();
        context_.runAction(QStringLiteral("Informes"), {k.cliente, k.obra, k.frente, k.lista, k.elemento, k.numero, k.plano});
    });
    buttons_->addWidget(informes);
    buttons_->addWidget(gancho_);
    auto* espirales = new QPushButton(QStringLiteral("Espirales"), this);
    espirales->setObjectName(QStringLiteral("Espirales"));
    espirales->setAutoDefault(false);
    connect(espirales, &QPushButton::clicked, this, [this] { context_.openWindow(QStringLiteral("Espirales")); });
    buttons_->addWidget(espirales);
    // The list-operation buttons join the row after "Espirales".
    for (QPushButton* b : makeListButtons(*this, context_)) buttons_->addWidget(b);
    // Exports of the list on screen; the exchange subsystem does the work.
    auto* exportar = new QToolButton(this);
    exportar->setObjectName(QStringLiteral("Exportar"));
    exportar->setText(QStringLiteral("E&xportar"));
    exportar->setPopupMode(QToolButton::InstantPopup);
    auto* exports = new QMenu(exportar);
    // Each menu entry pairs its UTF-8 text, which holds accented and ellipsis characters, with the
    // action name that runAction receives.
    for (const auto& [text, action] : {std::pair{"Exportar a Máquina (BVBS)…", "ExportarBVBS"},
                                       std::pair{"Exportar a Excel…", "ExportarExcel"},
                                       std::pair{"Exportar a CSV…", "ExportarCSV"}})
        connect(exports->addAction(QString::fromUtf8(text)), &QAction::triggered, this,
                [this, action] { context_.runAction(QLatin1String(action), listChoice()); });
    exportar->setMenu(exports);
    buttons_->addWidget(exportar);
    auto* importar = new QPushButton(QStringLiteral("I&mportar"), this);
    importar->setObjectName(QStringLiteral("FImportar"));
    importar->setAutoDefault(false);
    connect(importar, &QPushButton::clicked, this,
            [this] { context_.runAction(QStringLiteral("Importar"), listChoice()); });
    buttons_->addWidget(importar);

    // Hidden until a row with a shape is shown. The event filter makes its keys and its focus loss
    // pass through eventFilter.
    medidasView_ = new ui::SheetView(entry_.dimensions(), this);
    medidasView_->hide();
    medidasView_->setObjectName(QStringLiteral("Medidas"));
    medidasView_->setFixedWidth(240);
    medidasView_->installEventFilter(this);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("Total"));
    QFont bold = total_->font();
    bold.setBold(true);
    total_->setFont(bold);
    auto* side = new QVBoxLayout;
    side->addWidget(picture_);
    side->addWidget(medidasView_, 1);
    side->addWidget(total_);
    side->addWidget(hooks_);
    auto* body = new QHBoxLayout;
    body->addWidget(barView_, 1);
    body->addWidget(stock_, 1);
    body->addWidget(mallas_, 1);
    body->addLayout(side);
    body->addWidget(catalogue_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header_);
    layout->addLayout(buttons_);
    layout->addLayout(body, 1);
    resize(1180, 680);
    // The logo is the picture until a shape is chosen.
    showLogo();
}

// Without a database nothing is loaded and the pickers stay empty.
void Form3::loadPickers() {
    if (!context_.db) return;
    store::Database& db = *context_.db;
    header_->loadPickers();
    // The row count comes from the bar view's current height, so it depends on when this runs.
    entry_.setVisibleRows(visibleRows());
    entry_.loadCatalogue();
    // Loading fills the bar sheet; clearing the undo afterwards keeps that load from being undone.
    barView_->clearUndo();
    pages_->load();
    catalogue_->load();
    // Stock and mesh grids offer the same item list.
    const auto items = offeredItems(db);
    stock_->setChoices(items);
    mallas_->setChoices(items);
}

int Form3::visibleRows() const {
    // As many rows as fit the grid, as the grid control counted them.
    const int twips = barView_ ? barView_->height() * 15 : 4000;
    return std::max(12, (twips - 450) / 245);
}

void Form3::showLogo() {
    const QString logo = context_.folder.file(QStringLiteral("Logo.jpg"));
    // A missing logo file leaves the picture as it was.
    if (QFile::exists(logo)) picture_->setPixmap(QPixmap(logo));
}

void Form3::showPicture() {
    const QString path = shapePicture(context_.folder, entry_.picture());
    // An empty path from shapePicture means the row has no picture to show, and the logo returns.
    if (path.isEmpty()) showLogo();
    else picture_->setPixmap(QPixmap(path));
}

void Form3::setHelp(const QString& text) { ayuda_->setText(text); }

void Form3::focusLater(QWidget* widget) {
    // Queued, so the focus moves after the current event ends; the lambda holds the raw pointer
    // until then.
    QMetaObject::invokeMethod(widget, [widget] { widget->setFocus(); }, Qt::QueuedConnection);
}

bool Form3::supplierMarks() const { return header_->supplierMarks(); }

void Form3::setSupplierMarks(bool on) { header_->setSupplierMarks(on); }

ElementKey Form3::key() const { return header_->key(); }

ui::ListChoice Form3::listChoice() const {
    const ElementKey k = key();
    return {k.cliente, k.obra, k.frente, k.lista, k.elemento, k.numero, k.plano};
}

// Only store::Error is caught and shown; any other exception still reaches the caller.
void Form3::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const store::Error& e) {
        context_.prompter->error(e.described());
    }
}

bool Form3::eventFilter(QObject* object, QEvent* event) {
    // Events of other watched objects pass straight through.
    if (object != medidasView_) return QWidget::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const ui::Sheet& dims = entry_.dimensions();
        // The line is read now, so a deferred call acts on the line where Enter was pressed even
        // if the commit moves the active cell.
        const int line = dims.activeRow();
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // While a cell is being edited its editor has the focus: it commits
        // the value itself (later, from the event loop), and this Enter
        // reaches the grid only afterwards as the editor ignores it.
        const bool editing = QApplication::focusWidget() != medidasView_;
        if (enter) {
            if (editing) {
                // The edit count from before the commit lets dimensionEnter tell whether the
                // committed value changed the line.
                const int edits = entry_.dimensionEdits();
                QMetaObject::invokeMethod(this, [this, line, edits] { dimensionEnter(line, edits); },
                                          Qt::QueuedConnection);
            } else {
                dimensionEnter(line, -1);
            }
            // Enter is always consumed, whether handled now or later.
            return true;
        }
        // A printable key on the Dim column outside editing is dropped when the entry refuses
        // typing on that line; keys while editing go to the editor.
        if (!editing && dims.activeCol() == DimCol::Dim && !key->text().isEmpty() && key->text()[0].isPrint() &&
            entry_.typingRefused(line))
            return true;
    }
    // Focus moving into the panel's own cell editor is not leaving; only focus landing outside the
    // panel runs the leave checks.
    if (event->type() == QEvent::FocusOut && !medidasView_->isAncestorOf(QApplication::focusWidget()))
        entry_.leaveDimensions();
    return QWidget::eventFilter(object, event);
}

void Form3::dimensionEnter(int line, int editsBefore) {
    const ui::Sheet& dims = entry_.dimensions();
    // Lines outside 1..rowCount are ignored, which covers a grid with no active line.
    if (line < 1 || line > dims.rowCount()) return;
    const int last = lastVisibleLine(dims);
    if (line == last) {
        // The value typed there completed the row already when it changed.
        if (entry_.dimensionEdits() == editsBefore || editsBefore < 0) entry_.dimensionEnter(line);
        return;
    }
    int next = line + 1;
    while (next < last && dims.isRowHidden(next)) ++next;
    medidasView_->setActiveCell(DimCol::Dim, next);
    focusLater(medidasView_);
}

void Form3::closeEvent(QCloseEvent* event) {
    const QString ask = closeQuestion(key());
    // An empty question or no database closes without asking.
    if (!ask.isEmpty() && context_.db) {
        const ui::Answer a = context_.prompter->message(ask, ui::Icon::Question, ui::Buttons::YesNoCancel);
        // Cancel, or Yes with a save that fails, keeps the window open; No closes without saving.
        if (a == ui::Answer::Cancel || (a == ui::Answer::Yes && !grabar())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace editor
