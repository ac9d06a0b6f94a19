// "&Imprimir" of the "Informes" window: the rows, the report, its preview
// with printing and saving as PDF, and progress while pages are drawn.

#include "reports/ReportWindow.h"

#include "reports/DocumentPainter.h"
#include "reports/ReportData.h"
#include "ui/BusyCursor.h"

#include <QAction>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>

namespace reports {

namespace {

// Shows "Página n de N" while pages are drawn; false once the user cancels.
class PageCounter {
public:
    // The dialog starts with a range of 0 to 0, which shows a busy bar, until the first call of
    // the progress callback sets the page count as its maximum.
    explicit PageCounter(QWidget* over)
        : dialog_(QStringLiteral("Preparando el informe..."), QStringLiteral("Cancelar"), 0, 0,
                  over) {
        dialog_.setWindowTitle(QStringLiteral("Informes"));
        dialog_.setWindowModality(Qt::WindowModal);
        // It is window-modal over the widget it is given. With a minimum duration of 300 ms, a
        // report drawn faster than that never shows the dialog at all.
        dialog_.setMinimumDuration(300);
    }
    // The callback captures this counter by pointer, so it must not outlive it; paintPreview and
    // savePdf keep both inside one call. Each call moves the bar to page of pages (for example 3
    // of 10) and returns false once Cancelar was pressed, which the painter or writer takes as the
    // order to stop.
    PageProgress progress() {
        return [this](int page, int pages) {
            dialog_.setMaximum(pages);
            dialog_.setLabelText(QStringLiteral("Página %1 de %2").arg(page).arg(pages));
            dialog_.setValue(page);
            return !dialog_.wasCanceled();
        };
    }

private:
    QProgressDialog dialog_;
};

} // namespace

// The checks run in order: an option must be chosen, then the store must be open, then a client
// must be picked; only the first and the last tell the user why nothing happened.
void ReportWindow::imprimir() {
    const std::optional<ReportKind> kind = option();
    if (!kind) {
        context_.prompter->warning(QStringLiteral("Seleccione el informe que desea imprimir."));
        return;
    }
    if (!context_.db) return;
    const Selection chosen = selection();
    if (chosen.cliente.isEmpty()) {
        context_.prompter->warning(QStringLiteral("Falta Seleccionar el Cliente"));
        return;
    }
    try {
        std::optional<Problem> problem;
        {
            ui::BusyCursor busy;
            // Shape codes are refreshed before anything is read. Each store step has its own
            // busy-cursor scope, so the cursor is back to normal before any prompt appears.
            refreshShapeCodes(*context_.db);
        }
        // The question of which problems to list is only asked once it is known that the selection
        // has at least one problem.
        if (*kind == ReportKind::Problemas) {
            bool any = false;
            {
                ui::BusyCursor busy;
                any = hasProblems(*context_.db, chosen);
            }
            if (!any) {
                context_.prompter->info(kNoProblems);
                return;
            }
            problem = problemOf(context_.prompter->input(kProblemQuestion));
        }
        ReportData data;
        {
            ui::BusyCursor busy;
            data = gatherReport(*context_.db, chosen, context_.clock.today(), problem);
        }
        // A problem filter that leaves no element gives the same message as having no problems at
        // all.
        if (problem && data.elements.empty()) {
            context_.prompter->info(kNoProblems);
            return;
        }
        // The report that document() returns is replaced only after gathering succeeded; an
        // exception leaves the earlier one in place.
        document_ = std::make_unique<Document>(buildDocument(*kind, data));
        showPreview();
    } catch (const store::Error& e) {
        context_.prompter->error(e.described());
    } catch (const std::exception& e) {
        context_.prompter->error(QString::fromLocal8Bit(e.what()));
    }
}

void ReportWindow::showPreview() {
    // The printer is made once and kept. The page setup chosen in one preview therefore carries
    // over to later previews and to the page size and orientation savePdf uses.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageSize(QPageSize(QPageSize::Letter));
    }
    printer_->setDocName(document_->header.title);
    // Each Imprimir opens a new preview. The preview is a child of the window and deletes itself
    // when closed.
    auto* preview = new QPrintPreviewDialog(printer_.get(), this);
    preview->setObjectName(QStringLiteral("VistaPrevia"));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(document_->header.title);
    // The PDF action goes on the first toolbar found in the preview; if the preview has no
    // toolbar, no such action is offered.
    if (auto* bar = preview->findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* pdf = bar->addAction(QStringLiteral("Guardar PDF"));
        pdf->setObjectName(QStringLiteral("GuardarPDF"));
        pdf->setToolTip(QStringLiteral("Guardar el informe como archivo PDF"));
        connect(pdf, &QAction::triggered, this, [this, preview] { savePdf(preview); });
    }
    // paintRequested fires every time the preview needs its pages again, for example after a
    // change of page setup, so the whole document is painted anew, each time with a fresh counter.
    connect(preview, &QPrintPreviewDialog::paintRequested, this,
            [this, preview](QPrinter* printer) { paintPreview(*printer, preview); });
    preview->resize(900, 700);
    preview->open();
}

void ReportWindow::paintPreview(QPrinter& printer, QPrintPreviewDialog* preview) {
    PageCounter counter(preview);
    // The reject is queued with a zero-delay timer, so the dialog closes only after this paint
    // handler has returned.
    if (!DocumentPainter(*document_).paint(printer, counter.progress()))
        // Stopped: no half report stays on screen.
        QTimer::singleShot(0, preview, &QDialog::reject);
}

void ReportWindow::savePdf(QWidget* over) {
    // The file name is the title, plus the list when a single list is chosen. Characters that
    // Windows forbids in file names become "_", so a list "A/1" gives "... - A_1". The file is
    // proposed in the home directory.
    QString name = document_->header.title;
    if (!selection().everyList()) name += QStringLiteral(" - ") + selection().lista;
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    QString path = context_.prompter->saveFile(QStringLiteral("Guardar informe en PDF"),
                                               QDir::home().filePath(name + QStringLiteral(".pdf")),
                                               QStringLiteral("Archivos PDF (*.pdf)"));
    // An empty path means the user cancelled the save dialog.
    if (path.isEmpty()) return;
    // "obra" becomes "obra.pdf", while "OBRA.PDF" is kept as it is.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    PageCounter counter(over);
    QString error;
    // printer_ exists here because this code is only reached through the preview's action, and
    // showPreview makes the printer before that action.
    const QPageLayout layout = printer_->pageLayout();
    // A stop by Cancelar returns kInterrupted and shows nothing; any other failure shows its error
    // text.
    if (!writePdf(*document_, path, layout.pageSize(), layout.orientation(), counter.progress(),
                  &error) &&
        error != kInterrupted)
        context_.prompter->error(error);
}

} // namespace reports
