#pragma once
// Plain values the bar-row computations work on: one dimension (a slot of a
// bar row or a line of the dimension grid), the three problem flags and the
// parts of a bar row that marks are made from.

#include "editor/model/lines.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace editor {

struct Dimension {
    QString letter; // the key letter, never the Greek letter shown for angles
    QString type;   // "L" length, "G" angle, "D" bar diameters
    std::optional<double> value;

    double number() const { return value.value_or(0.0); }
    bool isLength() const { return type == QLatin1String("L"); }
};

// Columns 61 to 63 of a bar row: "1", "2", "3" or "33", empty when clear.
struct ProblemFlags {
    QString codigo;
    QString fabricacion;
    QString transporte;

    // Sets the flag of a rule type (1 code, 2 fabrication, 3 transport) to
    // that number; other types change nothing.
    void raise(int type);
    void clear(int type);
    bool operator==(const ProblemFlags&) const = default;
};

constexpr int kDimensionSlots = 15;

struct BarRow {
    QString barMark;   // column 2, as it stands
    QString size;      // column 3, a `Diametro.Codigo`
    QString grade;     // column 8, "W60" or "A485"
    QString shapeCode; // column 9
    double cutLength = 0;
    std::array<std::optional<double>, kDimensionSlots> values{}; // Lk
};

// The same values read from the bar grid's cells: numbers as the program
// reads a typed number, an empty cell as no value.
BarRow barRowOf(const BarLine& line);
// The filled slots of a row, in slot order (a slot is filled when it has a letter).
std::vector<Dimension> dimensionsOf(const BarLine& line);
ProblemFlags flagsOf(const BarLine& line);
void setFlags(BarLine& line, const ProblemFlags& flags);

// "A485" for ribbed wire (a size with "mm"), "W60" for bars.
QString gradeOfSize(const QString& size);
// Column 60: "G" for ribbed wire, "A" for bars.
QString classOfSize(const QString& size);

} // namespace editor
