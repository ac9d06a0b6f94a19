/*
 * Paints a cutting plan through QPainter, measuring everything in millimetres. layOut turns each
 * group into a run of fixed-height blocks: a heading, its patterns, and a title and rows for the
 * lapped bars. It gives each block a page and an offset, and adds a continuation heading where a
 * group runs over a page break. paintPlan draws the same frame on every page (title, date, request
 * heading, saw and offcut line, rule, page number) and then hands each block of that page to its
 * painter, with Painter turning millimetres into device pixels. writePlanPdf runs paintPlan on a
 * landscape QPdfWriter at 300 dpi, inside store::writeFile. Blocks point into the plan's groups,
 * so they are only valid while the plan lives.
 */
#include "cutting/PlanPainter.h"

#include "cutting/planoutput.h"
#include "store/OutputFile.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <vector>

namespace cutting {

namespace {

// The usable height for blocks is the page height minus two margins, the top band and the bottom
// band. On landscape Letter (215.9 mm tall) that is 215.9 − 24 − 22 − 8 = 161.9 mm, about ten
// pattern rows.
constexpr double kMarginMm = 12;
constexpr double kTopMm = 22;   // title, heading lines, rule
constexpr double kBottomMm = 8; // page number
constexpr double kHeadMm = 13;  // a size's heading
constexpr double kRowMm = 15;   // one pattern
constexpr double kLapRowMm = 5; // one lapped bar
constexpr double kLabelMm = 30; // "3 x / 12.00 m" left of a bar
constexpr double kBarMm = 7;

// Millimetres to metres with two decimals: 12000 becomes "12.00".
QString m2(long long mm) { return QString::number(double(mm) / 1000.0, 'f', 2); }

// The families are tried in the order listed.
QFont font(double points, bool bold = false) {
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    f.setStyleHint(QFont::SansSerif);
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

enum class BlockKind { Head, Pattern, LapTitle, Lap };
struct Block {
    BlockKind kind;
    const GroupPlan* group;
    // A heading's index is 0 in the list built per group. Only the headings that layOut inserts at
    // a page break carry 1.
    int index; // pattern or lapped bar; for a heading, 1 when it goes on from a page before
    double height;
    int page = 0;
    double top = 0; // mm below the frame's top
};

// Fills pages greedily in block order and writes the page count to pages. It returns the blocks
// with their page and top set, continuation headings included.
std::vector<Block> layOut(const CuttingPlan& plan, double usable, int& pages) {
    std::vector<Block> blocks;
    for (const GroupPlan& g : plan.groups) {
        blocks.push_back({BlockKind::Head, &g, 0, kHeadMm});
        for (int i = 0; i < int(g.patterns.size()); ++i)
            blocks.push_back({BlockKind::Pattern, &g, i, kRowMm});
        if (!g.lapped.empty()) blocks.push_back({BlockKind::LapTitle, &g, 0, kLapRowMm + 1});
        for (int i = 0; i < int(g.lapped.size()); ++i)
            blocks.push_back({BlockKind::Lap, &g, i, kLapRowMm});
    }
    std::vector<Block> placed;
    int page = 0;
    double y = 0;
    for (size_t b = 0; b < blocks.size(); ++b) {
        // A heading does not stay alone at the foot of a page.
        const double need =
            blocks[b].height +
            (blocks[b].kind == BlockKind::Head && b + 1 < blocks.size() ? blocks[b + 1].height : 0);
        // The y > 0 test places the first block of a page even when it is taller than usable, so
        // paging always moves on. Example: with usable 161.9 and y 150, a heading needs 13 + 15 =
        // 28 mm and starts a new page.
        if (y > 0 && y + need > usable) {
            ++page;
            y = 0;
            // A size that goes on from the page before says so.
            if (blocks[b].kind != BlockKind::Head) {
                // The inserted heading goes only into placed, so the walk over blocks is not
                // shifted. It takes kHeadMm before the block that broke.
                placed.push_back({BlockKind::Head, blocks[b].group, 1, kHeadMm, page, 0});
                y = kHeadMm;
            }
        }
        blocks[b].page = page;
        blocks[b].top = y;
        y += blocks[b].height;
        placed.push_back(blocks[b]);
    }
    // An empty plan still gives one page, with only the frame on it.
    pages = page + 1;
    return placed;
}

class Painter {
public:
    // k_ is device pixels per millimetre. Every coordinate passed in is in millimetres.
    Painter(QPainter& p, double pxPerMm) : p_(p), k_(pxPerMm) {}
    double px(double mm) const { return mm * k_; }
    QRectF rect(double x, double y, double w, double h) const {
        return QRectF(px(x), px(y), px(w), px(h));
    }
    void text(double x, double y, double w, double h, const QString& t, const QFont& f,
              Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        p_.setFont(f);
        p_.drawText(rect(x, y, w, h), int(a), t);
    }
    double width(const QString& t, const QFont& f) const {
        // Measured against the device, so the width agrees with what is painted. It is returned in
        // millimetres, for comparison with piece widths.
        return QFontMetricsF(f, p_.device()).horizontalAdvance(t) / k_;
    }
    QPainter& p_;
    double k_;
};

// Three lines sit inside the 13 mm heading: the title at 1 mm, then the purchase figures and the
// bounds at 6 and 10 mm.
void paintHead(Painter& d, const GroupPlan& g, double x, double y, double w, bool continued) {
    const QString title = QStringLiteral("Barra %1 %2 · %3 piezas%4")
                              .arg(sizeLabel(g.diametro), g.calidad)
                              .arg(g.pieces)
                              .arg(continued ? QStringLiteral(" (continúa)") : QString());
    d.text(x, y + 1, w, 5, title, font(10.5, true));
    QStringList stock;
    for (const StockUse& s : g.stockUse)
        stock << QStringLiteral("%1 de %2 m").arg(s.bars).arg(m2(s.length));
    const QString bought =
        QStringLiteral("Barras de stock: %1 (%2) · Comprado %3 kg · Desperdicio %4 kg (%5 %) · "
                       "Retazos %6 (%7 kg)")
            .arg(g.bars)
            .arg(stock.join(QStringLiteral(", ")))
            .arg(QString::number(g.kg(g.bought), 'f', 1), QString::number(g.kg(g.waste), 'f', 1),
                 QString::number(g.wastePercent(), 'f', 1))
            .arg(g.offcuts)
            .arg(QString::number(g.kg(g.kept), 'f', 1));
    const QString measured =
        QStringLiteral("Cota inferior %1 · Primer ajuste decreciente: %2 barras, %3 kg · %4")
            .arg(boundText(g))
            .arg(g.firstFitBars)
            .arg(QString::number(g.kg(g.firstFitBought), 'f', 1),
                 methodName(g.method) + (g.provenOptimal ? QStringLiteral(", óptimo") : QString()));
    d.text(x, y + 6, w, 4, bought, font(7.5));
    d.text(x, y + 10, w, 4, measured, font(7.5));
}

void paintPattern(Painter& d, const CuttingPlan& plan, const GroupPlan& g, const Pattern& pattern,
                  double x, double y, double w) {
    QPainter& p = d.p_;
    d.text(x, y + 1, kLabelMm - 2, 5, QStringLiteral("%1 ×").arg(pattern.times), font(10, true));
    d.text(x, y + 6.5, kLabelMm - 2, 4, QStringLiteral("barra %1 m").arg(m2(pattern.stock)),
           font(7));
    // Bars of one group share the scale of its longest stock, so shorter bars draw shorter. The
    // pattern's own stock is included in case it is not listed.
    int longest = 0;
    for (const StockUse& s : g.stockUse) longest = std::max(longest, s.length);
    longest = std::max(longest, pattern.stock);
    const double barX = x + kLabelMm, barW = w - kLabelMm;
    // For example, barW 200 mm and longest 12000 give 0.0167. A 500 mm piece is then drawn 8.3 mm
    // wide.
    const double scale = barW / double(longest);
    const double top = y + 1.5;
    static const QColor fills[] = {QColor(200, 225, 250), QColor(250, 225, 190),
                                   QColor(215, 240, 205), QColor(235, 215, 245)};
    const QFont markFont = font(6.5);
    double at = 0; // mm along the stock
    int run = 0;
    for (const PatternCut& c : pattern.cuts) {
        const double pieceW = c.length * scale;
        // Colours change per cut line, not per piece, so the copies of one mark share a colour and
        // the next mark differs.
        const QColor fill = fills[run++ % 4];
        const QString mark = c.mark;
        // A label needs 1 mm of slack inside its piece to be drawn on each copy.
        const bool eachLabelled = d.width(mark, markFont) + 1 < pieceW;
        for (int n = 0; n < c.count; ++n) {
            const QRectF r = d.rect(barX + at * scale, top, pieceW, kBarMm);
            p.setPen(QPen(Qt::black, d.px(0.2)));
            p.setBrush(fill);
            p.drawRect(r);
            if (eachLabelled)
                d.text(barX + at * scale, top, pieceW, kBarMm, mark, markFont, Qt::AlignCenter);
            // Advancing by the kerf leaves it as a gap between rectangles, to scale.
            at += c.length + plan.kerf;
        }
        if (!eachLabelled) {
            // Narrow pieces: one label over the run.
            const double runW = c.count * pieceW;
            // The run starts where at stood before the copies: at minus count times (length +
            // kerf). runW leaves out the kerf gaps. If even this label does not fit, the run stays
            // unlabelled.
            const QString label = QStringLiteral("%1×%2").arg(c.count).arg(mark);
            if (d.width(label, markFont) + 1 < runW)
                d.text(barX + (at - c.count * (c.length + plan.kerf)) * scale, top, runW, kBarMm,
                       label, markFont, Qt::AlignCenter);
        }
    }
    if (pattern.remainder > 0) {
        // The remainder is drawn at the bar's far end, so the last kerf shows as the gap before
        // it.
        const double remX = barX + (pattern.stock - pattern.remainder) * scale;
        const double remW = pattern.remainder * scale;
        // A remainder of at least minOffcut is kept and hatched green as "retazo". Any shorter one
        // is grey, as "sobra".
        const bool kept = pattern.remainder >= plan.minOffcut;
        p.setPen(QPen(Qt::black, d.px(0.2)));
        p.setBrush(QBrush(kept ? QColor(120, 190, 120) : QColor(150, 150, 150), Qt::BDiagPattern));
        p.drawRect(d.rect(remX, top, remW, kBarMm));
        const QString label =
            (kept ? QStringLiteral("retazo ") : QStringLiteral("sobra ")) + m2(pattern.remainder);
        if (d.width(label, markFont) + 1 < remW)
            d.text(remX, top, remW, kBarMm, label, markFont, Qt::AlignCenter);
    }
    d.text(barX, top + kBarMm + 0.5, barW, 4, cutsText(pattern), font(6.5));
}

void paintLap(Painter& d, const LappedBar& b, double x, double y, double w) {
    QStringList segments;
    for (int s : b.segments) segments << m2(s);
    d.text(
        x + kLabelMm, y, w - kLabelMm, kLapRowMm,
        QStringLiteral("%1 × %2 de %3 m (%4): traslapo %5 m, tramos %6")
            .arg(b.count)
            .arg(b.mark, m2(b.length), b.origin, m2(b.lap), segments.join(QStringLiteral(" + "))),
        font(7.5));
}

} // namespace

// With zero page margins, the full page is the coordinate system, and the margins are laid out by
// hand through kMarginMm.
int paintPlan(const CuttingPlan& plan, QPagedPaintDevice& device, const QDate& date) {
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    const QSizeF pageMm = device.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const double usable = pageMm.height() - 2 * kMarginMm - kTopMm - kBottomMm;
    int pages = 1;
    const std::vector<Block> blocks = layOut(plan, usable, pages);
    QPainter painter(&device);
    // At 300 dpi this is about 11.8 px per mm.
    Painter d(painter, device.width() / pageMm.width());
    const double x = kMarginMm, w = pageMm.width() - 2 * kMarginMm;
    // b carries over between pages, because layOut returns the blocks in page order.
    size_t b = 0;
    for (int page = 0; page < pages; ++page) {
        if (page > 0) device.newPage();
        d.text(x, kMarginMm, w, 7, QStringLiteral("Plan de Corte"), font(14, true));
        d.text(x, kMarginMm, w, 7, date.toString(QStringLiteral("dd/MM/yyyy")), font(8),
               Qt::AlignRight | Qt::AlignVCenter);
        d.text(x, kMarginMm + 7, w, 5, plan.heading.join(QStringLiteral(" · ")), font(8));
        d.text(x, kMarginMm + 12, w, 5,
               QStringLiteral("Sierra %1 mm · retazo mínimo %2 m")
                   .arg(plan.kerf)
                   .arg(m2(plan.minOffcut)),
               font(8));
        painter.setPen(QPen(Qt::black, d.px(0.3)));
        // The rule sits 3 mm above the end of the top band, under the saw line.
        painter.drawLine(QPointF(d.px(x), d.px(kMarginMm + kTopMm - 3)),
                         QPointF(d.px(x + w), d.px(kMarginMm + kTopMm - 3)));
        d.text(x, pageMm.height() - kMarginMm - kBottomMm + 2, w, 5,
               QStringLiteral("Página %1 de %2").arg(page + 1).arg(pages), font(8),
               Qt::AlignRight | Qt::AlignVCenter);
        for (; b < blocks.size() && blocks[b].page == page; ++b) {
            const Block& block = blocks[b];
            const double y = kMarginMm + kTopMm + block.top;
            const GroupPlan& g = *block.group;
            switch (block.kind) {
            // Index 1 marks a heading inserted at a page break, which adds "(continúa)".
            case BlockKind::Head: paintHead(d, g, x, y, w, block.index == 1); break;
            case BlockKind::Pattern:
                paintPattern(d, plan, g, g.patterns[size_t(block.index)], x, y, w);
                break;
            case BlockKind::LapTitle:
                d.text(x, y, w, kLapRowMm,
                       QStringLiteral("Barras traslapadas (más largas que el stock)"),
                       font(8, true));
                break;
            case BlockKind::Lap: paintLap(d, g.lapped[size_t(block.index)], x, y, w); break;
            }
        }
    }
    return pages;
}

QString writePlanPdf(const CuttingPlan& plan, const QString& path, const QDate& date,
                     const QPageSize& size) {
    // The writer and its painting live inside the callback, so the PDF is complete while out is
    // open.
    const store::WriteOutcome w = store::writeFile(path, [&](QIODevice& out) {
        QPdfWriter writer(&out);
        writer.setPageSize(size);
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setTitle(QStringLiteral("Plan de Corte"));
        writer.setCreator(QStringLiteral("Zafro - Lista de Hierros"));
        writer.setResolution(300);
        paintPlan(plan, writer, date);
        return true;
    });
    // Empty on success; otherwise, the error writeFile reported.
    return w.written ? QString() : w.error;
}

} // namespace cutting
