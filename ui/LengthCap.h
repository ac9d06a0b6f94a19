#pragma once
// A limit on what the user types into a field, which leaves a longer text the
// program puts there alone (a name received in an imported file is shown and
// saved whole). QLineEdit::setMaxLength would cut such a text on display.

class QComboBox;
class QLineEdit;

namespace ui {

// Typing or pasting past `maxChars` characters keeps only what fits; a text
// already longer than that may still be shortened.
void capTyping(QLineEdit* edit, int maxChars);
// The same for an editable combo, whose width then follows a usual entry, not
// its longest one: a long entry is elided in the field and in its list.
void capTyping(QComboBox* combo, int maxChars);

} // namespace ui
