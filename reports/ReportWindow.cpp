/*
 * A modal dialog that picks a client, project, sector, list and elements for a report, and then
 * prints it or hands the choice to the cutting plan or the tags. Picking cascades: a client fills
 * the projects, a project fills the sectors and then the lists, and a list fills the element grid.
 * The hidden line edits keep the client and project codes that selection() reads, while the combos
 * show names. Row 0 of the grid is always the all-lists row. Every store access goes through
 * guarded, which shows store errors.
 */
#include "reports/ReportWindow.h"

#include "editor/header/identification.h"
#include "reports/ReportData.h"
#include "reports/pickers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reports {

namespace {

// The third grid column holds the tick box; the first two hold the element and its number.
constexpr int kTickColumn = 2;

QComboBox* picker(QWidget* parent, const QString& name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

// Sorts its own copy case-insensitively and replaces the combo's items; the caller's list is
// untouched.
void fill(QComboBox* combo, QStringList items) {
    items.sort(Qt::CaseInsensitive);
    combo->clear();
    combo->addItems(items);
}

// Enabled and selectable, but not editable, since no edit flag is set.
QTableWidgetItem* fixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

ReportWindow::ReportWindow(ui::Context& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("FReportes"));
    setWindowTitle(QStringLiteral("Informes"));
    setModal(true);
    build();
}

ReportWindow::~ReportWindow() {
    // A preview borrows the printer: it goes first.
    qDeleteAll(findChildren<QPrintPreviewDialog*>(Qt::FindDirectChildrenOnly));
}

void ReportWindow::build() {
    empresa_ = picker(this, QStringLiteral("FEmpresa"));
    // Hidden: it keeps the chosen client's code, which the project and list queries and
    // selection() read.
    cEmpresa_ = new QLineEdit(this);
    cEmpresa_->setObjectName(QStringLiteral("FCEmpresa"));
    cEmpresa_->hide();
    obra_ = picker(this, QStringLiteral("FObra"));
    cObra_ = new QLineEdit(this);
    cObra_->setObjectName(QStringLiteral("FCObra"));
    cObra_->hide();
    sectorLabel_ = new QLabel(QStringLiteral("Sector"), this);
    frente_ = picker(this, QStringLiteral("FFRente"));
    lista_ = picker(this, QStringLiteral("FLista"));

    // Starts with no rows; emptyElements below adds the all-lists row.
    elementos_ = new QTableWidget(0, 3, this);
    elementos_->setObjectName(QStringLiteral("Elementos"));
    elementos_->setHorizontalHeaderLabels(
        {QStringLiteral("Elemento"), QStringLiteral("Número"), QString()});
    elementos_->verticalHeader()->hide();
    elementos_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    elementos_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    elementos_->horizontalHeader()->setSectionResizeMode(kTickColumn, QHeaderView::Fixed);
    elementos_->setColumnWidth(kTickColumn, 28);
    elementos_->setSelectionBehavior(QAbstractItemView::SelectRows);
    elementos_->setSelectionMode(QAbstractItemView::SingleSelection);
    elementos_->setTabKeyNavigation(false); // Tab leaves the grid for the options
    elementos_->installEventFilter(this);

    auto* group = new QGroupBox(QStringLiteral("Informe"), this);
    auto* groupLayout = new QVBoxLayout(group);
    options_ = new QButtonGroup(this);
    // Each button's id is int(kind), which option() turns back into a ReportKind; object names
    // count from Opcion1.
    for (ReportKind kind : {ReportKind::Verificacion, ReportKind::Resumen, ReportKind::Distribucion,
                            ReportKind::Problemas, ReportKind::Mallas}) {
        auto* b = new QRadioButton(captionOf(kind), group);
        b->setObjectName(QStringLiteral("Opcion%1").arg(int(kind) + 1));
        options_->addButton(b, int(kind));
        groupLayout->addWidget(b);
    }
    groupLayout->addStretch();
    imprimir_ = new QPushButton(QStringLiteral("&Imprimir"), this);
    imprimir_->setObjectName(QStringLiteral("Imprimir"));
    cerrar_ = new QPushButton(QStringLiteral("&Cerrar"), this);
    cerrar_->setObjectName(QStringLiteral("Cerrar"));
    auto* planCorte = new QPushButton(QStringLiteral("Plan de C&orte"), this);
    planCorte->setObjectName(QStringLiteral("PlanCorte"));
    auto* etiquetas = new QPushButton(QStringLiteral("&Etiquetas…"), this);
    etiquetas->setObjectName(QStringLiteral("Etiquetas"));

    auto* pickers = new QGridLayout;
    pickers->addWidget(new QLabel(QStringLiteral("Cliente"), this), 0, 0);
    pickers->addWidget(empresa_, 0, 1, 1, 3);
    pickers->addWidget(new QLabel(QStringLiteral("Obra"), this), 1, 0);
    pickers->addWidget(obra_, 1, 1);
    pickers->addWidget(sectorLabel_, 1, 2);
    pickers->addWidget(frente_, 1, 3);
    pickers->addWidget(new QLabel(QStringLiteral("Cartilla "), this), 2, 0);
    pickers->addWidget(lista_, 2, 1, 1, 3);
    pickers->setColumnStretch(1, 1);
    pickers->setColumnStretch(3, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(group, 1);
    side->addWidget(imprimir_);
    side->addWidget(planCorte);
    side->addWidget(etiquetas);
    side->addWidget(cerrar_);
    auto* body = new QHBoxLayout;
    auto* elementsBox = new QVBoxLayout;
    elementsBox->addWidget(new QLabel(QStringLiteral("Elemento"), this));
    elementsBox->addWidget(elementos_, 1);
    body->addLayout(elementsBox, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pickers);
    layout->addLayout(body, 1);
    setFixedSize(448, 392);
    emptyElements();

    connect(empresa_, &QComboBox::textActivated, this, &ReportWindow::chooseClient);
    connect(obra_, &QComboBox::textActivated, this, &ReportWindow::chooseProject);
    connect(frente_, &QComboBox::textActivated, this, &ReportWindow::chooseFront);
    connect(lista_, &QComboBox::textActivated, this, &ReportWindow::chooseList);
    connect(imprimir_, &QPushButton::clicked, this, &ReportWindow::imprimir);
    connect(cerrar_, &QPushButton::clicked, this, &QDialog::reject);
    // The plan and the tags open in the main window, which this modal window
    // would cover.
    for (const auto& [button, action] :
         {std::pair{planCorte, "PlanCorte"}, std::pair{etiquetas, "Etiquetas"}})
        connect(button, &QPushButton::clicked, this, [this, action] {
            // runAction gets the current client, project, sector and list with the last three
            // fields empty, and the dialog closes only when it returns true.
            const Selection s = selection();
            if (context_.runAction(QLatin1String(action),
                                   {s.cliente, s.obra, s.frente, s.lista, {}, {}, {}}))
                accept();
        });

    // The client combo starts with no current item, so nothing is chosen until the user picks a
    // client.
    guarded([this] {
        fill(empresa_, editor::clientNames(*context_.db));
        empresa_->setCurrentIndex(-1);
    });
}

// Does nothing when there is no database. A store::Error is shown through the prompter; any other
// exception passes through.
void ReportWindow::guarded(const std::function<void()>& work) {
    if (!context_.db) return;
    try {
        work();
    } catch (const store::Error& e) { context_.prompter->error(e.described()); }
}

// Preselects from a list choice: the client by the name of its code, then the project, which runs
// the whole cascade. The choice's list is used only for the mark reminder, and a name not found in
// a combo leaves it with no current item.
void ReportWindow::enterFrom(const ui::ListChoice& choice) {
    if (choice.cliente.isEmpty()) return;
    guarded([&] {
        const QString client = editor::clientName(*context_.db, choice.cliente);
        empresa_->setCurrentIndex(empresa_->findText(client));
        cEmpresa_->setText(choice.cliente);
        fill(obra_, editor::projectNames(*context_.db, choice.cliente));
        obra_->setCurrentIndex(-1);
        if (!choice.obra.isEmpty()) {
            const QString project = projectName(*context_.db, choice.cliente, choice.obra);
            obra_->setCurrentIndex(obra_->findText(project));
            chooseProject(project);
        }
        // The reminder needs both a project and a list in the choice.
        if (!choice.obra.isEmpty() && !choice.lista.isEmpty() &&
            lacksMark01(*context_.db, choice.cliente, choice.obra, choice.lista))
            context_.prompter->info(kMark01Reminder);
    });
}

// Looks up the code for the chosen name (empty when none), refills the projects and clears every
// picker below, down to the element grid.
void ReportWindow::chooseClient(const QString& name) {
    guarded([&] {
        empresa_->setCurrentIndex(empresa_->findText(name));
        cEmpresa_->setText(editor::findClientCode(*context_.db, name).value_or(QString()));
        cObra_->clear();
        fill(obra_, editor::projectNames(*context_.db, cEmpresa_->text()));
        obra_->setCurrentIndex(-1);
        frente_->clear();
        lista_->clear();
        emptyElements();
    });
}

// Several sectors show the sector label and narrow the project combo to 145 pixels instead of 233.
// Empty sector names are dropped, and with none left the single entry "Unico" stands in.
void ReportWindow::chooseProject(const QString& name) {
    guarded([&] {
        obra_->setCurrentIndex(obra_->findText(name));
        const std::optional<ProjectInfo> info =
            findProjectInfo(*context_.db, cEmpresa_->text(), name);
        cObra_->setText(info ? info->codigo : QString());
        const bool several = info && info->severalFronts;
        sectorLabel_->setVisible(several);
        obra_->setFixedWidth(several ? 145 : 233);
        QStringList fronts = editor::fronts(*context_.db, cEmpresa_->text(), cObra_->text());
        fronts.removeAll(QString());
        fill(frente_, fronts.isEmpty() ? QStringList{QStringLiteral("Unico")} : fronts);
        frente_->setCurrentIndex(0);
        loadLists();
    });
}

void ReportWindow::chooseFront(const QString& front) {
    guarded([&] {
        frente_->setCurrentIndex(frente_->findText(front));
        loadLists();
    });
}

// The all-lists entry is inserted after sorting so it stays first, and it is chosen by default.
void ReportWindow::loadLists() {
    fill(lista_,
         editor::lists(*context_.db, cEmpresa_->text(), cObra_->text(), frente_->currentText()));
    lista_->insertItem(0, kAllLists);
    lista_->setCurrentIndex(0);
    emptyElements();
}

// Row 0 is always the all-lists row, with an empty number.
void ReportWindow::emptyElements() {
    elementos_->setRowCount(0);
    addElementRow(kAllLists, QString());
}

void ReportWindow::addElementRow(const QString& elemento, const QString& numero) {
    const int row = elementos_->rowCount();
    elementos_->insertRow(row);
    elementos_->setItem(row, 0, fixedItem(elemento));
    elementos_->setItem(row, 1, fixedItem(numero));
    auto* tickItem = new QTableWidgetItem;
    tickItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    tickItem->setCheckState(Qt::Unchecked);
    elementos_->setItem(row, kTickColumn, tickItem);
}

// Choosing all lists leaves only row 0; otherwise the list's elements follow it in the order
// listElements gives.
void ReportWindow::chooseList(const QString& list) {
    guarded([&] {
        lista_->setCurrentIndex(lista_->findText(list));
        emptyElements();
        if (list == kAllLists) return;
        for (const ElementPick& e : listElements(*context_.db, cEmpresa_->text(), cObra_->text(),
                                                 frente_->currentText(), list)) {
            addElementRow(e.elemento, e.numero);
        }
    });
}

// The Space press is consumed, so the table does not handle it as well; a missing tick item counts
// as unticked, so Space ticks it.
bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
    // Space ticks the row the cursor is on, whichever of its cells.
    if (watched == elementos_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && elementos_->currentRow() >= 0) {
        const int row = elementos_->currentRow();
        const QTableWidgetItem* item = elementos_->item(row, kTickColumn);
        tick(row, !item || item->checkState() != Qt::Checked);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ReportWindow::setOption(ReportKind kind) { options_->button(int(kind))->setChecked(true); }

// Does nothing for a row without a tick item.
void ReportWindow::tick(int row, bool ticked) {
    if (QTableWidgetItem* item = elementos_->item(row, kTickColumn))
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// checkedId is -1 while no option is checked.
std::optional<ReportKind> ReportWindow::option() const {
    const int id = options_->checkedId();
    if (id < 0) return std::nullopt;
    return ReportKind(id);
}

// Codes come from the hidden edits and the rest from the combos, so the list may be the all-lists
// entry.
Selection ReportWindow::selection() const {
    Selection s;
    s.cliente = cEmpresa_->text();
    s.obra = cObra_->text();
    s.frente = frente_->currentText();
    s.lista = lista_->currentText();
    auto ticked = [this](int row) {
        const QTableWidgetItem* item = elementos_->item(row, kTickColumn);
        return item && item->checkState() == Qt::Checked;
    };
    // A ticked row 0 returns with no elements whatever else is ticked; otherwise each ticked row
    // from 1 on adds its element and number.
    if (ticked(0)) return s;
    for (int row = 1; row < elementos_->rowCount(); ++row)
        if (ticked(row))
            s.elements.push_back(
                {elementos_->item(row, 0)->text(), elementos_->item(row, 1)->text()});
    return s;
}

} // namespace reports
