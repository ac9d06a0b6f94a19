/*
 * A window for sending one list's purchase order: four pickers choose client, project, sector and
 * list in that order, and choosing a list loads its order number, dates and notes into the fields.
 * Each choice refills the pickers below it, so a later picker only ever offers names under the
 * earlier codes kept in clienteCode_ and obraCode_. Create File runs a SendSequence with the
 * chosen list and the fields' order data, and keeps the result when it was saved. Mail then uses
 * that result's mailbox and file. Enter moves between the choice and date fields through the event
 * filter.
 */
#include "exchange/SendOrderWindow.h"

#include "editor/header/identification.h"
#include "exchange/sendchecks.h"
#include "ui/BusyCursor.h"
#include "ui/guarded.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace exchange {

namespace {

// Integer division by 15, truncating: twips(6750) is 450 and twips(7635) is 509, the window's
// starting size.
constexpr int twips(int t) { return t / 15; }

// Signals are blocked while the items change, so clearing and refilling does not set off handlers
// tied to the combo's change signals; the default index -1 leaves nothing chosen.
void refill(QComboBox* combo, const QStringList& items, int current = -1) {
    QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(current);
}

QComboBox* picker(const QString& name) {
    auto* c = new QComboBox;
    c->setObjectName(name);
    c->setMinimumContentsLength(24);
    // As wide as a usual name, not as the longest one in the store.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QDateEdit* datePicker(const QString& name) {
    auto* d = new QDateEdit;
    d->setObjectName(name);
    d->setCalendarPopup(true);
    // The Spanish locale makes MMM show Spanish month abbreviations in the dd-MMM-yyyy format.
    d->setLocale(QLocale(QLocale::Spanish));
    d->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    return d;
}

} // namespace

SendOrderWindow::SendOrderWindow(ui::Context& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("PedidosC"));
    setWindowTitle(QStringLiteral("Enviar Pedidos a Morvel Zafro"));
    build();
    wire();
    resize(twips(6750), twips(7635));
    // Only the client picker is filled at first, and empty when there is no database; the order
    // fields start with no number, no notes and today as order, start and end date.
    guarded([this] {
        refill(cliente_, context_.db ? editor::clientNames(*context_.db) : QStringList());
        showOrderData({QString(), context_.clock.today(), context_.clock.today(),
                       context_.clock.today(), QString()});
    });
}

void SendOrderWindow::build() {
    cliente_ = picker(QStringLiteral("FCliente"));
    obra_ = picker(QStringLiteral("FObra"));
    frente_ = picker(QStringLiteral("FFrente"));
    lista_ = picker(QStringLiteral("FLista"));
    auto* pickers = new QGridLayout;
    int row = 0;
    // Each caption's label goes in column 0 and its combo in column 1, one grid row per picker in
    // the order listed.
    for (auto [caption, combo] : {std::pair{"Cliente", cliente_}, std::pair{"Obra", obra_},
                                  std::pair{"Sector", frente_}, std::pair{"Cartilla", lista_}}) {
        auto* label = new QLabel(QString::fromUtf8(caption));
        label->setBuddy(combo);
        pickers->addWidget(label, row, 0);
        pickers->addWidget(combo, row++, 1);
    }

    auto* orden = new QGroupBox(QStringLiteral("Orden de Compra"));
    ordenC_ = new QLineEdit;
    ordenC_->setObjectName(QStringLiteral("OrdenC"));
    ordenC_->setMaxLength(50);
    fecha_ = new QLabel;
    fecha_->setObjectName(QStringLiteral("FFecha"));
    auto* ordenLayout = new QGridLayout(orden);
    ordenLayout->addWidget(new QLabel(QStringLiteral("Numero")), 0, 0);
    ordenLayout->addWidget(new QLabel(QStringLiteral("Fecha")), 0, 1);
    ordenLayout->addWidget(ordenC_, 1, 0);
    ordenLayout->addWidget(fecha_, 1, 1);

    auto* entrega = new QGroupBox(QStringLiteral("Entrega"));
    desde_ = datePicker(QStringLiteral("FDesde"));
    hasta_ = datePicker(QStringLiteral("FHasta"));
    auto* entregaLayout = new QGridLayout(entrega);
    entregaLayout->addWidget(new QLabel(QStringLiteral("Desde")), 0, 0);
    entregaLayout->addWidget(new QLabel(QStringLiteral("Hasta")), 0, 1);
    entregaLayout->addWidget(desde_, 1, 0);
    entregaLayout->addWidget(hasta_, 1, 1);

    observaciones_ = new QPlainTextEdit;
    observaciones_->setObjectName(QStringLiteral("Observaciones"));
    observaciones_->setTabChangesFocus(true);

    crear_ = new QPushButton(QStringLiteral("&Crear Archivo"));
    crear_->setObjectName(QStringLiteral("CrearArchivo"));
    correo_ = new QPushButton(QStringLiteral("&Correo"));
    correo_->setObjectName(QStringLiteral("Correo"));
    cerrar_ = new QPushButton(QStringLiteral("&Cerrar"));
    cerrar_->setObjectName(QStringLiteral("Cerrar"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {crear_, correo_, cerrar_}) {
        b->setAutoDefault(true); // Enter presses the button that has the focus
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pickers);
    layout->addWidget(orden);
    layout->addWidget(entrega);
    layout->addWidget(new QLabel(QStringLiteral("Observaciones")));
    layout->addWidget(observaciones_, 1);
    layout->addLayout(buttons);
}

void SendOrderWindow::wire() {
    // Only these seven fields get the filter: the notes box keeps Enter for new lines and the
    // buttons keep it for being pressed.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cliente_, obra_, frente_, lista_, ordenC_, desde_, hasta_})
        w->installEventFilter(this);
    connect(cliente_, &QComboBox::textActivated, this,
            [this](const QString& t) { guarded([&] { chooseClient(t); }); });
    connect(obra_, &QComboBox::textActivated, this,
            [this](const QString& t) { guarded([&] { chooseProject(t); }); });
    connect(frente_, &QComboBox::textActivated, this,
            [this](const QString& t) { guarded([&] { chooseFront(t); }); });
    connect(lista_, &QComboBox::textActivated, this,
            [this](const QString& t) { guarded([&] { chooseList(t); }); });
    connect(crear_, &QPushButton::clicked, this, [this] { crearArchivo(); });
    connect(correo_, &QPushButton::clicked, this, [this] { guarded([this] { correo(); }); });
    // Inside a parent window, closing closes that window rather than only this widget.
    connect(cerrar_, &QPushButton::clicked, this, [this] {
        if (parentWidget()) parentWidget()->close();
        else close();
    });
}

bool SendOrderWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter moves on to the next field, as everywhere in the program.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // Returning true consumes the key, so the field itself never sees the Enter.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SendOrderWindow::guarded(const std::function<void()>& handler) {
    ui::guarded(*context_.prompter, handler);
}

// An unknown name gives an empty client code; the project code is cleared and the sector and list
// pickers emptied so no choice under the old client survives.
void SendOrderWindow::chooseClient(const QString& name) {
    if (!context_.db) return;
    cliente_->setCurrentText(name);
    clienteCode_ = editor::findClientCode(*context_.db, name).value_or(QString());
    obraCode_.clear();
    refill(obra_, editor::projectNames(*context_.db, clienteCode_));
    refill(frente_, {});
    refill(lista_, {});
}

void SendOrderWindow::chooseProject(const QString& name) {
    if (!context_.db) return;
    ui::BusyCursor busy;
    obra_->setCurrentText(name);
    const auto project = editor::findProject(*context_.db, clienteCode_, name);
    obraCode_ = project ? project->codigo : QString();
    const QStringList found = editor::fronts(*context_.db, clienteCode_, obraCode_);
    // With no sectors stored, "Unico" is offered as the only one; index 0 is chosen and
    // chooseFront called here because refill's blocked signals and textActivated, which fires only
    // on a user's pick, would not fill the lists.
    refill(frente_, found.isEmpty() ? QStringList{QStringLiteral("Unico")} : found, 0);
    chooseFront(frente_->currentText());
}

void SendOrderWindow::chooseFront(const QString& front) {
    if (!context_.db) return;
    frente_->setCurrentText(front);
    refill(lista_, editor::lists(*context_.db, clienteCode_, obraCode_, front));
}

void SendOrderWindow::chooseList(const QString& list) {
    if (!context_.db) return;
    lista_->setCurrentText(list);
    showOrderData(
        loadOrderData(*context_.db, clienteCode_, obraCode_, list, context_.clock.today()));
}

void SendOrderWindow::showOrderData(const OrderData& order) {
    ordenC_->setText(order.ordenC.trimmed());
    // The date is kept apart because fecha_ only shows its text; orderData() hands back this
    // stored value, not the label.
    fechaValue_ = order.fecha;
    fecha_->setText(orderDateText(order.fecha));
    desde_->setDate(order.desde);
    hasta_->setDate(order.hasta);
    observaciones_->setPlainText(order.observaciones);
}

OrderData SendOrderWindow::orderData() const {
    return {ordenC_->text().trimmed(), fechaValue_, desde_->date(), hasta_->date(),
            observaciones_->toPlainText()};
}

// An index of -1, as refill leaves a picker by default, gives an empty sector or list name rather
// than whatever text the combo holds.
ui::ListChoice SendOrderWindow::listChoice() const {
    ui::ListChoice c;
    c.cliente = clienteCode_;
    c.obra = obraCode_;
    c.frente = frente_->currentIndex() >= 0 ? frente_->currentText() : QString();
    c.lista = lista_->currentIndex() >= 0 ? lista_->currentText() : QString();
    return c;
}

SendResult SendOrderWindow::crearArchivo() {
    if (!context_.db) return {};
    ui::BusyCursor busy;
    const OrderData order = orderData();
    SendSequence sequence(*context_.db, context_.folder, *context_.prompter,
                          context_.clock.today());
    const SendResult result = sequence.run(listChoice(), SendOrigin::Pedidos, &order, true);
    // Only a saved result replaces last_, so a failed or cancelled run leaves Mail with the
    // previous file and mailbox.
    if (result.saved) last_ = result;
    return result;
}

void SendOrderWindow::correo() {
    // The mailbox comes from the last saved send; without one, the central mailbox when client or
    // project is not chosen, else the project's own.
    QString mailbox = last_.mailbox;
    if (mailbox.isEmpty() && context_.db)
        mailbox = clienteCode_.isEmpty() || obraCode_.isEmpty()
                      ? centralMailbox(*context_.db)
                      : mailboxFor(*context_.db, clienteCode_, obraCode_);
    // A file that no longer exists on disk is not attached; the mail is still started without it.
    const QString attachment = QFileInfo::exists(last_.path) ? last_.path : QString();
    if (!startMail(mailCommand(mailbox, attachment)))
        context_.prompter->warning(noMailClientMessage(mailbox, attachment));
}

} // namespace exchange
