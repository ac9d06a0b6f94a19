#include "ui/Formula.h"

#include "store/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace ui {

// ---------------------------------------------------------------- values

Value Value::of(double n) {
    if (!std::isfinite(n)) return error();
    return {Kind::Number, n == 0.0 ? 0.0 : n, {}};
}

Value Value::fromTyped(const QString& t) {
    if (t.isEmpty()) return {};
    const QString s = t.trimmed();
    std::string digits;
    bool seenDigit = false, seenPoint = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char c = s[i].toLatin1();
        if (c >= '0' && c <= '9') seenDigit = true;
        else if (c == '.' && !seenPoint) seenPoint = true;
        else if (!((c == '-' || c == '+') && i == 0)) return ofText(t);
        if (c != '+') digits += c;
    }
    if (!seenDigit) return ofText(t);
    if (digits.back() == '.') digits.pop_back();
    const char* first = digits.data();
    const bool negative = *first == '-';
    if (negative) ++first;
    double v = 0.0;
    auto res = std::from_chars(first, digits.data() + digits.size(), v, std::chars_format::fixed);
    if (res.ec != std::errc() || !std::isfinite(v)) return ofText(t);
    return of(negative ? -v : v);
}

double Value::toNumber() const {
    switch (kind) {
    case Kind::Number: return number;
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
    if (decimals < 0) {
        const double p = std::pow(10.0, std::min(-decimals, 300));
        return roundFormula(value / p, 0) * p;
    }
    if (decimals > 14) return value;
    const double r = store::roundHalfEven(value, decimals);
    // A tie went to the even neighbour; move it away from zero instead.
    if (store::roundHalfEven(value, decimals + 1) == value && std::fabs(r) < std::fabs(value)) {
        const double p = std::pow(10.0, decimals);
        const double scaled = std::round(std::fabs(value) * p * 10.0);
        if (std::fmod(scaled, 10.0) == 5.0) {
            const double away = (std::floor(scaled / 10.0) + 1.0) / p;
            return value < 0 ? -away : away;
        }
    }
    return r;
}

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
    if (letters.isEmpty() || letters.size() > 3) return 0;
    int n = 0;
    for (QChar ch : letters) {
        const char16_t c = ch.toUpper().unicode();
        if (c < u'A' || c > u'Z') return 0;
        n = n * 26 + (c - u'A' + 1);
    }
    return n;
}

// ---------------------------------------------------------------- tree

enum class Op : unsigned char { Num, Str, Ref, Range, Neg, Add, Sub, Mul, Div, Eq, Ne, Lt, Gt, Le, Ge, Call };
enum class Fn : unsigned char { None, Sum, Round, Pi, If };

struct Formula::Ref {
    int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
    bool same1 = false, same2 = false; // "#" rows
};

struct Formula::Node {
    Op op = Op::Num;
    Fn fn = Fn::None;
    double num = 0.0;
    QString str;
    int a = -1, b = -1;     // operands
    int ref = -1;           // into refs_
    int argFirst = 0, argCount = 0;
};

Formula::~Formula() = default;

// Recursive descent over the text; nesting is capped so a hostile formula
// cannot exhaust the stack at parse or evaluation time.
class FormulaParser {
public:
    FormulaParser(Formula& f, const QString& s) : f_(f), s_(s) {}

    bool run() {
        skip();
        if (pos_ < s_.size() && s_[pos_] == u'=') ++pos_;
        const int root = comparison();
        skip();
        if (root < 0 || pos_ != s_.size() || !check(root, false)) return false;
        f_.root_ = root;
        return true;
    }

private:
    static constexpr int kMaxDepth = 400;

    void skip() {
        while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
    }
    bool eat(char16_t c) {
        skip();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    char16_t peek() {
        skip();
        return pos_ < s_.size() ? s_[pos_].unicode() : u'\0';
    }
    int add(Formula::Node n, int depth) {
        if (depth > kMaxDepth) return -1;
        f_.nodes_.push_back(std::move(n));
        depth_.push_back(depth);
        return int(f_.nodes_.size()) - 1;
    }
    int depthOf(int node) const { return depth_[size_t(node)]; }
    int binary(Op op, int a, int b) {
        if (a < 0 || b < 0) return -1;
        Formula::Node n;
        n.op = op;
        n.a = a;
        n.b = b;
        return add(std::move(n), std::max(depthOf(a), depthOf(b)) + 1);
    }

    int comparison() {
        int left = additive();
        while (left >= 0) {
            Op op;
            const char16_t c = peek();
            if (c == u'=') op = Op::Eq;
            else if (c == u'<' || c == u'>') {
                ++pos_;
                const char16_t d = pos_ < s_.size() ? s_[pos_].unicode() : u'\0';
                if (c == u'<' && d == u'>') op = Op::Ne, ++pos_;
                else if (d == u'=') op = c == u'<' ? Op::Le : Op::Ge, ++pos_;
                else op = c == u'<' ? Op::Lt : Op::Gt;
                left = binary(op, left, additive());
                continue;
            } else break;
            ++pos_;
            left = binary(op, left, additive());
        }
        return left;
    }
    int additive() {
        int left = term();
        while (left >= 0) {
            if (eat(u'+')) left = binary(Op::Add, left, term());
            else if (eat(u'-')) left = binary(Op::Sub, left, term());
            else break;
        }
        return left;
    }
    int term() {
        int left = unary();
        while (left >= 0) {
            if (eat(u'*')) left = binary(Op::Mul, left, unary());
            else if (eat(u'/')) left = binary(Op::Div, left, unary());
            else break;
        }
        return left;
    }
    int unary() {
        if (++nesting_ > kMaxDepth) return -1;
        int out;
        if (eat(u'-')) {
            const int x = unary();
            Formula::Node n;
            n.op = Op::Neg;
            n.a = x;
            out = x < 0 ? -1 : add(std::move(n), depthOf(x) + 1);
        } else if (eat(u'+')) {
            out = unary();
        } else {
            out = primary();
        }
        --nesting_;
        return out;
    }

    int primary() {
        const char16_t c = peek();
        if (c == u'(') {
            ++pos_;
            const int x = comparison();
            return eat(u')') ? x : -1;
        }
        if (c == u'"') return text();
        if ((c >= u'0' && c <= u'9') || c == u'.') return number();
        if (QChar(c).isLetter()) return name();
        return -1;
    }

    int number() {
        std::string digits;
        while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == u'.')) digits += char(s_[pos_++].unicode());
        double v = 0.0;
        auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v, std::chars_format::fixed);
        if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) return -1;
        Formula::Node n;
        n.num = v;
        return add(std::move(n), 1);
    }

    int text() {
        ++pos_; // opening quote
        QString out;
        while (pos_ < s_.size()) {
            if (s_[pos_] == u'"') {
                if (pos_ + 1 < s_.size() && s_[pos_ + 1] == u'"') {
                    out += u'"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                Formula::Node n;
                n.op = Op::Str;
                n.str = out;
                return add(std::move(n), 1);
            }
            out += s_[pos_++];
        }
        return -1;
    }

    // A column and a row ("C4", "F#"); false when the text there is not one.
    bool reference(int& col, int& row, bool& same) {
        const qsizetype start = pos_;
        while (pos_ < s_.size() && s_[pos_].isLetter() && s_[pos_].unicode() < 128) ++pos_;
        col = columnNumber(QStringView(s_).mid(start, pos_ - start));
        if (col == 0) return false;
        same = pos_ < s_.size() && s_[pos_] == u'#';
        if (same) {
            ++pos_;
            row = 0;
            return true;
        }
        const qsizetype digitsStart = pos_;
        while (pos_ < s_.size() && s_[pos_].isDigit()) ++pos_;
        const qsizetype len = pos_ - digitsStart;
        if (len == 0 || len > 9) return false;
        row = QStringView(s_).mid(digitsStart, len).toInt();
        return row > 0;
    }

    int name() {
        const qsizetype start = pos_;
        while (pos_ < s_.size() && s_[pos_].isLetter()) ++pos_;
        const QString word = s_.mid(start, pos_ - start).toUpper();
        if (peek() == u'(') return call(word);
        pos_ = start;
        Formula::Ref r;
        if (!reference(r.col1, r.row1, r.same1)) return -1;
        r.col2 = r.col1, r.row2 = r.row1, r.same2 = r.same1;
        Formula::Node n;
        n.op = Op::Ref;
        if (eat(u':')) {
            skip();
            if (!reference(r.col2, r.row2, r.same2)) return -1;
            n.op = Op::Range;
        }
        f_.sameRow_ = f_.sameRow_ || r.same1 || r.same2;
        f_.refs_.push_back(r);
        n.ref = int(f_.refs_.size()) - 1;
        return add(std::move(n), 1);
    }

    int call(const QString& word) {
        Formula::Node n;
        n.op = Op::Call;
        int minArgs = 0, maxArgs = 0;
        if (word == u"SUM") n.fn = Fn::Sum, minArgs = 1, maxArgs = 255;
        else if (word == u"ROUND") n.fn = Fn::Round, minArgs = 1, maxArgs = 2;
        else if (word == u"PI") n.fn = Fn::Pi;
        else if (word == u"IF") n.fn = Fn::If, minArgs = 2, maxArgs = 3;
        else return -1;
        ++pos_; // "("
        std::vector<int> args;
        if (!eat(u')')) {
            do {
                const int a = comparison();
                if (a < 0) return -1;
                args.push_back(a);
            } while (eat(u','));
            if (!eat(u')')) return -1;
        }
        if (int(args.size()) < minArgs || int(args.size()) > maxArgs) return -1;
        int depth = 0;
        for (int a : args) depth = std::max(depth, depthOf(a));
        n.argFirst = int(f_.args_.size());
        n.argCount = int(args.size());
        f_.args_.insert(f_.args_.end(), args.begin(), args.end());
        return add(std::move(n), depth + 1);
    }

    // Ranges make sense only as arguments of Sum.
    bool check(int node, bool rangeAllowed) const {
        const Formula::Node& n = f_.nodes_[size_t(node)];
        switch (n.op) {
        case Op::Range: return rangeAllowed;
        case Op::Num: case Op::Str: case Op::Ref: return true;
        case Op::Neg: return check(n.a, false);
        case Op::Call:
            for (int i = 0; i < n.argCount; ++i)
                if (!check(f_.args_[size_t(n.argFirst + i)], n.fn == Fn::Sum)) return false;
            return true;
        default: return check(n.a, false) && check(n.b, false);
        }
    }

    Formula& f_;
    const QString& s_;
    qsizetype pos_ = 0;
    int nesting_ = 0;
    std::vector<int> depth_;
};

std::shared_ptr<const Formula> Formula::parse(const QString& source) {
    std::shared_ptr<Formula> f(new Formula);
    f->source_ = source;
    FormulaParser parser(*f, source);
    f->valid_ = parser.run();
    if (!f->valid_) {
        f->nodes_.clear();
        f->args_.clear();
        f->refs_.clear();
        f->sameRow_ = false;
        f->root_ = -1;
    }
    return f;
}

std::vector<CellBlock> Formula::references(int row) const {
    std::vector<CellBlock> out;
    out.reserve(refs_.size());
    for (const Ref& r : refs_) {
        const int r1 = r.same1 ? row : r.row1;
        const int r2 = r.same2 ? row : r.row2;
        CellBlock b{std::min(r.col1, r.col2), std::min(r1, r2), std::max(r.col1, r.col2), std::max(r1, r2)};
        if (b.col1 >= 1 && b.row1 >= 1) out.push_back(b);
    }
    return out;
}

// ---------------------------------------------------------------- evaluation

namespace {

// -1, 0, 1; texts compare without regard to case, numbers before texts.
int compare(const Value& l, const Value& r) {
    const bool ln = l.kind != Value::Kind::Text, rn = r.kind != Value::Kind::Text;
    auto numeric = [](double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); };
    if (ln && rn) return numeric(l.number, r.number);
    if (!ln && !rn) return QString::compare(l.text, r.text, Qt::CaseInsensitive);
    if (l.kind == Value::Kind::Empty) return QString::compare(QString(), r.text, Qt::CaseInsensitive);
    if (r.kind == Value::Kind::Empty) return QString::compare(l.text, QString(), Qt::CaseInsensitive);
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
    case Op::Range: return Value::error();
    case Op::Call: return callFunction(n, cells, row);
    case Op::Ref: {
        const Ref& r = refs_[size_t(n.ref)];
        const int rr = r.same1 ? row : r.row1;
        if (rr < 1) return Value::error();
        if (rr > cells.rowCount() || r.col1 > cells.columnCount()) return Value::empty();
        return cells.cell(r.col1, rr);
    }
    case Op::Neg: {
        const Value x = eval(n.a, cells, row);
        return x.isError() ? x : Value::of(-x.toNumber());
    }
    default: break;
    }
    const Value l = eval(n.a, cells, row);
    if (l.isError()) return l;
    const Value r = eval(n.b, cells, row);
    if (r.isError()) return r;
    switch (n.op) {
    case Op::Add: return Value::of(l.toNumber() + r.toNumber());
    case Op::Sub: return Value::of(l.toNumber() - r.toNumber());
    case Op::Mul: return Value::of(l.toNumber() * r.toNumber());
    case Op::Div: {
        const double d = r.toNumber();
        return d == 0.0 ? Value::error() : Value::of(l.toNumber() / d);
    }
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
            decimals = int(std::clamp(std::trunc(d.toNumber()), -300.0, 300.0));
        }
        return Value::of(roundFormula(x.toNumber(), decimals));
    }
    case Fn::If: {
        const Value c = arg(0);
        if (c.isError()) return c;
        if (c.toNumber() != 0.0) return arg(1);
        return n.argCount > 2 ? arg(2) : Value::of(0);
    }
    case Fn::None: break;
    }
    return Value::error();
}

Value Formula::sum(const Node& n, const Cells& cells, int row) const {
    double total = 0.0;
    for (int i = 0; i < n.argCount; ++i) {
        const Node& a = nodes_[size_t(args_[size_t(n.argFirst + i)])];
        if (a.op != Op::Range) {
            const Value v = eval(args_[size_t(n.argFirst + i)], cells, row);
            if (v.isError()) return v;
            total += v.toNumber();
            continue;
        }
        const Ref& r = refs_[size_t(a.ref)];
        const int r1 = r.same1 ? row : r.row1, r2 = r.same2 ? row : r.row2;
        const int top = std::min(r1, r2), bottom = std::min(std::max(r1, r2), cells.rowCount());
        const int left = std::min(r.col1, r.col2), right = std::min(std::max(r.col1, r.col2), cells.columnCount());
        if (top < 1) return Value::error();
        for (int rr = top; rr <= bottom; ++rr)
            for (int cc = left; cc <= right; ++cc) {
                const Value& v = cells.cell(cc, rr);
                if (v.kind == Value::Kind::Number) total += v.number;
                else if (v.isError()) return v;
                else if (v.kind == Value::Kind::Text) total += v.toNumber();
            }
    }
    return Value::of(total);
}

} // namespace ui
