#pragma once
// The barcode of a bundle tag: a PDF417 symbol made by the zint library, as
// a matrix of modules that any painter can draw.

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace reports {

struct Barcode {
    int columns = 0;           // modules across, start and stop patterns included
    int rows = 0;              // rows of codewords
    int rowHeight = 3;         // modules each row is high
    std::vector<bool> modules; // rows × columns, true for a dark module

    bool dark(int row, int column) const { return modules[size_t(row * columns + column)]; }
    int heightInModules() const { return rows * rowHeight; }
};

// Encodes `data` byte for byte, with as many data columns as make the
// symbol's modules largest in a box `aspect` times wider than high. Unset,
// with `error`, when the library refuses the data.
std::optional<Barcode> pdf417(QByteArrayView data, double aspect, QString* error = nullptr);

} // namespace reports
