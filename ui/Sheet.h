#pragma once
// The grid model behind every spreadsheet-like table of the program.
//
// Columns and rows are 1-based, exactly as the program numbers them; row 0
// and column 0 stand for the headers in events. A cell holds a text or a
// formula (see ui/Formula.h); formulas are parsed once and recomputed when a
// cell they read changes, and only those (with their own dependants). Reads
// outside the sheet give an empty cell; writes outside it are ignored, as the
// grid control the program was written for did.
//
// Formulas keep their text when rows are inserted or deleted: "C4" always
// means the cell at column 3, row 4, so "Sum(K1:K1000)" keeps covering rows 1
// to 1000, while "F#" follows the row that holds it. A formula written down
// a column ("G#*J#" in every row) is parsed and indexed once, and moving
// rows recomputes only the formulas that name cells by row number.
//
//   ui::Sheet grid(63, 20);
//   grid.setFormula(12, 2, "Sum(K1:K1000)");
//   grid.setText(6, 1, "3");
//   grid.number(12, 2);              // recomputed already
//   grid.onChange = [&](int col, int row) { ... };   // fired by user edits
//
// Views (ui::SheetView) follow the sheet through SheetListener.

#include "ui/BlockList.h"
#include "ui/Formula.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ui {

class DependencyIndex;
class ExactSum;

// A colour as Qt's QRgb packs it (0xAARRGGBB); 0 means the grid's default.
using Rgb = quint32;
constexpr Rgb rgb(int r, int g, int b) {
    return 0xFF000000u | (quint32(r & 255) << 16) | (quint32(g & 255) << 8) | quint32(b & 255);
}
inline constexpr Rgb kDefaultColour = 0;

enum class CellType { Plain, List, Picture };

// What a cell holds as typed or written: a formula when `formula` is not empty.
struct CellContent {
    QString text;
    QString formula;
    bool operator==(const CellContent&) const = default;
};

// One user edit with every write the program made in reaction to it, so it
// can be undone and redone as one step. Not undoable when the reaction
// moved rows (inserted rows before the end, deleted, cut or reset rows, or
// cleared the sheet); rows added at the end stay when the step is undone.
struct CellEdit {
    int col = 0, row = 0;
    CellContent before, after;
};
struct EditStep {
    int col = 0, row = 0; // the cell the user edited
    std::vector<CellEdit> edits;
    bool undoable = true;
    bool empty() const { return edits.empty(); }
};

// How views follow a sheet. Row changes come in begin/end pairs around the
// change itself; RowChange::Reset covers any change of the whole grid.
enum class RowChange { Insert, Remove, Reset };
class SheetListener {
public:
    virtual ~SheetListener() = default;
    virtual void cellsChanged(const CellBlock& /*cells*/) {}
    virtual void beginRowChange(RowChange /*kind*/, int /*row*/, int /*count*/) {}
    virtual void endRowChange(RowChange /*kind*/) {}
    // Captions, cell types, widths, hidden rows or columns.
    virtual void layoutChanged() {}
    // The program emptied the whole sheet (Sheet::clear).
    virtual void cleared() {}
    virtual void activeCellChanged(int /*col*/, int /*row*/) {}
    // The sheet is going away: stop reading it. (A window's sheet member is
    // destroyed before the child widgets that show it.)
    virtual void sheetDestroyed() {}
};

class Sheet {
public:
    explicit Sheet(int columns = 1, int rows = 0);
    ~Sheet();
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // ---- size
    int columnCount() const { return int(columns_.size()); }
    int rowCount() const { return int(rows_.size()); }
    int maxRows() const { return rowCount(); }
    void setColumnCount(int columns);
    // Grows with empty rows or cuts rows off the end.
    void setMaxRows(int rows);
    void addRows(int count = 1) { setMaxRows(rowCount() + count); }
    // Inserts empty rows before `row` (rowCount() + 1 appends).
    void insertRows(int row, int count = 1);
    void deleteRows(int row, int count = 1);

    // ---- contents
    // The shown text: the typed text, or a formula's value ("#ERROR" for an
    // error, nothing for an empty result).
    QString text(int col, int row) const;
    // The program's reading of a typed number (store::leadingNumber of the
    // shown text); a formula's number as computed.
    double number(int col, int row) const;
    Value value(int col, int row) const;
    QString formula(int col, int row) const; // the formula text, "" when none
    bool hasFormula(int col, int row) const;
    bool isEmpty(int col, int row) const { return text(col, row).isEmpty(); }
    CellContent content(int col, int row) const;

    void setText(int col, int row, const QString& text);
    void setNumber(int col, int row, double value); // shortest decimal text
    // An empty formula empties the cell; a leading "=" is allowed.
    void setFormula(int col, int row, const QString& formula);
    void setContent(int col, int row, const CellContent& content);
    void clearCell(int col, int row) { setText(col, row, QString()); }
    // Contents of columns first..last of a row (last 0 = the last column).
    void clearRow(int row, int firstCol = 1, int lastCol = 0);
    void clearCells(const CellBlock& cells);
    // Contents, colours and cell locks of every row; rows, column set-up and
    // column locks stay.
    void clear();

    // ---- user edits (the view calls these; tests of windows may too)
    // Writes the text the user typed (not into a locked cell); when the
    // cell's content changed, fires onChange and returns the step with every
    // write made meanwhile.
    EditStep userEdit(int col, int row, const QString& text);
    // Puts a step's contents back (undo) or again (redo); fires no event.
    void applyStep(const EditStep& step, bool undo);
    // Records the writes `writes` makes as one step (a paste, say); fires no
    // event.
    EditStep recordStep(int col, int row, const std::function<void()>& writes);

    // ---- looks
    void setBackground(int col, int row, Rgb colour);
    void setBackground(const CellBlock& cells, Rgb colour);
    Rgb background(int col, int row) const;
    void setForeground(int col, int row, Rgb colour);
    void setForeground(const CellBlock& cells, Rgb colour);
    Rgb foreground(int col, int row) const;

    // ---- locks: a cell's own lock wins over its column's
    void lock(int col, int row, bool locked = true);
    void lock(const CellBlock& cells, bool locked = true);
    // Locks or unlocks the column in every row (cell locks there are dropped).
    void lockColumn(int col, bool locked = true);
    bool isLocked(int col, int row) const;

    // ---- columns and rows
    void setColumnCaption(int col, const QString& caption);
    QString columnCaption(int col) const;
    // A drop-down list per column (the user may also type).
    void setColumnList(int col, const QStringList& items);
    QStringList listItems(int col) const;
    // The cell text is a picture file name; views show the picture.
    void setColumnPicture(int col);
    void setColumnPlain(int col);
    CellType columnType(int col) const;
    void setColumnWidth(int col, int pixels); // 0 = the view's default
    int columnWidth(int col) const;
    void setColumnHidden(int col, bool hidden = true);
    bool isColumnHidden(int col) const;
    void setRowHidden(int row, bool hidden = true);
    bool isRowHidden(int row) const;

    // ---- active cell (views follow it and report the user's moves)
    void setActiveCell(int col, int row);
    int activeCol() const { return activeCol_; }
    int activeRow() const { return activeRow_; }

    // ---- events; col or row 0 is the header
    std::function<void(int col, int row)> onChange; // a user edit ended with a change
    std::function<void(int col, int row, int newCol, int newRow)> onLeaveCell;
    std::function<void(int col, int row)> onClick;
    std::function<void(int col, int row)> onRightClick;
    // A formula's value changed by recomputation (fired after it finished).
    std::function<void(int col, int row)> onValueChanged;

    // ---- views
    void addListener(SheetListener* listener);
    void removeListener(SheetListener* listener);
    // Holds view notifications back until the outermost Batch ends (values
    // are always current).
    class Batch {
    public:
        explicit Batch(Sheet& sheet);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Sheet& sheet_;
    };

    // ---- recomputation
    void recalculate(); // every formula
    // Formula evaluations so far (for tests and benchmarks).
    long long evaluations() const { return evaluations_; }

    // Sends the event to the callbacks; for views.
    void fireLeaveCell(int col, int row, int newCol, int newRow);
    void fireClick(int col, int row);
    void fireRightClick(int col, int row);

private:
    // A cell as kept: 48 bytes. Rows keep only their written cells, sorted by
    // column. A typed number whose text is its shortest form keeps no text.
    struct Cell {
        QString text;        // typed text, or a formula's text result
        double number = 0.0; // a typed number, or a formula's number
        quint32 formula = 0; // into formulas_ (1-based); 0: none
        Rgb back = kDefaultColour, fore = kDefaultColour;
        quint16 col = 0;
        Value::Kind kind = Value::Kind::Empty;
        signed char lock = -1; // -1: as the column
    };
    struct Row {
        std::vector<Cell> cells; // written cells, by column
        bool hidden = false;
    };
    struct Column {
        QString caption;
        CellType type = CellType::Plain;
        QStringList items;
        int width = 0;
        bool hidden = false;
        bool locked = false;
    };
    // A parsed formula shared by every cell that holds its text.
    struct SharedFormula {
        std::shared_ptr<const Formula> formula;
        int cells = 0;
    };
    class Reader;
    friend class Reader;

    bool inside(int col, int row) const {
        return col >= 1 && row >= 1 && col <= columnCount() && row <= rowCount();
    }
    const Cell* cellAt(int col, int row) const;
    Column* columnAt(int col);
    void eachCell(const CellBlock& cells, const std::function<void(Cell&)>& f);
    Cell& cellRef(int col, int row); // inside() must hold
    void dropIfBlank(int col, int row);
    const Formula* formulaOf(const Cell& c) const {
        return c.formula ? formulas_[c.formula - 1].formula.get() : nullptr;
    }
    static Value valueOf(const Cell& c);
    QString shownText(const Cell& c) const;
    quint32 shareFormula(const QString& source);
    void releaseFormula(quint32 id);
    void listen(int col, int row, const Cell& c);
    void stopListening(int col, int row, const Cell& c);
    void write(int col, int row, const CellContent& content, std::vector<quint64>& changed);
    void writeOne(int col, int row, const CellContent& content);
    void recompute(const std::vector<quint64>& changed);
    void recalculateAll();
    void recomputePositional();
    void fireValueChanged(const std::vector<quint64>& cells);
    bool counted(int col) const {
        return col >= 1 && size_t(col) < totals_.size() && totals_[size_t(col)];
    }
    void keepTotal(int col);
    void rebuildIndex();
    std::vector<quint64> unindexFrom(int from);
    void indexAgain(const std::vector<quint64>& moved, int by);
    std::vector<quint64> forgetRows(int first, int last);
    void touched(const CellBlock& cells);
    void flush();
    void looksChanged();
    void rowChange(RowChange kind, int row, int count, const std::function<void()>& change);

    std::vector<Column> columns_;
    BlockList<Row> rows_;
    std::unique_ptr<DependencyIndex> deps_;
    std::vector<SharedFormula> formulas_;
    QHash<QString, quint32> formulaIds_;
    std::vector<quint32> freeFormulaIds_;
    // Cells whose formula names cells by row number: they are re-indexed
    // and recomputed when rows move.
    std::unordered_set<quint64> positional_;
    // Running totals of the columns that formulas read whole ("K:K"), by
    // column (null: nobody reads it whole), kept through every change of a
    // cell's value so that such a sum costs the same at any row count.
    std::vector<std::unique_ptr<ExactSum>> totals_;
    std::vector<SheetListener*> listeners_;
    int activeCol_ = 0, activeRow_ = 0;
    int batch_ = 0;
    bool pending_ = false;
    CellBlock pendingBlock_;
    bool layoutPending_ = false;
    long long evaluations_ = 0;
    EditStep* step_ = nullptr;
    bool reshaping_ = false;
    std::vector<quint64> deferredValues_;
};

} // namespace ui
