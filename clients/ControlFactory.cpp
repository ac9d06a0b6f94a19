/*
 * Creates each control with parent_ as its parent and names it through setObjectName. An editable
 * combo's line edit is also named, with "Texto" appended, and typing is capped through
 * ui::capTyping.
 */
#include "clients/ControlFactory.h"

#include "ui/LengthCap.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace clients {

QComboBox* ControlFactory::editableCombo(const QString& name, int maxChars, bool complete) const {
    auto* combo = new QComboBox(parent_);
    combo->setObjectName(name);
    combo->setEditable(true);
    // NoInsert keeps Enter from adding the typed text as an item, so the items are only what the
    // window adds.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setObjectName(name + QStringLiteral("Texto"));
    // Removing the completer stops inline completion of longer entries.
    if (!complete) combo->setCompleter(nullptr);
    ui::capTyping(combo, maxChars);
    return combo;
}

QComboBox* ControlFactory::fixedCombo(const QString& name) const {
    auto* combo = new QComboBox(parent_);
    combo->setObjectName(name);
    return combo;
}

QLineEdit* ControlFactory::lineEdit(const QString& name, int maxChars) const {
    auto* edit = new QLineEdit(parent_);
    edit->setObjectName(name);
    // Zero skips the cap entirely.
    if (maxChars > 0) ui::capTyping(edit, maxChars);
    return edit;
}

QPushButton* ControlFactory::button(const QString& name, const QString& caption) const {
    auto* b = new QPushButton(caption, parent_);
    b->setObjectName(name);
    // Without auto-default, Enter in a field does not press a nearby button.
    b->setAutoDefault(false);
    b->setMinimumWidth(118);
    return b;
}

} // namespace clients
