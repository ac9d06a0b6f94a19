/*
 * Window where a client's own shapes are drawn, copied, renamed, deleted and saved. ShapeDesigner
 * holds all the state: the client, the shape list, the current shape and its segment sheet. The
 * window only mirrors that state and forwards the user's actions to it. The designer's changed,
 * listChanged and shapesChanged signals drive redraw, fillList and this window's own
 * shapesChanged. The filling_ flag and signal blockers keep these refreshes from being read back
 * as user choices. Closing the window first asks the designer whether it may leave.
 */
#include "editor/shapes/client/ClientShapeWindow.h"

#include "editor/shapes/client/ShapeDrawing.h"
#include "ui/SheetView.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

namespace {

QPushButton* button(QWidget* parent, const QString& text, const QString& name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(true);
    return b;
}

} // namespace

ClientShapeWindow::ClientShapeWindow(ui::Context& context, QWidget* parent)
    : QWidget(parent), context_(context), designer_(context.db, *context.prompter, this) {
    setObjectName(QStringLiteral("FigurasCliente"));
    setWindowTitle(QStringLiteral("Figuras del Cliente"));
    // build must run before fillClients and redraw, because both use the widgets it creates.
    build();
    fillClients();
    connect(&designer_, &ShapeDesigner::changed, this, &ClientShapeWindow::redraw);
    connect(&designer_, &ShapeDesigner::listChanged, this, &ClientShapeWindow::fillList);
    connect(&designer_, &ShapeDesigner::shapesChanged, this, &ClientShapeWindow::shapesChanged);
    // Draws the designer's starting state once, before any of its signals has fired.
    redraw();
}

void ClientShapeWindow::build() {
    cliente_ = new QComboBox(this);
    cliente_->setObjectName(QStringLiteral("FCliente"));
    cliente_->setMinimumWidth(260);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Figuras"));
    list_->setFixedWidth(220);
    tramos_ = new ui::SheetView(designer_.segments(), this);
    tramos_->setObjectName(QStringLiteral("Tramos"));
    tramos_->setEnterReported(true);
    tramos_->setFixedWidth(260);
    dibujo_ = new ShapeDrawing(this);
    dibujo_->setObjectName(QStringLiteral("Dibujo"));
    nombre_ = new QLabel(this);
    nombre_->setObjectName(QStringLiteral("Nombre"));
    QFont bold = nombre_->font();
    bold.setBold(true);
    nombre_->setFont(bold);
    estado_ = new QLabel(this);
    estado_->setObjectName(QStringLiteral("Estado"));
    estado_->setWordWrap(true);
    auto* ayuda = new QLabel(
        QStringLiteral("Por cada tramo: la letra de su medida, Enter; el tipo (R recta, G gancho, "
                       "A arco), Enter; el ángulo que gira desde el tramo anterior (positivo a la "
                       "izquierda, negativo a la derecha; el del arco es lo que barre), Enter. "
                       "Enter en una letra vacía pasa a Grabar."),
        this);
    ayuda->setWordWrap(true);

    auto* nueva = button(this, QStringLiteral("&Nueva"), QStringLiteral("Nueva"));
    auto* copiar = button(this, QStringLiteral("Co&piar"), QStringLiteral("Copiar"));
    auto* renombrar =
        button(this, QStringLiteral("Cambiar N&ombre"), QStringLiteral("CambiarNombre"));
    auto* borrar = button(this, QStringLiteral("&Borrar"), QStringLiteral("Borrar"));
    grabar_ = button(this, QStringLiteral("&Grabar"), QStringLiteral("Grabar"));
    auto* cerrar = button(this, QStringLiteral("&Cerrar"), QStringLiteral("Cerrar"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Cliente"), this));
    top->addWidget(cliente_);
    top->addSpacing(20);
    top->addWidget(nombre_, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(list_, 1);
    for (QPushButton* b : {nueva, copiar, renombrar, borrar}) left->addWidget(b);
    auto* middle = new QVBoxLayout;
    middle->addWidget(tramos_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(dibujo_, 1);
    right->addWidget(estado_);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(middle);
    body->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ayuda, 1);
    buttons->addWidget(grabar_);
    buttons->addWidget(cerrar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(900, 520);

    connect(cliente_, &QComboBox::activated, this, [this](int index) {
        // If the designer refuses the new client, the combo is set back to the designer's client.
        // Signals are blocked while doing so, so the edits on screen and the client shown stay in
        // step.
        if (!designer_.setClient(cliente_->itemData(index).toString())) {
            // The changes on screen stay: so does their client.
            QSignalBlocker block(cliente_);
            cliente_->setCurrentIndex(cliente_->findData(designer_.client()));
        }
    });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // filling_ ignores the row changes caused by fillList's clear and setCurrentItem. Row -1
        // comes from an empty or cleared list.
        if (filling_ || row < 0) return;
        // When the designer refuses the choice, the list is rebuilt so that it marks the
        // designer's current shape again.
        if (!designer_.choose(list_->item(row)->data(Qt::UserRole).toString())) fillList();
    });
    connect(tramos_, &ui::SheetView::enterPressed, this,
            [this](int col, int row, bool) { enterAt(col, row); });
    connect(nueva, &QPushButton::clicked, this, [this] { act(&ShapeDesigner::newShape); });
    connect(copiar, &QPushButton::clicked, this, [this] { act(&ShapeDesigner::copyShape); });
    connect(renombrar, &QPushButton::clicked, this, [this] { act(&ShapeDesigner::renameShape); });
    connect(borrar, &QPushButton::clicked, this, [this] { act(&ShapeDesigner::deleteShape); });
    connect(grabar_, &QPushButton::clicked, this, [this] { designer_.save(); });
    connect(cerrar, &QPushButton::clicked, this, [this] {
        // When the window sits inside a parent, that parent is closed so the frame goes with it.
        if (parentWidget()) parentWidget()->close();
        else close();
    });
}

void ClientShapeWindow::fillClients() {
    // Blocked so that filling the combo chooses no client. Index -1 leaves it blank until the user
    // or setClient picks one.
    QSignalBlocker block(cliente_);
    cliente_->clear();
    for (const ClientChoice& c : designer_.clients()) cliente_->addItem(c.nombre, c.codigo);
    cliente_->setCurrentIndex(-1);
}

void ClientShapeWindow::setClient(const QString& cliente) {
    const int index = cliente_->findData(cliente);
    // A client missing from the combo, or one the designer refuses, leaves both the combo and the
    // designer as they were.
    if (index < 0 || !designer_.setClient(cliente)) return;
    QSignalBlocker block(cliente_);
    cliente_->setCurrentIndex(index);
}

void ClientShapeWindow::fillList() {
    // Set for the whole rebuild so currentRowChanged does not call choose while items are cleared
    // and the current one is marked.
    filling_ = true;
    list_->clear();
    for (const ShapeListing& s : designer_.shapes()) {
        auto* item = new QListWidgetItem(QStringLiteral("%1  %2").arg(s.codigo, s.nombre), list_);
        item->setData(Qt::UserRole, s.codigo);
        if (s.codigo == designer_.current()) list_->setCurrentItem(item);
    }
    filling_ = false;
}

void ClientShapeWindow::redraw() {
    dibujo_->setShape(designer_.drawing());
    nombre_->setText(
        designer_.current().isEmpty()
            ? QString()
            : QStringLiteral("Figura %1: %2").arg(designer_.current(), designer_.currentName()));
    estado_->setText(designer_.status());
    if (!filling_) {
        // A new shape is not in the list until it is saved: nothing is marked.
        QSignalBlocker block(list_);
        int current = -1;
        for (int i = 0; i < list_->count(); ++i)
            if (list_->item(i)->data(Qt::UserRole).toString() == designer_.current()) current = i;
        list_->setCurrentRow(current);
        if (current < 0) list_->clearSelection();
    }
}

void ClientShapeWindow::enterAt(int col, int row) {
    ui::Sheet& s = designer_.segments();
    // Enter on an empty letter cell ends the input and moves focus to Grabar, as the help text
    // tells the user.
    if (col == SegmentCol::Letra && s.isEmpty(col, row)) {
        grabar_->setFocus();
        return;
    }
    const auto [nextCol, nextRow] = ShapeDesigner::nextCell(col, row);
    // When nextCell points one row past the sheet (row 4 of a 3-row sheet), a row is added first
    // so the active cell exists.
    if (nextRow > s.rowCount()) s.addRows(1);
    tramos_->setActiveCell(nextCol, nextRow);
}

void ClientShapeWindow::act(bool (ShapeDesigner::*action)()) {
    // A refused or cancelled action changes nothing on screen. After one that succeeds, an
    // editable shape gets the focus on the letter cell of its active row, so typing can start at
    // once.
    if (!(designer_.*action)()) return;
    if (designer_.editable()) {
        tramos_->setFocus();
        tramos_->setActiveCell(SegmentCol::Letra, designer_.segments().activeRow());
    }
}

void ClientShapeWindow::closeEvent(QCloseEvent* event) {
    // When leave returns false, the close is ignored and the window stays open.
    if (designer_.leave()) event->accept();
    else event->ignore();
}

} // namespace editor
