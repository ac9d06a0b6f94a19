#pragma once
// A bending shape's sketch on screen: the bar fitted to the area with its
// letters beside it, as the catalogue's pictures show a shape.

#include "editor/shapes/bending.h"

#include <QPixmap>
#include <QWidget>

class QPainter;

namespace editor {

void paintShape(QPainter& painter, const QRectF& area, const BendingShape& shape);
// On white, for picture cells and the editor's shape picture.
QPixmap shapePixmap(const BendingShape& shape, const QSize& size);

class ShapeDrawing : public QWidget {
    Q_OBJECT
public:
    explicit ShapeDrawing(QWidget* parent = nullptr);
    void setShape(const BendingShape& shape);
    const BendingShape& shape() const { return shape_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BendingShape shape_;
};

} // namespace editor
