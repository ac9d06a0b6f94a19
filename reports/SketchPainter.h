#pragma once
// Draws a bar's sketch in a cell of a report: the bar fitted to the cell with
// its letters and values beside it, or, when the shape has no drawing, its
// name over its values as text.

#include "reports/Document.h"

#include <QFont>
#include <QFontMetricsF>

class QPaintDevice;
class QPainter;
class QRectF;

namespace reports {

class SketchPainter {
public:
    // The fonts derive from `base`; made once for a whole report, as their
    // look-up costs more than drawing a sketch.
    SketchPainter(double pxPerMm, const QFont& base, QPaintDevice* device);
    // Sets the font the sketches write their letters in; call it before
    // painting sketches, after the painter's font was changed elsewhere.
    void begin(QPainter& p) const;
    void paint(QPainter& p, const QRectF& cell, const SketchSource& bar, const QString& name) const;

private:
    double px(double mm) const { return mm * pxPerMm_; }
    double pxPerMm_;
    QFont caption_, label_, text_;
    QFontMetricsF captionMetrics_, labelMetrics_;
};

} // namespace reports
