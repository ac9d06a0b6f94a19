/*
 * Implements the two prompters of the text import. AnswerOnce logs every message with the current
 * line and, for OK and yes-no messages and for Si/No and Aceptar choices, offers extra answers for
 * all that are then remembered for later messages of the same kind; FixedAnswers answers
 * everything itself. A kind joins the button set, or dialog and options, with the text whose digit
 * runs become "#", so "fila 12" and "fila 13" share one answer.
 */
#include "import/text/AnswerOnce.h"

#include <QRegularExpression>

namespace import::text {

namespace {

// Messages that differ only in their numbers (a row, a size, a length) are
// of one kind.
QString kindOf(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    return QString(text).replace(digits, QStringLiteral("#"));
}

} // namespace

ui::Answer AnswerOnce::message(const QString& text, ui::Icon icon, ui::Buttons buttons,
                               const QString& title) {
    said_.push_back({line_, text, icon});
    // Other button sets go straight to the real prompter and are never remembered.
    if (buttons != ui::Buttons::Ok && buttons != ui::Buttons::YesNo)
        return shown_.message(text, icon, buttons, title);
    const QString kind = QString::number(int(buttons)) + kindOf(text);
    if (const auto known = answers_.constFind(kind); known != answers_.constEnd()) return *known;

    ui::Choice c;
    c.dialog = kForAllDialog;
    c.text = text;
    c.icon = icon;
    c.title = title;
    const bool question = buttons == ui::Buttons::YesNo;
    c.options = question
                    ? QStringList{QStringLiteral("Sí"), QStringLiteral("No"), kYesToAll, kNoToAll}
                    : QStringList{QStringLiteral("Aceptar"), kOkToAll};
    const int picked = shown_.choose(c);
    if (!question) {
        if (picked == 1) answers_.insert(kind, ui::Answer::Ok);
        return ui::Answer::Ok;
    }
    // Any pick other than 0 or 2 is taken as No.
    const ui::Answer answer = (picked == 0 || picked == 2) ? ui::Answer::Yes : ui::Answer::No;
    if (picked >= 2) answers_.insert(kind, answer);
    return answer;
}

int AnswerOnce::choose(const ui::Choice& choice) {
    said_.push_back({line_, choice.text, ui::Icon::Warning});
    // Only the yes-no and accept dialogs of the value rules are answered for
    // all: a choice among things (a circle, a shape) is asked each time.
    const QStringList& o = choice.options;
    // These choices spell "Si" without an accent, unlike the message options above.
    const bool yesNo = o == QStringList{QStringLiteral("Si"), QStringLiteral("No")};
    const bool accept = o == QStringList{QStringLiteral("Aceptar")};
    if (!yesNo && !accept) return shown_.choose(choice);
    const QString kind =
        choice.dialog + QLatin1Char('|') + o.join(QLatin1Char('|')) + kindOf(choice.text);
    if (const auto known = picks_.constFind(kind); known != picks_.constEnd()) return *known;
    ui::Choice c = choice;
    c.options = yesNo ? QStringList{o[0], o[1], QStringLiteral("Si a todo"), kNoToAll}
                      : QStringList{o[0], kOkToAll};
    const int picked = shown_.choose(c);
    if (picked < int(o.size())) return picked;
    const int meant = picked - int(o.size());
    picks_.insert(kind, meant);
    return meant;
}

ui::Answer FixedAnswers::message(const QString&, ui::Icon, ui::Buttons buttons, const QString&) {
    switch (buttons) {
    case ui::Buttons::Ok: return ui::Answer::Ok;
    case ui::Buttons::OkCancel: return ui::Answer::Ok;
    case ui::Buttons::YesNo: return yes_ ? ui::Answer::Yes : ui::Answer::No;
    case ui::Buttons::YesNoCancel: return yes_ ? ui::Answer::Yes : ui::Answer::No;
    }
    return ui::Answer::Ok;
}

int FixedAnswers::choose(const ui::Choice& choice) {
    const QStringList& o = choice.options;
    for (const QString& all :
         {yes_ ? kYesToAll : kNoToAll, yes_ ? QStringLiteral("Si a todo") : kNoToAll, kOkToAll})
        if (const qsizetype i = o.indexOf(all); i >= 0) return int(i);
    if (!yes_ && o.size() > 1) return 1;
    return o.isEmpty() ? -1 : 0;
}

} // namespace import::text
