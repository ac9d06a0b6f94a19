#pragma once
// The supplier's value rules (`Validaciones`) on dimensions: which rules a
// typed value breaks, the dialog "Controles de Valores" as a small state
// machine its window drives, and the silent check that only sets flags.

#include "editor/model/barrow.h"
#include "store/Database.h"
#include "ui/Prompter.h"

#include <QString>

#include <optional>
#include <vector>

namespace editor {

struct Rule {
    QString key;             // `Letra`: the letter, or the letter and a step digit
    QString symbol;          // ">", "<", ">=", "<=" or "="
    double limit = 0;        // `Valor`
    std::optional<int> type; // 1 code, 2 fabrication, 3 transport, 0/unset none
    QString messageCode;     // `Mensaje`
};

// True when the value compared with the limit by the symbol holds, that is
// when the rule is broken. An unknown symbol never holds.
bool ruleHolds(const QString& symbol, double value, double limit);

// The rules of a size, shape and key, in table order.
std::vector<Rule> readRules(store::Database& db, const QString& size, const QString& shape,
                            const QString& key);

// The rules of the typed dimension that the value breaks; each one opens the
// dialog in turn.
std::vector<Rule> brokenRules(store::Database& db, const QString& size, const QString& shape,
                              const QString& key, double value);

// The rule's message from `Mensajes`, filled with the size, the rule's limit
// and the typed value; unset when the message code has no row.
std::optional<QString> ruleMessage(store::Database& db, const Rule& rule, const QString& size,
                                   double value);

// The silent check of every dimension that is not an angle: each rule of
// keys L, L1 .. L5 the value breaks raises the flag of its type (type 0
// raises nothing).
void checkAllRules(store::Database& db, const QString& size, const QString& shape,
                   const std::vector<Dimension>& lines, ProblemFlags& flags);

// One chain of the dialog `Validaciones`, opened on a broken rule of a typed
// dimension. "Si" keeps the value and raises the rule's flag, then shows the
// next rule of the chain ("A1", "A2", ...) when the value breaks it, else
// closes. "No" takes the shown rule's limit back and clears its flag.
// "Aceptar" closes.
class RuleDialog {
public:
    // size and shape of the active bar row; letter as column 1 of the
    // active dimension line shows it; value as typed there.
    RuleDialog(store::Database& db, QString size, QString shape, QString letter, double value);

    // False (and closed) when the rule's message is missing: nothing is shown.
    bool open(const Rule& rule);

    bool isOpen() const { return open_; }
    QString text() const { return text_; }
    bool showsYesNo() const { return yesNo_; } // else only "Aceptar"
    // The follow-up background (red 255, green 255, blue 192) in place of the
    // button face; it alternates with every "Si".
    bool highlighted() const { return highlighted_; }
    int step() const { return step_; }
    const Rule& rule() const { return rule_; }

    void yes(ProblemFlags& flags);
    // The value for column 3 of the active line; the caller recomputes the
    // cut length.
    double no(ProblemFlags& flags);
    void accept() { open_ = false; }

private:
    bool show(const Rule& rule, const QString& nextKey);

    store::Database& db_;
    QString size_, shape_, letter_;
    double value_;
    Rule rule_;
    QString text_;
    int step_ = 1;
    bool open_ = false, yesNo_ = false, highlighted_ = false;
};

} // namespace editor

namespace editor {

// The answers of the dialog "Controles de Valores".
enum class RuleAnswer { Si, No, Aceptar };

// The dialog's current message as a choice of the prompter: "Si" and "No",
// or "Aceptar" alone.
ui::Choice ruleChoice(const RuleDialog& dialog);
// The answer an option of ruleChoice() stands for; the dialog has no close
// box, so anything else is "Aceptar".
RuleAnswer ruleAnswer(const RuleDialog& dialog, int option);

} // namespace editor
