// The header's fields, their layout and their keys; the choices they make
// are in ListHeaderChoices.cpp.
#include "editor/ListHeader.h"

#include "store/numbers.h"

#include "ui/guarded.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace editor {

namespace {

// Editable, but NoInsert keeps typed text out of the item list, so items come only from the
// refills and addSaved. The object name is the key hintFor looks up.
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

// A field kept hidden to carry a code or number that key() reads. Its text starts empty unless one
// is given.
QLineEdit* hiddenCode(QWidget* parent, const QString& name, const QString& text = QString()) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->hide();
    return e;
}

} // namespace

// wire() installs filters and connections on the widgets that build() creates, so the order of the
// two calls matters.
ListHeader::ListHeader(ui::Context& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("Encabezado"));
    build();
    wire();
}

void ListHeader::build() {
    // key() takes the client from this code, not from the visible name. focusLeft clears it when
    // the name is emptied.
    cliente_ = combo(this, QStringLiteral("FCliente"));
    cCliente_ = hiddenCode(this, QStringLiteral("FCCliente"));
    obra_ = combo(this, QStringLiteral("FObra"));
    cObra_ = hiddenCode(this, QStringLiteral("FCObra"));
    // hintFor looks this object name up exactly as written here.
    frente_ = combo(this, QStringLiteral("FFRente"));
    lista_ = combo(this, QStringLiteral("FLista"));
    elemento_ = combo(this, QStringLiteral("FElemento"));
    // The element number starts at "1" and is never shown. setElement, addSaved, setNumber,
    // chooseElement and clearElement write it.
    numero_ = hiddenCode(this, QStringLiteral("FNumero"), QStringLiteral("1"));
    plano_ = combo(this, QStringLiteral("FPlano"));
    plano_->setEditText(QStringLiteral("1"));
    plano_->setMinimumWidth(70);
    // Starts at "1", the same as acceptedQuantity_, so a refused first quantity falls back to "1".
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
    // Checked by default. chooseProject then sets it from the project's marcaZafro, and a newly
    // created project sets it again.
    marca_ = new QCheckBox(QStringLiteral("Marca Zafro"), this);
    marca_->setObjectName(QStringLiteral("FMarca"));
    marca_->setChecked(true);

    // Two rows of caption and field pairs. Captions sit in even columns and fields in odd ones,
    // four pairs per row.
    auto* fields = new QGridLayout;
    fields->addWidget(caption(QStringLiteral("Cliente"), this), 0, 0);
    fields->addWidget(cliente_, 0, 1);
    fields->addWidget(caption(QStringLiteral("Obra"), this), 0, 2);
    fields->addWidget(obra_, 0, 3);
    fields->addWidget(caption(QStringLiteral("Sector"), this), 0, 4);
    fields->addWidget(frente_, 0, 5);
    fields->addWidget(caption(QStringLiteral("Cartilla"), this), 0, 6);
    fields->addWidget(lista_, 0, 7);
    fields->addWidget(caption(QStringLiteral("Elemento"), this), 1, 0);
    fields->addWidget(elemento_, 1, 1);
    fields->addWidget(caption(QStringLiteral("Plano"), this), 1, 2);
    fields->addWidget(plano_, 1, 3);
    fields->addWidget(caption(QStringLiteral("Cantidad"), this), 1, 4);
    fields->addWidget(cantidad_, 1, 5);
    fields->addWidget(caption(QStringLiteral("Elementos Digitados"), this), 1, 6);
    fields->addWidget(elementos_, 1, 7);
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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(fields);
    layout->addLayout(weights);
}

void ListHeader::wire() {
    // In an editable combo the keys and the focus go to its line edit, so both get the filter.
    // eventFilter treats the line edit as its combo.
    for (QComboBox* c : {cliente_, obra_, frente_, lista_, elemento_, plano_, elementos_}) {
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    cantidad_->installEventFilter(this);
    // Picks from the lists run through ui::guarded with the prompter, as Enter and leaving a field
    // do. The sheet, typed-element, quantity and mark signals are forwarded straight as the
    // header's own signals.
    auto guard = [this](const std::function<void()>& action) {
        ui::guarded(*context_.prompter, action);
    };
    connect(cliente_, &QComboBox::textActivated, this,
            [this, guard](const QString& t) { guard([&] { chooseClient(t); }); });
    connect(obra_, &QComboBox::textActivated, this,
            [this, guard](const QString& t) { guard([&] { chooseProject(t); }); });
    connect(frente_, &QComboBox::textActivated, this,
            [this, guard](const QString& t) { guard([&] { chooseFront(t); }); });
    connect(lista_, &QComboBox::textActivated, this,
            [this, guard](const QString& t) { guard([&] { chooseList(t); }); });
    connect(elemento_, &QComboBox::textActivated, this,
            [this, guard](const QString& t) { guard([&] { chooseElement(t); }); });
    connect(plano_, &QComboBox::textActivated, this, &ListHeader::loadRequested);
    connect(elementos_, &QComboBox::textActivated, this, &ListHeader::typedElementChosen);
    connect(cantidad_, &QLineEdit::textChanged, this, &ListHeader::quantityEdited);
    connect(marca_, &QCheckBox::toggled, this, &ListHeader::supplierMarksToggled);
    // Only typed characters make a new project choice: keys that move or
    // select keep the chosen one.
    connect(obra_->lineEdit(), &QLineEdit::textEdited, this, [this] { cObra_->clear(); });
}

// The braced list fills ElementKey in its member order: client and project as codes, then front,
// list, element, number and sheet as text.
ElementKey ListHeader::key() const {
    return {cCliente_->text(),     cObra_->text(),           frente_->currentText(),
            lista_->currentText(), elemento_->currentText(), numero_->text(),
            plano_->currentText()};
}

QString ListHeader::quantity() const { return cantidad_->text(); }

bool ListHeader::supplierMarks() const { return marca_->isChecked(); }

void ListHeader::setSupplierMarks(bool on) { marca_->setChecked(on); }

// An empty element weight stays empty. Otherwise only its leading number is kept and formatted
// with no decimals. The list weight is shown exactly as given.
void ListHeader::showWeights(const QString& element, const QString& list) {
    // Whole kilograms with thousands separators, as "Peso Cartilla" beside it.
    pesoE_->setText(element.isEmpty() ? element
                                      : store::formatThousands(store::leadingNumber(element), 0));
    pesoL_->setText(list);
}

void ListHeader::setQuantityText(const QString& quantity) {
    // The blocker keeps quantityEdited from firing for text the editor sets itself. Updating
    // acceptedQuantity_ means a later refused quantity falls back to this value.
    QSignalBlocker block(cantidad_);
    cantidad_->setText(quantity);
    acceptedQuantity_ = quantity;
}

// The element name, sheet and quantity are enabled or disabled together, so a locked element
// cannot be retyped in part.
void ListHeader::setElement(const QString& elemento, const QString& numero, const QString& plano,
                            bool locked) {
    elemento_->setEditText(elemento);
    numero_->setText(numero);
    plano_->setEditText(plano);
    for (QWidget* w : {static_cast<QWidget*>(elemento_), static_cast<QWidget*>(plano_),
                       static_cast<QWidget*>(cantidad_)})
        w->setEnabled(!locked);
}

// Each picker entry is added only when an exact match is not already there, so saving the same
// element twice adds nothing.
void ListHeader::addSaved(const ElementKey& k) {
    elemento_->setEditText(k.elemento);
    numero_->setText(k.numero);
    const QString entry = elementEntry(k.elemento, k.numero);
    if (elementos_->findText(entry, Qt::MatchExactly) < 0) elementos_->addItem(entry);
    if (lista_->findText(k.lista, Qt::MatchExactly) < 0) lista_->addItem(k.lista);
    if (plano_->findText(k.plano, Qt::MatchExactly) < 0) plano_->addItem(k.plano);
}

void ListHeader::setNumber(const QString& numero) { numero_->setText(numero); }

// The fields that limpiarLista() returns are the ones a new element starts with.
void ListHeader::clearElement() { clearElement(limpiarLista()); }

// Re-enables the sheet and the quantity, undoing a lock from setElement or chooseElement. It emits
// no elementCleared; callers that need it emit it themselves.
void ListHeader::clearElement(const ElementFields& f) {
    elemento_->setEditText(f.elemento);
    numero_->setText(f.numero);
    plano_->setEditText(f.plano);
    plano_->setEnabled(true);
    cantidad_->setEnabled(true);
}

// Emptying shownList_ makes the next leaveList reload even if the same name is typed again. The
// sheet's items go before clearElement writes the new sheet text.
void ListHeader::clearList() {
    lista_->setEditText(QString());
    shownList_.clear();
    clearTypedElements(true);
    plano_->clear();
    clearElement();
}

// With items false the picker keeps its entries and only its text is emptied.
void ListHeader::clearTypedElements(bool items) {
    if (items) elementos_->clear();
    elementos_->setEditText(QString());
}

// Built once. Any name not in the table gives an empty string, and eventFilter then emits no
// helpChanged.
QString ListHeader::hintFor(const QString& objectName) {
    static const QHash<QString, QString> hints = {
        {QStringLiteral("FCliente"), QStringLiteral("Selecione el Cliente")},
        {QStringLiteral("FObra"),
         QStringLiteral("Selecione la Obra o digite el nombre para crearla")},
        {QStringLiteral("FFRente"), QStringLiteral("Selecione el frente de trabajo o digitelo")},
        {QStringLiteral("FLista"),
         QStringLiteral("Selecione la cartilla o digite el nombre para crearla")},
        {QStringLiteral("FElemento"),
         QStringLiteral("Selecione el Elemento o digite el nombre para crearlo")},
        {QStringLiteral("FPlano"), QStringLiteral("Digite el plano de el elemento")},
        {QStringLiteral("FCantidad"), QStringLiteral("Digite la cantidad de elementos iguales")},
        {QStringLiteral("ElementosD"), QStringLiteral("Selecione el elemento que desea ver")},
    };
    return hints.value(objectName);
}

void ListHeader::focusTypedElements() { elementos_->setFocus(); }

// Events that are not consumed go on to QWidget::eventFilter, so the fields still get them.
bool ListHeader::eventFilter(QObject* object, QEvent* event) {
    // A combo box and its line edit are one field here.
    QObject* watched = object;
    if (auto* edit = qobject_cast<QLineEdit*>(object))
        if (auto* owner = qobject_cast<QComboBox*>(edit->parentWidget())) watched = owner;
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Coming back into a field re-arms its one-time leaving action.
        left_.remove(watched);
        if (const QString hint = hintFor(watched->objectName()); !hint.isEmpty())
            emit helpChanged(hint);
        // Queued so the selection is made after the focus change has finished, not during it.
        if (watched == cantidad_)
            QMetaObject::invokeMethod(cantidad_, &QLineEdit::selectAll, Qt::QueuedConnection);
        break;
    }
    case QEvent::KeyPress:
        // A consumed key returns true here, and the field never sees it.
        if (keyPressed(watched, static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::FocusOut: {
        // A question box or a field's own list taking the keyboard is not
        // leaving the field: acting then asked the same question again from
        // inside the first one, and the editor could close under it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
        // The line edit and its combo box may both report losing the focus: act once.
        if (!left_.contains(watched)) {
            // The field is marked before focusLeft runs, so a FocusOut that arrives while its
            // prompts are open finds the field already handled.
            left_.insert(watched);
            focusLeft(watched);
        }
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(object, event);
}

// Returns true when the key is consumed. Every Enter is consumed, and so are typing keys refused
// by the rules below.
bool ListHeader::keyPressed(QObject* watched, QKeyEvent* key) {
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Keys that move, such as arrows, carry no text and so do not count as typing.
    const bool typing = !key->text().isEmpty() && key->text()[0].isPrint();
    // Enter still passes here and falls through to focusNextChild below.
    if (watched == elementos_ && !enter &&
        (typing || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)) {
        context_.prompter->error(
            QStringLiteral("Este campo es solo para seleccionar los elementos ya digitados"));
        return true;
    }
    // Lengths are checked before the key adds its character. The list stops at 20 characters, the
    // element name at 16 and the sheet at 15. With 20 characters in "Cartilla", a 21st is refused.
    if (watched == lista_ && typing && lista_->currentText().size() >= 20) return true;
    if (watched == elemento_ && typing && elemento_->currentText().size() > 15) return true;
    if (watched == plano_ && (typing || enter) && plano_->currentText().size() > 14) return true;
    // Keys other than Enter go on to the field.
    if (!enter) return false;
    // enterClient moves the focus itself only when the client exists. Otherwise the focus stays in
    // the field.
    if (watched == cliente_) {
        ui::guarded(*context_.prompter, [this] { enterClient(); });
        return true;
    }
    // Enter in "Plano" asks for the load and then moves on. Enter in "Cantidad" emits
    // quantityEntered and keeps the focus there.
    if (watched == plano_) emit loadRequested();
    if (watched == cantidad_) emit quantityEntered();
    else focusNextChild();
    return true;
}

QList<QWidget*> ListHeader::typingPath() const {
    return {cliente_, obra_, frente_, lista_, elemento_, plano_, cantidad_};
}

QList<QWidget*> ListHeader::afterButtons() const { return {elementos_, marca_}; }

// All of the leaving actions share a single guarded call.
void ListHeader::focusLeft(QObject* watched) {
    ui::guarded(*context_.prompter, [&] {
        if (watched == cliente_) {
            // An emptied name drops the code, so key() carries no client. A name typed with no
            // code is looked up, or creation is offered. When a code is already set, the earlier
            // choice stands.
            if (cliente_->currentText().isEmpty()) cCliente_->clear();
            else if (cCliente_->text().isEmpty()) enterClient();
        }
        if (watched == obra_) leaveProject();
        if (watched == lista_) leaveList();
        if (watched == elemento_) {
            leaveTextField(elemento_, 0);
            // Stock or meshes typed in full, with no completion picked: chosen
            // as if picked (their fixed number and sheet lock the fields).
            const QString name = elemento_->currentText();
            // After a fixed element has been chosen, the sheet is disabled, so it is not chosen
            // again each time the field is left.
            if (pseudoElement(name).fixed && plano_->isEnabled()) chooseElement(name);
        }
        if (watched == plano_) {
            leaveTextField(plano_, 0);
            // Every time the sheet field is left a load is requested, even when its text did not
            // change.
            emit loadRequested();
        }
        if (watched == cantidad_) leaveQuantity();
    });
}

} // namespace editor
