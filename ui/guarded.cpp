/*
 * Runs an action, showing a store::Error or any other std::exception through the prompter instead
 * of letting it escape.
 */
#include "ui/guarded.h"

#include "store/Database.h"

#include <exception>

namespace ui {

void guarded(Prompter& prompter, const std::function<void()>& action) {
    try {
        action();
    } catch (const store::Error& e) {
        prompter.error(e.described());
    } catch (const std::exception& e) { prompter.error(QString::fromUtf8(e.what())); }
}

} // namespace ui
