#include "exchange/listexport/bvbs.h"

#include "editor/shapes/client/clientbending.h"
#include "store/numbers.h"

#include <cmath>

namespace exchange::bvbs {

namespace {

QByteArray mm(double cm) { return QByteArray::number(qint64(std::llround(cm * 10))); }

// Degrees to two decimals at most: "90", "-45", "89.95".
QByteArray degrees(double value) {
    if (value == std::round(value)) return QByteArray::number(qint64(value));
    return store::formatNumber(store::roundHalfEven(value, 2)).toLatin1();
}

void field(QByteArray& to, char key, QByteArrayView value) {
    to += key;
    to += value;
    to += '@';
}

QByteArray cut(const QByteArray& text, int max) { return text.left(max); }

QString where(const ListRow& row) {
    return QStringLiteral("%1 %2, marca %3")
        .arg(row.elemento, row.numero, row.marca.isEmpty() ? QString::number(row.fila) : row.marca);
}

void planarGeometry(QByteArray& g, const editor::BendingShape& shape) {
    for (const editor::BendLeg& leg : shape.legs) {
        if (leg.isArc()) {
            field(g, 'r', mm(leg.radius));
            field(g, 'w', degrees(leg.sweep));
            if (leg.bendAfter != 0) field(g, 'w', degrees(leg.bendAfter));
        } else {
            field(g, 'l', mm(leg.length));
            field(g, 'w', degrees(leg.bendAfter));
        }
    }
}

// One full circle of the axis radius, then the turns and their pitch. The
// list carries no pitch: the turns are given closed (a spiral is stretched
// to its pitch on site, a ring's lap lies beside its start).
void helixGeometry(QByteArray& g, const editor::BendingShape& shape) {
    field(g, 'r', mm(shape.helixDiameter / 2));
    field(g, 'w', "360");
    field(g, 'n', store::formatNumber(store::roundHalfEven(shape.turns, 3)).toLatin1());
    field(g, 'g', "0");
}

QString refusal(const editor::BendingShape& shape, const ListRow& row) {
    switch (shape.kind) {
    case editor::BendKind::Special:
        return QStringLiteral(
                   "la figura %1 (%2) no tiene una geometría que la máquina pueda recibir")
            .arg(row.nFigura, row.figura);
    case editor::BendKind::Unknown:
        return QStringLiteral("la figura %1 no tiene geometría de doblado conocida")
            .arg(row.figura);
    default:
        return QStringLiteral("faltan medidas (%1)").arg(shape.missing.join(QStringLiteral(", ")));
    }
}

} // namespace

int checksum(QByteArrayView text) {
    int sum = 0;
    for (char c : text) sum += static_cast<unsigned char>(c);
    return 96 - sum % 32;
}

QByteArray asciiText(const QString& text) {
    bool plain = true;
    for (const QChar ch : text)
        if (ch.unicode() < 0x20 || ch.unicode() >= 0x7f || ch == u'@') {
            plain = false;
            break;
        }
    if (plain) return text.toLatin1().trimmed();
    QString s = text;
    s.replace(QChar(0x00b4), QLatin1Char('\''));
    s = s.normalized(QString::NormalizationForm_KD);
    QByteArray out;
    out.reserve(s.size());
    for (const QChar ch : s) {
        const char16_t u = ch.unicode();
        if (u < 0x20 || u == 0x7f || u == u'@') out += ' ';
        else if (u < 0x80) out += char(u);
        // Combining accents and anything without an ASCII form are dropped.
    }
    return out.trimmed();
}

namespace {

Record record(const ListRow& row, const QByteArray& projectField) {
    Record r;
    const editor::BendingShape shape = editor::barBendingShape(
        row.figura, row.clientShape.get(), row.diametro, row.dims, editor::Sketch::Skip);
    if (!shape.complete()) {
        r.refused = refusal(shape, row);
        return r;
    }
    const auto diameter = editor::barDiameterMm(row.diametro);
    const auto mandrel = editor::mandrelDiameterMm(row.diametro, shape.tie);
    if (!diameter || !mandrel) {
        r.refused = QStringLiteral("el diámetro %1 no es de una barra conocida").arg(row.diametro);
        return r;
    }
    const qint64 pieces = std::llround(row.total);
    if (pieces <= 0 || row.longitud <= 0) {
        r.refused = QStringLiteral("no tiene cantidad o longitud");
        return r;
    }
    const QByteArray position =
        asciiText(row.marca.isEmpty() ? QString::number(row.fila) : row.marca);
    if (position.isEmpty() || position.size() > kPositionMax) {
        r.refused =
            QStringLiteral("la marca debe tener de 1 a %1 letras o cifras").arg(kPositionMax);
        return r;
    }
    const QByteArray grade = asciiText(row.calidad);
    if (grade.size() > kGradeMax) {
        r.refused =
            QStringLiteral("la calidad %1 tiene más de %2 letras").arg(row.calidad).arg(kGradeMax);
        return r;
    }
    const bool helix = shape.form == editor::BendForm::Helix;
    QByteArray t;
    t.reserve(256);
    t += helix ? "BFWE@H" : "BF2D@H";
    field(t, 'j', projectField);
    field(t, 'r', cut(asciiText(row.plano), kDrawingMax));
    field(t, 'i', {});
    field(t, 'p', position);
    field(t, 'l', mm(row.longitud));
    field(t, 'n', QByteArray::number(pieces));
    field(t, 'e', QByteArray::number(row.pesoU, 'f', 3));
    field(t, 'd', QByteArray::number(*diameter, 'g', 6));
    field(t, 'g', grade);
    field(t, 's', QByteArray::number(*mandrel));
    field(t, 'v', {});
    t += 'G';
    if (helix) helixGeometry(t, shape);
    else planarGeometry(t, shape);
    t += 'C';
    t += QByteArray::number(checksum(t)) + '@';
    r.text = t;
    return r;
}

} // namespace

Record recordFor(const ListRow& row, const QString& project) {
    return record(row, cut(asciiText(project), kProjectMax));
}

Result write(QIODevice& out, const std::vector<ListRow>& rows, const QString& project,
             const std::function<bool(int, int)>& progress) {
    Result result;
    const QByteArray projectField = cut(asciiText(project), kProjectMax);
    const int total = int(rows.size());
    for (int i = 0; i < total; ++i) {
        if (progress && i % 250 == 0 && !progress(i, total)) {
            result.cancelled = true;
            return result;
        }
        const ListRow& row = rows[size_t(i)];
        if (row.tipo != QLatin1String("FI")) continue;
        const Record r = record(row, projectField);
        if (!r.refused.isEmpty()) {
            result.skipped << where(row) + QStringLiteral(": ") + r.refused;
            continue;
        }
        out.write(r.text);
        out.write("\r\n", 2);
        ++result.written;
    }
    if (progress) progress(total, total);
    return result;
}

} // namespace exchange::bvbs
