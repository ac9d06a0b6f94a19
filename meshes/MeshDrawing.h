#pragma once
// Paints a mesh sketch: the sheet to scale with its wires, the overhangs,
// spacings and sizes dimensioned around it, the wires named beside it. The
// window's drawing and the reports' mesh schedule use the same painter.

#include "meshes/sketch.h"

#include <QFont>
#include <QWidget>

class QPainter;

namespace meshes {

// Fits the sketch into `area`; a sketch with no sheet yet paints a hint.
void paintSketch(QPainter& p, const QRectF& area, const MeshSketch& sketch, const QFont& font);

// The drawing of the line the user is on, following it as it is typed.
class MeshDrawing : public QWidget {
    Q_OBJECT
public:
    explicit MeshDrawing(QWidget* parent = nullptr);
    void setSketch(MeshSketch sketch);
    const MeshSketch& sketch() const { return sketch_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MeshSketch sketch_;
};

} // namespace meshes
