// Parsing of the grid formula notation.
#include "ui/FormulaTree.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace ui {

// Recursive descent over the text; nesting is capped so a hostile formula
// cannot exhaust the stack at parse or evaluation time.
class FormulaParser {
public:
    // Holds references to the formula and the source text, and writes nodes_, args_ and refs_
    // straight into the formula. Neither referenced object may be destroyed before the parser.
    FormulaParser(Formula& f, const QString& s) : f_(f), s_(s) {}

    bool run() {
        skip();
        // One "=" is skipped, after leading blanks.
        if (pos_ < s_.size() && s_[pos_] == u'=') ++pos_;
        const int root = comparison();
        skip();
        // Fails when parsing failed, when text remains after the expression ("1 2"), or when a
        // range stands outside Sum.
        if (root < 0 || pos_ != s_.size() || !check(root, false)) return false;
        f_.root_ = root;
        return true;
    }

private:
    // Bounds both nesting_ and node depth. Each binary node sits one level above its deeper
    // operand, so a chain of 400 additions reaches depth 401 and is rejected.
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
    // depth_ runs parallel to nodes_, one height per node.
    int add(Formula::Node n, int depth) {
        if (depth > kMaxDepth) return -1;
        f_.nodes_.push_back(std::move(n));
        depth_.push_back(depth);
        return int(f_.nodes_.size()) - 1;
    }
    int depthOf(int node) const { return depth_[size_t(node)]; }
    int binary(Op op, int a, int b) {
        // A failed operand makes the whole operation fail.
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
            // This "=" is equality; only a leading one was skipped by run().
            if (c == u'=') op = Op::Eq;
            else if (c == u'<' || c == u'>') {
                ++pos_;
                // The second character is read without skipping blanks, so "<>" and "<=" must be
                // written together. In "< =", the "=" cannot start an operand, so parsing fails.
                const char16_t d = pos_ < s_.size() ? s_[pos_].unicode() : u'\0';
                if (c == u'<' && d == u'>') op = Op::Ne, ++pos_;
                else if (d == u'=') op = c == u'<' ? Op::Le : Op::Ge, ++pos_;
                else op = c == u'<' ? Op::Lt : Op::Gt;
                left = binary(op, left, additive());
                continue;
            } else break;
            // "=" is consumed here; the "<" and ">" branch consumed its characters already. Chains
            // group from the left: "1<2<3" is (1<2)<3.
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
        // nesting_ counts active unary calls, which bounds recursion through parentheses and signs
        // before any node exists. 401 opening parentheses fail.
        if (++nesting_ > kMaxDepth) return -1;
        int out;
        if (eat(u'-')) {
            const int x = unary();
            Formula::Node n;
            n.op = Op::Neg;
            n.a = x;
            out = x < 0 ? -1 : add(std::move(n), depthOf(x) + 1);
        } else if (eat(u'+')) {
            // A unary plus makes no node.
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
            // A missing ")" fails.
            return eat(u')') ? x : -1;
        }
        if (c == u'"') return text();
        // A point can start a number, as in ".5".
        if ((c >= u'0' && c <= u'9') || c == u'.') return number();
        if (QChar(c).isLetter()) return name();
        return -1;
    }

    int number() {
        std::string digits;
        while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == u'.'))
            digits += char(s_[pos_++].unicode());
        double v = 0.0;
        auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v,
                                   std::chars_format::fixed);
        // The whole run of digits and points must parse, so "1.2.3" fails.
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
                // A doubled quote inside text stands for one quote: "say ""hi""" gives say "hi".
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
        // An unclosed quote fails.
        return -1;
    }

    // A column and a row ("C4", "F#"), or with `wholeColumn` a column alone
    // ("K", row 0); false when the text there is none of them.
    bool reference(int& col, int& row, bool& same, bool* wholeColumn = nullptr) {
        const qsizetype start = pos_;
        while (pos_ < s_.size() && s_[pos_].isLetter() && s_[pos_].unicode() < 128) ++pos_;
        col = columnNumber(QStringView(s_).mid(start, pos_ - start));
        if (col == 0) return false;
        // "#" right after the letters marks a same-row reference. row is stored as 0 and resolved
        // when the formula is read for a row.
        same = pos_ < s_.size() && s_[pos_] == u'#';
        if (same) {
            ++pos_;
            row = 0;
            return true;
        }
        const qsizetype digitsStart = pos_;
        while (pos_ < s_.size() && s_[pos_].isDigit()) ++pos_;
        const qsizetype len = pos_ - digitsStart;
        // A column without digits is accepted only where the caller asks for the whole-column
        // form.
        if (len == 0 && wholeColumn) {
            *wholeColumn = true;
            row = 0;
            return true;
        }
        // At most nine digits keeps toInt within int range; row 0 fails.
        if (len == 0 || len > 9) return false;
        row = QStringView(s_).mid(digitsStart, len).toInt();
        return row > 0;
    }

    int name() {
        const qsizetype start = pos_;
        while (pos_ < s_.size() && s_[pos_].isLetter()) ++pos_;
        const QString word = s_.mid(start, pos_ - start).toUpper();
        // peek skips blanks, so "SUM (" is a call too.
        if (peek() == u'(') return call(word);
        // Not a call: rewinds and re-reads the same letters as a reference.
        pos_ = start;
        Formula::Ref r;
        bool whole1 = false, whole2 = false;
        if (!reference(r.col1, r.row1, r.same1, &whole1)) return -1;
        r.col2 = r.col1, r.row2 = r.row1, r.same2 = r.same1;
        Formula::Node n;
        n.op = Op::Ref;
        if (eat(u':')) {
            // Blanks are allowed on both sides of ":".
            skip();
            if (!reference(r.col2, r.row2, r.same2, &whole2)) return -1;
            n.op = Op::Range;
        }
        // "K:K" is every row of the column; a lone column letter is nothing.
        if (whole1 != whole2 || (whole1 && n.op != Op::Range)) return -1;
        if (whole1) r.row1 = 1, r.row2 = kLastRow;
        // Set when either end of any reference uses "#".
        f_.sameRow_ = f_.sameRow_ || r.same1 || r.same2;
        f_.refs_.push_back(r);
        n.ref = int(f_.refs_.size()) - 1;
        return add(std::move(n), 1);
    }

    int call(const QString& word) {
        Formula::Node n;
        n.op = Op::Call;
        int minArgs = 0, maxArgs = 0;
        // Names are matched in upper case, so any case works. Allowed arguments: SUM 1 to 255,
        // ROUND 1 to 2, PI none, IF 2 to 3. Unknown names fail.
        if (word == u"SUM") n.fn = Fn::Sum, minArgs = 1, maxArgs = 255;
        else if (word == u"ROUND") n.fn = Fn::Round, minArgs = 1, maxArgs = 2;
        else if (word == u"PI") n.fn = Fn::Pi;
        else if (word == u"IF") n.fn = Fn::If, minArgs = 2, maxArgs = 3;
        else return -1;
        // peek in name() already stopped on "(", so this consumes it.
        ++pos_; // "("
        std::vector<int> args;
        // Empty parentheses pass here, so "PI()" parses, while "SUM()" then fails the count.
        if (!eat(u')')) {
            do {
                const int a = comparison();
                // An empty argument, as in "SUM(1,)", fails.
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
        // Nested calls finish first and append their own arguments before this call's. Each call
        // therefore owns one contiguous slice of args_.
        f_.args_.insert(f_.args_.end(), args.begin(), args.end());
        return add(std::move(n), depth + 1);
    }

    // Ranges make sense only as arguments of Sum.
    bool check(int node, bool rangeAllowed) const {
        const Formula::Node& n = f_.nodes_[size_t(node)];
        switch (n.op) {
        // A range is accepted only directly under Sum. "SUM(-K:K)" fails because the negation
        // passes false.
        case Op::Range: return rangeAllowed;
        case Op::Num:
        case Op::Str:
        case Op::Ref: return true;
        case Op::Neg: return check(n.a, false);
        case Op::Call:
            for (int i = 0; i < n.argCount; ++i)
                if (!check(f_.args_[size_t(n.argFirst + i)], n.fn == Fn::Sum)) return false;
            return true;
        // Every remaining operator is binary.
        default: return check(n.a, false) && check(n.b, false);
        }
    }

    Formula& f_;
    const QString& s_;
    qsizetype pos_ = 0;
    // Active unary recursion depth, checked against kMaxDepth.
    int nesting_ = 0;
    // Tree height of each node, indexed like nodes_.
    std::vector<int> depth_;
};

std::shared_ptr<const Formula> Formula::parse(const QString& source) {
    // The constructor is private, so parse, with FormulaParser as a friend, is the only way to
    // build a Formula.
    std::shared_ptr<Formula> f(new Formula);
    f->source_ = source;
    FormulaParser parser(*f, source);
    f->valid_ = parser.run();
    // Partial nodes and references are cleared on failure. The formula keeps only its source and
    // evaluates to an error.
    if (!f->valid_) {
        f->nodes_.clear();
        f->args_.clear();
        f->refs_.clear();
        f->sameRow_ = false;
        f->root_ = -1;
    }
    return f;
}

} // namespace ui
