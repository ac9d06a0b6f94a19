/*
 * Answers UI prompts from queues a test fills beforehand through answer, answerText and pick. Each
 * prompt is recorded in prompts_ first, then takes the oldest queued answer of its kind. input,
 * openFile, saveFile and chooseFolder all draw from the one text queue through nextText. So texts
 * must be queued in the order those prompts arrive, whatever their kind. An empty queue adds a
 * non-fatal failure and returns a fallback, so the code under test keeps running.
 */
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace testing_support {

ScriptedPrompter& ScriptedPrompter::answer(ui::Answer a) {
    answers_ << a;
    return *this;
}

ScriptedPrompter& ScriptedPrompter::answerText(const QString& text) {
    texts_ << text;
    return *this;
}

ScriptedPrompter& ScriptedPrompter::pick(int option) {
    picks_ << option;
    return *this;
}

// A choice has no buttons, so Ok is recorded and the dialog name is stored as the title.
int ScriptedPrompter::choose(const ui::Choice& choice) {
    prompts_ << Prompt{QStringLiteral("choice"), choice.text,   choice.icon,
                       ui::Buttons::Ok,          choice.dialog, choice.options,
                       choice.highlighted};
    if (picks_.isEmpty()) {
        ADD_FAILURE() << "Unexpected choice in " << choice.dialog.toStdString() << ": "
                      << choice.text.toStdString();
        return -1;
    }
    return picks_.takeFirst();
}

ui::Answer ScriptedPrompter::message(const QString& text, ui::Icon icon, ui::Buttons buttons,
                                     const QString& title) {
    prompts_ << Prompt{QStringLiteral("message"), text, icon, buttons, title, {}, false};
    // A message with only an Ok button is answered without taking from the queue, so no answer
    // should be queued for it.
    if (buttons == ui::Buttons::Ok) return ui::Answer::Ok;
    if (answers_.isEmpty()) {
        ADD_FAILURE() << "Unexpected question: " << text.toStdString();
        return ui::Answer::Cancel;
    }
    return answers_.takeFirst();
}

QString ScriptedPrompter::nextText(const Prompt& p) {
    prompts_ << p;
    if (texts_.isEmpty()) {
        ADD_FAILURE() << "Unexpected " << p.kind.toStdString() << ": " << p.text.toStdString();
        return QString();
    }
    return texts_.takeFirst();
}

QString ScriptedPrompter::input(const QString& prompt, const QString& title, const QString&) {
    return nextText(
        {QStringLiteral("input"), prompt, ui::Icon::None, ui::Buttons::OkCancel, title, {}, false});
}
QString ScriptedPrompter::openFile(const QString& title, const QString&, const QString&) {
    return nextText(
        {QStringLiteral("open"), title, ui::Icon::None, ui::Buttons::OkCancel, title, {}, false});
}
QString ScriptedPrompter::saveFile(const QString& title, const QString&, const QString&) {
    return nextText(
        {QStringLiteral("save"), title, ui::Icon::None, ui::Buttons::OkCancel, title, {}, false});
}
QString ScriptedPrompter::chooseFolder(const QString& title, const QString&) {
    return nextText(
        {QStringLiteral("folder"), title, ui::Icon::None, ui::Buttons::OkCancel, title, {}, false});
}

QStringList ScriptedPrompter::texts() const {
    QStringList out;
    for (const Prompt& p : prompts_) out << p.text;
    return out;
}

} // namespace testing_support
