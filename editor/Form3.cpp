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

namespace {

QComboBox* combo(QWidget* parent, const QString& name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(140);
    return c;
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

Form3::Form3(ui::Context& context, QWidget* parent)
    : QWidget(parent), context_(context), entry_(context.db, *context.prompter) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Zafro"));
    entry_.setKeySource([this] { return key(); });
    buildHeader();
    buildGrid();
    wireHeader();
    wireEntry();
    guarded([this] { loadPickers(); });
}

Form3::~Form3() {
    // The views read their sheets until they go: they must go first.
    delete barView_;
    delete medidasView_;
}

void Form3::addDialogs(ui::QtPrompter& prompter) {
    prompter.addDialog(QStringLiteral("Limpiar"), askLimpiarDialog);
    prompter.addDialog(QStringLiteral("Validaciones"), askValidaciones);
    prompter.addDialog(QStringLiteral("CirculosSg"), aids::askCirculosSg);
}

void Form3::buildHeader() {
    cliente_ = combo(this, QStringLiteral("FCliente"));
    cCliente_ = new QLineEdit(this);
    cCliente_->setObjectName(QStringLiteral("FCCliente"));
    cCliente_->hide();
    obra_ = combo(this, QStringLiteral("FObra"));
    cObra_ = new QLineEdit(this);
    cObra_->setObjectName(QStringLiteral("FCObra"));
    cObra_->hide();
    frente_ = combo(this, QStringLiteral("FFRente"));
    lista_ = combo(this, QStringLiteral("FLista"));
    elemento_ = combo(this, QStringLiteral("FElemento"));
    numero_ = new QLineEdit(QStringLiteral("1"), this);
    numero_->setObjectName(QStringLiteral("FNumero"));
    numero_->hide();
    plano_ = combo(this, QStringLiteral("FPlano"));
    plano_->setEditText(QStringLiteral("1"));
    plano_->setMinimumWidth(70);
    cantidad_ = new QLineEdit(QStringLiteral("1"), this);
    cantidad_->setObjectName(QStringLiteral("FCantidad"));
    cantidad_->setMaximumWidth(60);
    elementos_ = combo(this, QStringLiteral("ElementosD"));
    elementos_->setMinimumWidth(180);
    pesoL_ = new QLabel(this);
    pesoL_->setObjectName(QStringLiteral("FPesoL"));
    pesoE_ = new QLabel(this);
    pesoE_->setObjectName(QStringLiteral("FPesoE"));
    for (QLabel* l : {pesoL_, pesoE_}) {
        l->setMinimumWidth(80);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::StyledPanel);
    }
    ayuda_ = new QLabel(this);
    ayuda_->setObjectName(QStringLiteral("Ayudacon"));
    ayuda_->setStyleSheet(QStringLiteral("color: #043c77; font-weight: bold;"));
    marca_ = new QCheckBox(QStringLiteral("Marca Zafro"), this);
    marca_->setObjectName(QStringLiteral("FMarca"));
    marca_->setChecked(true);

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

void Form3::buildGrid() {
    barView_ = new ui::SheetView(entry_.bars(), this);
    barView_->setObjectName(QStringLiteral("Lista"));
    barView_->setPictureFolder(context_.folder.file(QStringLiteral("Catalogo")));
    for (int c : {BarCol::Marca, BarCol::NFigura}) barView_->setColumnToolTip(c, barToolTip(c));
    barView_->installEventFilter(this);

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setFixedSize(240, 200);
    picture_->setScaledContents(true);
    picture_->setFrameShape(QFrame::Box);

    buildShapeChoice();
    buildItemGrids();
    auto* header = new QGridLayout;
    header->addWidget(caption(QStringLiteral("Cliente"), this), 0, 0);
    header->addWidget(cliente_, 0, 1);
    header->addWidget(caption(QStringLiteral("Obra"), this), 0, 2);
    header->addWidget(obra_, 0, 3);
    header->addWidget(caption(QStringLiteral("Sector"), this), 0, 4);
    header->addWidget(frente_, 0, 5);
    header->addWidget(caption(QStringLiteral("Cartilla"), this), 0, 6);
    header->addWidget(lista_, 0, 7);
    header->addWidget(caption(QStringLiteral("Elemento"), this), 1, 0);
    header->addWidget(elemento_, 1, 1);
    header->addWidget(caption(QStringLiteral("Plano"), this), 1, 2);
    header->addWidget(plano_, 1, 3);
    header->addWidget(caption(QStringLiteral("Cantidad"), this), 1, 4);
    header->addWidget(cantidad_, 1, 5);
    header->addWidget(caption(QStringLiteral("Elementos Digitados"), this), 1, 6);
    header->addWidget(elementos_, 1, 7);
    auto* weights = new QHBoxLayout;
    weights->addWidget(marca_);
    weights->addStretch();
    weights->addWidget(new QLabel(QStringLiteral("Peso Cartilla"), this));
    weights->addWidget(pesoL_);
    weights->addWidget(new QLabel(QStringLiteral("kg"), this));
    weights->addSpacing(16);
    weights->addWidget(new QLabel(QStringLiteral("Peso Elemento"), this));
    weights->addWidget(pesoE_);
    weights->addWidget(new QLabel(QStringLiteral("kg"), this));
    buttons_ = new QHBoxLayout;
    buttons_->addWidget(ayuda_, 1);
    buttons_->addWidget(switch_->stockButton());
    buttons_->addWidget(switch_->meshButton());
    for (QPushButton* b : {grabar_, eliminar_, nuevo_, cerrar_}) buttons_->addWidget(b);
    auto* descargar = new QPushButton(QStringLiteral("Descargar"), this);
    descargar->setObjectName(QStringLiteral("Descargar"));
    descargar->setAutoDefault(false);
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
    for (QPushButton* b : makeListButtons(*this, context_)) buttons_->addWidget(b);
    // Exports of the list on screen; the exchange subsystem does the work.
    auto* exportar = new QToolButton(this);
    exportar->setObjectName(QStringLiteral("Exportar"));
    exportar->setText(QStringLiteral("E&xportar"));
    exportar->setPopupMode(QToolButton::InstantPopup);
    auto* exports = new QMenu(exportar);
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
    layout->addLayout(header);
    layout->addLayout(weights);
    layout->addLayout(buttons_);
    layout->addLayout(body, 1);
    resize(1180, 680);
    showLogo();
}

void Form3::loadPickers() {
    if (!context_.db) return;
    store::Database& db = *context_.db;
    cliente_->addItems(clientNames(db));
    cliente_->setEditText(QString());
    entry_.setVisibleRows(visibleRows());
    entry_.loadCatalogue();
    elemento_->addItems(elementNames(db));
    elemento_->setEditText(QString());
    barView_->clearUndo();
    pages_->load();
    catalogue_->load();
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
    if (QFile::exists(logo)) picture_->setPixmap(QPixmap(logo));
}

void Form3::showPicture() {
    const QString path = shapePicture(context_.folder, entry_.picture());
    if (path.isEmpty()) showLogo();
    else picture_->setPixmap(QPixmap(path));
}

void Form3::setHelp(const QString& text) { ayuda_->setText(text); }

void Form3::focusLater(QWidget* widget) {
    QMetaObject::invokeMethod(widget, [widget] { widget->setFocus(); }, Qt::QueuedConnection);
}

QString Form3::quantity() const { return cantidad_->text(); }

bool Form3::supplierMarks() const { return marca_->isChecked(); }

void Form3::setSupplierMarks(bool on) { marca_->setChecked(on); }

ElementKey Form3::key() const {
    return {cCliente_->text(), cObra_->text(), frente_->currentText(), lista_->currentText(),
            elemento_->currentText(), numero_->text(), plano_->currentText()};
}

ui::ListChoice Form3::listChoice() const {
    const ElementKey k = key();
    return {k.cliente, k.obra, k.frente, k.lista, k.elemento, k.numero, k.plano};
}

void Form3::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const store::Error& e) {
        context_.prompter->error(e.described());
    }
}

bool Form3::eventFilter(QObject* object, QEvent* event) {
    // A combo box and its line edit are one field here.
    QObject* watched = object;
    if (auto* edit = qobject_cast<QLineEdit*>(object))
        if (auto* owner = qobject_cast<QComboBox*>(edit->parentWidget())) watched = owner;
    if (event->type() == QEvent::FocusIn) left_.remove(watched);
    if (event->type() == QEvent::FocusIn) {
        static const QHash<QString, QString> hints = {
            {QStringLiteral("FCliente"), QStringLiteral("Selecione el Cliente")},
            {QStringLiteral("FObra"), QStringLiteral("Selecione la Obra o digite el nombre para crearla")},
            {QStringLiteral("FFRente"), QStringLiteral("Selecione el frente de trabajo o digitelo")},
            {QStringLiteral("FLista"), QStringLiteral("Selecione la cartilla o digite el nombre para crearla")},
            {QStringLiteral("FElemento"), QStringLiteral("Selecione el Elemento o digite el nombre para crearlo")},
            {QStringLiteral("FPlano"), QStringLiteral("Digite el plano de el elemento")},
            {QStringLiteral("ElementosD"), QStringLiteral("Selecione el elemento que desea ver")},
        };
        if (hints.contains(watched->objectName())) setHelp(hints.value(watched->objectName()));
        if (watched == cantidad_) QMetaObject::invokeMethod(cantidad_, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::KeyPress && object == medidasView_) {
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
                QMetaObject::invokeMethod(this, [this, line, edits] { dimensionEnter(line, edits); },
                                          Qt::QueuedConnection);
            } else {
                dimensionEnter(line, -1);
            }
            return true;
        }
        if (!editing && dims.activeCol() == DimCol::Dim && !key->text().isEmpty() && key->text()[0].isPrint() &&
            entry_.typingRefused(line))
            return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool typing = !key->text().isEmpty() && key->text()[0].isPrint();
        if (watched == elementos_ && !enter &&
            (typing || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)) {
            context_.prompter->error(QStringLiteral("Este campo es solo para seleccionar los elementos ya digitados"));
            return true;
        }
        if (watched == lista_ && typing && lista_->currentText().size() >= 20) return true;
        if (watched == elemento_ && typing && elemento_->currentText().size() > 15) return true;
        if (watched == plano_ && (typing || enter) && plano_->currentText().size() > 14) return true;
        if (enter && watched != barView_ && watched != medidasView_) {
            if (watched == cliente_) {
                guarded([this] { enterClient(); });
                return true;
            }
            if (watched == plano_) guarded([this] { loadElement(); });
            focusNextChild();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && object == medidasView_ && !medidasView_->isAncestorOf(QApplication::focusWidget()))
        entry_.leaveDimensions();
    // The line edit and its combo box may both report losing the focus: act once.
    if (event->type() == QEvent::FocusOut && !left_.contains(watched)) {
        left_.insert(watched);
        if (watched == cliente_) guarded([this] {
            if (cliente_->currentText().isEmpty()) cCliente_->clear();
            else if (cCliente_->text().isEmpty()) enterClient();
        });
        if (watched == obra_) guarded([this] { leaveProject(); });
        if (watched == lista_) leaveTextField(lista_, 30);
        if (watched == elemento_) leaveTextField(elemento_, 0);
        if (watched == plano_) {
            leaveTextField(plano_, 0);
            guarded([this] { loadElement(); });
        }
        if (watched == cantidad_) leaveQuantity();
    }
    return QWidget::eventFilter(object, event);
}

void Form3::dimensionEnter(int line, int editsBefore) {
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

void Form3::closeEvent(QCloseEvent* event) {
    const QString ask = closeQuestion(key());
    if (!ask.isEmpty() && context_.db) {
        const ui::Answer a = context_.prompter->message(ask, ui::Icon::Question, ui::Buttons::YesNoCancel);
        if (a == ui::Answer::Cancel || (a == ui::Answer::Yes && !grabar())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace editor
