#include "reports/SketchPainter.h"

#include "store/numbers.h"

#include <QPainter>

namespace reports {

QString dimensionsText(const SketchSource& bar) {
    QStringList parts;
    for (const editor::Dimension& d : bar.dims) {
        if (!d.value) continue;
        QString v = store::formatNumber(*d.value);
        if (d.type == QLatin1String("G")) v += QStringLiteral("°");
        else if (d.type == QLatin1String("D")) v += QStringLiteral("d");
        parts << d.letter + QLatin1Char('=') + v;
    }
    return parts.join(QStringLiteral("  "));
}

void SketchPainter::paint(QPainter& p, const QRectF& cell, const SketchSource& bar, const QString& caption) const {
    const QRectF inner = cell.adjusted(px(1), px(0.8), -px(1), -px(0.8));
    QFont f = p.font();
    f.setBold(false);
    f.setPointSizeF(6.5);
    p.setFont(f);
    p.setPen(QColor(90, 90, 90));
    p.drawText(inner, Qt::AlignLeft | Qt::AlignTop, caption);
    f.setPointSizeF(8);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(inner.adjusted(0, px(3), 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               dimensionsText(bar));
}

} // namespace reports
