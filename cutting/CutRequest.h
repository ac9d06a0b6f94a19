#pragma once
// What a cutting plan is asked for: pieces of given cut lengths and counts,
// whatever they come from (one list, several lists, an order desk's day of
// lists), the stock lengths steel is bought in, the saw's kerf and the least
// remainder worth keeping. Lengths are whole millimetres throughout.

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace cutting {

// `count` pieces of one cut length of one bar size and grade.
struct PieceLine {
    QString diametro; // bar size code, as ListaD.Diametro
    QString calidad;  // steel grade
    int length = 0;   // cut length of one piece
    long long count = 0;
    QString mark;   // printed on the piece in the plan: the bar mark or position
    QString origin; // names the row in messages ("Cartilla 1, Viga 3, fila 4")
    // A straight bar may be made of lapped stock bars when it is longer than
    // every stock length; a bent bar or a wire may not.
    bool straight = true;
};

struct StockLength {
    int length = 0;
    std::optional<long long> available; // none: as many as needed
};

class StockCatalogue {
public:
    // Used for every size when set (the user's own list of lengths).
    std::vector<StockLength> common;
    // What the supplier sells per size and grade; key of `key`.
    QHash<QString, std::vector<StockLength>> bySize;
    // For sizes the catalogue does not list.
    std::vector<StockLength> barDefault{{6000, {}}, {9000, {}}, {12000, {}}};
    // The longest wire sold, as the editor's fabrication check says.
    std::vector<StockLength> wireDefault{{6000, {}}};

    static QString key(const QString& diametro, const QString& calidad) {
        return diametro + QLatin1Char('|') + calidad;
    }
    std::vector<StockLength> lengthsFor(const QString& diametro, const QString& calidad) const;
};

// Stock lengths as the user types them: metres separated by commas or
// semicolons, each with an optional limit after a colon ("6, 9, 12:40").
// None when the text is not such a list (`error` says why, in Spanish).
std::optional<std::vector<StockLength>> parseStockLengths(const QString& text,
                                                          QString* error = nullptr);

// Wire sizes are written in millimetres ("6mm"); bar sizes by their number.
bool isWire(const QString& diametro);

struct CutRequest {
    std::vector<PieceLine> pieces;
    StockCatalogue stock;
    int kerf = 0;         // lost at each cut
    int minOffcut = 1000; // a remainder at least this long is kept, not wasted
    // The lap length of a lapped bar per size; a size without one is never
    // lapped.
    QHash<QString, int> laps;
    QHash<QString, double> kgPerMetre; // unit weight per size
    double secondsPerGroup = 1.5;      // the integer step's time limit for one size
};

} // namespace cutting
