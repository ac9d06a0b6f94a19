#pragma once
// The shape catalogue grid (`FigurasMorvel`): every shape's picture, four to a
// row in code order; the code of the picture in column c stands in the hidden
// column c + 4.

#include "ui/Context.h"
#include "ui/Sheet.h"

#include <QWidget>

namespace ui {
class SheetView;
}

namespace editor {

class ShapeCatalogue : public QWidget {
    Q_OBJECT
public:
    ShapeCatalogue(ui::Context& context, QWidget* parent = nullptr);
    ~ShapeCatalogue() override;

    // Fills the grid from the catalogue; errors leave it as far as it got.
    void load();

    ui::Sheet& sheet() { return sheet_; }
    ui::SheetView* view() const { return view_; }
    // The code shown at a picture cell (columns 1 to 4), "" elsewhere.
    QString codeAt(int col, int row) const;

signals:
    void shapeClicked(const QString& code);

private:
    ui::Context& context_;
    ui::Sheet sheet_;
    ui::SheetView* view_;
};

} // namespace editor
