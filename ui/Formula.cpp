/*
 * Implements computed values, the column-name helpers, the reference queries and the evaluator of
 * a parsed formula. evaluate walks the node tree that FormulaParser built, starting at root_, and
 * reads cells through the Cells interface. References are stored once in refs_ and resolved for
 * the holding row on each query, with same1 and same2 marking ends that take that row. Sum
 * accumulates through ExactSum and can take a column's running total for a whole-column range, so
 * both routes give the same figure.
 */
#include "ui/Formula.h"

#include "store/numbers.h"
#include "ui/ExactSum.h"
#include "ui/FormulaTree.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace ui {

// ---------------------------------------------------------------- values

Value Value::of(double n) {
    if (!std::isfinite(n)) return error();
    // Non-finite results become errors, and -0.0 is stored as 0.0 so that it shows and compares as
    // 0.
    return {Kind::Number, n == 0.0 ? 0.0 : n, {}};
}

Value Value::fromTyped(const QString& t) {
    // An empty text gives an empty value. Text results keep the original, untrimmed string.
    if (t.isEmpty()) return {};
    const QString s = t.trimmed();
    std::string digits;
    bool seenDigit = false, seenPoint = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // toLatin1 gives 0 for characters outside Latin-1, which fails every test below, so the
        // result is text.
        const char c = s[i].toLatin1();
        if (c >= '0' && c <= '9') seenDigit = true;
        else if (c == '.' && !seenPoint) seenPoint = true;
        else if (!((c == '-' || c == '+') && i == 0)) return ofText(t);
        if (c != '+') digits += c;
    }
    // A sign or point alone, such as "-" or ".", has no digit and stays text.
    if (!seenDigit) return ofText(t);
    // A trailing point is dropped, so "5." is read as "5".
    if (digits.back() == '.') digits.pop_back();
    const char* first = digits.data();
    // The minus sign is stripped here and reapplied after parsing; a plus sign was never copied.
    const bool negative = *first == '-';
    if (negative) ++first;
    double v = 0.0;
    auto res = std::from_chars(first, digits.data() + digits.size(), v, std::chars_format::fixed);
    // A parse failure or an out-of-range magnitude keeps the input as text.
    if (res.ec != std::errc() || !std::isfinite(v)) return ofText(t);
    return of(negative ? -v : v);
}

double Value::toNumber() const {
    switch (kind) {
    case Kind::Number: return number;
    // Text reads as its leading number, using store::leadingNumber; empty and error values read as
    // 0.
    case Kind::Text: return store::leadingNumber(text);
    default: return 0.0;
    }
}

QString Value::display() const {
    switch (kind) {
    case Kind::Empty: return {};
    case Kind::Text: return text;
    case Kind::Error: return kErrorText;
    case Kind::Number: break;
    }
    // 15 significant digits hide the binary noise of sums and products.
    return store::formatNumber(QString::number(number, 'g', 15).toDouble());
}

double roundFormula(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    // Rounds to a power of ten and scales back. For Round(1234, -2): p = 100, 12.34 rounds to 12,
    // and 12 * 100 = 1200. The exponent is capped at 300 so that p stays finite.
    if (decimals < 0) {
        const double p = std::pow(10.0, std::min(-decimals, 300));
        return roundFormula(value / p, 0) * p;
    }
    // Past 14 decimals the value is returned unchanged.
    if (decimals > 14) return value;
    const double r = store::roundHalfEven(value, decimals);
    // A tie went to the even neighbour; move it away from zero instead.
    if (store::roundHalfEven(value, decimals + 1) == value && std::fabs(r) < std::fabs(value)) {
        const double p = std::pow(10.0, decimals);
        const double scaled = std::round(std::fabs(value) * p * 10.0);
        // Confirms that the digit after the kept ones is a 5 before rounding away from zero.
        if (std::fmod(scaled, 10.0) == 5.0) {
            const double away = (std::floor(scaled / 10.0) + 1.0) / p;
            return value < 0 ? -away : away;
        }
    }
    return r;
}

// Bijective base 26 with no zero digit. For example, 28 gives d = 1 ('B'), then col = 1 gives d =
// 0 ('A'), so the name is "AB". Zero or a negative number gives an empty name.
QString columnName(int col) {
    QString out;
    while (col > 0) {
        const int d = (col - 1) % 26;
        out.prepend(QChar(u'A' + d));
        col = (col - 1) / 26;
    }
    return out;
}

int columnNumber(QStringView letters) {
    // At most three letters, so the largest column is ZZZ = 18278. Letters are read without regard
    // to case.
    if (letters.isEmpty() || letters.size() > 3) return 0;
    int n = 0;
    for (QChar ch : letters) {
        const char16_t c = ch.toUpper().unicode();
        if (c < u'A' || c > u'Z') return 0;
        n = n * 26 + (c - u'A' + 1);
    }
    return n;
}

Formula::~Formula() = default;

std::vector<CellBlock> Formula::references(int row) const {
    std::vector<CellBlock> out;
    out.reserve(refs_.size());
    for (const Ref& r : refs_) {
        // Ends marked with "#" take the holding row. Corners are then ordered, so "K5:K#" held in
        // row 3 gives K3:K5.
        const int r1 = r.same1 ? row : r.row1;
        const int r2 = r.same2 ? row : r.row2;
        CellBlock b{std::min(r.col1, r.col2), std::min(r1, r2), std::max(r.col1, r.col2),
                    std::max(r1, r2)};
        // Blocks that start left of column 1 or above row 1 are dropped.
        if (b.col1 >= 1 && b.row1 >= 1) out.push_back(b);
    }
    return out;
}

namespace {
// A reference moves with its row only when both ends use "#". "K1:K#" has a fixed end, so it is
// positional.
bool sameRowOnly(const Formula::Ref& r) { return r.same1 && r.same2; }
} // namespace

std::vector<std::pair<int, int>> Formula::sameRowColumns() const {
    std::vector<std::pair<int, int>> out;
    for (const Ref& r : refs_)
        if (sameRowOnly(r)) out.emplace_back(std::min(r.col1, r.col2), std::max(r.col1, r.col2));
    return out;
}

bool Formula::readsSameRow(int col) const {
    for (const Ref& r : refs_)
        if (sameRowOnly(r) && col >= std::min(r.col1, r.col2) && col <= std::max(r.col1, r.col2))
            return true;
    return false;
}

std::vector<CellBlock> Formula::positionalReferences(int row) const {
    std::vector<CellBlock> out;
    for (const Ref& r : refs_) {
        if (sameRowOnly(r)) continue;
        const int r1 = r.same1 ? row : r.row1;
        const int r2 = r.same2 ? row : r.row2;
        CellBlock b{std::min(r.col1, r.col2), std::min(r1, r2), std::max(r.col1, r.col2),
                    std::max(r1, r2)};
        if (b.col1 >= 1 && b.row1 >= 1) out.push_back(b);
    }
    return out;
}

std::vector<std::pair<int, int>> Formula::wholeColumns() const {
    std::vector<std::pair<int, int>> out;
    for (const Ref& r : refs_)
        if (!r.same1 && !r.same2 && std::min(r.row1, r.row2) == 1 &&
            std::max(r.row1, r.row2) == kLastRow)
            out.emplace_back(std::min(r.col1, r.col2), std::max(r.col1, r.col2));
    return out;
}

bool Formula::isPositional() const {
    return std::any_of(refs_.begin(), refs_.end(), [](const Ref& r) { return !sameRowOnly(r); });
}

// ---------------------------------------------------------------- evaluation

namespace {

// -1, 0, 1; texts compare without regard to case, numbers before texts.
int compare(const Value& l, const Value& r) {
    // Empty values sit on the numeric side, with number 0.
    const bool ln = l.kind != Value::Kind::Text, rn = r.kind != Value::Kind::Text;
    auto numeric = [](double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); };
    if (ln && rn) return numeric(l.number, r.number);
    // QString::compare may return any negative or positive int; callers test only the sign.
    if (!ln && !rn) return QString::compare(l.text, r.text, Qt::CaseInsensitive);
    // Against text, empty compares as the empty string, so it equals "" and sorts before any other
    // text.
    if (l.kind == Value::Kind::Empty)
        return QString::compare(QString(), r.text, Qt::CaseInsensitive);
    if (r.kind == Value::Kind::Empty)
        return QString::compare(l.text, QString(), Qt::CaseInsensitive);
    // Mixed number and text: a text that reads wholly as a number compares numerically, so 5 = "5"
    // gives 1. Otherwise the number sorts first.
    const Value lt = ln ? l : Value::fromTyped(l.text), rt = rn ? r : Value::fromTyped(r.text);
    if (lt.isNumber() && rt.isNumber()) return numeric(lt.number, rt.number);
    return ln ? -1 : 1;
}

} // namespace

Value Formula::evaluate(const Cells& cells, int row) const {
    if (!valid_) return Value::error();
    return eval(root_, cells, row);
}

Value Formula::eval(int node, const Cells& cells, int row) const {
    const Node& n = nodes_[size_t(node)];
    switch (n.op) {
    case Op::Num: return Value::of(n.num);
    case Op::Str: return Value::ofText(n.str);
    // A range outside Sum is an error. check() rejects such formulas at parse time, so this only
    // guards the evaluator.
    case Op::Range: return Value::error();
    case Op::Call: return callFunction(n, cells, row);
    case Op::Ref: {
        const Ref& r = refs_[size_t(n.ref)];
        // A single reference reads only its first end.
        const int rr = r.same1 ? row : r.row1;
        if (rr < 1) return Value::error();
        // Rows and columns past the grid read as empty, not as errors.
        if (rr > cells.rowCount() || r.col1 > cells.columnCount()) return Value::empty();
        return cells.cell(r.col1, rr);
    }
    case Op::Neg: {
        const Value x = eval(n.a, cells, row);
        // Errors pass through unchanged; a text negates its leading number.
        return x.isError() ? x : Value::of(-x.toNumber());
    }
    default: break;
    }
    const Value l = eval(n.a, cells, row);
    // The left side is evaluated first, and its error stops evaluation before the right side runs.
    if (l.isError()) return l;
    const Value r = eval(n.b, cells, row);
    if (r.isError()) return r;
    switch (n.op) {
    case Op::Add: return Value::of(l.toNumber() + r.toNumber());
    case Op::Sub: return Value::of(l.toNumber() - r.toNumber());
    case Op::Mul: return Value::of(l.toNumber() * r.toNumber());
    case Op::Div: {
        const double d = r.toNumber();
        // A divisor that reads as exactly 0 is an error. This includes empty and non-numeric text.
        return d == 0.0 ? Value::error() : Value::of(l.toNumber() / d);
    }
    // Comparisons yield 1 or 0 via the bool-to-double conversion.
    case Op::Eq: return Value::of(compare(l, r) == 0);
    case Op::Ne: return Value::of(compare(l, r) != 0);
    case Op::Lt: return Value::of(compare(l, r) < 0);
    case Op::Gt: return Value::of(compare(l, r) > 0);
    case Op::Le: return Value::of(compare(l, r) <= 0);
    case Op::Ge: return Value::of(compare(l, r) >= 0);
    default: return Value::error();
    }
}

Value Formula::callFunction(const Node& n, const Cells& cells, int row) const {
    // Arguments are a slice of args_ that starts at argFirst.
    auto arg = [&](int i) { return eval(args_[size_t(n.argFirst + i)], cells, row); };
    switch (n.fn) {
    case Fn::Sum: return sum(n, cells, row);
    case Fn::Pi: return Value::of(std::numbers::pi);
    case Fn::Round: {
        const Value x = arg(0);
        if (x.isError()) return x;
        int decimals = 0;
        if (n.argCount > 1) {
            const Value d = arg(1);
            if (d.isError()) return d;
            // Decimals are truncated toward zero and clamped to ±300: 2.9 becomes 2, and -1.5
            // becomes -1.
            decimals = int(std::clamp(std::trunc(d.toNumber()), -300.0, 300.0));
        }
        return Value::of(roundFormula(x.toNumber(), decimals));
    }
    case Fn::If: {
        const Value c = arg(0);
        if (c.isError()) return c;
        // The condition is true when its numeric reading is nonzero. Only the chosen branch is
        // evaluated, so an error in the other branch does not matter. A missing else gives 0.
        if (c.toNumber() != 0.0) return arg(1);
        return n.argCount > 2 ? arg(2) : Value::of(0);
    }
    case Fn::None: break;
    }
    return Value::error();
}

// The exact sum, so that a range read cell by cell and a column's running
// total give the same figure.
Value Formula::sum(const Node& n, const Cells& cells, int row) const {
    ExactSum total;
    for (int i = 0; i < n.argCount; ++i) {
        const Node& a = nodes_[size_t(args_[size_t(n.argFirst + i)])];
        // Non-range arguments are evaluated normally, and the first error is returned at once.
        if (a.op != Op::Range) {
            const Value v = eval(args_[size_t(n.argFirst + i)], cells, row);
            if (v.isError()) return v;
            total.add(v);
            continue;
        }
        const Ref& r = refs_[size_t(a.ref)];
        const int r1 = r.same1 ? row : r.row1, r2 = r.same2 ? row : r.row2;
        // Clipped to rows and columns that exist. K:K on a 200-row grid reads rows 1..200; a range
        // that starts past the last column reads nothing.
        const int top = std::min(r1, r2), bottom = std::min(std::max(r1, r2), cells.rowCount());
        const int left = std::min(r.col1, r.col2),
                  right = std::min(std::max(r.col1, r.col2), cells.columnCount());
        if (top < 1) return Value::error();
        // Only a full 1..kLastRow range may use the grid's kept column total. Without one, the
        // cells are read one by one.
        const bool whole = top == 1 && std::max(r1, r2) == kLastRow;
        for (int cc = left; cc <= right; ++cc) {
            if (const ExactSum* kept = whole ? cells.columnTotal(cc) : nullptr) {
                total.add(*kept);
                continue;
            }
            for (int rr = top; rr <= bottom; ++rr) {
                const Value v = cells.cell(cc, rr);
                if (v.isError()) return v;
                total.add(v);
            }
        }
    }
    return total.value();
}

} // namespace ui
