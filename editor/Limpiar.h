#pragma once
// The small "Limpiar" dialog of the editor's "&Nuevo" button.

#include <QDialog>

namespace editor {

enum class LimpiarChoice { NewList, NewElement, Cancel };

class Limpiar : public QDialog {
    Q_OBJECT
public:
    explicit Limpiar(QWidget* parent = nullptr);
    LimpiarChoice choice() const { return choice_; }

private:
    LimpiarChoice choice_ = LimpiarChoice::Cancel;
};

// Shows the dialog modally; the close box is "CANCELAR".
LimpiarChoice askLimpiar(QWidget* parent);

} // namespace editor
