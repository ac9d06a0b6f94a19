#pragma once

#include "ui/Prompter.h"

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
    QString saveFile(const QString& title, const QString& suggested, const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& folder) override;

private:
    QWidget* parent_;
};

} // namespace ui
