/*
 * Paints bar and mesh tags into a PDF at a fixed 600 dpi. writeTags walks the list's tags through
 * forEachTag and opens the painter only with the first tag, so an empty list writes no pages. Each
 * tag gets one page, or a slot among eight on an A4 sheet with a dashed cutting outline.
 * TagPainter keeps fonts with metrics measured on the target device plus a SketchPainter, and
 * places every text, the sketch and the PDF417 symbol by millimetre offsets. The path overload
 * wraps this in store::writeFile, and tagsMessage turns the counts into the user's message.
 */
#include "reports/tags/TagPainter.h"

#include "reports/SketchPainter.h"
#include "reports/tags/barcode.h"
#include "reports/totals.h"
#include "store/OutputFile.h"
#include "store/numbers.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace reports {

namespace {

// The tag, millimetres from its top left corner.
constexpr double kMarginMm = 3;
// The sketch box runs from 27 to 41 mm, just above the barcode, which runs from 42.5 to 57 mm.
constexpr double kSketchTopMm = 27;
constexpr double kSketchHeightMm = 14;
constexpr double kSketchWidthMm = 52;
constexpr double kBarcodeTopMm = 42.5;
constexpr double kBarcodeHeightMm = 14.5;
// A scanner wants white round the symbol: two modules at least.
constexpr double kQuietMm = 1.5;
// A4: two columns of four tags, centred.
constexpr int kColumns = 2;
// Two columns by four rows: eight tags a sheet.
constexpr int kRowsPerSheet = 4;
// Fine enough for the barcode's modules (0.3 mm is 7 dots), and the sketches.
constexpr int kDpi = 600;

// The first installed family in the list is used, with the sans-serif hint as the last fallback.
QFont font(double points, bool bold = false) {
    QFont f;
    f.setFamilies(
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    f.setStyleHint(QFont::SansSerif);
    f.setStyleStrategy(QFont::PreferNoShaping); // the PDF's text reads back as written
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QString num(double v, int decimals = 0) { return store::formatThousands(v, decimals); }

// Meshes show their code in place of a diameter.
QString sizeText(const Tag& t) {
    if (t.mesh) return t.codigo;
    return sizeLabel(t.diametro);
}

QString lengthText(const Tag& t) {
    // Meshes give length by width in metres with two decimals; bars give whole centimetres.
    if (t.mesh) return QStringLiteral("%1 × %2 m").arg(num(t.longitud, 2), num(t.ancho, 2));
    return QStringLiteral("Long. %1 cm").arg(num(t.longitud));
}

// One pixel a module and a row, scaled to the symbol's size when drawn. Black
// on index 0 and white on 1 is what the PDF writer keeps as a one-bit
// stencil: lossless and a few hundred bytes, where any other image would go
// into the file as a lossy photograph.
QImage symbolImage(const Barcode& b) {
    // Format_Mono packs eight pixels per byte; the 0xff fill makes every pixel white (index 1),
    // and each dark module clears its bit: column 10 clears 0x20 in byte 1.
    QImage img(b.columns, b.rows, QImage::Format_Mono);
    img.setColor(0, QColor(Qt::black).rgba());
    img.setColor(1, QColor(Qt::white).rgba());
    for (int r = 0; r < b.rows; ++r) {
        uchar* line = img.scanLine(r);
        std::fill(line, line + img.bytesPerLine(), uchar(0xff));
        for (int c = 0; c < b.columns; ++c)
            if (b.dark(r, c)) line[c >> 3] &= uchar(~(0x80 >> (c & 7))); // most significant first
    }
    return img;
}

} // namespace

// Fonts are measured with the device's metrics so that widths and elision match what is drawn;
// pxPerMm_ follows the device's logical DPI, about 23.6 at 600 dpi.
TagPainter::TagPainter(QPaintDevice* device)
    : pxPerMm_(device->logicalDpiX() / 25.4), position_{font(17, true),
                                                        QFontMetricsF(font(17, true), device)},
      size_{font(12, true), QFontMetricsF(font(12, true), device)}, body_{font(7.5),
                                                                          QFontMetricsF(font(7.5),
                                                                                        device)},
      bold_{font(8.5, true), QFontMetricsF(font(8.5, true), device)}, small_{font(6),
                                                                             QFontMetricsF(font(6),
                                                                                           device)},
      sketches_(std::make_unique<SketchPainter>(pxPerMm_, font(8), device)) {}

TagPainter::~TagPainter() = default;

void TagPainter::text(QPainter& p, const QRectF& r, const Font& f, const QString& s,
                      Qt::Alignment align) const {
    QString shown = s;
    double width = f.metrics.horizontalAdvance(shown);
    // Elides only when the text is too wide, then measures again so alignment uses the shortened
    // width.
    if (width > r.width()) {
        shown = f.metrics.elidedText(s, Qt::ElideRight, r.width());
        width = f.metrics.horizontalAdvance(shown);
    }
    const double x = align & Qt::AlignRight     ? r.right() - width
                     : align & Qt::AlignHCenter ? r.center().x() - width / 2
                                                : r.left();
    // Centres the ascent-to-descent box vertically in r, whatever the font's size.
    const double baseline = r.center().y() + (f.metrics.ascent() - f.metrics.descent()) / 2;
    // Switches the font only when it differs from the current one.
    if (p.font() != f.font) p.setFont(f.font);
    p.drawText(QPointF(x, baseline), shown);
}

void TagPainter::barcode(QPainter& p, const QRectF& box, const Tag& tag) const {
    // Starts with the tag's own refusal reason; pdf417 may replace it with its own through the
    // pointer. An empty record skips encoding altogether.
    QString why = tag.refused;
    if (!tag.record.isEmpty()) {
        // The box's aspect ratio is passed to the encoder as its shape hint.
        const std::optional<Barcode> symbol = pdf417(tag.record, box.width() / box.height(), &why);
        if (symbol) {
            const QRectF inner =
                box.adjusted(px(kQuietMm), px(kQuietMm), -px(kQuietMm), -px(kQuietMm));
            // One module is the largest square that fits both ways inside the quiet zone;
            // vertically the symbol spans heightInModules, so each image row is stretched to that
            // share.
            const double module = std::min(inner.width() / symbol->columns,
                                           inner.height() / symbol->heightInModules());
            const QSizeF size(module * symbol->columns, module * symbol->heightInModules());
            // Centred within the quiet zone, so the spare room falls evenly on both sides.
            const QRectF at(inner.center() - QPointF(size.width() / 2, size.height() / 2), size);
            // Modules stay sharp edged: no smoothing when the image is scaled.
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            p.setRenderHint(QPainter::LosslessImageRendering);
            p.drawImage(at, symbolImage(*symbol));
            return;
        }
    }
    // The fallback note is drawn in grey, and the pen is set back to black for the next drawing.
    p.setPen(QColor(90, 90, 90));
    text(p, box, small_, QStringLiteral("Sin código de barras: %1").arg(why), Qt::AlignHCenter);
    p.setPen(Qt::black);
}

void TagPainter::paint(QPainter& p, const QRectF& area, const Tag& tag) const {
    // Converts millimetre offsets from the tag's corner into device pixels.
    auto at = [&](double x, double y, double w, double h) {
        return QRectF(area.left() + px(x), area.top() + px(y), px(w), px(h));
    };
    const double inner = kTagWidthMm - 2 * kMarginMm;
    p.setPen(Qt::black);
    text(p, at(kMarginMm, 2.5, 9, 5), small_, QStringLiteral("Posición"));
    text(p, at(kMarginMm, 6, 58, 8), position_, tag.posicion);
    // Starting at 62 mm with width inner − 59 mm, the box ends exactly at the right margin, so
    // right-aligned text meets it.
    text(p, at(62, 2.5, inner - 59, 6.5), size_, sizeText(tag), Qt::AlignRight);
    text(p, at(62, 8.5, inner - 59, 4.5), bold_, tag.calidad, Qt::AlignRight);
    text(p, at(kMarginMm, 14, inner, 4), body_, tag.cliente + QStringLiteral(" · ") + tag.obra);
    text(p, at(kMarginMm, 18, inner, 4), body_,
         QStringLiteral("Sector %1 · Cartilla %2").arg(tag.frente, tag.lista));
    text(p, at(kMarginMm, 22, inner, 4.5), bold_,
         QStringLiteral("%1 %2 · Plano %3").arg(tag.elemento, tag.numero, tag.plano));

    const QRectF sketch = at(kMarginMm, kSketchTopMm, kSketchWidthMm, kSketchHeightMm);
    // Meshes have no bending sketch; their code is written in the sketch box instead.
    if (tag.mesh) {
        text(p, sketch, bold_, QStringLiteral("Malla %1").arg(tag.codigo));
    } else {
        sketches_->begin(p);
        sketches_->paint(p, sketch, tag.sketch, tag.sketch.nFigura);
    }
    // The right column starts 2 mm after the sketch, at 57 mm, and runs to the right margin.
    const double right = kMarginMm + kSketchWidthMm + 2;
    const double rightWidth = kTagWidthMm - kMarginMm - right;
    text(p, at(right, kSketchTopMm, rightWidth, 4.5), bold_,
         QStringLiteral("%1 %2").arg(num(tag.piezas), tag.mesh ? QStringLiteral("mallas")
                                                               : QStringLiteral("piezas")));
    text(p, at(right, kSketchTopMm + 4.7, rightWidth, 4.5), body_, lengthText(tag));
    text(p, at(right, kSketchTopMm + 9.4, rightWidth, 4.5), body_,
         QStringLiteral("Peso %1 kg").arg(num(tag.peso, 2)));
    barcode(p, at(kMarginMm, kBarcodeTopMm, inner, kBarcodeHeightMm), tag);
}

namespace {

QPageSize pageOf(TagSheet sheet) {
    if (sheet == TagSheet::A4) return QPageSize(QPageSize::A4);
    return QPageSize(QSizeF(kTagWidthMm, kTagHeightMm), QPageSize::Millimeter,
                     QStringLiteral("Etiqueta 100 x 60 mm"));
}

} // namespace

TagsOutcome writeTags(QIODevice& out, TagSheet sheet, store::Database& db,
                      const exchange::ListKey& key,
                      const std::vector<exchange::ElementRef>& elements,
                      const std::function<bool(int, int)>& progress) {
    TagsOutcome outcome;
    // The tag count is only fetched when progress will be reported.
    const int estimate = progress ? tagLines(db, key) : 0;
    QPdfWriter writer(&out);
    writer.setPageLayout(QPageLayout(pageOf(sheet), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(kDpi);
    writer.setTitle(QStringLiteral("Etiquetas %1").arg(key.lista));
    writer.setCreator(QStringLiteral("Zafro - Lista de Hierros"));
    std::unique_ptr<QPainter> painter; // begun with the first tag: no tags, no pages
    std::unique_ptr<TagPainter> tags;
    // Matches the writer's resolution: 600 / 25.4, about 23.6 pixels per millimetre.
    const double pxPerMm = kDpi / 25.4;
    const QSizeF tagPx(kTagWidthMm * pxPerMm, kTagHeightMm * pxPerMm);
    // Half of the sheet's spare width and height go on each side, centring the block of tags.
    const double left = (210 - kColumns * kTagWidthMm) / 2 * pxPerMm;
    const double top = (297 - kRowsPerSheet * kTagHeightMm) / 2 * pxPerMm;
    const int perPage = sheet == TagSheet::A4 ? kColumns * kRowsPerSheet : 1;
    const TagRun run = forEachTag(db, key, elements, [&](const Tag& tag) {
        // Slot from the tags already painted: with eight per page, the ninth tag gets slot 0 and
        // opens page two.
        const int slot = outcome.tags % perPage;
        // Beginning the painter opens the first page, so only later slot-0 tags call newPage.
        if (!painter) {
            painter = std::make_unique<QPainter>(&writer);
            tags = std::make_unique<TagPainter>(&writer);
        } else if (slot == 0) {
            writer.newPage();
        }
        QRectF area(QPointF(0, 0), tagPx);
        if (sheet == TagSheet::A4) {
            area.moveTopLeft(QPointF(left + (slot % kColumns) * tagPx.width(),
                                     top + (slot / kColumns) * tagPx.height()));
            // The outline to cut along.
            painter->setPen(QPen(QColor(150, 150, 150), pxPerMm * 0.1, Qt::DashLine));
            painter->drawRect(area);
        }
        tags->paint(*painter, area, tag);
        ++outcome.tags;
        if (!tag.record.isEmpty()) ++outcome.coded;
        // Progress is reported on tags 1, 11, 21 and so on; the callback returns false only when
        // progress is given and declines, and the run's stopped flag is then taken as cancelled.
        return !(progress && outcome.tags % 10 == 1 && !progress(outcome.tags, estimate));
    });
    outcome.cancelled = run.stopped;
    // End only a painter that was begun; failing to end it is reported as an error.
    if (painter && !painter->end())
        outcome.error = QStringLiteral("No se pudo terminar el PDF de las etiquetas.");
    // A finished run reports full progress even when the estimate and the real count differ.
    if (progress && !outcome.cancelled) progress(estimate, estimate);
    return outcome;
}

TagsOutcome writeTags(const QString& path, TagSheet sheet, store::Database& db,
                      const exchange::ListKey& key,
                      const std::vector<exchange::ElementRef>& elements,
                      const std::function<bool(int, int)>& progress) {
    TagsOutcome outcome;
    const store::WriteOutcome w = store::writeFile(path, [&](QIODevice& out) {
        outcome = writeTags(out, sheet, db, key, elements, progress);
        // The device is reported as good only for a complete, non-empty, error-free run.
        return !outcome.cancelled && outcome.tags > 0 && outcome.error.isEmpty();
    });
    outcome.written = w.written;
    // An error from painting the PDF takes precedence over the file's own write error.
    if (outcome.error.isEmpty()) outcome.error = w.error;
    return outcome;
}

QString tagsMessage(const TagsOutcome& outcome, const QString& path) {
    // A cancelled run shows no message.
    if (outcome.cancelled) return {};
    if (!outcome.error.isEmpty()) return outcome.error;
    if (outcome.tags == 0)
        return QStringLiteral("La cartilla no tiene barras ni mallas para etiquetar.");
    QString text =
        QStringLiteral("Etiquetas escritas: %1, en el archivo\n%2").arg(outcome.tags).arg(path);
    // Tags whose record is empty are counted apart, and the message adds how many lack a barcode.
    if (outcome.coded < outcome.tags)
        text += QStringLiteral("\n\nEtiquetas sin código de barras (la máquina no puede recibir "
                               "su barra): %1")
                    .arg(outcome.tags - outcome.coded);
    return text;
}

} // namespace reports
