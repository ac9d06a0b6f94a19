#pragma once
// The spiral reinforcement of a job's piles: developed length of the spiral,
// how many 12 m bars it takes, and the rows that order them.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace aids {

// The constant of the perimeter, kept as the calculator has always used it
// so its figures match earlier orders.
inline constexpr double kSpiralPi = 3.141516;
// A full spiral piece, cut from a 12 m bar, in cm.
inline constexpr int kFullPieceCm = 1199;

// The bar numbers offered, in eighths of an inch.
QStringList spiralBars();

// The nine inputs as typed, in cm; each is read by its leading number.
struct SpiralInputs {
    QString diameter;              // D
    std::array<QString, 3> pitch;  // s1, s2, s3
    std::array<QString, 3> length; // L1, L2, L3
    QString lap;                   // T
    QString piles;                 // P
};

// Every result is empty when the figures it comes from make no sense: a
// negative input, a division by a pitch of 0, or a value past any real job.
struct SpiralResults {
    std::optional<double> perimeter;            // p
    std::array<std::optional<double>, 3> turns; // k1, k2, k3
    std::optional<double> lengthWithoutLaps;    // Lsin
    std::optional<double> spiralsWithoutLaps;   // Nsin
    std::optional<double> lapLength;            // Ltras
    std::optional<double> spiralsPerPile;       // Npil
    std::optional<double> spiralsTotal;         // Ntot
    std::optional<long long> fullPieces;        // F
    std::optional<long long> lastPieceCm;       // r in cm, a whole number
};

SpiralResults computeSpiral(const SpiralInputs& in);

// A result as shown: rounded to 2 decimals, halves to the even digit; empty
// when there is none.
QString spiralText(const std::optional<double>& value);
// The last piece as shown, in metres (181 cm -> "1.81").
QString lastPieceText(const std::optional<long long>& cm);

// One bar row the calculator sends to the bar list: the mark is typed into
// the row as a user would type it and written again as its bar mark.
struct SpiralRow {
    QString mark;        // bar size + length in cm + "ES"
    double length = 0;   // dimension 1 and the cut length, cm
    double diameter = 0; // dimension 2, the spiral's diameter D
    long long pieces = 0;

    bool operator==(const SpiralRow&) const = default;
};

// What "&Enviar" hands to the bar list: the full pieces, then the short one.
struct SpiralOrder {
    std::vector<SpiralRow> rows;
};

// Nothing when there is nothing to order: no typed spiral diameter or one
// that is not positive, no results. A row of 0 pieces or of 0 cm is left out.
std::optional<SpiralOrder> spiralOrder(const QString& bar, const SpiralInputs& in,
                                       const SpiralResults& results);

} // namespace aids
