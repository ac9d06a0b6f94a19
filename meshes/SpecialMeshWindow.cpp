/*
 * Builds the special-mesh window and keeps its widgets in step with a MeshDesigner, which holds
 * the list, the open element and its lines. Widget actions reach the designer through run(): Enter
 * or a pick in the name box, the buttons, and Ctrl+Delete in the grid. The designer's signals come
 * back to repaint the window: lineChanged redraws the sketch and totals, elementChanged refills
 * the name box and resets the grid, and listWeightMoved is passed on with the list's key. Moves of
 * the focus into the grid are deferred to the event loop. Changing list or closing the window
 * first asks designer_.leave().
 */
#include "meshes/SpecialMeshWindow.h"

#include "meshes/MeshDrawing.h"
#include "meshes/columns.h"
#include "meshes/meshstore.h"
#include "store/numbers.h"
#include "ui/BusyCursor.h"
#include "ui/SheetView.h"
#include "ui/guarded.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace meshes {

using namespace SpecialCol;

// context_ is kept as a reference, so the context must outlive the window; its prompter is
// dereferenced here and in run(), so it must be set.
SpecialMeshWindow::SpecialMeshWindow(ui::Context& context, QWidget* parent)
    : QWidget(parent), context_(context), designer_(context.db, *context.prompter) {
    setObjectName(QStringLiteral("MallasEspeciales"));
    setWindowTitle(QStringLiteral("Mallas Especiales"));
    buildLayout();
    connect(&designer_, &MeshDesigner::lineChanged, this, [this](int row) {
        // A row of 0 or less means no particular row, so the grid's active row is drawn instead.
        showLine(row > 0 ? row : designer_.lines().activeRow());
        showTotals();
    });
    connect(&designer_, &MeshDesigner::elementChanged, this, &SpecialMeshWindow::showElement);
    connect(&designer_, &MeshDesigner::listWeightMoved, this, [this](double kilos) {
        const editor::ElementKey& k = designer_.list();
        // Only the list part of the designer's key is passed on; the last three fields are left
        // default.
        emit listWeightMoved({k.cliente, k.obra, k.frente, k.lista, {}, {}, {}}, kilos);
    });
    // Shows the designer's starting state (names, empty grid, totals message) before any signal
    // has fired.
    showElement();
}

void SpecialMeshWindow::buildLayout() {
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("Lista"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);

    auto* label = new QLabel(QStringLiteral("&Mallas"), this);
    element_ = new QComboBox(this);
    element_->setObjectName(QStringLiteral("FMallas"));
    element_->setEditable(true);
    element_->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is the name: a completion never replaces it unasked.
    element_->setCompleter(nullptr);
    element_->setMinimumWidth(220);
    element_->setToolTip(QStringLiteral("El nombre del grupo de mallas: uno de la lista, o uno "
                                        "nuevo. Enter lo abre."));
    // Enter in the name box is handled in eventFilter, which opens the typed name.
    element_->installEventFilter(this);
    label->setBuddy(element_);
    // Picking a name from the drop-down opens it the same way as Enter does.
    connect(element_, &QComboBox::activated, this, [this] { openTyped(); });

    grabar_ = new QPushButton(QStringLiteral("&Grabar"), this);
    grabar_->setObjectName(QStringLiteral("Grabar"));
    eliminar_ = new QPushButton(QStringLiteral("&Eliminar"), this);
    eliminar_->setObjectName(QStringLiteral("Borrar"));
    nueva_ = new QPushButton(QStringLiteral("&Nuevas Mallas"), this);
    nueva_->setObjectName(QStringLiteral("Nuevo"));
    cerrar_ = new QPushButton(QStringLiteral("&Cerrar"), this);
    cerrar_->setObjectName(QStringLiteral("Terminar"));
    for (QPushButton* b : {grabar_, eliminar_, nueva_, cerrar_}) b->setAutoDefault(false);
    connect(grabar_, &QPushButton::clicked, this, [this] {
        run([this] {
            // After a successful save the cursor returns to the first line's Cantidad cell.
            if (designer_.save()) focusGrid(Cantidad, 1);
        });
    });
    connect(eliminar_, &QPushButton::clicked, this, [this] {
        run([this] {
            if (designer_.remove()) element_->setFocus();
        });
    });
    connect(nueva_, &QPushButton::clicked, this, [this] {
        run([this] {
            // Opening an empty name is what Nuevas Mallas does; on success the name box takes the
            // focus so the new name can be typed.
            if (designer_.open(QString())) element_->setFocus();
        });
    });
    connect(cerrar_, &QPushButton::clicked, this, [this] {
        // When the window sits inside a parent, the parent is closed instead of this widget alone.
        if (parentWidget()) parentWidget()->close();
        else close();
    });

    // The grid views the designer's own line model, so each edit reaches the designer directly.
    grid_ = new ui::SheetView(designer_.lines(), this);
    grid_->setObjectName(QStringLiteral("Lineas"));
    // Enter is reported with its column, row and whether the cell was edited; the handler below
    // uses these to move the cursor.
    grid_->setEnterReported(true);
    // Captions of two lines and their unit: three lines of header.
    grid_->horizontalHeader()->setDefaultSectionSize(68);
    // Three font lines plus 10 px: with a 16 px font the header is 58 px high.
    grid_->horizontalHeader()->setFixedHeight(
        3 * grid_->horizontalHeader()->fontMetrics().height() + 10);
    // These ranges rely on the numbering in columns.h: columns 14–15 get 4 decimals, 16–23 get 2,
    // and 24–25 get none.
    for (int c = PesoMetroLong; c <= PesoMetroTrans; ++c) grid_->setColumnDecimals(c, 4);
    for (int c = PesoUnidadLong; c <= AreaTotalMallas; ++c) grid_->setColumnDecimals(c, 2);
    for (int c = CuantiaLongitudinal; c <= CuantiaTransversal; ++c) grid_->setColumnDecimals(c, 0);
    // Every shown column, 1 to 25, gets its field name as a tooltip, for example "La separación
    // longitudinal".
    for (int c = Cantidad; c <= LastShown; ++c) grid_->setColumnToolTip(c, capitalFieldName(c));
    connect(grid_, &ui::SheetView::enterPressed, this, [this](int col, int row, bool edited) {
        // Once the edit's reaction is over; a refused value was emptied and
        // is typed again where it was.
        QMetaObject::invokeMethod(
            this,
            [this, col, row, edited] {
                // The cursor stays on a cell whose edit left it empty.
                if (edited && designer_.lines().isEmpty(col, row)) return;
                // The designer decides which cell comes next.
                const auto [c, r] = designer_.nextCell(col, row);
                grid_->setActiveCell(c, r);
            },
            Qt::QueuedConnection);
    });
    connect(grid_, &ui::SheetView::cellClicked, this, [this](int, int row) { showLine(row); });
    grid_->installEventFilter(this);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showLine(current.row() + 1); });

    drawing_ = new MeshDrawing(this);
    drawing_->setObjectName(QStringLiteral("Dibujo"));
    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("Totales"));
    totals_->setFont(bold);

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(element_);
    for (QPushButton* b : {grabar_, eliminar_, nueva_}) top->addWidget(b);
    top->addStretch();
    top->addWidget(cerrar_);

    auto* lower = new QWidget(this);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(drawing_, 1);
    lowerLayout->addWidget(totals_);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(grid_);
    split->addWidget(lower);
    // The grid gets 2 parts of the height and the drawing with the totals gets 3.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    auto* help = new QLabel(
        QStringLiteral("Digite cantidad, largo, ancho, diámetros y separaciones; los alambres se "
                       "reparten solos. Un pelo digitado se conserva y el otro extremo toma lo "
                       "que sobra; un número de alambres digitado reparte los pelos por igual. "
                       "Ctrl+Supr borra la línea."),
        this);
    help->setObjectName(QStringLiteral("Ayuda"));
    help->setWordWrap(true);
    layout->addWidget(help);
    setMinimumSize(760, 480);
    setTabOrder(element_, grid_);
}

// Nothing is reloaded when the same list is asked for and an element is already open. If leave()
// refuses, the user stays with the unsaved lines and false is returned.
bool SpecialMeshWindow::openList(const ui::ListChoice& list) {
    const editor::ElementKey& now = designer_.list();
    const bool same = now.cliente == list.cliente && now.obra == list.obra &&
                      now.frente == list.frente && now.lista == list.lista;
    if (same && !designer_.element().isEmpty()) return true;
    if (!designer_.leave()) return false;
    bool done = false;
    // done is set only as the last step of the action, so it stays false unless the action runs to
    // its end inside run().
    run([&] {
        ui::BusyCursor busy;
        designer_.setList({list.cliente, list.obra, list.frente, list.lista, {}, {}, {}});
        // Without a database the title stays empty.
        title_->setText(context_.db ? listTitle(*context_.db, designer_.list()) : QString());
        done = true;
    });
    element_->setFocus();
    return done;
}

void SpecialMeshWindow::openTyped() {
    run([this] {
        ui::BusyCursor busy;
        // When the designer refuses the name, the box shows the open element's name again.
        if (designer_.open(element_->currentText())) focusGrid(Cantidad, 1);
        else element_->setEditText(designer_.element());
    });
}

void SpecialMeshWindow::showElement() {
    // Blocks the box's signals so that refilling it cannot call openTyped().
    const QSignalBlocker block(element_);
    element_->clear();
    element_->addItems(designer_.elements());
    element_->setEditText(designer_.element());
    // Undo steps of the previous element would not apply to the new one.
    grid_->clearUndo();
    // Only a name among the stored elements can be deleted, so a name that is new and unsaved
    // leaves Eliminar disabled.
    eliminar_->setEnabled(designer_.elements().contains(designer_.element()));
    showLine(1);
    showTotals();
}

void SpecialMeshWindow::showLine(int row) {
    // Rows below 1 are drawn as the first line; the sketch uses only what has been typed so far in
    // that row.
    if (row < 1) row = 1;
    drawing_->setSketch(sketchOf(designer_.typedSoFar(row)));
}

void SpecialMeshWindow::showTotals() {
    const MeshDesigner::Totals t = designer_.totals();
    // With no complete line, the message depends on whether a name has been opened at all.
    if (t.lines == 0) {
        totals_->setText(designer_.element().isEmpty()
                             ? QStringLiteral("Digite el nombre de las mallas y pulse Enter")
                             : QStringLiteral("Sin mallas completas"));
        return;
    }
    totals_->setText(QStringLiteral("Total %1:   %2 mallas   %3 m²   %4 kg")
                         .arg(designer_.element(), store::formatThousands(t.meshes, 0),
                              store::formatThousands(t.area, 2),
                              store::formatThousands(t.kilos, 2)));
}

void SpecialMeshWindow::focusGrid(int col, int row) {
    // After the event that asked for it: a closing cell editor takes the
    // focus back otherwise.
    QTimer::singleShot(0, this, [this, col, row] {
        grid_->setFocus();
        grid_->setActiveCell(col, row);
    });
}

// Each designer action started from the window goes through ui::guarded with the context's
// prompter.
void SpecialMeshWindow::run(const std::function<void()>& action) {
    ui::guarded(*context_.prompter, action);
}

bool SpecialMeshWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == element_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            openTyped();
            // The key is consumed so the combo box does not also react to Enter.
            return true;
        }
        if (watched == grid_ && key->key() == Qt::Key_Delete &&
            key->modifiers() == Qt::ControlModifier) {
            QList<int> rows = grid_->selectedRows();
            // With no selected rows, the line under the cursor is deleted.
            if (rows.isEmpty()) rows << designer_.lines().activeRow();
            run([&] { designer_.deleteLines(rows); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SpecialMeshWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open when the user stays with unsaved lines.
    if (designer_.leave()) event->accept();
    else event->ignore();
}

} // namespace meshes
