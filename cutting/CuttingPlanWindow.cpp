/*
 * Builds the cutting-plan window: a row of stock, kerf and least-offcut fields above three tables
 * in tabs, with PDF, Excel and CSV buttons below. choose records which lists the plan covers and
 * then calls calcular. calcular reads the fields, builds a request from the database, runs
 * planCuts on a worker thread under a window-modal progress dialog, and passes a successful plan
 * to display. display keeps the plan in plan_, turns it into sheets and fills the tables; save
 * writes plan_ in the format of the button pressed. calcular does nothing until choose has filled
 * lists_.
 */
#include "cutting/CuttingPlanWindow.h"

#include "cutting/PlanPainter.h"
#include "cutting/listpieces.h"
#include "cutting/planner.h"
#include "ui/guarded.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <cmath>
#include <set>

namespace cutting {

namespace {

// Title of the window and of every warning, error and notice the window raises.
const QString kTitle = QStringLiteral("Plan de Corte");
// The list name that choose reads as every list of the sector.
const QString kAllLists = QStringLiteral("Todos");

// Auto-default is off, so no button becomes a default that Enter would press; Enter in the stock
// field is wired to calcular instead.
QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Read-only tables that select whole rows and hide row numbers; fill rebuilds their contents from
// a plan sheet each time.
QTableWidget* table(const QString& name, QWidget* parent) {
    auto* t = new QTableWidget(parent);
    t->setObjectName(name);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    return t;
}

} // namespace

CuttingPlanWindow::CuttingPlanWindow(ui::Context& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("PlanCorte"));
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("Encabezado"));
    layout->addWidget(heading_);

    // The kerf and least offcut start from the settings saved in the context's folder, and
    // calcular saves back whatever is on screen. minOffcut is held in millimetres and shown in
    // metres, so 1500 shows as 1.50.
    const CutSettings settings = readCutSettings(context_.folder);
    auto* row = new QHBoxLayout;
    auto* stockLabel = new QLabel(QStringLiteral("&Stock (m):"), this);
    stock_ = new QLineEdit(this);
    stock_->setObjectName(QStringLiteral("FStock"));
    stock_->setPlaceholderText(QStringLiteral("las del catálogo; o 6,9,12"));
    stockLabel->setBuddy(stock_);
    auto* kerfLabel = new QLabel(QStringLiteral("S&ierra (mm):"), this);
    kerf_ = new QSpinBox(this);
    kerf_->setObjectName(QStringLiteral("FSierra"));
    kerf_->setRange(0, 100);
    kerf_->setValue(settings.kerf);
    kerfLabel->setBuddy(kerf_);
    auto* offcutLabel = new QLabel(QStringLiteral("&Retazo mínimo (m):"), this);
    offcut_ = new QDoubleSpinBox(this);
    offcut_->setObjectName(QStringLiteral("FRetazo"));
    offcut_->setRange(0, 30);
    offcut_->setDecimals(2);
    offcut_->setSingleStep(0.1);
    offcut_->setValue(settings.minOffcut / 1000.0);
    offcutLabel->setBuddy(offcut_);
    calcular_ = button(QStringLiteral("&Calcular"), QStringLiteral("Calcular"), this);
    // The row shows these widgets left to right in this order.
    for (QWidget* w : std::initializer_list<QWidget*>{stockLabel, stock_, kerfLabel, kerf_,
                                                      offcutLabel, offcut_, calcular_})
        row->addWidget(w);
    layout->addLayout(row);
    // Enter in a field works the plan out, as the button does.
    connect(stock_, &QLineEdit::returnPressed, this, &CuttingPlanWindow::calcular);
    connect(calcular_, &QPushButton::clicked, this, &CuttingPlanWindow::calcular);

    // Tab order matters: display addresses the third tab, Traslapos, by index 2 when it shows or
    // hides it.
    tabs_ = new QTabWidget(this);
    resumen_ = table(QStringLiteral("Resumen"), this);
    patrones_ = table(QStringLiteral("Patrones"), this);
    traslapos_ = table(QStringLiteral("Traslapos"), this);
    tabs_->addTab(resumen_, QStringLiteral("Resumen"));
    tabs_->addTab(patrones_, QStringLiteral("Patrones"));
    tabs_->addTab(traslapos_, QStringLiteral("Traslapos"));
    layout->addWidget(tabs_, 1);

    auto* buttons = new QHBoxLayout;
    pdf_ = button(QStringLiteral("&PDF…"), QStringLiteral("PDF"), this);
    excel_ = button(QStringLiteral("E&xcel…"), QStringLiteral("Excel"), this);
    csv_ = button(QStringLiteral("CS&V…"), QStringLiteral("CSV"), this);
    auto* cerrar = button(QStringLiteral("C&errar"), QStringLiteral("Cerrar"), this);
    buttons->addWidget(pdf_);
    buttons->addWidget(excel_);
    buttons->addWidget(csv_);
    buttons->addStretch();
    buttons->addWidget(cerrar);
    layout->addLayout(buttons);
    connect(pdf_, &QPushButton::clicked, this, [this] {
        save(QStringLiteral("Plan de corte en PDF"), QStringLiteral(".pdf"),
             QStringLiteral("Archivos PDF (*.pdf)"));
    });
    connect(excel_, &QPushButton::clicked, this, [this] {
        save(QStringLiteral("Plan de corte en Excel"), QStringLiteral(".xlsx"),
             QStringLiteral("Libros de Excel (*.xlsx)"));
    });
    connect(csv_, &QPushButton::clicked, this, [this] {
        save(QStringLiteral("Plan de corte en CSV"), QStringLiteral(".csv"),
             QStringLiteral("Archivos CSV (*.csv)"));
    });
    connect(cerrar, &QPushButton::clicked, this, [this] {
        // Inside the main window the frame closes with it.
        if (parentWidget()) parentWidget()->close();
        close();
    });
    // Starts from an empty plan, so the export buttons stay disabled until a plan with groups is
    // shown. display reads the first two sheets without a check, so planSheets must give at least
    // two even for an empty plan.
    display(CuttingPlan{});
    // Room for the summary's columns and a few patterns inside the main window.
    setMinimumSize(860, 480);
}

// lists_ is cleared first. If the database is missing, the read fails or nothing matches, it stays
// empty and the warning below replaces the calculation. A blank list name or kAllLists takes every
// list of cliente, obra and frente; any other name gives that one list.
void CuttingPlanWindow::choose(const ui::ListChoice& choice) {
    ui::guarded(*context_.prompter, [&] {
        lists_.clear();
        if (!context_.db) return;
        if (choice.lista.trimmed().isEmpty() || choice.lista == kAllLists)
            lists_ = sectorLists(*context_.db, choice.cliente, choice.obra, choice.frente);
        else lists_.push_back({choice.cliente, choice.obra, choice.frente, choice.lista});
        heading_->setText(listHeading(*context_.db, lists_).join(QStringLiteral(" · ")));
    });
    if (lists_.empty()) {
        context_.prompter->warning(QStringLiteral("Escoja primero una cartilla con barras."),
                                   kTitle);
        return;
    }
    calcular();
}

void CuttingPlanWindow::calcular() {
    // calcular is also wired to the button and to Enter, so it returns silently until choose has
    // found lists.
    if (!context_.db || lists_.empty()) return;
    CutSettings settings;
    settings.kerf = kerf_->value();
    // Metres on screen become whole millimetres: 1.25 gives 1250.
    settings.minOffcut = int(std::lround(offcut_->value() * 1000));
    CutRequest request;
    ui::guarded(*context_.prompter, [&] {
        // If listRequest throws, writeCutSettings is skipped, so only settings used for a built
        // request are saved.
        request = listRequest(*context_.db, lists_, settings);
        writeCutSettings(context_.folder, settings);
    });
    // A blank stock field keeps the lengths the request came with. Otherwise the parsed lengths
    // replace request.stock.common; a bad entry shows the parser's reason and puts focus back in
    // the field.
    if (!stock_->text().trimmed().isEmpty()) {
        QString why;
        const auto lengths = parseStockLengths(stock_->text(), &why);
        if (!lengths) {
            context_.prompter->warning(why, kTitle);
            stock_->setFocus();
            return;
        }
        request.stock.common = *lengths;
    }
    if (request.pieces.empty()) {
        context_.prompter->warning(QStringLiteral("Las cartillas no tienen barras que cortar."),
                                   kTitle);
        return;
    }
    // One key per diameter and quality, so the dialog's maximum is the number of sizes the solver
    // reports progress over.
    std::set<QString> sizes;
    for (const PieceLine& p : request.pieces)
        sizes.insert(StockCatalogue::key(p.diametro, p.calidad));

    // The solver works on its own thread; the window shows how far it is
    // and can stop it between sizes.
    std::atomic<bool> stop{false};
    std::atomic<int> done{0};
    CuttingPlan result;
    // The worker captures request, result, stop and done by reference, so this function must not
    // return before the wait below.
    QThread* worker = QThread::create([&] {
        // The callback records the group reached and returns false once the user has cancelled,
        // which asks planCuts to stop.
        result = planCuts(request, [&](int group, int) {
            done = group;
            return !stop.load();
        });
    });
    QProgressDialog progress(QStringLiteral("Calculando el plan de corte..."),
                             QStringLiteral("Cancelar"), 0, int(sizes.size()), this);
    progress.setWindowTitle(kTitle);
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only if the work lasts longer than 300 ms.
    progress.setMinimumDuration(300);
    // The local loop keeps the window repainting and the timer ticking while the worker runs; it
    // quits when the thread finishes.
    QEventLoop loop;
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer tick;
    // Every 100 ms this thread copies the worker's progress into the dialog and turns Cancel into
    // the stop flag, so only this thread touches the dialog.
    connect(&tick, &QTimer::timeout, this, [&] {
        progress.setValue(done.load());
        if (progress.wasCanceled()) stop = true;
    });
    tick.start(100);
    worker->start();
    loop.exec();
    // Waiting ensures the thread has fully ended before it is deleted and before result is read.
    worker->wait();
    delete worker;
    tick.stop();
    progress.reset();
    // A cancelled run is dropped with no message and the plan on screen stays as it was.
    if (stop) return;
    // Each reason the solver refused is shown on its own line.
    if (!result.ok()) {
        context_.prompter->warning(QStringLiteral("No se puede hacer el plan de corte:\n") +
                                       result.refused.join(QLatin1Char('\n')),
                                   kTitle);
        return;
    }
    ui::guarded(*context_.prompter, [&] { result.heading = listHeading(*context_.db, lists_); });
    display(result);
}

void CuttingPlanWindow::display(const CuttingPlan& plan) {
    // The copy in plan_ is what save writes later.
    plan_ = plan;
    const std::vector<PlanSheet> sheets = planSheets(plan_);
    // The sheets come as patterns, summary and, when present, lapped bars; the tabs list summary
    // first.
    fill(patrones_, sheets[0]);
    fill(resumen_, sheets[1]);
    fill(traslapos_, sheets.size() > 2 ? sheets[2] : PlanSheet{});
    tabs_->setTabVisible(2, sheets.size() > 2);
    // The exports need at least one group; save checks the same condition.
    const bool any = !plan_.groups.empty();
    pdf_->setEnabled(any);
    excel_->setEnabled(any);
    csv_->setEnabled(any);
}

void CuttingPlanWindow::fill(QTableWidget* t, const PlanSheet& sheet) {
    // clear removes both items and headers, so a shorter new sheet leaves no old cells behind.
    t->clear();
    t->setColumnCount(int(sheet.headings.size()));
    t->setHorizontalHeaderLabels(sheet.headings);
    t->setRowCount(int(sheet.rows.size()));
    for (int r = 0; r < int(sheet.rows.size()); ++r)
        for (int c = 0; c < int(sheet.rows[size_t(r)].size()); ++c) {
            const exchange::Cell& cell = sheet.rows[size_t(r)][size_t(c)];
            auto* item = new QTableWidgetItem;
            if (cell.kind == exchange::Cell::Kind::Number) {
                // Numbers use the cell's decimals, with negative counts taken as 0: 12.5 with 2
                // decimals shows as 12.50, right-aligned.
                item->setText(QString::number(cell.number, 'f', std::max(0, cell.decimals)));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else item->setText(cell.text);
            t->setItem(r, c, item);
        }
    t->resizeColumnsToContents();
}

void CuttingPlanWindow::save(const QString& caption, const QString& extension,
                             const QString& filter) {
    if (plan_.groups.empty()) return;
    // Falls back to the home folder when the documents folder does not exist.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(documents).exists()) documents = QDir::homePath();
    // The suggested name is the single list's name, or Cartillas when the plan covers several
    // lists.
    QString name = lists_.size() == 1 ? lists_.front().lista : QStringLiteral("Cartillas");
    // Path separators, characters reserved in file names and control characters become
    // underscores: list A/B suggests Plan de corte A_B.pdf.
    for (QChar& c : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 0x20) c = QLatin1Char('_');
    QString path = context_.prompter->saveFile(
        caption, QDir(documents).filePath(QStringLiteral("Plan de corte ") + name + extension),
        filter);
    // An empty path ends the save with no message.
    if (path.isEmpty()) return;
    // The extension is added only when the name has none: plan becomes plan.pdf, while plan.txt
    // stays as typed and is written in the button's format.
    if (QFileInfo(path).suffix().isEmpty()) path += extension;
    QString error;
    // The format follows the button's extension, not the suffix of the chosen path; only the PDF
    // writer takes today's date from the context's clock.
    if (extension == QLatin1String(".pdf"))
        error = writePlanPdf(plan_, path, context_.clock.today());
    else if (extension == QLatin1String(".xlsx")) error = writePlanXlsx(plan_, path);
    else error = writePlanCsv(plan_, path);
    // Each writer returns an error text, which is empty on success.
    if (!error.isEmpty()) context_.prompter->error(error, kTitle);
    else context_.prompter->info(QStringLiteral("Plan de corte escrito en\n%1").arg(path), kTitle);
}

} // namespace cutting
