#pragma once
// Paints a report document on a printer or a PDF writer: every page gets
// the report's title, the client, project, sector and list, the date and
// "Página n de N"; rows are laid out by the pagination of the logic side.

#include "reports/Document.h"
#include "reports/pagination.h"

#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace reports {

// Pages painted so far and the page count; false stops the painting.
using PageProgress = std::function<bool(int page, int pages)>;

class DocumentPainter {
public:
    explicit DocumentPainter(const Document& document);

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
    double px(double mm) const { return mm * pxPerMm_; }

    const Document& doc_;
    double pxPerMm_ = 1;
    double widthMm_ = 0;
    double heightMm_ = 0;
};

// Writes the document to a PDF file; false when `progress` stopped it or the
// file could not be written (`error` says which).
// An existing file of that name is replaced only once the new one is whole.
bool writePdf(const Document& document, const QString& path, const QPageSize& size,
              QPageLayout::Orientation orientation = QPageLayout::Portrait, const PageProgress& progress = {},
              QString* error = nullptr);
inline const QString kInterrupted = QStringLiteral("Informe interrumpido.");

} // namespace reports
