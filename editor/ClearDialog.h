#pragma once
// The small "Limpiar" dialog of the editor's "&Nuevo" button: the text and
// one small button beside each option's caption; the window side of
// limpiarChoice().

#include "ui/Prompter.h"

#include <QDialog>

namespace editor {

class ClearDialog : public QDialog {
    Q_OBJECT
public:
    explicit ClearDialog(const ui::Choice& choice, QWidget* parent = nullptr);
    int option() const { return option_; }

private:
    int option_ = -1;
};

// Shows the dialog modally; the prompter's dialog for "Limpiar".
int askLimpiarDialog(QWidget* parent, const ui::Choice& choice);

} // namespace editor
