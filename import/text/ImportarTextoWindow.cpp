/*
 * Runs the text import from the editor window. importarTexto checks the list key, asks for the
 * grade boxes and checks again, asks for the file, and offers to save the editor's pending work.
 * It then runs ImportarTexto under a window-modal progress dialog. Prompts raised while bars are
 * typed go through BesideProgress, which hides the progress dialog around each one. At the end the
 * last element, if any, is loaded into the editor's grid unsaved, and the summary is shown with a
 * warning icon when bars were refused, had no element or header, or the import stopped.
 */
#include "import/text/ImportarTextoWindow.h"

#include "editor/EditorWindow.h"
#include "editor/items/ItemGrid.h"
#include "editor/items/MeshGrid.h"
#include "editor/items/StockGrid.h"
#include "editor/storage/persistence.h"
#include "import/text/SteelGradeDialog.h"
#include "ui/BusyCursor.h"
#include "ui/QtPrompter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>

#include <limits>

namespace import::text {

namespace {

// Work the editor holds that a new element would drop: saved or dropped as
// the user says, as the editor's "Nuevo" asks. False: the user cancelled.
bool keepEditorWork(ui::Prompter& prompter, editor::EditorWindow& form) {
    const editor::LineKind kind = form.visibleKind();
    // The grid that counts depends on the visible kind: bars use the entry's freshness, while
    // stock and mesh use the first cell of their sheet.
    const bool filled =
        kind == editor::LineKind::Bars
            ? !form.entry().isFresh()
            : !(kind == editor::LineKind::Stock ? static_cast<editor::ItemGrid*>(form.stockGrid())
                                                : form.meshGrid())
                   ->sheet()
                   .isEmpty(1, 1);
    if (!filled) return true;
    const ui::Answer a = prompter.message(editor::newElementQuestion(kind), ui::Icon::Question,
                                          ui::Buttons::YesNoCancel);
    if (a == ui::Answer::Cancel) return false;
    // No drops the work and continues; Yes continues only if the editor's save succeeds.
    return a == ui::Answer::No || form.grabar();
}

// The editor shows the element the import ended in, its bars unsaved.
void showLastElement(store::Database& db, editor::EditorWindow& form, ImportarTexto& importer) {
    const editor::ElementKey k = importer.key();
    // The list, element, number and sheet fields are set first so the editor's key matches the
    // importer's; a missing widget is skipped.
    form.chooseList(k.lista);
    if (auto* f = form.findChild<QComboBox*>(QStringLiteral("FElemento")))
        f->setEditText(k.elemento);
    if (auto* f = form.findChild<QLineEdit*>(QStringLiteral("FNumero"))) f->setText(k.numero);
    if (auto* f = form.findChild<QComboBox*>(QStringLiteral("FPlano"))) f->setEditText(k.plano);
    // The element is loaded from the store for its other fields. It is then marked found, given
    // the importer's quantity, and has its stored bars replaced by the importer's grid rows.
    editor::LoadedElement shown = editor::traerLista(db, k, editor::LoadMode::Bars);
    shown.found = true;
    shown.cantidad = importer.quantity();
    shown.bars.clear();
    const ui::Sheet& bars = importer.entry().bars();
    const std::vector<editor::BarLine> lines = importer.entry().lines();
    // Grid row r pairs with lines[r-1]. A row is shown when it has a mark or a diameter, together
    // with its unit-weight formula.
    for (int r = 1; r <= int(lines.size()); ++r)
        if (!bars.isEmpty(editor::BarCol::Marca, r) || !bars.isEmpty(editor::BarCol::Diametro, r))
            shown.bars.push_back({lines[size_t(r - 1)], bars.formula(editor::BarCol::PesoU, r)});
    form.entry().load(shown);
}

// A message raised while typing is shown with the progress dialog out of
// its way: the window-modal progress would stay above it and keep the
// keyboard, so Enter would press "Detener" instead of answering.
class BesideProgress : public ui::Prompter {
public:
    BesideProgress(ui::Prompter& shown, QProgressDialog& progress)
        : shown_(shown), progress_(progress) {}
    ui::Answer message(const QString& text, ui::Icon icon, ui::Buttons buttons,
                       const QString& title) override {
        Aside aside(progress_);
        return shown_.message(text, icon, buttons, title);
    }
    int choose(const ui::Choice& choice) override {
        Aside aside(progress_);
        return shown_.choose(choice);
    }
    QString input(const QString& prompt, const QString& title, const QString& text) override {
        Aside aside(progress_);
        return shown_.input(prompt, title, text);
    }
    QString openFile(const QString& title, const QString& folder, const QString& filter) override {
        Aside aside(progress_);
        return shown_.openFile(title, folder, filter);
    }
    QString saveFile(const QString& title, const QString& suggested,
                     const QString& filter) override {
        Aside aside(progress_);
        return shown_.saveFile(title, suggested, filter);
    }
    QString chooseFolder(const QString& title, const QString& folder) override {
        Aside aside(progress_);
        return shown_.chooseFolder(title, folder);
    }

private:
    struct Aside {
        // Hides the progress dialog for one prompt and shows it again on destruction only if it
        // was visible before. A prompt raised before the dialog first appears therefore leaves it
        // hidden.
        explicit Aside(QProgressDialog& p) : progress(p), shown(p.isVisible()) {
            if (shown) progress.hide();
        }
        ~Aside() {
            if (shown) progress.show();
        }
        Aside(const Aside&) = delete;
        Aside& operator=(const Aside&) = delete;
        QProgressDialog& progress;
        bool shown;
    };
    ui::Prompter& shown_;
    QProgressDialog& progress_;
};

} // namespace

// Registers the grade-box dialog under the same name gradeChoice asks for, so
// prompter.choose(gradeChoice()) opens it.
void addDialogs(ui::QtPrompter& prompter) { prompter.addDialog(kGradeDialog, askCalidadAcero); }

bool importarTexto(ui::Context& context, editor::EditorWindow& form, QWidget* parent) {
    // Without a store or a prompter the import does not start.
    if (!context.db || !context.prompter) return false;
    ui::Prompter& prompter = *context.prompter;
    const editor::ElementKey key = form.key();
    // The key is checked first without grades, so a missing client, project or list is reported
    // before the grade dialog opens; the second check adds the grade rule.
    if (const QString failed = failedPrecondition(key, std::nullopt); !failed.isEmpty()) {
        prompter.error(failed);
        return false;
    }
    const int grades = prompter.choose(gradeChoice());
    // A negative answer means the grade dialog was closed.
    if (grades < 0) return false;
    if (const QString failed = failedPrecondition(key, gradesOfAnswer(grades)); !failed.isEmpty()) {
        prompter.error(failed);
        return false;
    }
    QString path;
    {
        ui::BusyCursor busy;
        path = prompter.openFile(kFileDialogTitle, context.folder.path(), kFileFilter);
    }
    if (path.isEmpty()) return false;
    try {
        // This is asked after the file is chosen, so cancelling the file dialog never prompts
        // about the editor's work.
        if (!keepEditorWork(prompter, form)) return false;
        TextImportSettings settings;
        settings.key = key;
        settings.cantidad = form.entry().quantity();
        settings.metreMarks = form.metreMarks();
        settings.visibleRows = form.visibleRows();
        // A range of 0 to 0 makes the dialog a busy indicator until the first progress call sets
        // the maximum.
        QProgressDialog progress(QStringLiteral("Importando el archivo plano…"),
                                 QStringLiteral("Detener"), 0, 0, parent);
        progress.setObjectName(QStringLiteral("ProgresoImportarTexto"));
        progress.setWindowTitle(kFileDialogTitle);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumWidth(360);
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        // The dialog's own timer would show it above a message raised while
        // typing: it is shown from the import's progress instead.
        progress.setMinimumDuration(std::numeric_limits<int>::max());
        // Reset and hide keep the dialog off screen until the progress callback shows it.
        progress.reset();
        progress.hide();
        BesideProgress typing(prompter, progress);
        ImportarTexto importer(*context.db, typing, settings);
        QElapsedTimer started, painted;
        started.start();
        // Events are processed at most every 50 ms, which is what lets a press of Detener reach
        // wasCanceled. The dialog first appears only once the import has run for 400 ms.
        importer.progress = [&](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
            if (!painted.isValid() || painted.elapsed() >= 50) {
                if (!progress.isVisible() && started.elapsed() >= 400) progress.show();
                QCoreApplication::processEvents();
                painted.restart();
            }
            return !progress.wasCanceled();
        };
        TextImportSummary summary;
        {
            ui::BusyCursor busy;
            summary = importer.runFile(path);
        }
        progress.close();
        // An unreadable file or a store failure shows its problem; true is returned because the
        // import did start.
        if (!summary.readFile) {
            prompter.error(summary.problem);
            return true;
        }
        if (summary.elementOnScreen) showLastElement(*context.db, form, importer);
        else form.chooseList(key.lista);
        // Only these cases pick the warning icon; skipped codes, size differences or missing
        // dimensions still give the information icon.
        const bool troubled = !summary.barsRefused.empty() || !summary.barsWithoutElement.empty() ||
                              !summary.unknownHeaders.empty() || summary.stoppedAt > 0;
        prompter.message(QStringLiteral("Importación del archivo plano terminada.\n\n") +
                             describe(summary).join(QLatin1Char('\n')),
                         troubled ? ui::Icon::Warning : ui::Icon::Information);
    } catch (const store::Error& e) { prompter.error(e.described()); }
    return true;
}

} // namespace import::text
