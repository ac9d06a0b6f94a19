#pragma once
// Paints a report document on a printer or a PDF writer: every page gets
// the report's title, the client, project, sector and list, the date and
// "Página n de N"; rows are laid out by the pagination of the logic side.

#include "reports/Document.h"
#include "reports/pagination.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace reports {

// Pages painted so far and the page count; false stops the painting.
using PageProgress = std::function<bool(int page, int pages)>;

class SketchPainter;

class DocumentPainter {
public:
    explicit DocumentPainter(const Document& document);
    ~DocumentPainter();

    // Sets the margins the layout expects on the device, then paints every
    // page. False when `progress` stopped it.
    bool paint(QPagedPaintDevice& device, const PageProgress& progress = {});

    // The page count on a device of the given paint size (millimetres).
    int pageCount(double widthMm, double heightMm) const;

private:
    void paintFrame(QPainter& p, int page, int pages) const;
    void paintRow(QPainter& p, const Row& row, const QRectF& area, bool continued) const;
    void paintCells(QPainter& p, const Row& row, const QRectF& area, bool bold) const;
    void paintChart(QPainter& p, const QRectF& area) const;
    // Writes the lines of `text` in the current font centred on the
    // rectangle's height, each placed by hand (no text layout: the lines are
    // known).
    void lines(QPainter& p, const QRectF& r, Align align, const QString& text) const;
    // Sets the painter's font unless it has it already: every change makes
    // the painter look the font up again, which costs more than the text it
    // writes. The metrics are the current font's.
    void use(QPainter& p, double points, bool bold = false, bool italic = false) const;
    const QFontMetricsF& metrics() const { return current_->metrics; }
    double px(double mm) const { return mm * pxPerMm_; }
    struct Font {
        QFont font;
        QFontMetricsF metrics;
    };
    // Made once each for the device.
    const Font& font(double points, bool bold = false, bool italic = false) const;

    const Document& doc_;
    QPaintDevice* device_ = nullptr;
    mutable std::map<int, Font> fonts_;
    mutable const Font* current_ = nullptr; // null: the painter's font is unknown
    std::unique_ptr<SketchPainter> sketches_;
    // The sketches of the page being painted, drawn after its text so that
    // the painter changes fonts twice a page, not twice a row.
    struct PendingSketch {
        QRectF cell;
        int sketch;
        QString name;
    };
    mutable std::vector<PendingSketch> pending_;
    double pxPerMm_ = 1;
    double widthMm_ = 0;
    double heightMm_ = 0;
};

// Writes the document to a PDF file; false when `progress` stopped it or the
// file could not be written (`error` says which).
// An existing file of that name is replaced only once the new one is whole.
bool writePdf(const Document& document, const QString& path, const QPageSize& size,
              QPageLayout::Orientation orientation = QPageLayout::Portrait,
              const PageProgress& progress = {}, QString* error = nullptr);
inline const QString kInterrupted = QStringLiteral("Informe interrumpido.");

} // namespace reports
