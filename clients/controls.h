#pragma once
// Small builders for the client window's controls, named by objectName.

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace clients {

// An editable combo that inserts nothing on Enter, takes at most `maxChars`
// typed characters and keeps a usual width whatever its longest entry. Names
// and numbers get no inline completion (complete = false): what is typed is
// what is looked up, narrowed or saved, not a longer name the completer offers.
QComboBox* editableCombo(const QString& name, int maxChars, QWidget* parent, bool complete = false);
QComboBox* fixedCombo(const QString& name, QWidget* parent);
// `maxChars` 0: no limit (fields the program fills).
QLineEdit* lineEdit(const QString& name, int maxChars, QWidget* parent);
QPushButton* button(const QString& name, const QString& caption, QWidget* parent);

} // namespace clients
