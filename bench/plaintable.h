#pragma once
// The baseline of the reports' benchmarks: a list's rows written as a plain
// text table to PDF (the first eleven columns of a cursor, one line each, a
// page number on every page; no headings, sketches or totals), and a check
// that a PDF's text holds the words expected.

#include "store/Database.h"

#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace bench {

inline void plainTablePdf(store::Cursor& c, const QString& path) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setResolution(600);
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    QPainter p(&writer);
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(8);
    font.setStyleStrategy(QFont::PreferNoShaping);
    p.setFont(font);
    const double mm = writer.logicalDpiY() / 25.4;
    const double width = writer.pageLayout().paintRect(QPageLayout::Millimeter).width() * mm;
    const double height = writer.pageLayout().paintRect(QPageLayout::Millimeter).height() * mm;
    const double line = 4.5 * mm, column = width / 11;
    double y = 0;
    int page = 1;
    while (c.next()) {
        if (y + line > height - 8 * mm) {
            p.drawText(QRectF(0, height - 6 * mm, width, 6 * mm), Qt::AlignRight,
                       QStringLiteral("Página %1").arg(page++));
            writer.newPage();
            y = 0;
        }
        for (int i = 0; i < 11; ++i)
            p.drawText(QRectF(i * column, y, column, line), Qt::AlignLeft | Qt::AlignVCenter,
                       c.value(i).toString());
        y += line;
    }
    p.drawText(QRectF(0, height - 6 * mm, width, 6 * mm), Qt::AlignRight,
               QStringLiteral("Página %1").arg(page));
}

// Whether every word is in the PDF's text (read back with pdftotext).
inline bool pdfHoldsEvery(const QString& path, const QStringList& words) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!p.waitForFinished(600000)) return false;
    QSet<QString> found;
    for (const QString& w : QString::fromUtf8(p.readAllStandardOutput())
                                .split(QRegularExpression(QStringLiteral("\\s+"))))
        found.insert(w);
    for (const QString& w : words)
        if (!found.contains(w)) return false;
    return true;
}

} // namespace bench
