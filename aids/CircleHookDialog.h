#pragma once
// The hook-choice dialog shown when a bar's shape is the plain circle "802":
// the window side of aids::circleChoice().

#include "ui/Prompter.h"

#include <QDialog>

namespace aids {

class CircleHookDialog : public QDialog {
    Q_OBJECT
public:
    explicit CircleHookDialog(const ui::Choice& choice, QWidget* parent = nullptr);
    // The option clicked; -1 while none was (the close box).
    int option() const { return option_; }

private:
    int option_ = -1;
};

// Shows the dialog modally; the prompter's dialog for "CirculosSg".
int askCirculosSg(QWidget* parent, const ui::Choice& choice);

} // namespace aids
