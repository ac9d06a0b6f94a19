#pragma once
// Draws a bar's sketch in a cell of a report: the shape's code and name on
// top, the bar fitted to the rest of the cell with its letters and values
// beside it, or the values as text when the shape has no drawing.

#include "reports/Document.h"

class QPainter;
class QRectF;

namespace reports {

class SketchPainter {
public:
    explicit SketchPainter(double pxPerMm) : pxPerMm_(pxPerMm) {}
    void paint(QPainter& p, const QRectF& cell, const SketchSource& bar, const QString& caption) const;

private:
    double px(double mm) const { return mm * pxPerMm_; }
    double pxPerMm_;
};

} // namespace reports
