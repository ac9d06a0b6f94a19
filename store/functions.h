#pragma once
// Functions every connection of ours registers. They are used in queries and
// in translated statements only, never in the schema, so the database files
// stay readable by any SQLite tool.

struct sqlite3;

namespace store {

// round(x[, decimals]): halves to the even neighbour, like the screens.
// casefold(text): the text with every letter's case folded ("PEÑA" and
//   "Peña" alike), for look-ups by name.
// jet_add(a, b), jet_divide(a, b): "+" and "/" of the older database dialect
//   the patch script is written in: "+" joins two texts and adds anything
//   else, converting a text that holds a number; "/" always divides as real
//   numbers. A text that is no number, or a division by zero, is an error,
//   as it was there. Null in, null out. A whole result is an integer.
void registerFunctions(sqlite3* handle);

} // namespace store
