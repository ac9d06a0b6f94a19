#pragma once
// Reads BVBS records back: the header fields, the legs and bends of the
// geometry block and the checksum, so a written file can be checked.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

namespace exchange::bvbs {

struct ReadLeg {
    double length = 0;     // mm; for an arc, along the bar
    double radius = 0;     // mm, of an arc; 0 for a straight leg
    double angle = 0;      // the bend after a straight leg, or an arc's sweep
    double transition = 0; // after an arc: the bend into the next leg
};

struct ReadRecord {
    QByteArray group;               // "BF2D", "BFWE", ...
    QHash<char, QByteArray> header; // field letter -> value
    std::vector<ReadLeg> legs;
    double turns = 0, pitch = 0; // BFWE
    int checksum = -1;           // as written
    bool checksumOk = false;     // as written equals worked out again
    QString error;               // empty when the record reads

    // The bar's developed length, mm: legs and arcs, or the turns of a helix.
    double developedMm() const;
};

ReadRecord readRecord(QByteArrayView line);
// Every record of a file; lines end in CR LF, blank lines are passed over.
std::vector<ReadRecord> readFile(QByteArrayView file);

} // namespace exchange::bvbs
