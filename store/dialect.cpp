/*
 * Translates one line of the older dialect into SQLite in passes over tokens. tokenize splits the
 * line into typed tokens in one scan. translateTokens rewrites dates, yes/no words and qualified
 * names on the flat list. nest builds Groups from parentheses, and translateLevel turns calls into
 * operands and rewrites "/" and "+" as function calls, inner levels first. updateJoin then
 * recognises the joined Update on the top level. Any pass can refuse the line, and render joins
 * token texts back, so untouched tokens keep their exact spelling and spacing.
 */
#include "store/dialect.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

#include <vector>

namespace store {

namespace {

// Token kinds. Text is single-quoted and Quoted double-quoted; Atom and Group never come from
// tokenize, only from the later passes.
enum class Kind {
    Space,
    Comment,
    Word,
    Number,
    Text,
    Quoted,
    Bracket,
    Date,
    Op,
    Open,
    Close,
    Comma,
    Semicolon,
    Other,
    Atom,  // a translated or merged operand: a qualified name, a call, a rewritten operation
    Group, // "(" children ")"
};

// text holds the exact source characters for every kind but Group, whose text stays empty and
// whose rendering comes from its children.
struct Node {
    Kind kind;
    QString text;
    std::vector<Node> children; // Group only
    bool closed = true;         // Group only: its ")" was there
};

using Nodes = std::vector<Node>;

// The deepest parenthesis nesting nest accepts; it also bounds the recursion of translateLevel and
// render.
constexpr int kMaxDepth = 100;

// ---- Reading the line into tokens, in one pass.

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Each branch moves i past one token and push records s[from, i). Every branch advances at least
// one character, so the loop ends, and the token texts joined in order give back s exactly.
// Example: "a+b" gives Word "a", Op "+", Word "b".
Nodes tokenize(const QString& s) {
    Nodes out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto push = [&](Kind k, qsizetype from) {
        out.push_back({k, s.mid(from, i - from), {}, true});
    };
    while (i < n) {
        const qsizetype from = i;
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c.isSpace()) {
            while (i < n && s[i].isSpace()) ++i;
            push(Kind::Space, from);
        } else if (c == u'\'' || c == u'"') {
            // A doubled quote stands for itself; an unclosed text runs to the end.
            for (++i; i < n; ++i) {
                // In 'it''s' the doubled quote is stepped over as one character, and the scan
                // stops at the last quote.
                if (s[i] != c) continue;
                if (i + 1 < n && s[i + 1] == c) ++i;
                else break;
            }
            // qMin keeps i at n when the quote never closes, so the token runs to the end of the
            // line.
            i = qMin(i + 1, n);
            push(c == u'\'' ? Kind::Text : Kind::Quoted, from);
        } else if (c == u'[') {
            while (i < n && s[i] != u']') ++i;
            // An unclosed "[" likewise runs to the end of the line.
            i = qMin(i + 1, n);
            push(Kind::Bracket, from);
        } else if (c == u'#') {
            // A date is short; a "#" without its partner nearby is left alone.
            qsizetype j = i + 1;
            while (j < n && j - i <= 24 && s[j] != u'#') ++j;
            // With a closing "#" within 24 characters the token spans both marks; otherwise only
            // the "#" itself is taken, which push then files as Other.
            i = (j < n && s[j] == u'#') ? j + 1 : i + 1;
            push(i - from > 1 ? Kind::Date : Kind::Other, from);
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            while (i < n && (s[i].isDigit() || s[i] == u'.')) ++i;
            // An exponent is taken only when a digit follows "e" and its optional sign. So
            // "1.5e-3" is one Number, while in "2e" the "e" is left to start a Word.
            if (i < n && (s[i] == u'e' || s[i] == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (s[j] == u'+' || s[j] == u'-')) ++j;
                if (j < n && s[j].isDigit()) {
                    i = j;
                    while (i < n && s[i].isDigit()) ++i;
                }
            }
            push(Kind::Number, from);
        } else if (c.isLetter() || c == u'_') {
            while (i < n && isWordChar(s[i])) ++i;
            push(Kind::Word, from);
        } else if (c == u'-' && next == u'-') {
            // A "--" comment swallows the rest of the line.
            i = n;
            push(Kind::Comment, from);
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            push(Kind::Comment, from);
        } else if (c == u'(' || c == u')' || c == u',' || c == u';') {
            ++i;
            push(c == u'('   ? Kind::Open
                 : c == u')' ? Kind::Close
                 : c == u',' ? Kind::Comma
                             : Kind::Semicolon,
                 from);
        } else {
            static const QSet<QString> pairs = {QStringLiteral("||"), QStringLiteral("<>"),
                                                QStringLiteral("<="), QStringLiteral(">="),
                                                QStringLiteral("!="), QStringLiteral("=="),
                                                QStringLiteral("<<"), QStringLiteral(">>")};
            // A pair from the set is taken whole, so "<>" stays one token. Each pair starts with a
            // character of the Op list on the next line, so every pair becomes an Op; characters
            // such as "?" or "@" become Other.
            i += (i + 1 < n && pairs.contains(s.mid(i, 2))) ? 2 : 1;
            push(QStringLiteral("+-*/%=<>&|~!.").contains(c) ? Kind::Op : Kind::Other, from);
        }
    }
    return out;
}

// ---- Helpers over one level of nodes.

bool isOp(const Node& n, QStringView op) { return n.kind == Kind::Op && n.text == op; }
// Keywords of the dialect are matched whatever their case.
bool isWord(const Node& n, QStringView w) {
    return n.kind == Kind::Word && n.text.compare(w, Qt::CaseInsensitive) == 0;
}
bool blank(const Node& n) { return n.kind == Kind::Space || n.kind == Kind::Comment; }

// Compares the upper-cased word against a fixed set, built once on the first call.
bool isKeyword(const Node& n) {
    static const QSet<QString> words = [] {
        QSet<QString> w;
        for (const char* k :
             {"SELECT",  "FROM",       "WHERE",   "SET",    "UPDATE",     "INSERT", "INTO",
              "VALUES",  "DELETE",     "AND",     "OR",     "NOT",        "IN",     "IS",
              "LIKE",    "BETWEEN",    "ON",      "JOIN",   "INNER",      "LEFT",   "RIGHT",
              "OUTER",   "AS",         "BY",      "GROUP",  "ORDER",      "HAVING", "ASC",
              "DESC",    "CASE",       "WHEN",    "THEN",   "ELSE",       "END",    "DISTINCT",
              "UNION",   "ALL",        "EXISTS",  "ESCAPE", "TOP",        "LIMIT",  "OFFSET",
              "CREATE",  "TABLE",      "ALTER",   "ADD",    "DROP",       "INDEX",  "COLUMN",
              "DEFAULT", "CONSTRAINT", "PRIMARY", "KEY",    "REFERENCES", "GLOB"})
            w.insert(QString::fromLatin1(k));
        return w;
    }();
    return n.kind == Kind::Word && words.contains(n.text.toUpper());
}

// What may stand on either side of an operator. Keywords are not operands, so "Where - x" reads
// the "-" as a sign.
bool isOperand(const Node& n) {
    switch (n.kind) {
    case Kind::Word: return !isKeyword(n);
    case Kind::Number:
    case Kind::Text:
    case Kind::Quoted:
    case Kind::Bracket:
    case Kind::Atom:
    case Kind::Group: return true;
    default: return false;
    }
}

// -1 when only blanks lie before i.
qsizetype prevIndex(const Nodes& v, qsizetype i) {
    for (--i; i >= 0; --i)
        if (!blank(v[i])) return i;
    return -1;
}

qsizetype nextIndex(const Nodes& v, qsizetype i) {
    for (++i; i < qsizetype(v.size()); ++i)
        if (!blank(v[i])) return i;
    return -1;
}

// Declared ahead because rendering a node and rendering a list call each other.
QString render(const Nodes& v, qsizetype from = 0, qsizetype to = -1);

// An unclosed Group gets no ")", so the output matches the input character for character.
QString render(const Node& n) {
    if (n.kind != Kind::Group) return n.text;
    return QStringLiteral("(") + render(n.children) + (n.closed ? QStringLiteral(")") : QString());
}

QString render(const Nodes& v, qsizetype from, qsizetype to) {
    // A negative to means through the last node.
    if (to < 0) to = qsizetype(v.size()) - 1;
    QString out;
    for (qsizetype i = from; i <= to; ++i) out += render(v[i]);
    return out;
}

// Replaces v[from..to] by one operand.
void replace(Nodes& v, qsizetype from, qsizetype to, const QString& text) {
    // The tail is erased first, then v[from] is overwritten, so the indexes before from keep their
    // places. Replacing 0..4 of a seven-node list leaves three nodes.
    v.erase(v.begin() + from + 1, v.begin() + to + 1);
    v[from] = Node{Kind::Atom, text, {}, true};
}

// A "+" or "-" is a sign when nothing precedes it or the node before it is no operand. In "a - -b"
// the second "-" is a sign.
bool isSign(const Nodes& v, qsizetype i) {
    if (i < 0 || !(isOp(v[i], u"-") || isOp(v[i], u"+"))) return false;
    const qsizetype before = prevIndex(v, i);
    return before < 0 || !isOperand(v[before]);
}

// The start of the operand ending at `last`, its signs included.
qsizetype unitStart(const Nodes& v, qsizetype last) {
    // In "x * -y" with last at y, the "-" follows "*", which is no operand, so start moves back to
    // the "-".
    qsizetype start = last;
    while (isSign(v, prevIndex(v, start))) start = prevIndex(v, start);
    return start;
}

bool inSet(const Node& n, std::initializer_list<QStringView> ops) {
    if (n.kind != Kind::Op) return false;
    for (QStringView op : ops)
        if (n.text == op) return true;
    return false;
}

// The left operand of the operator at `at`: operands joined by operators that
// bind at least as tightly, as far back as they go. -1 when there is none.
qsizetype leftStart(const Nodes& v, qsizetype at, std::initializer_list<QStringView> chain) {
    // With chain {"*", "%"} for "/" in "a * b / c", the walk goes from b over "*" to a, so the
    // left operand is "a * b". In "a - b / c" it stops at b, because "-" is not in the chain.
    const qsizetype last = prevIndex(v, at);
    if (last < 0 || !isOperand(v[last])) return -1;
    qsizetype start = unitStart(v, last);
    for (;;) {
        const qsizetype op = prevIndex(v, start);
        if (op < 0 || !inSet(v[op], chain)) break;
        const qsizetype before = prevIndex(v, op);
        if (before < 0 || !isOperand(v[before])) break;
        start = unitStart(v, before);
    }
    return start;
}

// The right operand of the operator at `at`: its signs, an operand, and the
// operators that bind more tightly. -1 when there is none.
qsizetype rightEnd(const Nodes& v, qsizetype at, std::initializer_list<QStringView> chain) {
    // operandAfter skips any run of signs before the operand, so "a / --b" has "--b" on its right.
    auto operandAfter = [&](qsizetype i) {
        qsizetype k = nextIndex(v, i);
        while (k >= 0 && (isOp(v[k], u"-") || isOp(v[k], u"+"))) k = nextIndex(v, k);
        return (k >= 0 && isOperand(v[k])) ? k : qsizetype(-1);
    };
    // With "+" and right chain {"*", "%"}, "a + b * c" has "b * c" on its right, but "a + b - c"
    // stops at b.
    qsizetype end = operandAfter(at);
    while (end >= 0) {
        const qsizetype op = nextIndex(v, end);
        if (op < 0 || !inSet(v[op], chain)) break;
        const qsizetype k = operandAfter(op);
        if (k < 0) break;
        end = k;
    }
    return end;
}

// Rewrites every "a <op> b" of this level as fn(a, b), left to right.
bool rewrite(Nodes& v, QStringView op, const QString& fn,
             std::initializer_list<QStringView> leftChain,
             std::initializer_list<QStringView> rightChain) {
    for (qsizetype i = 0; i < qsizetype(v.size()); ++i) {
        if (!isOp(v[i], op)) continue;
        const qsizetype before = prevIndex(v, i);
        // A sign, not an operation.
        if (op == u"+" && (before < 0 || !isOperand(v[before]))) {
            if (before >= 0 && isWord(v[before], u"END")) return false;
            continue;
        }
        const qsizetype from = leftStart(v, i, leftChain);
        const qsizetype to = rightEnd(v, i, rightChain);
        // An operator with nothing usable on one side, as in "a / " or "/ b", refuses the line.
        if (from < 0 || to < 0) return false;
        // The left text runs from the first sign through the node just before the operator,
        // comments between them included.
        const QString left = render(v, from, before).trimmed();
        const QString right = render(v, nextIndex(v, i), to).trimmed();
        replace(v, from, to, fn + u'(' + left + QStringLiteral(", ") + right + u')');
        // The loop's ++i resumes just after the new Atom. So "a + b + c" becomes
        // jet_add(jet_add(a, b), c): the first Atom is the left operand of the second "+".
        i = from;
    }
    return true;
}

// ---- The passes.

QString unbracket(const QString& name) {
    // Only a single plain word loses its brackets: "[Qty]" gives Qty, but "[Unit Price]" stays as
    // it is because \w takes no blank.
    static const QRegularExpression plain(QStringLiteral(R"(^\[(\w+)\]$)"));
    const auto m = plain.match(name);
    return m.hasMatch() ? m.captured(1) : name;
}

// Token by token, on the flat line: dates, yes/no words, qualified names.
bool translateTokens(Nodes& v) {
    static const QRegularExpression dotted(QStringLiteral(R"(^\[(\w+)\.(\w+)\]$)"));
    for (qsizetype i = 0; i < qsizetype(v.size()); ++i) {
        Node& n = v[i];
        // "&" anywhere outside quotes refuses the line.
        if (isOp(n, u"&")) return false;
        if (n.kind == Kind::Date) {
            // The text between the marks must read year-month-day, month and day with one or two
            // digits. It is rewritten as quoted text with two-digit month and day.
            const QDate d = QDate::fromString(n.text.mid(1, n.text.size() - 2).trimmed(),
                                              QStringLiteral("yyyy-M-d"));
            if (!d.isValid()) return false;
            n = Node{
                Kind::Text, u'\'' + d.toString(QStringLiteral("yyyy-MM-dd")) + u'\'', {}, true};
        } else if (isWord(n, u"True") || isWord(n, u"False")) {
            // Not a column of that name written T.True.
            const qsizetype before = prevIndex(v, i), after = nextIndex(v, i);
            // This pass runs before T.C is joined, so a "." next to the word still marks a column
            // named True or False, which is then left alone.
            if ((before < 0 || !isOp(v[before], u".")) && (after < 0 || !isOp(v[after], u".")))
                n = Node{Kind::Number,
                         isWord(n, u"True") ? QStringLiteral("-1") : QStringLiteral("0"),
                         {},
                         true};
        } else if (n.kind == Kind::Bracket) {
            const auto m = dotted.match(n.text);
            // "[T.C]", both parts plain words, becomes the operand T.C without brackets.
            if (m.hasMatch()) n = Node{Kind::Atom, m.captured(1) + u'.' + m.captured(2), {}, true};
        }
    }
    // T!C and T.C become one operand.
    for (qsizetype i = 1; i + 1 < qsizetype(v.size()); ++i) {
        const bool bang = isOp(v[i], u"!"), dot = isOp(v[i], u".");
        const Node& l = v[i - 1];
        const Node& r = v[i + 1];
        const bool name =
            (l.kind == Kind::Word || l.kind == Kind::Bracket || l.kind == Kind::Atom) &&
            (r.kind == Kind::Word || r.kind == Kind::Bracket);
        if ((bang || dot) && name) {
            const QString joined =
                (bang ? unbracket(l.text) : l.text) + u'.' + (bang ? unbracket(r.text) : r.text);
            replace(v, i - 1, i + 1, joined);
            --i;
        }
    }
    // "Delete * From" at the start.
    const qsizetype d = nextIndex(v, -1);
    // Only the first non-blank token is looked at, and the whole span Delete..From, blanks
    // included, becomes one Atom.
    if (d >= 0 && isWord(v[d], u"Delete")) {
        const qsizetype star = nextIndex(v, d);
        const qsizetype from = star >= 0 ? nextIndex(v, star) : -1;
        if (from >= 0 && isOp(v[star], u"*") && isWord(v[from], u"From"))
            replace(v, d, from, QStringLiteral("DELETE FROM"));
    }
    return true;
}

// Nests the flat tokens by their parentheses.
std::optional<Nodes> nest(const Nodes& flat) {
    // stack[0] is the top level. Each "(" opens a list and each ")" folds the top list into a
    // Group; a ")" with no open partner stays as a Close token. The 101st open level refuses the
    // line.
    std::vector<Nodes> stack(1);
    for (const Node& t : flat) {
        if (t.kind == Kind::Open) {
            if (stack.size() > kMaxDepth) return std::nullopt;
            stack.emplace_back();
        } else if (t.kind == Kind::Close && stack.size() > 1) {
            Node group{Kind::Group, {}, std::move(stack.back()), true};
            stack.pop_back();
            stack.back().push_back(std::move(group));
        } else {
            stack.back().push_back(t);
        }
    }
    // Groups still open at the end are folded with closed false, so render adds no ")" the line
    // did not have.
    while (stack.size() > 1) {
        Node group{Kind::Group, {}, std::move(stack.back()), false};
        stack.pop_back();
        stack.back().push_back(std::move(group));
    }
    return std::move(stack.front());
}

// Inner levels first, then calls become operands, then "/" and "+" are
// rewritten by their precedence.
bool translateLevel(Nodes& v) {
    // Children first, so inner operations are already function calls when this level is rewritten.
    for (Node& n : v)
        if (n.kind == Kind::Group && !translateLevel(n.children)) return false;
    for (qsizetype i = 0; i + 1 < qsizetype(v.size()); ++i) {
        if (v[i].kind != Kind::Word || isKeyword(v[i])) continue;
        const qsizetype args = nextIndex(v, i);
        // A non-keyword word followed by a Group, as in "Len(x)", becomes one Atom, blanks between
        // them included. Without it, "Len(x) + 1" would take only "(x)" as the left operand. "In
        // (1, 2)" is skipped because In is a keyword.
        if (args >= 0 && v[args].kind == Kind::Group) replace(v, i, args, render(v, i, args));
    }
    // "/" is rewritten before "+", so it binds more tightly: "a + b / c" gives jet_add(a,
    // jet_divide(b, c)).
    return rewrite(v, u"/", QStringLiteral("jet_divide"), {u"*", u"%"}, {}) &&
           rewrite(v, u"+", QStringLiteral("jet_add"), {u"*", u"%", u"-", u"+"}, {u"*", u"%"});
}

// "Update A Inner Join B On c Set s Where w" in the form SQLite has for it.
QString updateJoin(const Nodes& v) {
    // Only the first six non-blank nodes are checked against Update, name, Inner, Join, name, On;
    // empty text means the line is not of this form.
    std::vector<qsizetype> at;
    for (qsizetype i = nextIndex(v, -1); i >= 0 && at.size() < 6; i = nextIndex(v, i))
        at.push_back(i);
    if (at.size() < 6 || !isWord(v[at[0]], u"Update") || !isOperand(v[at[1]]) ||
        !isWord(v[at[2]], u"Inner") || !isWord(v[at[3]], u"Join") || !isOperand(v[at[4]]) ||
        !isWord(v[at[5]], u"On"))
        return {};
    qsizetype set = -1, where = -1;
    // Set and Where are sought on the top level only, and Where only after Set. Commas inside
    // parentheses are Group children, so the commas here split the assignments alone.
    for (qsizetype i = at[5] + 1; i < qsizetype(v.size()); ++i) {
        if (set < 0 && isWord(v[i], u"Set")) set = i;
        else if (set >= 0 && isWord(v[i], u"Where")) {
            where = i;
            break;
        }
    }
    if (set < 0) return {};
    const QString target = unbracket(v[at[1]].text);
    const qsizetype setEnd = (where < 0 ? qsizetype(v.size()) : where) - 1;
    // SQLite names the assigned column bare: "Target." in front of it goes.
    QStringList assigns;
    qsizetype from = set + 1;
    // The loop runs one past setEnd, so the last assignment is flushed without a trailing comma.
    for (qsizetype i = set + 1; i <= setEnd + 1; ++i) {
        if (i <= setEnd && v[i].kind != Kind::Comma) continue;
        QString a = render(v, from, i - 1).trimmed();
        // "Update A Inner Join B On A.k = B.k Set A.x = B.y Where B.z = 1" gives "UPDATE A SET x =
        // B.y FROM B WHERE (A.k = B.k) AND (B.z = 1)".
        if (a.startsWith(target + u'.', Qt::CaseInsensitive)) a.remove(0, target.size() + 1);
        assigns << a;
        from = i + 1;
    }
    QString out = QStringLiteral("UPDATE %1 SET %2 FROM %3 WHERE (%4)")
                      .arg(v[at[1]].text, assigns.join(QStringLiteral(", ")), v[at[4]].text,
                           render(v, at[5] + 1, set - 1).trimmed());
    if (where >= 0) out += QStringLiteral(" AND (%1)").arg(render(v, where + 1).trimmed());
    return out;
}

} // namespace

std::optional<QString> translateStatement(const QString& line) {
    Nodes flat = tokenize(line);
    // Trailing semicolons and blanks are dropped; anything after a semicolon
    // is a second statement.
    while (!flat.empty() && (blank(flat.back()) || flat.back().kind == Kind::Semicolon))
        flat.pop_back();
    // Any semicolon left means a second statement, which refuses the line.
    for (const Node& n : flat)
        if (n.kind == Kind::Semicolon) return std::nullopt;
    if (!translateTokens(flat)) return std::nullopt;
    std::optional<Nodes> nodes = nest(flat);
    if (!nodes || !translateLevel(*nodes)) return std::nullopt;
    const QString join = updateJoin(*nodes);
    // Empty text from updateJoin means the plain rendering is used.
    return join.isEmpty() ? render(*nodes) : join;
}

} // namespace store
