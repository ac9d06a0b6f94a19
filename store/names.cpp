/*
 * Builds look-up conditions that compare the casefold of a column with the casefold of one bound
 * value.
 */
#include "store/names.h"

namespace store {

QString sameName(QStringView column) {
    return QStringLiteral("casefold(%1) = casefold(?)").arg(column);
}

QString nameLike(QStringView column) {
    return QStringLiteral("casefold(%1) Like casefold(?) ESCAPE '\\'").arg(column);
}

} // namespace store
