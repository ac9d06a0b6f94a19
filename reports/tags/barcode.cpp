#include "reports/tags/barcode.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace reports {

namespace {

// The library's limits on data columns, and a row's height in modules as
// the symbology prints it.
constexpr int kMinColumns = 2;
constexpr int kMaxColumns = 30;
constexpr int kRowHeight = 3;

struct Symbol {
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> s{ZBarcode_Create(), &ZBarcode_Delete};
    int error = 0;
};

Symbol encode(QByteArrayView data, int dataColumns) {
    Symbol sym;
    zint_symbol* s = sym.s.get();
    s->symbology = BARCODE_PDF417;
    s->option_2 = dataColumns;
    // The records are plain ASCII: the fast encodation is a few codewords
    // longer and forty times quicker, which a 10,000-tag sheet feels.
    s->input_mode = DATA_MODE | FAST_MODE;
    sym.error =
        ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    return sym;
}

// zint keeps a row's modules one bit each, the first in the lowest bit.
bool isSet(const zint_symbol* s, int row, int column) {
    return (s->encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

} // namespace

std::optional<Barcode> pdf417(QByteArrayView data, double aspect, QString* error) {
    const int first = 10;
    Symbol sym = encode(data, first);
    if (sym.error >= ZINT_ERROR) {
        if (error) *error = QString::fromLatin1(sym.s->errtxt);
        return std::nullopt;
    }
    // Codewords the data takes, from the rows it filled; then the column
    // count whose modules come out largest in the box.
    const double codewords = double(sym.s->rows) * first;
    int best = first;
    double bestModule = 0;
    for (int c = kMinColumns; c <= kMaxColumns; ++c) {
        const double width = 17.0 * c + 69;
        const double height = kRowHeight * std::max(3.0, std::ceil(codewords / c));
        const double module = std::min(aspect / width, 1.0 / height);
        if (module > bestModule) {
            bestModule = module;
            best = c;
        }
    }
    if (best != first) {
        Symbol other = encode(data, best);
        if (other.error < ZINT_ERROR) sym = std::move(other);
    }
    const zint_symbol* s = sym.s.get();
    Barcode b;
    b.columns = s->width;
    b.rows = s->rows;
    b.rowHeight = kRowHeight;
    b.modules.resize(size_t(b.rows * b.columns));
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.columns; ++c) b.modules[size_t(r * b.columns + c)] = isSet(s, r, c);
    return b;
}

} // namespace reports
