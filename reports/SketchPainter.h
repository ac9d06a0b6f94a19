#pragma once
// Draws a bar's sketch in a cell of a report: the shape's code and name, and
// the bar's dimensions as its letters with their values.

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

// The dimensions as a line of text: "A=20  C=300  B=45°" (angles in degrees,
// bar diameters with "d").
QString dimensionsText(const SketchSource& bar);

} // namespace reports
