#pragma once
// The custom-hook grid (`MGanchoP`): the user's own hook length per bar size,
// kept in GanchoP. Hidden until the "Gancho" button opens it; pressing the
// button again stores the lengths and hides it.

#include "ui/Context.h"
#include "ui/Sheet.h"

#include <QWidget>

class QPushButton;

namespace ui {
class SheetView;
}

namespace editor {

class CustomHooks : public QWidget {
    Q_OBJECT
public:
    CustomHooks(ui::Context& context, QWidget* parent = nullptr);
    ~CustomHooks() override;

    // Hidden: loads GanchoP and shows the grid. Visible: rewrites GanchoP from
    // the grid and hides it; a length that is not a number is reported and
    // nothing is stored (the grid stays open for the correction).
    void toggle();

    // The "Gancho" button, wired to toggle().
    QPushButton* createButton(QWidget* parent);

    ui::Sheet& sheet() { return sheet_; }
    ui::SheetView* view() const { return view_; }

private:
    void loadHooks();
    bool storeHooks();

    ui::Context& context_;
    ui::Sheet sheet_;
    ui::SheetView* view_;
};

} // namespace editor
