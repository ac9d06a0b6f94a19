#include "clients/controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace clients {

QComboBox* editableCombo(const QString& name, QWidget* parent, bool complete) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setObjectName(name + QStringLiteral("Texto"));
    if (!complete) combo->setCompleter(nullptr);
    return combo;
}

QComboBox* fixedCombo(const QString& name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    return combo;
}

QLineEdit* lineEdit(const QString& name, int maxLength, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (maxLength > 0) edit->setMaxLength(maxLength);
    return edit;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setMinimumWidth(118);
    return b;
}

} // namespace clients
