#include "shell/windows.h"

#include "shell/Corvantes.h"

namespace shell {

bool windowExists(const QString& key) {
    Q_UNUSED(key);
    return false;
}

QWidget* createChildWindow(const QString& key, ui::Context& context, Corvantes* main) {
    Q_UNUSED(key);
    Q_UNUSED(context);
    Q_UNUSED(main);
    return nullptr;
}

} // namespace shell
