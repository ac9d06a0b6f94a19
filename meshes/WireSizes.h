#pragma once
// The ribbed-wire sizes of the catalogue (the "mm" sizes of Diametro) with
// their weight per metre, by diameter in millimetres.

#include "store/Database.h"

#include <QString>

#include <map>
#include <optional>

namespace meshes {

class WireSizes {
public:
    WireSizes() = default;
    // The sizes of a catalogue; reads Diametro once.
    static WireSizes read(store::Database& db);
    void add(double diameterMm, double kgPerMetre) { sizes_[diameterMm] = kgPerMetre; }

    // kg/m of a diameter; unset when the catalogue has no such wire or no
    // weight for it.
    std::optional<double> kgPerMetre(double diameterMm) const;
    // "4, 4.5, 5 ... 10": what the catalogue offers, for messages.
    QString offered() const;
    bool empty() const { return sizes_.empty(); }

private:
    std::map<double, double> sizes_;
};

} // namespace meshes
