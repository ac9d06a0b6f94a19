#pragma once
// A message or question the editor's logic wants shown. Logic returns these as
// data; the window shows them through ui::Prompter, in order, and acts on the
// answer to a question as its Ask says.

#include "ui/Prompter.h"

#include <QString>

namespace editor {

// Which question a Yes/No notice is; each says what "No" means to the caller.
enum class Ask {
    None,
    // The typed mark is over 12 m. No: empty column 1, drop the mark and show
    // nothing further. Yes: transport flag "3" (already in the result).
    KeepMarkOverTwelve,
    // A straight bar over 12 m in the transport check. No: empty the whole
    // row and stop the check. Yes: the flags of the result apply.
    KeepStraightOverTwelve,
    // A typed dimension over 12 m. No: the value becomes 0 and nothing else
    // happens. Yes: transport flag "3"; the dimension grid keeps the focus.
    KeepDimensionOverTwelve,
    // A completed row repeats another one. No: nothing changes. Yes: its
    // pieces join the earlier row and it is emptied.
    AddQuantity,
};

struct Notice {
    QString text;
    ui::Icon icon = ui::Icon::None;
    ui::Buttons buttons = ui::Buttons::Ok;
    QString title = ui::kDefaultTitle;
    Ask ask = Ask::None;

    bool isQuestion() const { return buttons == ui::Buttons::YesNo; }
};

inline Notice message(const QString& text, ui::Icon icon = ui::Icon::None,
                      const QString& title = ui::kDefaultTitle) {
    return Notice{text, icon, ui::Buttons::Ok, title, Ask::None};
}

inline Notice question(const QString& text, Ask ask) {
    return Notice{text, ui::Icon::Question, ui::Buttons::YesNo, ui::kDefaultTitle, ask};
}

} // namespace editor
