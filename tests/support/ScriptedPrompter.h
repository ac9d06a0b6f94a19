#pragma once
// A prompter for tests: records every prompt and answers from a queue. A
// prompt with no queued answer fails the test (message boxes with only an
// "Aceptar" button are answered by themselves).

#include "support/QtPrinters.h"
#include "ui/Prompter.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testing_support {

struct Prompt {
    QString kind; // "message", "input", "open", "save", "folder", "choice"
    QString text;
    ui::Icon icon = ui::Icon::None;
    ui::Buttons buttons = ui::Buttons::Ok;
    QString title;       // for a choice: the dialog's name
    QStringList options; // for a choice: its options
    bool highlighted = false;
};

class ScriptedPrompter : public ui::Prompter {
public:
    // Queue answers, in order.
    ScriptedPrompter& answer(ui::Answer a);
    ScriptedPrompter& answerText(const QString& text);
    // The option a choice prompt picks (-1: the dialog closed without one).
    ScriptedPrompter& pick(int option);

    ui::Answer message(const QString& text, ui::Icon icon, ui::Buttons buttons,
                       const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& suggested,
                     const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
    int choose(const ui::Choice& choice) override;

    const QList<Prompt>& prompts() const { return prompts_; }
    QStringList texts() const;
    bool pending() const { return !answers_.isEmpty() || !texts_.isEmpty() || !picks_.isEmpty(); }
    void clear() { prompts_.clear(); }

private:
    QString nextText(const Prompt& p);
    QList<Prompt> prompts_;
    QList<ui::Answer> answers_;
    QStringList texts_;
    QList<int> picks_;
};

} // namespace testing_support
