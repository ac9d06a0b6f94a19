#pragma once
// "Recubrimiento Mínimo del Refuerzo": minimum concrete cover by exposure.

#include "aids/AidWindow.h"
#include "ui/Context.h"

namespace aids {

class MinimumCoverWindow : public AidWindow {
    Q_OBJECT
public:
    explicit MinimumCoverWindow(ui::Context& context, QWidget* parent = nullptr);

private:
    ui::Context& context_;
};

} // namespace aids
