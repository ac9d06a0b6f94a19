#pragma once
// Look-ups by name (clients, projects, cities) match whatever the case of
// every letter: "PEÑA" finds "Peña" and "MEDELLÍN" finds "Medellín", which
// SQLite's NOCASE, folding only A to Z, does not. The folding is a function
// of our connections (store/functions.h) used in the query, so the schema
// needs no collation of ours.

#include <QString>
#include <QStringView>

namespace store {

// "casefold(<column>) = casefold(?)": the condition of a look-up by name,
// with one value to bind, the name as typed.
QString sameName(QStringView column);
// "casefold(<column>) Like casefold(?) ESCAPE '\'": names that begin with a
// typed text; bind a Like pattern that escapes with a backslash.
QString nameLike(QStringView column);

} // namespace store
