/*
 * Implements a window that exports one stored list in the format its ListJob describes. The four
 * combo boxes cascade. Choosing a client fills the projects, a project fills the sectors, a sector
 * fills the lists, and a list fills the element checklist. Each handler runs through guarded, so a
 * database or other error becomes a message. exportNow asks for a path under the documents folder,
 * then runs the job with a progress callback that can cancel it, passing the ticked elements and
 * the chosen format variant. An event filter turns Enter into a move to the next field, ending on
 * Exportar.
 */
#include "exchange/listexport/ListExportWindow.h"

#include "exchange/listexport/listpicker.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace exchange {

namespace {

// Each element item keeps its code and number in these roles; tickedElements reads them back
// instead of parsing the shown text.
constexpr int kCodeRole = Qt::UserRole;
constexpr int kNumberRole = Qt::UserRole + 1;

QComboBox* combo(const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumContentsLength(24);
    // As wide as a usual name, not as the longest one in the store.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

void fillNamed(QComboBox* c, const std::vector<Named>& items) {
    c->clear();
    for (const Named& n : items) c->addItem(n.name, n.code);
    // Nothing is selected after filling, so the next level stays empty until the user picks.
    c->setCurrentIndex(-1);
}

// findData gives -1 for a code not in the combo, which leaves nothing selected.
void selectData(QComboBox* c, const QString& code) { c->setCurrentIndex(c->findData(code)); }

} // namespace

QString ListExportWindow::keyOf(ExportFormat format) { return exportJob(format).key; }

// Reverses keyOf over the three formats; an unknown key gives no format.
std::optional<ExportFormat> ListExportWindow::formatOfKey(const QString& key) {
    for (ExportFormat f : {ExportFormat::Bvbs, ExportFormat::Xlsx, ExportFormat::Csv})
        if (keyOf(f) == key) return f;
    return std::nullopt;
}

ListExportWindow::ListExportWindow(ui::Context& context, ExportFormat format, QWidget* parent)
    : ListExportWindow(context, exportJob(format), parent) {}

ListExportWindow::ListExportWindow(ui::Context& context, ListJob job, QWidget* parent)
    : QWidget(parent), context_(context), job_(std::move(job)) {
    setObjectName(job_.key);
    setWindowTitle(job_.caption);
    cliente_ = combo(QStringLiteral("FCliente"), this);
    obra_ = combo(QStringLiteral("FObra"), this);
    sector_ = combo(QStringLiteral("FFRente"), this);
    lista_ = combo(QStringLiteral("FLista"), this);
    elementos_ = new QListWidget(this);
    elementos_->setObjectName(QStringLiteral("Elementos"));
    exportar_ = new QPushButton(QStringLiteral("&Exportar"), this);
    exportar_->setObjectName(QStringLiteral("Exportar"));
    exportar_->setDefault(true);
    cerrar_ = new QPushButton(QStringLiteral("&Cerrar"), this);
    cerrar_->setObjectName(QStringLiteral("Cerrar"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cliente"), cliente_);
    form->addRow(QStringLiteral("Obra"), obra_);
    form->addRow(QStringLiteral("Sector"), sector_);
    form->addRow(QStringLiteral("Cartilla"), lista_);
    // The format combo exists only for jobs with choices; elsewhere choice_ is tested before use,
    // and 0 is passed when it is absent.
    if (!job_.choices.isEmpty()) {
        choice_ = combo(QStringLiteral("Formato"), this);
        choice_->addItems(job_.choices);
        form->addRow(job_.choiceLabel, choice_);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exportar_);
    buttons->addWidget(cerrar_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Elementos"), this));
    layout->addWidget(elementos_, 1);
    layout->addLayout(buttons);

    // Clearing a combo that had a choice emits its own change, so one client change empties
    // project, sector, list and elements in turn.
    connect(cliente_, &QComboBox::currentIndexChanged, this,
            [this] { guarded([this] { clientChosen(); }); });
    connect(obra_, &QComboBox::currentIndexChanged, this,
            [this] { guarded([this] { projectChosen(); }); });
    connect(sector_, &QComboBox::currentIndexChanged, this,
            [this] { guarded([this] { sectorChosen(); }); });
    connect(lista_, &QComboBox::currentIndexChanged, this,
            [this] { guarded([this] { listChosen(); }); });
    connect(elementos_, &QListWidget::itemChanged, this, &ListExportWindow::elementTicked);
    connect(exportar_, &QPushButton::clicked, this, &ListExportWindow::exportNow);
    // Closes the parent widget when there is one, so a container holding this window closes with
    // it.
    connect(cerrar_, &QPushButton::clicked, this, [this] {
        if (parentWidget()) parentWidget()->close();
        else close();
    });
    for (QWidget* w : std::initializer_list<QWidget*>{cliente_, obra_, sector_, lista_, elementos_})
        w->installEventFilter(this);
    if (choice_) choice_->installEventFilter(this);
    // Clients are loaded at once; without a database every combo stays empty and exportNow returns
    // at once.
    guarded([this] { fillClients(); });
}

void ListExportWindow::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const store::Error& e) {
        context_.prompter->error(e.described());
    } catch (const std::exception& e) {
        context_.prompter->error(QString::fromLocal8Bit(e.what()));
    }
}

void ListExportWindow::fillClients() {
    if (!context_.db) return;
    fillNamed(cliente_, pickClients(*context_.db));
}

void ListExportWindow::clientChosen() {
    obra_->clear();
    // A client index of -1, after a clear or a failed lookup, leaves the projects empty.
    if (context_.db && cliente_->currentIndex() >= 0)
        fillNamed(obra_, pickProjects(*context_.db, cliente_->currentData().toString()));
}

void ListExportWindow::projectChosen() {
    sector_->clear();
    if (!context_.db || obra_->currentIndex() < 0) return;
    sector_->addItems(pickSectors(*context_.db, cliente_->currentData().toString(),
                                  obra_->currentData().toString()));
}

void ListExportWindow::sectorChosen() {
    lista_->clear();
    if (!context_.db || sector_->currentIndex() < 0) return;
    // Sectors and lists are passed and matched by their shown text; only clients and projects
    // carry codes.
    lista_->addItems(pickLists(*context_.db, cliente_->currentData().toString(),
                               obra_->currentData().toString(), sector_->currentText()));
    // addItems selects the first list on an empty combo; resetting to -1 undoes that, so no list
    // is chosen for the user.
    lista_->setCurrentIndex(-1);
}

void ListExportWindow::listChosen() {
    // filling_ keeps elementTicked from reacting to the check states set while the list is built.
    filling_ = true;
    elementos_->clear();
    if (context_.db && lista_->currentIndex() >= 0) {
        auto* all = new QListWidgetItem(QStringLiteral("Todos"), elementos_);
        all->setCheckState(Qt::Checked);
        for (const ElementRef& e : listElements(*context_.db, key())) {
            auto* item = new QListWidgetItem(e.elemento + QLatin1Char(' ') + e.numero, elementos_);
            item->setData(kCodeRole, e.elemento);
            item->setData(kNumberRole, e.numero);
            item->setCheckState(Qt::Unchecked);
        }
    }
    filling_ = false;
}

// "Todos" and single elements exclude each other, as ticks on paper would.
void ListExportWindow::elementTicked(QListWidgetItem* item) {
    // Only a new tick clears others; unticking changes nothing. filling_ also stops the
    // setCheckState calls below from re-entering this handler.
    if (filling_ || item->checkState() != Qt::Checked) return;
    filling_ = true;
    // Example: ticking row 0 unticks rows 1 and up, while ticking row 3 unticks only row 0, so
    // other single ticks stay.
    const bool all = elementos_->row(item) == 0;
    for (int i = 0; i < elementos_->count(); ++i)
        if ((i == 0) != all) elementos_->item(i)->setCheckState(Qt::Unchecked);
    filling_ = false;
}

void ListExportWindow::choose(const ui::ListChoice& choice) {
    // Sets the combos in cascade order; each change fills the next level synchronously before it
    // is searched. A missing value gives -1 and empties the levels below it.
    guarded([&] {
        selectData(cliente_, choice.cliente);
        selectData(obra_, choice.obra);
        sector_->setCurrentIndex(sector_->findText(choice.frente));
        lista_->setCurrentIndex(lista_->findText(choice.lista));
    });
    // The editor's list is the one to export: Enter writes it.
    if (lista_->currentIndex() >= 0) exportar_->setFocus();
}

bool ListExportWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter moves on, as in the editor's header; from the elements to
    // "Exportar" (Space ticks an element).
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Return key and the keypad Enter are consumed here, so the watched widget
        // never receives them.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == elementos_) exportar_->setFocus();
            else focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

ListKey ListExportWindow::key() const {
    // Client and project are given by their codes, sector and list by their shown text.
    return {cliente_->currentData().toString(), obra_->currentData().toString(),
            sector_->currentText(), lista_->currentText()};
}

std::vector<ElementRef> ListExportWindow::tickedElements() const {
    std::vector<ElementRef> out;
    if (elementos_->count() > 0 && elementos_->item(0)->checkState() == Qt::Checked) return out;
    for (int i = 1; i < elementos_->count(); ++i) {
        const QListWidgetItem* item = elementos_->item(i);
        if (item->checkState() == Qt::Checked)
            out.push_back({item->data(kCodeRole).toString(), item->data(kNumberRole).toString()});
    }
    return out;
}

void ListExportWindow::exportNow() {
    if (!context_.db) return;
    if (lista_->currentIndex() < 0) {
        context_.prompter->warning(QStringLiteral("Seleccione la cartilla que va a exportar"));
        lista_->setFocus();
        return;
    }
    const ListKey list = key();
    // The user's documents folder, or the home folder where there is none.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location is empty or does not exist.
    if (!QDir(documents).exists()) documents = QDir::homePath();
    const QString suggested = job_.fileName(list);
    QString path =
        context_.prompter->saveFile(job_.caption, QDir(documents).filePath(suggested), job_.filter);
    if (path.isEmpty()) return;
    // A name typed without an extension gets the suggested name's, e.g. "lista" with "A1.xlsx"
    // suggested becomes "lista.xlsx".
    if (QFileInfo(path).suffix().isEmpty()) path += QFileInfo(suggested).suffix().prepend('.');

    QProgressDialog progress(QStringLiteral("%1: cartilla %2...").arg(job_.caption, list.lista),
                             QStringLiteral("Cancelar"), 0, 100, this);
    progress.setWindowTitle(job_.caption);
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only when the job runs longer than 400 ms.
    progress.setMinimumDuration(400);
    ListJob::Told told;
    bool done = false;
    guarded([&] {
        told = job_.run(*context_.db, list, tickedElements(), path,
                        choice_ ? choice_->currentIndex() : 0, [&](int percent) {
                            progress.setValue(percent);
                            QCoreApplication::processEvents();
                            return !progress.wasCanceled();
                        });
        // done stays false when the job threw; guarded has already shown that error, so no second
        // message follows.
        done = true;
    });
    progress.reset();
    // Nothing more is shown when the job's result carries no message.
    if (!done || told.message.isEmpty()) return;
    context_.prompter->message(told.message, told.icon, ui::Buttons::Ok, job_.caption);
}

} // namespace exchange
