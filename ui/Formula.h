#pragma once
// The grid formula notation: numbers, "text", cell references ("C4"), same-row
// references ("F#": column F of the row that holds the formula), ranges
// ("K1:K1000", or "K:K" for every row of column K; only as arguments of
// Sum), + - * /, unary minus, comparisons
// (= <> < > <= >=, giving 1 or 0), parentheses and the functions Sum, Round,
// PI and If, in any case. A leading "=" is allowed.
//
// A Formula is parsed once and evaluated many times; it does not know which
// cell holds it, so one parsed "4*F#" serves every row. Anything that cannot
// be parsed, and any evaluation that divides by zero or reads an error, gives
// an error value; nothing throws.

#include <QString>

#include <memory>
#include <vector>

namespace ui {

// What a cell holds once computed.
struct Value {
    enum class Kind : unsigned char { Empty, Number, Text, Error };
    Kind kind = Kind::Empty;
    double number = 0.0;
    QString text;

    static Value empty() { return {}; }
    static Value of(double n);
    static Value ofText(const QString& t) { return {Kind::Text, 0.0, t}; }
    static Value error() { return {Kind::Error, 0.0, {}}; }
    // A typed text: empty, a number when the whole text (blanks around it
    // allowed) is a plain decimal number, otherwise text.
    static Value fromTyped(const QString& t);

    bool isError() const { return kind == Kind::Error; }
    bool isNumber() const { return kind == Kind::Number; }
    // Arithmetic reading: empty is 0, a text counts as its leading number.
    double toNumber() const;
    // What the grid shows: numbers in up to 15 significant digits with a
    // point ("0.1+0.2" shows "0.3"), errors as "#ERROR".
    QString display() const;
};

inline const QString kErrorText = QStringLiteral("#ERROR");

// The last row a whole-column range ("K:K") names.
constexpr int kLastRow = 1 << 30;

// Columns are named A..Z, AA..AZ, BA.. as in any spreadsheet.
QString columnName(int col);
int columnNumber(QStringView letters); // 0 when not a column name

// One reference of a formula, resolved for the row that holds it.
struct CellBlock {
    int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
    bool contains(int col, int row) const {
        return col >= col1 && col <= col2 && row >= row1 && row <= row2;
    }
    bool isSingle() const { return col1 == col2 && row1 == row2; }
};

class ExactSum;

class Formula {
public:
    // The grid as a formula sees it; ranges stop at the rows and columns
    // that exist.
    struct Cells {
        virtual ~Cells() = default;
        virtual Value cell(int col, int row) const = 0;
        virtual int rowCount() const = 0;
        virtual int columnCount() const = 0;
        // A running total of every row of the column, when the grid keeps
        // one; a whole-column range ("K:K") then costs one look-up.
        virtual const ExactSum* columnTotal(int /*col*/) const { return nullptr; }
    };

    static std::shared_ptr<const Formula> parse(const QString& source);

    const QString& source() const { return source_; }
    bool isValid() const { return valid_; }

    // Evaluates as held by a cell of the given row (what "#" stands for).
    Value evaluate(const Cells& cells, int row) const;

    // Every cell and range the formula reads, for a formula held in `row`.
    // References to rows or columns below 1 are left out (they evaluate to
    // an error anyway).
    std::vector<CellBlock> references(int row) const;
    bool usesSameRow() const { return sameRow_; }

    // The references split by whether they move with the row that holds the
    // formula: same-row ones ("F#", "D#:F#") read only that row, whatever it
    // is; the others ("C4", "K:K", "K1:K#") name cells by their row number.
    // Columns of the same-row references, as first..last spans:
    std::vector<std::pair<int, int>> sameRowColumns() const;
    bool readsSameRow(int col) const;
    // The other references, resolved for a formula held in `row`; a formula
    // without any reads nothing that moves apart from it.
    std::vector<CellBlock> positionalReferences(int row) const;
    bool isPositional() const;
    // Columns read whole ("K:K"), as first..last spans.
    std::vector<std::pair<int, int>> wholeColumns() const;

    struct Node;
    struct Ref;
    ~Formula();
    Formula(const Formula&) = delete;
    Formula& operator=(const Formula&) = delete;

private:
    Formula() = default;
    friend class FormulaParser;
    Value eval(int node, const Cells& cells, int row) const;
    Value callFunction(const Node& n, const Cells& cells, int row) const;
    Value sum(const Node& n, const Cells& cells, int row) const;

    QString source_;
    bool valid_ = false;
    bool sameRow_ = false;
    std::vector<Node> nodes_;
    std::vector<int> args_; // argument node indices, sliced by Node
    std::vector<Ref> refs_;
    int root_ = -1;
};

// Rounds as spreadsheets do: halves away from zero, decided on the shortest
// decimal form of the value; negative decimals round to tens, hundreds...
double roundFormula(double value, int decimals);

} // namespace ui
