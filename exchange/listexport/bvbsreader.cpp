/*
 * Parses BVBS records back into their group, header fields, geometry legs and checksum, so a
 * written file can be checked against what was meant. readFile() splits the file into lines and
 * readRecord() cuts each line at its "@H", "@G" and "@C" markers. readGeometry() turns the G block
 * into legs. A problem is reported in the record's error text rather than by stopping.
 */
#include "exchange/listexport/bvbsreader.h"

#include "exchange/listexport/bvbs.h"

#include <cmath>
#include <numbers>

namespace exchange::bvbs {

namespace {

double number(const QByteArray& text, bool* ok) { return text.toDouble(ok); }

// The geometry block's fields in order: "l"/"r" open a leg, the "w" after it
// closes it, a second "w" after an arc is the bend into the next leg.
bool readGeometry(const QList<QByteArray>& fields, ReadRecord& rec) {
    // `open` is true while a leg has its 'l' or 'r' but not yet its 'w'. A further 'w' is accepted
    // only after an arc, as its transition.
    bool open = false;
    for (const QByteArray& f : fields) {
        if (f.isEmpty()) return false;
        bool ok = false;
        const double v = number(f.mid(1), &ok);
        if (!ok) return false;
        switch (f.at(0)) {
        case 'l':
        case 'r': {
            ReadLeg leg;
            (f.at(0) == 'l' ? leg.length : leg.radius) = v;
            rec.legs.push_back(leg);
            open = true;
            break;
        }
        case 'w':
            if (open) {
                rec.legs.back().angle = v;
                open = false;
            } else if (!rec.legs.empty() && rec.legs.back().radius > 0) {
                rec.legs.back().transition = v;
            } else {
                return false;
            }
            break;
        case 'n': rec.turns = v; break;
        case 'g': rec.pitch = v; break;
        default: return false;
        }
    }
    // Arc lengths are filled in only after every field is read, once each arc has its sweep: r 100
    // with w 90 gives 157.08 mm.
    for (ReadLeg& leg : rec.legs)
        if (leg.radius > 0) leg.length = leg.radius * std::abs(leg.angle) * std::numbers::pi / 180;
    // A leg left without its 'w' makes the whole block unreadable.
    return !open;
}

} // namespace

double ReadRecord::developedMm() const {
    if (group == "BFWE" && !legs.empty()) {
        // A helix counts its turns at one turn's slanted length: n 5.305 at r 150 and g 12 gives
        // about 5000.25 mm.
        const double round = 2 * std::numbers::pi * legs.front().radius;
        return turns * std::hypot(round, pitch);
    }
    double sum = 0;
    for (const ReadLeg& leg : legs) sum += leg.length;
    return sum;
}

ReadRecord readRecord(QByteArrayView line) {
    ReadRecord rec;
    const QByteArray text = line.toByteArray();
    const qsizetype c = text.lastIndexOf("@C");
    if (text.size() < 6 || c < 0 || !text.endsWith('@')) {
        rec.error = QStringLiteral("sin bloque de control");
        return rec;
    }
    bool ok = false;
    // The checksum digits lie between "@C" and the closing '@'. They are compared with a checksum
    // worked out over the text up to and including "@C".
    rec.checksum = text.mid(c + 2, text.size() - c - 3).toInt(&ok);
    rec.checksumOk = ok && rec.checksum == checksum(QByteArrayView(text).first(c + 2));
    rec.group = text.left(4);
    if (text.mid(4, 2) != "@H") {
        rec.error = QStringLiteral("sin bloque de cabecera");
        return rec;
    }
    const qsizetype g = text.indexOf("@G");
    const QByteArray head = text.mid(6, (g >= 0 ? g : c) - 6);
    // Each header field is keyed by its first character. A repeated letter keeps the last value,
    // and a blank field such as "i" is kept with an empty value.
    for (const QByteArray& f : head.split('@'))
        if (!f.isEmpty()) rec.header.insert(f.at(0), f.mid(1));
    if (g >= 0) {
        QList<QByteArray> fields = text.mid(g + 2, c - g - 2).split('@');
        fields.removeAll(QByteArray());
        if (!readGeometry(fields, rec)) rec.error = QStringLiteral("bloque de geometría ilegible");
    }
    return rec;
}

std::vector<ReadRecord> readFile(QByteArrayView file) {
    std::vector<ReadRecord> out;
    for (const QByteArray& line : file.toByteArray().split('\n')) {
        // Lines may end in LF or in CR LF; lines holding only whitespace are passed over.
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if (!l.trimmed().isEmpty()) out.push_back(readRecord(l));
    }
    return out;
}

} // namespace exchange::bvbs
