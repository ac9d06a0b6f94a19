/*
 * Creates the client window's widgets under the given parent. Each one is named through
 * setObjectName, and the text-taking ones get a typing cap from ui::capTyping.
 */
#include "clients/controls.h"

#include "ui/LengthCap.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace clients {

QComboBox* editableCombo(const QString& name, int maxChars, QWidget* parent, bool complete) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The inner line edit is named after the combo plus "Texto", so it has its own objectName
    // apart from the combo's.
    combo->lineEdit()->setObjectName(name + QStringLiteral("Texto"));
    if (!complete) combo->setCompleter(nullptr);
    ui::capTyping(combo, maxChars);
    return combo;
}

QComboBox* fixedCombo(const QString& name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    return combo;
}

QLineEdit* lineEdit(const QString& name, int maxChars, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (maxChars > 0) ui::capTyping(edit, maxChars);
    return edit;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // With autoDefault off, pressing Enter inside a dialog does not press this button.
    b->setAutoDefault(false);
    b->setMinimumWidth(118);
    return b;
}

} // namespace clients
