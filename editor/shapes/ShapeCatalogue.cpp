/*
 * Shows the shape catalogue as a read-only grid of pictures, four per row. Each picture's code is
 * kept in a hidden column four places to its right. load refills the grid from allShapes, and a
 * click on a picture cell emits that cell's code through shapeClicked. Rows are added only as
 * shapes need them.
 */
#include "editor/shapes/ShapeCatalogue.h"

#include "editor/shapes/shapecatalog.h"
#include "ui/SheetView.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include <exception>

namespace editor {

namespace {
constexpr int kPerRow = 4;
constexpr int kCellWidth = 110;
constexpr int kRowHeight = 100;
} // namespace

ShapeCatalogue::ShapeCatalogue(ui::Context& context, QWidget* parent)
    : QWidget(parent), context_(context), sheet_(2 * kPerRow, 0) {
    for (int c = 1; c <= kPerRow; ++c) {
        sheet_.setColumnPicture(c);
        sheet_.setColumnWidth(c, kCellWidth);
        sheet_.setColumnHidden(c + kPerRow);
        sheet_.setColumnCaption(c, QString());
    }
    // Every column is locked, and the view also gets no edit triggers below.
    for (int c = 1; c <= 2 * kPerRow; ++c) sheet_.lockColumn(c);

    view_ = new ui::SheetView(sheet_, this);
    view_->setObjectName(QStringLiteral("FigurasMorvel"));
    view_->setPictureFolder(context_.folder.file(QStringLiteral("Catalogo")));
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->horizontalHeader()->hide();
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    connect(view_, &ui::SheetView::cellClicked, this, [this](int col, int row) {
        const QString code = codeAt(col, row);
        if (!code.isEmpty()) emit shapeClicked(code);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

// The view watches the sheet: it must go first.
ShapeCatalogue::~ShapeCatalogue() { delete view_; }

void ShapeCatalogue::load() {
    if (!context_.db) return;
    ui::Sheet::Batch batch(sheet_);
    sheet_.setMaxRows(0);
    // Any exception stops the fill where it got to; shapes already placed stay, and no error is
    // shown.
    try {
        int col = 1, row = 1;
        for (const ShapeEntry& shape : allShapes(*context_.db)) {
            // A row is added only when a shape lands past the last row, e.g. the ninth shape goes
            // to column 1 of row 3.
            if (row > sheet_.rowCount()) sheet_.addRows();
            sheet_.setText(col, row, shape.image);
            sheet_.setText(col + kPerRow, row, shape.code);
            // After the fourth column, the next shape wraps to column 1 of the following row.
            if (++col > kPerRow) {
                col = 1;
                ++row;
            }
        }
    } catch (const std::exception&) {}
}

QString ShapeCatalogue::codeAt(int col, int row) const {
    // Only picture columns carry a code; clicks elsewhere give "" and the lambda emits nothing.
    if (col < 1 || col > kPerRow) return {};
    return sheet_.text(col + kPerRow, row);
}

} // namespace editor
