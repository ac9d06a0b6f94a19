#pragma once
// Paints bundle tags, 100 × 60 mm each: on a label printer's roll one tag a
// page, or eight to an A4 sheet with their outlines to cut along. Pages are
// painted as the tags are read, so a sheet of any length holds one page in
// memory.

#include "reports/tags/tags.h"

#include <QFont>
#include <QFontMetricsF>
#include <QIODevice>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class QPaintDevice;
class QPainter;

namespace reports {

class SketchPainter;

enum class TagSheet { Roll, A4 };

inline constexpr double kTagWidthMm = 100;
inline constexpr double kTagHeightMm = 60;

class TagPainter {
public:
    explicit TagPainter(QPaintDevice* device);
    ~TagPainter();
    // Paints `tag` in the rectangle of device pixels `area` (a tag's size).
    void paint(QPainter& p, const QRectF& area, const Tag& tag) const;

private:
    struct Font {
        QFont font;
        QFontMetricsF metrics;
    };
    double px(double mm) const { return mm * pxPerMm_; }
    // One line placed by hand, centred on the rectangle's height and cut
    // with "…" when too wide: no text layout, which costs more than the text.
    void text(QPainter& p, const QRectF& r, const Font& font, const QString& s,
              Qt::Alignment align = Qt::AlignLeft) const;
    void barcode(QPainter& p, const QRectF& box, const Tag& tag) const;
    double pxPerMm_;
    Font position_, size_, body_, bold_, small_;
    std::unique_ptr<SketchPainter> sketches_;
};

struct TagsOutcome {
    int tags = 0;
    int coded = 0;
    bool written = false;
    bool cancelled = false;
    QString error;
};

// Writes the tags of the list (or of the chosen elements) as a PDF on `out`.
// `progress` gets the tags done and an estimate of the total and may stop the
// work by returning false.
TagsOutcome writeTags(QIODevice& out, TagSheet sheet, store::Database& db,
                      const exchange::ListKey& key,
                      const std::vector<exchange::ElementRef>& elements,
                      const std::function<bool(int done, int total)>& progress = {});
// The same into a file, which is replaced only when the whole sheet is
// written; no file is made for a list without tags.
TagsOutcome writeTags(const QString& path, TagSheet sheet, store::Database& db,
                      const exchange::ListKey& key,
                      const std::vector<exchange::ElementRef>& elements,
                      const std::function<bool(int done, int total)>& progress = {});

// What the user is told afterwards (empty after a cancel).
QString tagsMessage(const TagsOutcome& outcome, const QString& path);

} // namespace reports
