/*
 * Applies the value rules of the Validaciones table, keyed by size, shape and a letter key.
 * checkAllRules runs every key of every dimension silently and raises problem flags. RuleDialog
 * walks one letter's follow-up chain instead: open() shows the first message, each yes() moves to
 * the next step's matching rule, and no() ends the chain with the rule's limit. ruleChoice and
 * ruleAnswer translate the dialog state to and from the prompter's ui::Choice and button index.
 */
#include "editor/checks/rules.h"

#include "store/messages.h"
#include "store/numbers.h"

namespace editor {

namespace {
constexpr int kFollowUpSteps = 5; // keys L1 .. L5
}

// An unknown or empty symbol never holds, and "=" compares the doubles exactly.
bool ruleHolds(const QString& symbol, double value, double limit) {
    const QString s = symbol.trimmed();
    if (s == QLatin1String(">")) return value > limit;
    if (s == QLatin1String("<")) return value < limit;
    if (s == QLatin1String(">=")) return value >= limit;
    if (s == QLatin1String("<=")) return value <= limit;
    if (s == QLatin1String("=")) return value == limit;
    return false;
}

// Rules come back in table order (rowid). A rule whose Tipo is NULL keeps its type unset.
std::vector<Rule> readRules(store::Database& db, const QString& size, const QString& shape,
                            const QString& key) {
    std::vector<Rule> rules;
    auto c =
        db.query(QStringLiteral("Select Letra, Simbolo, Valor, Tipo, Mensaje From Validaciones "
                                "Where Diametro = ? And Figura = ? And Letra = ? Order By rowid"),
                 size, shape, key);
    while (c.next()) {
        Rule r{c.text(u"Letra"), c.text(u"Simbolo"), c.number(u"Valor"), std::nullopt,
               c.text(u"Mensaje")};
        if (!c.isNull(u"Tipo")) r.type = int(c.number(u"Tipo"));
        rules.push_back(r);
    }
    return rules;
}

std::vector<Rule> brokenRules(store::Database& db, const QString& size, const QString& shape,
                              const QString& key, double value) {
    std::vector<Rule> broken;
    for (const Rule& r : readRules(db, size, shape, key))
        if (ruleHolds(r.symbol, value, r.limit)) broken.push_back(r);
    return broken;
}

// With no Mensajes row for the code there is no text, and RuleDialog then stays closed.
std::optional<QString> ruleMessage(store::Database& db, const Rule& rule, const QString& size,
                                   double value) {
    auto c =
        db.query(QStringLiteral("Select Mensaje From Mensajes Where Codigo = ?"), rule.messageCode);
    if (!c.next()) return std::nullopt;
    return store::fillMessage(c.text(u"Mensaje"), size, store::formatNumber(value),
                              store::formatNumber(rule.limit));
}

void checkAllRules(store::Database& db, const QString& size, const QString& shape,
                   const std::vector<Dimension>& lines, ProblemFlags& flags) {
    for (const Dimension& d : lines) {
        if (d.type == QLatin1String("G")) continue;
        // Step 0 is the letter itself, then the letter followed by 1 to 5: for "A" the keys are
        // "A", "A1" up to "A5".
        for (int step = 0; step <= kFollowUpSteps; ++step) {
            const QString key = step == 0 ? d.letter : d.letter + QString::number(step);
            for (const Rule& r : brokenRules(db, size, shape, key, d.number()))
                if (r.type.value_or(0) != 0) flags.raise(*r.type);
        }
    }
}

RuleDialog::RuleDialog(store::Database& db, QString size, QString shape, QString letter,
                       double value)
    : db_(db), size_(std::move(size)), shape_(std::move(shape)), letter_(std::move(letter)),
      value_(value) {}

bool RuleDialog::open(const Rule& rule) {
    step_ = 1;
    highlighted_ = false;
    return show(rule, letter_);
}

// Si and No are offered only when nextKey has at least one rule; otherwise the message shows
// Aceptar.
bool RuleDialog::show(const Rule& rule, const QString& nextKey) {
    const auto text = ruleMessage(db_, rule, size_, value_);
    open_ = text.has_value();
    if (!open_) return false;
    rule_ = rule;
    text_ = *text;
    yesNo_ = !readRules(db_, size_, shape_, nextKey).empty();
    return true;
}

void RuleDialog::yes(ProblemFlags& flags) {
    if (!open_) return;
    flags.raise(rule_.type.value_or(0));
    // Each Si flips the background, so successive messages of a chain alternate.
    highlighted_ = !highlighted_;
    // step_ starts at 1 in open(), so the first Si reads key letter + "1" and the next letter +
    // "2". The first rule of that step whose comparison holds is shown; if none holds, the chain
    // ends.
    const auto next = readRules(db_, size_, shape_, letter_ + QString::number(step_));
    if (next.empty()) {
        open_ = false;
        return;
    }
    ++step_;
    for (const Rule& r : next)
        if (ruleHolds(r.symbol, value_, r.limit)) {
            show(r, letter_ + QString::number(step_));
            return;
        }
    open_ = false;
}

// No clears the fabricacion flags and the rule's type, closes the chain and returns the rule's
// limit as the value to use instead.
double RuleDialog::no(ProblemFlags& flags) {
    flags.fabricacion.clear();
    flags.clear(rule_.type.value_or(0));
    open_ = false;
    return rule_.limit;
}

ui::Choice ruleChoice(const RuleDialog& dialog) {
    ui::Choice c;
    c.dialog = QStringLiteral("Validaciones");
    c.text = dialog.text();
    c.options = dialog.showsYesNo() ? QStringList{QStringLiteral("Si"), QStringLiteral("No")}
                                    : QStringList{QStringLiteral("Aceptar")};
    c.highlighted = dialog.highlighted();
    return c;
}

RuleAnswer ruleAnswer(const RuleDialog& dialog, int option) {
    // Any other index, including -1 from a dialog closed without a button, is Aceptar.
    if (dialog.showsYesNo() && option == 0) return RuleAnswer::Si;
    if (dialog.showsYesNo() && option == 1) return RuleAnswer::No;
    return RuleAnswer::Aceptar;
}

} // namespace editor
