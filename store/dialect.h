#pragma once
// The patch script is written in the older database dialect of the supplier's
// statements. translateStatement() turns one line of it into SQLite, or
// refuses the line when its meaning cannot be kept: a refused line is skipped
// like any line that fails, never run with another meaning.
//
// Translated, outside quoted text only (text between ' or " is never touched):
//   #yyyy-mm-dd#                        'yyyy-mm-dd' (the stored date text)
//   True, False                         -1, 0 (the store's yes/no values)
//   [T]![C], T!C, [T.C]                 T.C
//   Delete * From                       Delete From
//   a + b                               jet_add(a, b): two texts are joined,
//                                       anything else is added
//   a / b                               jet_divide(a, b): a real division
//   Update A Inner Join B On c Set s Where w
//                                       Update A Set s From B Where (c) And (w)
// Refused:
//   more than one statement on the line; the "&" operator (it joins texts
//   there, it is a bit operation here); a "+" or "/" without a clear operand
//   on each side; a date between "#" that is no date; parentheses nested
//   deeper than 100.
// jet_add and jet_divide are functions of our connections (store/functions.h).

#include <QString>
#include <optional>

namespace store {

// The line in SQLite, or unset when it is refused. Linear in the line's length.
[[nodiscard]] std::optional<QString> translateStatement(const QString& line);

} // namespace store
