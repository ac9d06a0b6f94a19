#pragma once
// The prompter a file import types through. Every message raised while a
// line is typed is shown as when the user types it, with one more answer
// for all the like messages of this import ("Sí a todo", "No a todo",
// "Aceptar a todo"), so a file with thousands of bars does not need
// thousands of clicks; messages are alike when they differ only in their
// numbers. What was said is kept with the line of the file it came from.

#include "ui/Prompter.h"

#include <QHash>
#include <vector>

namespace import::text {

// The dialog name of a message offered with the answers for all.
inline const QString kForAllDialog = QStringLiteral("ATodo");
inline const QString kYesToAll = QStringLiteral("Sí a todo");
inline const QString kNoToAll = QStringLiteral("No a todo");
inline const QString kOkToAll = QStringLiteral("Aceptar a todo");

struct Said {
    int line = 0; // of the file; 0 before the first
    QString text;
    ui::Icon icon = ui::Icon::None;
};

class AnswerOnce : public ui::Prompter {
public:
    explicit AnswerOnce(ui::Prompter& shown) : shown_(shown) {}

    // The line of the file being typed.
    void setLine(int line) { line_ = line; }
    const std::vector<Said>& said() const { return said_; }

    ui::Answer message(const QString& text, ui::Icon icon, ui::Buttons buttons,
                       const QString& title) override;
    int choose(const ui::Choice& choice) override;
    QString input(const QString& prompt, const QString& title, const QString& text) override {
        return shown_.input(prompt, title, text);
    }
    QString openFile(const QString& title, const QString& folder, const QString& filter) override {
        return shown_.openFile(title, folder, filter);
    }
    QString saveFile(const QString& title, const QString& suggested,
                     const QString& filter) override {
        return shown_.saveFile(title, suggested, filter);
    }
    QString chooseFolder(const QString& title, const QString& folder) override {
        return shown_.chooseFolder(title, folder);
    }

private:
    ui::Prompter& shown_;
    int line_ = 0;
    std::vector<Said> said_;
    QHash<QString, ui::Answer> answers_; // by kind of message
    QHash<QString, int> picks_;          // by dialog and kind of choice
};

// Answers without asking, for the command line and other unattended runs:
// every question "Sí" (or every one "No"), every choice its first option
// ("Si", "Aceptar") or the one that answers all alike.
class FixedAnswers : public ui::Prompter {
public:
    explicit FixedAnswers(bool yes = true) : yes_(yes) {}
    ui::Answer message(const QString&, ui::Icon, ui::Buttons buttons, const QString&) override;
    int choose(const ui::Choice& choice) override;
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }

private:
    bool yes_;
};

} // namespace import::text
