#include "clients/ControlFactory.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace clients {

QComboBox* ControlFactory::editableCombo(const QString& name, bool complete) const {
    auto* combo = new QComboBox(parent_);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setObjectName(name + QStringLiteral("Texto"));
    if (!complete) combo->setCompleter(nullptr);
    return combo;
}

QComboBox* ControlFactory::fixedCombo(const QString& name) const {
    auto* combo = new QComboBox(parent_);
    combo->setObjectName(name);
    return combo;
}

QLineEdit* ControlFactory::lineEdit(const QString& name, int maxLength) const {
    auto* edit = new QLineEdit(parent_);
    edit->setObjectName(name);
    if (maxLength > 0) edit->setMaxLength(maxLength);
    return edit;
}

QPushButton* ControlFactory::button(const QString& name, const QString& caption) const {
    auto* b = new QPushButton(caption, parent_);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setMinimumWidth(118);
    return b;
}

} // namespace clients
