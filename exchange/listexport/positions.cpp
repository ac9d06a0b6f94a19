/*
 * Groups a list's lines into distinct bars or meshes per drawing and gives each one a position.
 * add() turns each line into a digest of a normalised identity text and looks it up in its
 * drawing's table; a new identity appends a Bar to the one bars_ vector that all drawings share.
 * settle() then visits each drawing's bars in the order they were first added and fixes their
 * positions, after which of() and at() read them. settled_ holds that order through asserts: add()
 * only before settle(), and of() and at() only after it.
 */
#include "exchange/listexport/positions.h"

#include "exchange/listexport/bvbs.h"

#include <QCryptographicHash>
#include <QSet>

#include <cassert>
#include <cmath>

namespace exchange {

namespace {

// Lengths compare to the tenth of a millimetre: a value typed twice is the
// same value, and no machine cuts finer.
QString measure(double cm) { return QString::number(std::llround(cm * 100)); }

} // namespace

QString Positions::identity(const ListRow& row) {
    const QChar sep = QLatin1Char('|');
    if (row.isMesh())
        return QLatin1String("M|") + row.marca.trimmed().toUpper() + sep + measure(row.longitud) +
               sep + measure(row.ancho) + sep + row.calidad.trimmed().toUpper();
    QString key = QLatin1String("F|") + row.diametro.trimmed().toUpper() + sep +
                  row.calidad.trimmed().toUpper() + sep + row.figura.trimmed().toUpper() + sep +
                  measure(row.longitud);
    // Dimensions are appended in the row's own order, so the same letters in another order make a
    // different bar. A dimension with no value still adds "A=", which keeps it apart from a line
    // that lacks the dimension.
    for (const editor::Dimension& d : row.dims)
        key += sep + d.letter.trimmed().toUpper() + QLatin1Char('=') +
               (d.value ? measure(*d.value) : QString());
    return key;
}

QByteArray Positions::key(const ListRow& row) {
    return QCryptographicHash::hash(identity(row).toUtf8(), QCryptographicHash::Blake2s_128);
}

int Positions::add(const ListRow& row) {
    assert(!settled_);
    // Lines that are neither bars nor meshes return before the lookup, so they never create a
    // drawing entry.
    if (!row.isBar() && !row.isMesh()) return -1;
    Drawing& drawing = drawings_[scope(row)];
    const QByteArray id = key(row);
    // Meshes carry an empty mark, so settle() always gives them a number.
    const QString mark = row.isBar() ? QString::fromLatin1(bvbs::asciiText(row.marcaL)) : QString();
    const auto found = drawing.byIdentity.constFind(id);
    // Because bars_ is shared while byIdentity is per drawing, the same identity in two drawings
    // becomes two bars, each with its own position.
    if (found == drawing.byIdentity.cend()) {
        const int bar = int(bars_.size());
        drawing.byIdentity.insert(id, bar);
        drawing.bars.push_back(bar);
        bars_.push_back({mark, false, {}});
        return bar;
    }
    Bar& bar = bars_[size_t(*found)];
    // A mark-less line that follows a marked one also sets the flag, since an empty text differs
    // from the first mark.
    if (bar.mark != mark) bar.severalMarks = true;
    return *found;
}

void Positions::settle() {
    for (Drawing& drawing : drawings_) {
        // Counts how many bars carry each first mark, so a mark found on two distinct bars is kept
        // by neither.
        QHash<QString, int> barsOfMark;
        for (int i : drawing.bars)
            if (!bars_[size_t(i)].mark.isEmpty()) ++barsOfMark[bars_[size_t(i)].mark];
        QSet<QString> taken;
        for (int i : drawing.bars) {
            Bar& bar = bars_[size_t(i)];
            const bool own = !bar.mark.isEmpty() && !bar.severalMarks &&
                             bar.mark.size() <= bvbs::kPositionMax && barsOfMark[bar.mark] == 1;
            if (own) {
                bar.position = bar.mark;
                taken.insert(bar.mark);
            }
        }
        // Numbering restarts at 1 in each drawing. For example, if a kept mark is "2", the
        // unmarked bars get "1", "3" and "4".
        int next = 1;
        for (int i : drawing.bars) {
            Bar& bar = bars_[size_t(i)];
            if (!bar.position.isEmpty()) continue;
            while (taken.contains(QString::number(next))) ++next;
            bar.position = QString::number(next++);
        }
    }
    settled_ = true;
}

// The key is worked out again from the row. Lines never added, stock products included, find no
// entry and get an empty text.
QString Positions::of(const ListRow& row) const {
    assert(settled_);
    const auto drawing = drawings_.constFind(scope(row));
    if (drawing == drawings_.cend()) return {};
    const auto found = drawing->byIdentity.constFind(key(row));
    if (found == drawing->byIdentity.cend()) return {};
    return bars_[size_t(*found)].position;
}

QString Positions::at(int bar) const {
    assert(settled_ && bar < int(bars_.size()));
    return bar < 0 ? QString() : bars_[size_t(bar)].position;
}

// The callback returns true on every row, then settle() runs once after the last add().
Positions listPositions(store::Database& db, const ListKey& key) {
    Positions positions;
    forEachListRow(db, key, {}, [&](const ListRow& row) {
        positions.add(row);
        return true;
    });
    positions.settle();
    return positions;
}

} // namespace exchange
