#pragma once
// The dialog "Controles de Valores": one message of a value rule, answered
// "Si" (keep the value), "No" (take the rule's value) or "Aceptar".

#include <QDialog>

class QLabel;
class QPushButton;

namespace editor {

enum class RuleAnswer { Si, No, Aceptar };

class Validaciones : public QDialog {
    Q_OBJECT
public:
    explicit Validaciones(QWidget* parent = nullptr);
    // Shows one message; the follow-up messages of a chain come with the
    // other background.
    RuleAnswer ask(const QString& text, bool yesNo, bool highlighted);

private:
    QLabel* message_;
    QPushButton* si_;
    QPushButton* no_;
    QPushButton* aceptar_;
    RuleAnswer answer_ = RuleAnswer::Aceptar;
};

} // namespace editor
