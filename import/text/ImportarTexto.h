#pragma once
// The import of a fixed-column text file: the list's elements are created
// from the file's items, and each element's bars are typed into the bar
// grid model one mark per row, exactly as a user types them, with every
// check of the editor; each element is saved with the editor's own save
// before the next one begins. The last element stays in the grid, unsaved,
// for the user to look at and save.

#include "editor/bars/BarEntry.h"
#include "import/text/AnswerOnce.h"
#include "import/text/TextFile.h"
#include "store/Database.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace import::text {

inline const QString kFileDialogTitle = QStringLiteral("Importar Archivo Plano VALDRO");
inline const QString kFileFilter = QStringLiteral("*.txt");
inline const QString kNoGrade = QStringLiteral(
    "Para poder Importar la lista es indispensable seleccionar la calidad del acero");

// The editor's steel-grade boxes, in this order: "W 60" and "A 37" of
// "No.2    (1/4)", of "No.3    (3/8)" and of "No.4 a No. 10".
inline const QStringList kGradeBoxes = {QStringLiteral("TK60N2"), QStringLiteral("A37N2"),
                                        QStringLiteral("TK60N3"), QStringLiteral("A37N3"),
                                        QStringLiteral("TK60N4"), QStringLiteral("A37N4")};
using GradeBoxes = std::array<bool, 6>;
// The grade boxes are asked through the prompter as the choice "CalidadAcero"
// with the box names as options; its answer is the set of boxes ticked, bit
// i for option i (-1: the dialog was closed).
inline const QString kGradeDialog = QStringLiteral("CalidadAcero");
ui::Choice gradeChoice();
GradeBoxes gradesOfAnswer(int answer);
int answerOfGrades(const GradeBoxes& ticked);

// The first precondition that fails, as its message (shown with the error
// icon); empty when the import may go on. Without grade boxes (the command
// line) the grades are not asked.
QString failedPrecondition(const editor::ElementKey& list, const std::optional<GradeBoxes>& grades);

struct TextImportSettings {
    // Client, project, front and list of the import; element, number and
    // sheet as the editor's fields hold them when the import starts.
    editor::ElementKey key;
    QString cantidad = QStringLiteral("1");
    bool metreMarks = false; // the project's lengths inside marks are metres
    int visibleRows = 12;
};

struct BarRefused {
    int line = 0;
    QString mark;
    QString reason; // the last message the typing raised; may be empty
};

struct TextImportSummary {
    QString problem;             // the file could not be read, or the store failed
    bool readFile = false;       // the file was read
    int elementsCreated = 0;     // element rows written from item lines
    std::vector<int> itemsKnown; // item lines of elements the list already had
    std::vector<int> itemsWithoutIdentifier;
    int elementsSaved = 0;
    int barsTyped = 0; // rows the grid kept (added to an equal row included)
    int barsAdded = 0; // of them: added to an equal row above
    std::vector<BarRefused> barsRefused;
    std::vector<int> barsWithoutElement; // bar lines before the first element found
    std::vector<int> unknownHeaders;     // element headers that name no item
    std::vector<int> skippedCodes;       // bar lines with shape code 6 or 535
    std::vector<int> otherSize;          // bar lines whose size differs from their mark's
    std::vector<int> missingDimensions;  // bars kept with a dimension the mark does not give
    // Where the import stopped before the end of the file: a save refused or
    // the user's stop. 0 when it read the whole file.
    int stoppedAt = 0;
    bool cancelled = false;
    bool elementOnScreen = false; // an element was found: its bars stay in the grid
    std::vector<Said> said;       // every message raised while typing
};

inline const QString kLastElementOnScreen =
    QStringLiteral("El último elemento quedó en pantalla sin grabar: revíselo y oprima Grabar.");

// The summary as the user reads it at the end, one line per fact.
QStringList describe(const TextImportSummary& summary, bool withLines = false);

class ImportarTexto {
public:
    // `prompter` shows what typing raises; the import wraps it to offer
    // answers for all the like messages.
    ImportarTexto(store::Database& db, ui::Prompter& prompter, const TextImportSettings& settings);

    // Called before each line with the lines done and their total; false
    // stops the import there (what was saved stays, the grid is kept).
    std::function<bool(int done, int total)> progress;

    TextImportSummary run(const std::vector<TextLine>& lines);
    // Reads the file first; a file that cannot be read ends with `problem`.
    TextImportSummary runFile(const QString& path);

    // The grid and element where the import ended.
    editor::BarEntry& entry() { return entry_; }
    editor::ElementKey key() const { return entry_.key(); }
    QString quantity() const { return entry_.quantity(); }
    // Every message raised so far, the last element's save included.
    const std::vector<Said>& said() const { return answers_.said(); }

private:
    bool runLine(const TextLine& line);
    void addItem(const TextLine& line);
    bool openElement(const TextLine& line);
    void typeBar(const TextLine& line);
    bool storable(int row) const;

    store::Database& db_;
    AnswerOnce answers_;
    editor::BarEntry entry_;
    editor::ElementKey key_;
    QString cantidad_;
    std::optional<int> row_; // the bar row counter; unset until an element is found
    TextImportSummary summary_;
};

} // namespace import::text
