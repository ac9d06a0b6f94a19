/*
 * Draws the program's brand pictures as JPEG files. titled paints a vertical gradient, the
 * bent-bar mark from drawMark, a bold title and a wrapped subtitle, and save writes the result at
 * quality 92. drawBrandPictures makes the logo, two title pictures and three slides in turn and
 * stops at the first failed write, with its path in *error.
 */
#include "tools/pictures/drawing.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pictures {

namespace {

const QColor kBlue(4, 60, 119);

// A stylised bent bar: the company's mark.
void drawMark(QPainter& p, const QRectF& r, const QColor& color) {
    // The stroke is 9% of the box height: in the 300-pixel logo the box is 135 tall, so the pen is
    // about 12 pixels.
    QPen pen(color, r.height() * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath path;
    // The path starts a quarter of the way down the left side, runs down, across and up, then back
    // left to 35% of the width, leaving the top-left corner open.
    path.moveTo(r.left(), r.top() + r.height() * 0.25);
    path.lineTo(r.left(), r.bottom());
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.left() + r.width() * 0.35, r.top());
    p.drawPath(path);
}

bool save(const QImage& img, const QString& path, QString* error) {
    if (img.save(path, "JPG", 92)) return true;
    *error = QStringLiteral("no se pudo escribir ") + path;
    return false;
}

// dark picks the blue gradient with white ink; otherwise the gradient is light and the ink is
// blue.
QImage titled(int w, int h, const QString& title, const QString& subtitle, bool dark) {
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, dark ? kBlue : QColor(236, 241, 247));
    g.setColorAt(1, dark ? kBlue.darker(160) : QColor(200, 212, 228));
    p.fillRect(img.rect(), g);
    const QColor ink = dark ? Qt::white : kBlue;
    drawMark(p, QRectF(w * 0.08, h * 0.18, h * 0.45, h * 0.45), ink);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // Text sizes follow the height: for 300 pixels the title is 300/7 = 42 and the subtitle 300/16
    // = 18, by integer division.
    f.setPixelSize(h / 7);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRectF(w * 0.08 + h * 0.55, h * 0.15, w, h * 0.3), Qt::AlignLeft | Qt::AlignVCenter,
               title);
    f.setBold(false);
    f.setPixelSize(h / 16);
    p.setFont(f);
    // The subtitle wraps inside the picture rather than running off its edge.
    const qreal left = w * 0.08 + h * 0.55;
    // For 420 by 300, left is 33.6 + 165 = 198.6, so the subtitle wraps within 420 - 198.6 - 16.8
    // = 204.6 pixels.
    p.drawText(QRectF(left, h * 0.45, w - left - w * 0.04, h * 0.45),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, subtitle);
    return img;
}

} // namespace

bool drawBrandPictures(const QDir& out, QString* error) {
    if (!save(titled(420, 300, QStringLiteral("Zafro"), QStringLiteral("Lista de Hierros"), false),
              out.filePath(QStringLiteral("Logo.jpg")), error))
        return false;
    if (!save(titled(1000, 740, QStringLiteral("Zafro"),
                     QStringLiteral("Lista de Hierros - Versión 2025.1"), true),
              out.filePath(QStringLiteral("Principal.jpg")), error))
        return false;
    if (!save(titled(1600, 1000, QStringLiteral("Zafro"),
                     QStringLiteral("Acero de refuerzo figurado"), false),
              out.filePath(QStringLiteral("Principal1.jpg")), error))
        return false;
    const QStringList slides = {QStringLiteral("Figure sus barras por marca o por figura"),
                                QStringLiteral("Revise pesos, longitudes y transporte"),
                                QStringLiteral("Envíe su cartilla a Zafro")};
    for (int i = 0; i < slides.size(); ++i) {
        // i % 2 == 0 makes slides 1 and 3 dark and slide 2 light.
        if (!save(titled(640, 400, QStringLiteral("Zafro"), slides[i], i % 2 == 0),
                  out.filePath(QStringLiteral("Imagenes/Presentacion%1.jpg").arg(i + 1)), error))
            return false;
    }
    return true;
}

} // namespace pictures
