/*
 * Paints a reports::Document onto any paged device, such as a printer or a PDF writer. paint sets
 * the margins, measures the printable area in millimetres, and lets paginate split the rows into
 * pages between the header frame and the page number. For each page it then draws the frame and
 * each placed row, converting millimetres to device pixels with px. Table cells are placed by hand
 * where possible. Bar sketches in a table's sketch column are collected in pending_ and drawn
 * after the page's rows by SketchPainter. Fonts are cached per size and style with metrics for the
 * current device, and current_ records the font last set on the painter so that use() skips a
 * repeated setFont. Any code that sets the painter's font directly must update current_. writePdf
 * runs all of this inside store::writeFile.
 */
#include "reports/DocumentPainter.h"

#include "meshes/MeshDrawing.h"

#include "reports/SketchPainter.h"
#include "store/OutputFile.h"
#include "store/numbers.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

constexpr double kMarginMm = 12;
// Rows start 19 mm down, below the title band (0–7 mm), the header lines (4.5 mm each from 7.5 mm)
// and the rule that paintFrame draws at 17.5 mm.
constexpr double kFrameTopMm = 19;   // title, two header lines and a rule
// The page number sits under a rule drawn 6 mm above the bottom of the paint area.
constexpr double kFrameBottomMm = 8; // the page number
constexpr double kPadMm = 1;

// The families are tried in order, with the sans-serif hint as the last fallback.
QFont makeFont(double points, bool bold, bool italic) {
    QFont f;
    f.setFamilies(
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    f.setStyleHint(QFont::SansSerif);
    // Latin text needs no shaping; without it no ligature turns "fi" into
    // one glyph, so a PDF's text reads back as it was written.
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Tint::None gives an invalid colour; paintRow fills only rows that carry a tint.
QColor tintColour(Tint t) {
    // The editor's row colours, lightened so that text stays readable in print.
    switch (t) {
    case Tint::Fabrication: return QColor(255, 255, 160);
    case Tint::Transport: return QColor(190, 255, 255);
    case Tint::TransportConcern: return QColor(225, 255, 255);
    case Tint::Code: return QColor(255, 220, 220);
    case Tint::None: break;
    }
    return QColor();
}

Qt::Alignment alignmentOf(Align a) {
    switch (a) {
    case Align::Left: return Qt::AlignLeft;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

} // namespace

DocumentPainter::DocumentPainter(const Document& document) : doc_(document) {}
DocumentPainter::~DocumentPainter() = default;

const DocumentPainter::Font& DocumentPainter::font(double points, bool bold, bool italic) const {
    // The size is kept to tenths of a point, times 4, plus 2 for bold and 1 for italic: 8 pt bold
    // gives 80·4 + 2 = 322, and 7.5 pt italic gives 301.
    const int key = int(points * 10) * 4 + (bold ? 2 : 0) + (italic ? 1 : 0);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        const QFont f = makeFont(points, bold, italic);
        // The metrics are bound to device_, so the cache is valid only for that device; paint
        // clears it whenever a new device is set.
        it = fonts_.emplace(key, Font{f, QFontMetricsF(f, device_)}).first;
    }
    return it->second;
}

void DocumentPainter::use(QPainter& p, double points, bool bold, bool italic) const {
    const Font& f = font(points, bold, italic);
    // Compares cache entries by address, so setFont is skipped when this exact font is already on
    // the painter.
    if (current_ == &f) return;
    p.setFont(f.font);
    current_ = &f;
}

bool DocumentPainter::paint(QPagedPaintDevice& device, const PageProgress& progress) {
    // The margins must be set before pageLayout() is read, because the paint rect below depends on
    // them.
    device.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                          QPageLayout::Millimeter);
    const QPageLayout layout = device.pageLayout();
    const QRectF paintMm = layout.paintRect(QPageLayout::Millimeter);
    // At the PDF writer's 600 dpi this is about 23.6 pixels per millimetre.
    pxPerMm_ = device.logicalDpiY() / 25.4;
    widthMm_ = paintMm.width();
    heightMm_ = paintMm.height();
    // Pages are cut to the paint height minus the top and bottom frames.
    const std::vector<Page> pages =
        paginate(doc_.rows, paintMm.height() - kFrameTopMm - kFrameBottomMm);

    // device_ is set and the font cache emptied before the first font() call below, so every
    // metric is measured for this device.
    device_ = &device;
    fonts_.clear();
    current_ = nullptr;
    sketches_ = std::make_unique<SketchPainter>(pxPerMm_, font(8).font, &device);
    QPainter p;
    // If the painter cannot start, nothing is drawn and paint reports failure.
    if (!p.begin(&device)) return false;
    p.setRenderHint(QPainter::Antialiasing);
    const int count = int(pages.size());
    for (int i = 0; i < count; ++i) {
        // progress gets the page index and the total before each page; a false return stops the
        // job, and a printer job is aborted rather than finished.
        if (progress && !progress(i, count)) {
            // A print job stopped half way is not sent.
            if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->abort();
            p.end();
            return false;
        }
        // A new page is requested only between pages, never before the first.
        if (i > 0) device.newPage();
        paintFrame(p, i + 1, count);
        // Sketch cells are gathered per page and painted in one batch after all the page's rows,
        // after a single begin call.
        pending_.clear();
        for (const PlacedRow& placed : pages[size_t(i)]) {
            const Row& row = doc_.rows[size_t(placed.row)];
            const QRectF area(0, px(kFrameTopMm + placed.y), px(widthMm_), px(row.height));
            paintRow(p, row, area, placed.continued);
        }
        if (!pending_.empty()) {
            sketches_->begin(p);
            for (const PendingSketch& s : pending_)
                sketches_->paint(p, s.cell, doc_.sketches[size_t(s.sketch)], s.name);
            // Drawing the sketches changes the painter's font, so the next use() must set its font
            // again.
            current_ = nullptr;
        }
    }
    // A last call of count of count reports completion; its answer is ignored because nothing is
    // left to stop.
    if (progress) progress(count, count);
    // The result of ending the painter is the result of the whole job.
    return p.end();
}

void DocumentPainter::lines(QPainter& p, const QRectF& r, Align align, const QString& text) const {
    const QFontMetricsF& metrics = this->metrics();
    const QStringList parts = text.split(QLatin1Char('\n'));
    const double step = metrics.height();
    // The block of lines is centred vertically. With two lines of height 10, ascent 8 and centre
    // 50, the baselines fall at 48 and 58.
    double baseline = r.center().y() - step * double(parts.size()) / 2 + metrics.ascent();
    for (const QString& part : parts) {
        double left = r.left();
        if (align != Align::Left) {
            const double w = metrics.horizontalAdvance(part);
            // Each line is measured on its own, so every line of a right-aligned or centred text
            // lines up by itself.
            left = align == Align::Right ? r.right() - w : r.center().x() - w / 2;
        }
        p.drawText(QPointF(left, baseline), part);
        baseline += step;
    }
}

void DocumentPainter::paintFrame(QPainter& p, int page, int pages) const {
    const double w = px(widthMm_);
    p.setPen(Qt::black);
    use(p, 13, true);
    // The title takes the left 70% and the date the right 40% of the same band, in different
    // fonts.
    lines(p, QRectF(0, 0, w * 0.7, px(7)), Align::Left, doc_.header.title);
    use(p, 9);
    lines(p, QRectF(w * 0.6, 0, w * 0.4, px(7)), Align::Right,
          QStringLiteral("Fecha: ") + doc_.header.date);
    // Header lines are 4.5 mm apart, starting at 7.5 mm.
    double y = 7.5;
    for (const QString& line : doc_.header.lines) {
        lines(p, QRectF(0, px(y), w, px(4.5)), Align::Left, line);
        y += 4.5;
    }
    p.setPen(QPen(Qt::black, px(0.4)));
    p.drawLine(QPointF(0, px(17.5)), QPointF(w, px(17.5)));
    const double bottom = px(heightMm_);
    p.setPen(QPen(Qt::black, px(0.2)));
    p.drawLine(QPointF(0, bottom - px(6)), QPointF(w, bottom - px(6)));
    use(p, 8);
    lines(p, QRectF(0, bottom - px(5.5), w, px(5.5)), Align::Right,
          QStringLiteral("Página %1 de %2").arg(page).arg(pages));
}

void DocumentPainter::paintCells(QPainter& p, const Row& row, const QRectF& area, bool bold) const {
    const Table& table = doc_.tables[size_t(row.table)];
    // Column widths are millimetres of a Letter page; scale maps them onto the real area. For
    // example, 190 mm of columns in a 2000 px row gives about 10.5 px per millimetre.
    const double scale = area.width() / table.width();
    const bool titles = row.kind == RowKind::ColumnTitles;
    use(p, titles ? 7 : 8, bold || titles);
    const QFont& cellFont = current_->font;
    const QFontMetricsF& metrics = this->metrics();
    double x = area.left();
    for (size_t c = 0; c < table.columns.size(); ++c) {
        const Column& col = table.columns[c];
        const QRectF cell(x, area.top(), col.width * scale, area.height());
        x += cell.width();
        const QString text = c < size_t(row.cells.size()) ? row.cells[int(c)] : QString();
        // A sketch cell is deferred to the batch after the rows, and its text is passed along as
        // the sketch's name.
        if (row.kind == RowKind::Line && int(c) == table.sketchColumn && row.sketch >= 0) {
            pending_.push_back({cell, row.sketch, text});
            continue;
        }
        if (text.isEmpty()) continue;
        const QRectF inner = cell.adjusted(px(kPadMm), 0, -px(kPadMm), 0);
        p.setPen(Qt::black);
        double measured = -1;
        // Measures the text at most once, and only when a test actually needs its width.
        auto width = [&] {
            return measured >= 0 ? measured : (measured = metrics.horizontalAdvance(text));
        };
        // No glyph is wider than the font's height: a short text fits unmeasured.
        const bool oneLine = !text.contains(QLatin1Char('\n'));
        const bool sum = row.kind == RowKind::Subtotal || row.kind == RowKind::Total;
        // A cheap test first: if the character count times the font height fits, the text fits
        // without measuring. Sum rows always take this path, even when they overflow.
        if (oneLine &&
            (sum || text.size() * metrics.height() <= inner.width() || width() <= inner.width())) {
            // The common case, placed by hand: no text layout needed. Sum
            // labels run on over the empty cells beside them.
            double left = inner.left();
            if (col.align == Align::Right) left = inner.right() - width();
            else if (col.align == Align::Center) left = inner.center().x() - width() / 2;
            p.drawText(
                QPointF(left, inner.center().y() + (metrics.ascent() - metrics.descent()) / 2),
                text);
            continue;
        }
        // Multi-line texts and column titles keep their own line breaks through lines(), which
        // does not wrap.
        if (!oneLine || titles) {
            // Lines broken where the report broke them.
            lines(p, inner, col.align, text);
            continue;
        }
        if (!text.contains(QLatin1Char(' '))) {
            // A code or a number wider than its column is written smaller, not cut.
            QFont smaller = cellFont;
            // The font is shrunk in proportion to the overflow, but never below 5 pt: 8 pt text
            // measuring 60 px in a 45 px cell is drawn at 6 pt.
            smaller.setPointSizeF(std::max(5.0, cellFont.pointSizeF() * inner.width() / width()));
            p.setFont(smaller);
            p.drawText(inner, int(alignmentOf(col.align) | Qt::AlignVCenter), text);
            p.setFont(cellFont);
            // setFont bypassed use(), so current_ is pointed back at the cached cell font that was
            // just restored.
            current_ = &font(titles ? 7 : 8, bold || titles);
            continue;
        }
        // Texts with spaces that are too wide wrap inside the cell.
        p.drawText(inner, int(alignmentOf(col.align) | Qt::AlignVCenter | Qt::TextWordWrap), text);
    }
}

void DocumentPainter::paintRow(QPainter& p, const Row& row, const QRectF& area,
                               bool continued) const {
    // A heading repeated at the top of a new page is marked as a continuation.
    const QString suffix = continued ? QStringLiteral(" (continuación)") : QString();
    const QString first = row.cells.isEmpty() ? QString() : row.cells.first();
    switch (row.kind) {
    case RowKind::Section: {
        const QRectF band = area.adjusted(0, px(1.5), 0, -px(1));
        p.fillRect(band, QColor(225, 225, 225));
        p.setPen(Qt::black);
        use(p, 10.5, true);
        lines(p, band.adjusted(px(kPadMm), 0, 0, 0), Align::Left, first + suffix);
        break;
    }
    case RowKind::Heading: {
        const QRectF band = area.adjusted(0, px(1), 0, 0);
        p.fillRect(band, QColor(226, 234, 244));
        p.setPen(Qt::black);
        use(p, 9, true);
        const QRectF inner = band.adjusted(px(kPadMm), 0, -px(kPadMm), 0);
        lines(p, inner, Align::Left, first + suffix);
        // A second heading cell is right-aligned in the same band as the first.
        if (row.cells.size() > 1) lines(p, inner, Align::Right, row.cells[1]);
        break;
    }
    case RowKind::ColumnTitles:
        p.fillRect(area, QColor(240, 240, 240));
        paintCells(p, row, area, true);
        p.setPen(QPen(Qt::black, px(0.25)));
        p.drawLine(area.bottomLeft(), area.bottomRight());
        break;
    case RowKind::Line:
        if (row.tint != Tint::None) p.fillRect(area, tintColour(row.tint));
        paintCells(p, row, area, false);
        p.setPen(QPen(QColor(170, 170, 170), px(0.15)));
        p.drawLine(area.bottomLeft(), area.bottomRight());
        break;
    case RowKind::Subtotal:
        p.setPen(QPen(Qt::black, px(0.25)));
        p.drawLine(area.topLeft(), area.topRight());
        paintCells(p, row, area, true);
        break;
    case RowKind::Total:
        p.setPen(QPen(Qt::black, px(0.25)));
        p.drawLine(area.topLeft(), area.topRight());
        p.drawLine(area.topLeft() + QPointF(0, px(0.7)), area.topRight() + QPointF(0, px(0.7)));
        paintCells(p, row, area, true);
        break;
    case RowKind::Note:
        p.setPen(Qt::black);
        use(p, 7.5, false, true);
        // Notes wrap through drawText rather than lines(), so long notes break at word boundaries.
        p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, first);
        break;
    case RowKind::Chart: paintChart(p, area); break;
    case RowKind::Drawing:
        // The painter's font is put back when the drawing is done.
        meshes::paintSketch(p, area.adjusted(px(20), px(1), -px(20), -px(1)),
                            doc_.drawings[size_t(row.drawing)], font(7).font);
        break;
    case RowKind::Space: break;
    }
}

void DocumentPainter::paintChart(QPainter& p, const QRectF& area) const {
    // With no bars, nothing is drawn, not even the chart title.
    if (doc_.chart.empty()) return;
    p.setPen(Qt::black);
    use(p, 10, true);
    p.drawText(QRectF(area.left(), area.top(), area.width(), px(7)),
               Qt::AlignLeft | Qt::AlignVCenter, doc_.chartTitle);
    double most = 0;
    for (const ChartBar& b : doc_.chart) most = std::max(most, b.value);
    // Bars stand on a base line between the title and their labels.
    const QRectF plot(area.left() + px(4), area.top() + px(14), area.width() - px(8),
                      area.height() - px(24));
    const double slot = plot.width() / double(doc_.chart.size());
    // Each bar takes 60% of its slot, capped at 22 mm.
    const double barWidth = std::min(slot * 0.6, px(22));
    use(p, 8);
    for (size_t i = 0; i < doc_.chart.size(); ++i) {
        const ChartBar& b = doc_.chart[i];
        // Heights are relative to the tallest bar; when no value is above zero, every bar is flat.
        const double h = most > 0 ? plot.height() * b.value / most : 0;
        const double cx = plot.left() + slot * (double(i) + 0.5);
        const QRectF bar(cx - barWidth / 2, plot.bottom() - h, barWidth, h);
        p.fillRect(bar, QColor(70, 110, 160));
        p.setPen(Qt::black);
        p.drawText(QRectF(cx - slot / 2, bar.top() - px(5), slot, px(5)),
                   Qt::AlignHCenter | Qt::AlignBottom, store::formatThousands(b.value, 0));
        p.drawText(QRectF(cx - slot / 2, plot.bottom() + px(1), slot, px(5)),
                   Qt::AlignHCenter | Qt::AlignTop, b.label);
    }
    p.setPen(QPen(Qt::black, px(0.3)));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
}

bool writePdf(const Document& document, const QString& path, const QPageSize& size,
              QPageLayout::Orientation orientation, const PageProgress& progress, QString* error) {
    bool stopped = false, painted = false;
    // Wraps progress so that a user's stop is remembered and can be reported separately from a
    // write error.
    const PageProgress watch = [&](int page, int pages) {
        stopped = progress && !progress(page, pages);
        return !stopped;
    };
    const store::WriteOutcome w = store::writeFile(path, [&](QIODevice& out) {
        QPdfWriter writer(&out);
        writer.setPageSize(size);
        writer.setPageOrientation(orientation);
        writer.setTitle(document.header.title);
        writer.setCreator(QStringLiteral("Zafro - Lista de Hierros"));
        // The PDF is laid out at 600 dpi, which sets pxPerMm_ in paint.
        writer.setResolution(600);
        painted = DocumentPainter(document).paint(writer, watch);
        return painted;
    });
    // On failure, writeFile's own message comes first, then the interruption, then a generic
    // message naming the path.
    if (w.written) return true;
    if (error) {
        if (!w.error.isEmpty()) *error = w.error;
        else if (stopped) *error = kInterrupted;
        else *error = QStringLiteral("No se pudo escribir el archivo %1.").arg(path);
    }
    return false;
}

} // namespace reports
