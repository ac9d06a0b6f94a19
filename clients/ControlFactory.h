#pragma once
// Makes the client window's controls inside one parent, each named by its
// objectName so that tests and the window find them alike.

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace clients {

class ControlFactory {
public:
    explicit ControlFactory(QWidget* parent) : parent_(parent) {}

    // An editable combo that inserts nothing on Enter, takes at most
    // `maxChars` typed characters and keeps a usual width whatever its longest
    // entry. Names and numbers get no inline completion (complete = false):
    // what is typed is what is looked up, narrowed or saved, not a longer
    // name the completer offers.
    QComboBox* editableCombo(const QString& name, int maxChars, bool complete = false) const;
    QComboBox* fixedCombo(const QString& name) const;
    // `maxChars` 0: no limit (fields the program fills).
    QLineEdit* lineEdit(const QString& name, int maxChars) const;
    QPushButton* button(const QString& name, const QString& caption) const;

private:
    QWidget* parent_;
};

} // namespace clients
