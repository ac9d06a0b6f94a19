#include "ui/Sheet.h"
#include "ui/SheetView.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window that owns its sheet as a member and shows it in a child view:
// the member goes before the child widgets do.
class OwnerWindow : public QWidget {
public:
    OwnerWindow() : sheet_(3, 4) {
        view_ = new ui::SheetView(sheet_, this);
        sheet_.setText(1, 1, "x");
        sheet_.setColumnCaption(1, "Uno");
    }
    ui::SheetView* view_;

private:
    ui::Sheet sheet_;
};

} // namespace

TEST(SheetViewLifetime, AViewOutlivingItsSheetShowsNothingAndDoesNotTouchIt) {
    auto sheet = std::make_unique<ui::Sheet>(3, 4);
    sheet->setText(1, 1, "x");
    ui::SheetView view(*sheet);
    view.resize(300, 200);
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(view.model()->rowCount(), 4);
    sheet.reset();
    EXPECT_EQ(view.model()->rowCount(), 0);
    EXPECT_EQ(view.model()->columnCount(), 0);
    view.grab(); // paints with no sheet behind it
    QApplication::processEvents();
}

TEST(SheetViewLifetime, AWindowWhoseSheetMemberGoesFirstClosesCleanly) {
    auto window = std::make_unique<OwnerWindow>();
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->view_->model()->rowCount(), 4);
    window.reset(); // the address-sanitizer run catches any read of the dead sheet
}
