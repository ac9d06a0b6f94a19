#pragma once
// "Gancho Estandar": the standard hook dimensions of main bars and stirrups.

#include "aids/AidWindow.h"
#include "ui/Context.h"

namespace aids {

class StandardHooksWindow : public AidWindow {
    Q_OBJECT
public:
    explicit StandardHooksWindow(ui::Context& context, QWidget* parent = nullptr);

private:
    ui::Context& context_;
};

} // namespace aids
