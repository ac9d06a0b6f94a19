#include "meshes/limits.h"

#include "editor/checks/transport.h"

#include <algorithm>

namespace meshes {

std::optional<QString> transportRefusal(double length, double width) {
    // The tables bound the longer side by the shorter one, as the two sides
    // of a bent bar.
    const bool lengthShorter = length < width;
    const QString largo = QStringLiteral("el largo"), ancho = QStringLiteral("el ancho");
    return editor::truckLimit(std::min(length, width), std::max(length, width),
                              lengthShorter ? largo : ancho, lengthShorter ? ancho : largo);
}

} // namespace meshes
