#pragma once
// The dialog "Controles de Valores": one message of a value rule with its
// buttons, "Si" and "No" or "Aceptar" alone; the window side of ruleChoice().

#include "ui/Prompter.h"

#include <QDialog>

class QLabel;

namespace editor {

class ValueRuleDialog : public QDialog {
    Q_OBJECT
public:
    explicit ValueRuleDialog(const ui::Choice& choice, QWidget* parent = nullptr);
    int option() const { return option_; }

private:
    QLabel* message_;
    int option_ = -1;
};

// Shows the dialog modally; the prompter's dialog for "Validaciones".
int askValidaciones(QWidget* parent, const ui::Choice& choice);

} // namespace editor
