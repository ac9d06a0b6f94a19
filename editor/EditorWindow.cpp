#include "editor/EditorWindow.h"

#include "aids/CircleHookDialog.h"
#include "editor/ClearDialog.h"
#include "editor/checks/ValueRuleDialog.h"
#include "editor/shapes/CustomHooks.h"
#include "editor/shapes/shapecatalog.h"
#include "ui/QtPrompter.h"
#include "editor/shapes/ShapeCatalogue.h"
#include "editor/shapes/ShapePages.h"
#include "editor/shapes/client/ClientShapeStrip.h"
#include "editor/shapes/client/clientshape.h"
#include "editor/items/GridSwitch.h"
#include "editor/items/MeshGrid.h"
#include "editor/items/StockGrid.h"
#include "editor/ListButtons.h"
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
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace editor {

EditorWindow::EditorWindow(ui::Context& context, QWidget* parent)
    : QWidget(parent), context_(context), entry_(context.db, *context.prompter),
      actions_(context.db, *context.prompter, entry_) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Zafro"));
    header_ = new ListHeader(context_, this);
    entry_.setKeySource([this] { return key(); });
    buildButtons();
    buildGrid();
    wireHeader();
    wireEntry();
    followFocus();
    setKeyboardPath();
    guarded([this] { loadPickers(); });
}

EditorWindow::~EditorWindow() {
    disconnect(focusWatch_);
    // The views read their sheets until they go: they must go first.
    delete barView_;
    delete medidasView_;
    // A window going away is not the user leaving a header field: the
    // header goes before its fields lose the focus.
    delete header_;
}

void EditorWindow::addDialogs(ui::QtPrompter& prompter) {
    prompter.addDialog(QStringLiteral("Limpiar"), askLimpiarDialog);
    prompter.addDialog(QStringLiteral("Validaciones"), askValidaciones);
    prompter.addDialog(QStringLiteral("CirculosSg"), aids::askCirculosSg);
}

void EditorWindow::buildButtons() {
    ayuda_ = new QLabel(this);
    ayuda_->setObjectName(QStringLiteral("Ayudacon"));
    ayuda_->setStyleSheet(QStringLiteral("color: #043c77; font-weight: bold;"));
    // A long hint wraps rather than widening the window.
    ayuda_->setWordWrap(true);
    figuras_ = new QToolButton(this);
    figuras_->setObjectName(QStringLiteral("VerFiguras"));
    figuras_->setText(QStringLiteral("Ver &Figuras"));
    figuras_->setToolTip(
        QStringLiteral("Muestra u oculta el dibujo de la figura y el catálogo de figuras"));
    figuras_->setCheckable(true);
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

void EditorWindow::buildGrid() {
    barView_ = new ui::SheetView(entry_.bars(), this);
    barView_->setObjectName(QStringLiteral("Lista"));
    barView_->setPictureFolder(context_.folder.file(QStringLiteral("Catalogo")));
    for (int c : {BarCol::Marca, BarCol::NFigura}) barView_->setColumnToolTip(c, barToolTip(c));
    // Weights in kg with two decimals, lengths and pieces whole, thousands
    // grouped: as the weights of the header show them.
    for (int c : {BarCol::Longitud, BarCol::Total}) barView_->setColumnDecimals(c, 0);
    for (int c : {BarCol::PesoU, BarCol::PesoT}) barView_->setColumnDecimals(c, 2);

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setFixedSize(240, 200);
    picture_->setScaledContents(true);
    picture_->setFrameShape(QFrame::Box);

    buildShapeChoice();
    buildItemGrids();
    // Two rows of buttons under the grids: one row does not fit a laptop's
    // width. The first row is the daily work.
    buttons_ = new QHBoxLayout;
    moreButtons_ = new QHBoxLayout;
    auto* moreButtons = moreButtons_;
    for (QPushButton* b : {grabar_, nuevo_, eliminar_, cerrar_}) buttons_->addWidget(b);
    buttons_->addWidget(switch_->stockButton());
    buttons_->addWidget(switch_->meshButton());
    // Meshes made to measure are designed in a window of their own, for the
    // list on screen.
    auto* especiales = new QPushButton(QStringLiteral("Mallas Especiales"), this);
    especiales->setObjectName(QStringLiteral("MallasEspeciales"));
    especiales->setAutoDefault(false);
    connect(especiales, &QPushButton::clicked, this,
            [this] { context_.runAction(QStringLiteral("MallasEspeciales"), listChoice()); });
    buttons_->addWidget(especiales);
    auto* descargar = new QPushButton(QStringLiteral("Descargar"), this);
    descargar->setObjectName(QStringLiteral("Descargar"));
    descargar->setAutoDefault(false);
    connect(descargar, &QPushButton::clicked, this, [this] {
        const ui::ListChoice choice = listChoice();
        guarded([&] {
            // Sending may add the tie wire to the stock products: a stock grid
            // on screen is reloaded, or its next save would drop that row.
            if (context_.runAction(QStringLiteral("Descargar"), choice) &&
                visibleKind() == LineKind::Stock)
                loadElement();
        });
    });
    buttons_->addWidget(descargar);
    auto* informes = new QPushButton(QStringLiteral("&Informes"), this);
    informes->setObjectName(QStringLiteral("Impre"));
    informes->setAutoDefault(false);
    connect(informes, &QPushButton::clicked, this, [this] {
        const ElementKey k = key();
        context_.runAction(QStringLiteral("Informes"),
                           {k.cliente, k.obra, k.frente, k.lista, k.elemento, k.numero, k.plano});
    });
    buttons_->addWidget(informes);
    auto* planCorte = new QPushButton(QStringLiteral("Plan de C&orte"), this);
    planCorte->setObjectName(QStringLiteral("PlanCorte"));
    planCorte->setAutoDefault(false);
    connect(planCorte, &QPushButton::clicked, this,
            [this] { context_.runAction(QStringLiteral("PlanCorte"), listChoice()); });
    buttons_->addWidget(planCorte);
    buttons_->addStretch();
    moreButtons->addWidget(gancho_);
    auto* espirales = new QPushButton(QStringLiteral("Espirales"), this);
    espirales->setObjectName(QStringLiteral("Espirales"));
    espirales->setAutoDefault(false);
    connect(espirales, &QPushButton::clicked, this,
            [this] { context_.openWindow(QStringLiteral("Espirales")); });
    moreButtons->addWidget(espirales);
    for (QPushButton* b : makeListButtons(*this, context_)) moreButtons->addWidget(b);
    // Exports of the list on screen; the exchange subsystem does the work.
    auto* exportar = new QToolButton(this);
    exportar->setObjectName(QStringLiteral("Exportar"));
    exportar->setText(QStringLiteral("E&xportar"));
    exportar->setPopupMode(QToolButton::InstantPopup);
    auto* exports = new QMenu(exportar);
    for (const auto& [text, action] :
         {std::pair{"Exportar a Máquina (BVBS)…", "ExportarBVBS"},
          std::pair{"Exportar a Excel…", "ExportarExcel"},
          std::pair{"Exportar a CSV…", "ExportarCSV"}, std::pair{"Etiquetas…", "Etiquetas"}})
        connect(exports->addAction(QString::fromUtf8(text)), &QAction::triggered, this,
                [this, action] { context_.runAction(QLatin1String(action), listChoice()); });
    exportar->setMenu(exports);
    moreButtons->addWidget(exportar);
    auto* importar = new QPushButton(QStringLiteral("I&mportar"), this);
    importar->setObjectName(QStringLiteral("FImportar"));
    importar->setAutoDefault(false);
    connect(importar, &QPushButton::clicked, this,
            [this] { context_.runAction(QStringLiteral("Importar"), listChoice()); });
    moreButtons->addWidget(importar);
    moreButtons->addStretch();

    medidasView_ = new ui::SheetView(entry_.dimensions(), this);
    medidasView_->hide();
    medidasView_->setObjectName(QStringLiteral("Medidas"));
    medidasView_->setFixedWidth(220);
    medidasView_->installEventFilter(this);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("Total"));
    QFont bold = total_->font();
    bold.setBold(true);
    total_->setFont(bold);
    auto* side = new QVBoxLayout;
    side->addWidget(medidasView_, 1);
    side->addWidget(total_);
    side->addWidget(hooks_);
    side->addStretch();
    // The shape picture and the catalogue take room the bar grid needs on a
    // laptop: they are a panel of their own, shown or hidden by the user.
    shapePanel_ = new QWidget(this);
    shapePanel_->setObjectName(QStringLiteral("PanelFiguras"));
    auto* panel = new QHBoxLayout(shapePanel_);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(picture_);
    pictureColumn->addWidget(clientShapes_, 1);
    panel->addLayout(pictureColumn);
    panel->addWidget(catalogue_);
    auto* body = new QHBoxLayout;
    body->addWidget(barView_, 1);
    body->addWidget(stock_, 1);
    body->addWidget(mallas_, 1);
    body->addLayout(side);
    body->addWidget(shapePanel_);

    auto* layout = new QVBoxLayout(this);
    auto* help = new QHBoxLayout;
    help->addWidget(ayuda_, 1);
    help->addWidget(figuras_);
    layout->addWidget(header_);
    layout->addLayout(help);
    layout->addLayout(body, 1);
    layout->addLayout(buttons_);
    layout->addLayout(moreButtons);
    resize(1180, 680);
    setShapePanelShown(shapePanelChoice());
    connect(figuras_, &QAbstractButton::toggled, this, [this](bool on) {
        setShapePanelShown(on);
        rememberShapePanel(on);
    });
    showLogo();
}

void EditorWindow::loadPickers() {
    if (!context_.db) return;
    store::Database& db = *context_.db;
    header_->loadPickers();
    entry_.setVisibleRows(visibleRows());
    entry_.loadCatalogue();
    barView_->clearUndo();
    pages_->load();
    catalogue_->load();
    const auto items = offeredItems(db);
    stock_->setChoices(items);
    mallas_->setChoices(items);
}

int EditorWindow::visibleRows() const {
    // As many rows as fit the grid, as the grid control counted them.
    const int twips = barView_ ? barView_->height() * 15 : 4000;
    return std::max(12, (twips - 450) / 245);
}

void EditorWindow::showLogo() {
    const QString logo = context_.folder.file(QStringLiteral("Logo.jpg"));
    if (QFile::exists(logo)) picture_->setPixmap(QPixmap(logo));
}

void EditorWindow::showPicture() {
    if (isClientShapeCode(entry_.picture()) && context_.db) {
        const QPixmap drawn =
            clientShapePicture(*context_.db, key().cliente, entry_.picture(), picture_->size());
        if (!drawn.isNull()) {
            picture_->setPixmap(drawn);
            return;
        }
    }
    const QString path = shapePicture(context_.folder, entry_.picture());
    if (path.isEmpty()) showLogo();
    else picture_->setPixmap(QPixmap(path));
}

void EditorWindow::setHelp(const QString& text) { ayuda_->setText(text); }

QString EditorWindow::helpFor(QWidget* focused) const {
    for (QWidget* w = focused; w && w != this; w = w->parentWidget()) {
        // The view's current cell, not the sheet's: when the program moves
        // the cursor the sheet learns of it after the view has told us.
        if (w == barView_) return barHelp(barView_->currentIndex().column() + 1);
        if (w == medidasView_)
            return dimensionHelp(entry_.dimensions(), medidasView_->currentIndex().row() + 1);
        if (const QString hint = ListHeader::hintFor(w->objectName()); !hint.isEmpty()) return hint;
    }
    // A button tells what it does.
    return focused ? focused->toolTip() : QString();
}

void EditorWindow::setKeyboardPath() {
    // The header in the order it is typed, then the grids, then the buttons;
    // the elements picker and the check box come last.
    QList<QWidget*> path = header_->typingPath();
    path << barView_ << medidasView_;
    for (QLayout* row : {static_cast<QLayout*>(buttons_), static_cast<QLayout*>(moreButtons_)})
        for (int i = 0; i < row->count(); ++i)
            if (QWidget* w = row->itemAt(i)->widget()) path << w;
    path << header_->afterButtons() << figuras_;
    for (int i = 1; i < path.size(); ++i) setTabOrder(path[i - 1], path[i]);
}

void EditorWindow::focusFirstOpenRow() {
    if (!barView_->isVisible()) {
        focusNextChild(); // the stock or mesh grid
        return;
    }
    const ui::Sheet& bars = entry_.bars();
    // The first row without a line weight: row 1 of a new element (whose
    // mark cell starts with "1").
    int row = 1;
    while (row < bars.rowCount() && !bars.isEmpty(BarCol::PesoT, row)) ++row;
    barView_->setActiveCell(BarCol::Marca, row);
    entry_.cellEntered(BarCol::Marca, row);
    barView_->setFocus();
}

void EditorWindow::followFocus() {
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now)) setHelp(helpFor(now));
    });
    // The current cell moves by the keyboard and by the program.
    for (ui::SheetView* view : {barView_, medidasView_})
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, view] {
            QWidget* focused = QApplication::focusWidget();
            if (focused && (focused == view || view->isAncestorOf(focused))) setHelp(helpFor(view));
        });
}

void EditorWindow::focusLater(QWidget* widget) {
    QMetaObject::invokeMethod(
        widget, [widget] { widget->setFocus(); }, Qt::QueuedConnection);
}

bool EditorWindow::supplierMarks() const { return header_->supplierMarks(); }

void EditorWindow::setSupplierMarks(bool on) { header_->setSupplierMarks(on); }

ElementKey EditorWindow::key() const { return header_->key(); }

ui::ListChoice EditorWindow::listChoice() const {
    const ElementKey k = key();
    return {k.cliente, k.obra, k.frente, k.lista, k.elemento, k.numero, k.plano};
}

void EditorWindow::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const store::Error& e) { context_.prompter->error(e.described()); }
}

bool EditorWindow::eventFilter(QObject* object, QEvent* event) {
    if (object != medidasView_) return QWidget::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const ui::Sheet& dims = entry_.dimensions();
        const int line = dims.activeRow();
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // While a cell is being edited its editor has the focus: it commits
        // the value itself (later, from the event loop), and this Enter
        // reaches the grid only afterwards as the editor ignores it.
        const bool editing = QApplication::focusWidget() != medidasView_;
        if (enter) {
            if (editing) {
                const int edits = entry_.dimensionEdits();
                QMetaObject::invokeMethod(
                    this, [this, line, edits] { dimensionEnter(line, edits); },
                    Qt::QueuedConnection);
            } else {
                dimensionEnter(line, -1);
            }
            return true;
        }
        if (!editing && dims.activeCol() == DimCol::Dim && !key->text().isEmpty() &&
            key->text()[0].isPrint() && entry_.typingRefused(line))
            return true;
    }
    if (event->type() == QEvent::FocusOut &&
        !medidasView_->isAncestorOf(QApplication::focusWidget()))
        entry_.leaveDimensions();
    return QWidget::eventFilter(object, event);
}

void EditorWindow::dimensionEnter(int line, int editsBefore) {
    const ui::Sheet& dims = entry_.dimensions();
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

void EditorWindow::closeEvent(QCloseEvent* event) {
    const QString ask = closeQuestion(key());
    if (!ask.isEmpty() && context_.db) {
        const ui::Answer a =
            context_.prompter->message(ask, ui::Icon::Question, ui::Buttons::YesNoCancel);
        if (a == ui::Answer::Cancel || (a == ui::Answer::Yes && !grabar())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace editor
