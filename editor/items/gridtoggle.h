#pragma once
// The two toggle buttons of the editor that switch between the bar grid and
// the stock or mesh grid. Their captions are the only state: "Figurado" on a
// button means its grid is open.

#include "editor/model/lines.h"
#include "ui/Prompter.h"

#include <QString>
#include <functional>

namespace editor {

inline const QString kFigurado = QStringLiteral("Figurado");
inline const QString kStockButton = QStringLiteral("Productos de Stock");
inline const QString kMeshButton = QStringLiteral("Mallas Estandar");

struct ToggleCaptions {
    QString stock = kStockButton;
    QString mesh = kMeshButton;
    bool operator==(const ToggleCaptions&) const = default;
};

// The grid a press opens, read from that button's caption.
LineKind stockPressOpens(const ToggleCaptions& now); // Stock, or Bars when it reads "Figurado"
LineKind meshPressOpens(const ToggleCaptions& now);  // Mesh, or Bars
// The captions once `open` is shown.
ToggleCaptions captionsFor(LineKind open);

// The header a switch writes: the pseudo-element's values, or those of a
// fresh bar element when switching back.
struct SwitchHeader {
    QString elemento, numero, plano, cantidad;
    bool locked = false; // element, number, sheet and quantity fields
};
SwitchHeader switchHeader(LineKind open);

// The save question before a switch to `target`: asked when the visible
// grid's first cell holds something and client, project and list (going to
// stock products) or sector (otherwise) are given. Yes runs `save`; returns
// whether the switch goes on (Cancel, or a save that did not happen, stop it).
bool confirmSwitch(ui::Prompter& prompter, const ElementKey& key, LineKind visible,
                   bool firstCellFilled, LineKind target, const std::function<bool()>& save);

} // namespace editor
