#pragma once
// A reader of bending-machine records written for the tests from the
// guideline's rules alone, sharing no code with the program's writer: a
// record is read back as a machine would and every rule it breaks is listed.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace testing_support {

using Fields = std::vector<std::pair<char, QByteArray>>;

struct WireRun {   // a bar block of a mesh
    char axis = 0; // 'X' transverse, 'Y' longitudinal
    double diameter = 0, x = 0, y = 0, length = 0, spacing = 0;
    int count = 0;
};

struct MachineRecord {
    QByteArray text; // as read, without its line end
    QByteArray group;
    Fields header;
    Fields geometry;
    std::vector<WireRun> wires;
    int checksum = -1;
    QStringList problems; // empty for a sound record

    QByteArray value(char key) const; // a header field's value
    double number(char key) const;
    // Along the bar's axis, mm: legs and arcs of a bar, turns at their pitch
    // of a helix. 0 for a mesh.
    double developedMm() const;
    // Steel of one mesh sheet from its wires at 7850 kg/m³.
    double meshSteelKg() const;
};

MachineRecord readMachineRecord(const QByteArray& line);
// Every line of a file; a file whose lines do not all end in CR LF gets a
// problem on its first record.
std::vector<MachineRecord> readMachineFile(const QByteArray& file);

} // namespace testing_support
