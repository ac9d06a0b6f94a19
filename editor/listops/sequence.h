#pragma once
// "Secuencia": bars of one size and shape whose lengths run from a start to
// an end value, typed into the bar grid as a user would type their marks.

#include "editor/bars/BarEntry.h"
#include "ui/Prompter.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace editor {

// The eight answers, as typed.
struct SequenceInputs {
    QString diametro;  // D, the bar size
    QString figura;    // F, the shape letter group
    QString inicial;   // S
    QString final;     // T
    QString intervalo; // I
    QString cantidad;  // Q, pieces of each row
    QString gancho1;   // H1, may be empty
    QString gancho2;   // H2, may be empty
};

// A run that would go past this row is taken for a typing mistake (a step
// of 1 over metres of length) and refused before it fills the grid.
inline constexpr int kLastSequenceRow = 1000;

// The lengths of the run, whole centimetres in order: S, S + step, ... while
// not past T, the step being I rounded to a whole number (halves to the even
// neighbour). A step of 0, or more rows than fit from firstRow to
// kLastSequenceRow, is refused; a step leading away from T gives no length.
struct SequencePlan {
    std::vector<long long> lengths;
    QString refusal; // shown with the error icon; no rows then
};
SequencePlan planSequence(const SequenceInputs& in, int firstRow);

// The mark of a length: D + length + F ("4", 350, "U" -> "4350U").
QString sequenceMark(const SequenceInputs& in, long long length);

// The questions in order; empty when the user ended them (an empty answer
// to one of the first six).
std::optional<SequenceInputs> askSequence(ui::Prompter& prompter);

// `Command14`: with the bar grid visible and the header complete, asks the
// inputs, ticks the supplier marks and types the rows from the active row
// on (row 1 when none). A mark the grid refuses ends the run; the rows
// before it stay. Rows that already hold bars are written over only when
// the user agrees. The marks the run registers are written in one
// transaction. `progress` hears of each row written out of the run's rows;
// false from it stops the run there. Returns the number of rows written.
using SequenceProgress = std::function<bool(int written, int rows)>;
int generarSecuencia(store::Database& db, BarEntry& entry, ui::Prompter& prompter, bool barsVisible,
                     const SequenceProgress& progress = {});

} // namespace editor
