#pragma once
// Positions: the name a bending machine, a bundle tag and the printed list
// give one bar. Within one drawing every distinct bar (size, grade, shape,
// dimensions and cut length; for a mesh its code and sheet size) has one
// position, and two different bars never share one; identical bars in
// several elements of the drawing share it, each element keeping its own
// pieces.
//
// A bar keeps its bar mark ("5567L1") as its position when the mark names
// that bar alone in the drawing, the bar carries no other mark, and the
// mark fits the machine's field. Every other bar or mesh is numbered 1, 2,
// ... in the order of the list (elements by name and number, grid rows),
// skipping a number that a mark already took. Stock products have none.
//
// Built in one cheap pass over the list's keys before the rows are written,
// so that exports and tags can stream the rows afterwards: add() every line
// in list order, settle(), then ask of().

#include "exchange/listexport/listrows.h"

#include <QHash>
#include <QString>

#include <vector>

namespace exchange {

class Positions {
public:
    // Notes a line; stock products are passed over (-1). Returns the line's
    // bar, for at(): a second pass in the same order need not work out the
    // line's identity again.
    int add(const ListRow& row);
    // Decides every position; add() after it is a programming error.
    void settle();
    // The line's position; empty for stock products and lines never added.
    QString of(const ListRow& row) const;
    // The position of a bar add() returned; empty for -1.
    QString at(int bar) const;

    // What makes two lines the same bar or mesh, and where a position is
    // unique: the drawing.
    static QString identity(const ListRow& row);
    static QString scope(const ListRow& row) { return row.plano; }

private:
    // The identity's 128-bit digest: a list's every bar is held while its
    // positions are decided, and a digest is a seventh of the text.
    static QByteArray key(const ListRow& row);
    struct Bar {
        QString mark; // the first mark seen; empty when none
        bool severalMarks = false;
        QString position;
    };
    struct Drawing {
        std::vector<int> bars;             // into bars_, in list order
        QHash<QByteArray, int> byIdentity; // into bars_
    };
    std::vector<Bar> bars_;
    QHash<QString, Drawing> drawings_;
    bool settled_ = false;
};

// The positions of a whole list, read in one pass over its lines; the same
// whatever elements an export or a tag sheet covers.
Positions listPositions(store::Database& db, const ListKey& key);

} // namespace exchange
