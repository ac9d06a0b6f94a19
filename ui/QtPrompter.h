#pragma once

#include "ui/Prompter.h"

#include <QHash>
#include <functional>

class QWidget;

namespace ui {

// Real dialogs, parented to a window so they stay on top of it.
class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    Answer message(const QString& text, Icon icon, Buttons buttons, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& suggested,
                     const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
    int choose(const Choice& choice) override;

    // The program's own choice dialogs, by objectName: each shows the choice
    // modally over `parent` and returns the index picked (-1: none).
    using ChoiceDialog = std::function<int(QWidget* parent, const Choice& choice)>;
    void addDialog(const QString& name, ChoiceDialog dialog) {
        dialogs_.insert(name, std::move(dialog));
    }

private:
    QWidget* parent_;
    QHash<QString, ChoiceDialog> dialogs_;
};

} // namespace ui
