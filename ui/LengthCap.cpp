#include "ui/LengthCap.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace ui {

namespace {

// Watches user edits only (textEdited): what the program sets is not cut.
// An edit that makes the text longer than the cap, or than it was, loses the
// characters it added past that, which end at the cursor.
class Cap : public QObject {
public:
    Cap(QLineEdit* edit, int maxChars)
        : QObject(edit), edit_(edit), max_(maxChars), before_(edit->text()) {
        connect(edit, &QLineEdit::textEdited, this, &Cap::edited);
        // The field's text, not the signal's: a change signalled after this
        // cap cut the edit carries the text before the cut.
        connect(edit, &QLineEdit::textChanged, this, [this] { before_ = edit_->text(); });
    }

private:
    void edited(const QString& text) {
        const qsizetype allowed = std::max<qsizetype>(max_, before_.size());
        if (text.size() <= allowed) return;
        const qsizetype excess = text.size() - allowed;
        const qsizetype from = std::clamp<qsizetype>(edit_->cursorPosition() - excess, 0, allowed);
        edit_->setText(QString(text).remove(from, excess));
        edit_->setCursorPosition(int(from));
    }

    QLineEdit* edit_;
    int max_;
    QString before_;
};

} // namespace

void capTyping(QLineEdit* edit, int maxChars) { new Cap(edit, maxChars); }

void capTyping(QComboBox* combo, int maxChars) {
    if (combo->lineEdit()) capTyping(combo->lineEdit(), maxChars);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(std::min(maxChars, 20));
    combo->view()->setTextElideMode(Qt::ElideRight);
}

} // namespace ui
