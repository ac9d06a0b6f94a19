/*
 * Turns list lines into BVBS machine records and writes them to a device. write() collects the
 * rows of one element (same element, number and drawing, arriving one after another).
 * elementRecords() merges those lines by position and adds up their pieces. lineRecord() sends
 * each group to barRecord() or, through the mesh catalogue, to meshRecord(). Each record is a
 * header of key-value fields, then a geometry or wire block, then a checksum block computed over
 * everything before it; a line that cannot be described gets a refusal text instead and is
 * reported as skipped. List lengths arrive in centimetres and are written in millimetres.
 */
#include "exchange/listexport/bvbs.h"

#include "editor/shapes/client/clientbending.h"
#include "store/numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace exchange::bvbs {

namespace {

// Rounds half away from zero to whole millimetres: 12.5 gives 13 and -12.5 gives -13.
QByteArray whole(double mm) { return QByteArray::number(qint64(std::llround(mm))); }
// List lengths are centimetres: 123.45 cm becomes 1234.5 mm and is written as 1235.
QByteArray mm(double cm) { return whole(cm * 10); }

// A number to at most `decimals` places, without trailing zeros: "90",
// "-45", "89.95", "4.5".
QByteArray decimal(double value, int decimals) {
    return store::formatNumber(store::roundHalfEven(value, decimals)).toLatin1();
}
QByteArray degrees(double value) { return decimal(value, 2); }

// Each field is its key letter, its value and a closing '@'. An empty value still writes the key,
// so "i@" marks a field left blank.
void field(QByteArray& to, char key, QByteArrayView value) {
    to += key;
    to += value;
    to += '@';
}

// Cuts by bytes, which are characters here because asciiText leaves only ASCII.
QByteArray cut(const QByteArray& text, int max) { return text.left(max); }

// The checksum is worked out after the 'C' is appended. It therefore covers the record up to and
// including "@C", which is how the reader checks it; the number and a closing '@' follow.
void seal(QByteArray& t) {
    t += 'C';
    t += QByteArray::number(checksum(t)) + '@';
}

// The turns of a helix and their pitch. The list gives a spiral's cut
// length and axis diameter but no pitch: it is made closed, each turn lying
// against the one before (the pitch is the bar's thickness, in whole
// millimetres), and stretched to its pitch on site; a lapped ring's lap lies
// beside its start the same way. The turns are those the cut length makes
// at that pitch, so the legs add up to the length.
void helixGeometry(QByteArray& g, const editor::BendingShape& shape, double barMm,
                   double lengthMm) {
    // helixDiameter is in centimetres: 30 cm gives a 150 mm radius.
    const double radiusMm = shape.helixDiameter * 10 / 2;
    // Rounded up to whole millimetres: a 12 mm bar gives a 12 mm pitch, a 12.5 mm bar gives 13.
    const double pitchMm = std::ceil(barMm);
    const double turn = std::hypot(2 * std::numbers::pi * radiusMm, pitchMm);
    field(g, 'r', decimal(radiusMm, 1));
    field(g, 'w', "360");
    // With a 150 mm radius and a 12 mm pitch, one turn is hypot(942.48, 12) ≈ 942.55 mm, so a 5000
    // mm bar gives n = 5.305.
    field(g, 'n', decimal(lengthMm / turn, 3));
    field(g, 'g', decimal(pitchMm, 1));
}

QString refusal(const editor::BendingShape& shape, const ListRow& row) {
    // The message depends on why the shape is incomplete: special and unknown figures have no
    // geometry at all, and any other kind lacks the measures listed in `missing`.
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

// Checks shared by every record; empty when the fields fit.
QString headerProblem(const QByteArray& position, const QByteArray& grade, qint64 pieces) {
    if (position.isEmpty() || position.size() > kPositionMax)
        return QStringLiteral("la posición debe tener de 1 a %1 letras o cifras").arg(kPositionMax);
    if (grade.size() > kGradeMax)
        return QStringLiteral("la calidad %1 tiene más de %2 letras")
            .arg(QString::fromLatin1(grade))
            .arg(kGradeMax);
    if (pieces <= 0) return QStringLiteral("no tiene cantidad");
    return {};
}

Record barRecord(const ListRow& row, const QByteArray& position, double pieces,
                 const QByteArray& projectField) {
    Record r;
    const editor::BendingShape shape = editor::barBendingShape(
        row.figura, row.clientShape.get(), row.diametro, row.dims, editor::Sketch::Skip);
    // The checks run in a fixed order and only the first failure is reported: shape, then bar
    // diameter and mandrel, then length, then the header fields.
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
    // Pieces may be fractional after lines are added together. They are rounded half away from
    // zero, so 2.5 orders 3 and 0.4 orders 0, which headerProblem refuses.
    const qint64 count = std::llround(pieces);
    // Written as !(x > 0) so that a NaN length is refused along with zero and negative ones.
    if (!(row.longitud > 0)) {
        r.refused = QStringLiteral("no tiene longitud");
        return r;
    }
    const QByteArray grade = asciiText(row.calidad);
    r.refused = headerProblem(position, grade, count);
    if (!r.refused.isEmpty()) return r;
    const bool helix = shape.form == editor::BendForm::Helix;
    QByteArray t;
    t.reserve(256);
    t += helix ? "BFWE@H" : "BF2D@H";
    field(t, 'j', projectField);
    field(t, 'r', cut(asciiText(row.plano), kDrawingMax));
    // The index field 'i' and the field 'v' are always written with empty values.
    field(t, 'i', {});
    field(t, 'p', position);
    field(t, 'l', mm(row.longitud));
    field(t, 'n', QByteArray::number(count));
    field(t, 'e', QByteArray::number(row.pesoU, 'f', 3));
    // Up to six significant digits, so a diameter of 12 is written "12" and 12.5 is written
    // "12.5".
    field(t, 'd', QByteArray::number(*diameter, 'g', 6));
    field(t, 'g', grade);
    field(t, 's', QByteArray::number(*mandrel));
    field(t, 'v', {});
    if (helix) {
        t += 'G';
        // The helix gets the length in whole millimetres, exactly as the 'l' field wrote it, so
        // its turn count matches the written length.
        helixGeometry(t, shape, *diameter, std::llround(row.longitud * 10));
    } else {
        // geometryBlock writes its own leading "G", whereas the helix branch writes it just above.
        t += geometryBlock(chainOf(shape.legs));
    }
    seal(t);
    r.text = t;
    return r;
}

// Writes one wire block: the diameter, the first wire's position from the sheet's corner, the wire
// length, and "spacing,count" in 'e', such as "e150,20@".
void wireBlock(QByteArray& t, char block, const MeshWires& w, double x, double y, double length) {
    t += block;
    field(t, 'd', decimal(w.diameterMm, 1));
    field(t, 'x', decimal(x, 1));
    field(t, 'y', decimal(y, 1));
    field(t, 'l', decimal(length, 1));
    field(t, 'e', decimal(w.spacingMm, 1) + ',' + QByteArray::number(w.count));
}

Record meshRecord(const MeshOrder& order, const QByteArray& projectField) {
    Record r;
    const QByteArray position = asciiText(order.position);
    const QByteArray grade = asciiText(order.grade);
    const QByteArray type = asciiText(order.type);
    // Only the first problem is kept: first the header fields, then the mesh code's length, then
    // whatever the sheet itself reports.
    r.refused = headerProblem(position, grade, order.pieces);
    if (r.refused.isEmpty() && (type.isEmpty() || type.size() > kMeshTypeMax))
        r.refused = QStringLiteral("el código de la malla debe tener de 1 a %1 letras o cifras")
                        .arg(kMeshTypeMax);
    if (r.refused.isEmpty()) r.refused = order.sheet.problem();
    if (!r.refused.isEmpty()) return r;
    const MeshSheet& s = order.sheet;
    // Bent wires would be described by a flat mesh's geometry block: these
    // sheets are flat, so the block is left out.
    const double thickest = std::max(s.longitudinal.diameterMm, s.transverse.diameterMm);
    QByteArray t;
    t.reserve(256);
    t += "BFMA@H";
    field(t, 'j', projectField);
    field(t, 'r', cut(asciiText(order.drawing), kDrawingMax));
    field(t, 'i', {});
    field(t, 'p', position);
    // The sheet's length and width are already millimetres, so they go through whole() and not
    // mm().
    field(t, 'l', whole(s.lengthMm));
    field(t, 'n', QByteArray::number(order.pieces));
    field(t, 'e', QByteArray::number(order.sheetWeightKg, 'f', 3));
    field(t, 'g', grade);
    // Four times the thickest wire, rounded: wires of 8 and 6 mm give "s32@".
    field(t, 's', QByteArray::number(std::llround(4 * thickest)));
    field(t, 'm', type);
    field(t, 'b', whole(s.widthMm));
    field(t, 'v', {});
    // Origin at a corner of the sheet: the longitudinal wires start at the
    // transverse wires' first overhang, the transverse wires at the
    // longitudinal wires' first overhang.
    wireBlock(t, 'Y', s.longitudinal, s.transverse.overhangFirstMm, 0, s.lengthMm);
    wireBlock(t, 'X', s.transverse, 0, s.longitudinal.overhangFirstMm, s.widthMm);
    seal(t);
    r.text = t;
    return r;
}

Record lineRecord(const ListRow& row, const QString& position, double pieces,
                  const QByteArray& projectField) {
    // Bars go straight to barRecord; anything else is either a mesh or a stock product.
    if (row.isBar()) return barRecord(row, asciiText(position), pieces, projectField);
    Record r;
    if (!row.isMesh()) {
        r.refused = QStringLiteral("un producto de stock no va a la máquina");
        return r;
    }
    // The wires come from the catalogue by name and sheet size; without them no wire blocks can be
    // written.
    const std::optional<MeshSheet> sheet = catalogueSheet(row.nombre, row.longitud, row.ancho);
    if (!sheet) {
        r.refused =
            row.nombre.isEmpty()
                ? QStringLiteral("la malla %1 no está en el catálogo").arg(row.marca)
                : QStringLiteral("la malla %1 no tiene medidas o su nombre no dice sus alambres")
                      .arg(row.marca);
        return r;
    }
    MeshOrder order;
    order.drawing = row.plano;
    order.position = position;
    order.type = row.marca;
    order.grade = row.calidad;
    // Pieces are rounded half away from zero, as for bars.
    order.pieces = std::llround(pieces);
    order.sheetWeightKg = row.pesoU;
    order.sheet = *sheet;
    return meshRecord(order, projectField);
}

QByteArray projectFieldOf(const QString& project) { return cut(asciiText(project), kProjectMax); }

} // namespace

double ChainLeg::developed() const {
    // An arc's developed length is its radius times its sweep in radians, with the sign dropped: a
    // 90° arc of radius 100 mm gives 157.08 mm in either direction.
    return isArc() ? radius * std::abs(sweep) * std::numbers::pi / 180 : length;
}

int checksum(QByteArrayView text) {
    int sum = 0;
    // The bytes are summed as unsigned values. sum % 32 lies in 0..31, so the result always lies
    // between 65 and 96.
    for (char c : text) sum += static_cast<unsigned char>(c);
    return 96 - sum % 32;
}

QByteArray asciiText(const QString& text) {
    // Fast path: text that is already printable ASCII without '@' only needs trimming.
    bool plain = true;
    for (const QChar ch : text)
        if (ch.unicode() < 0x20 || ch.unicode() >= 0x7f || ch == u'@') {
            plain = false;
            break;
        }
    if (plain) return text.toLatin1().trimmed();
    QString s = text;
    // U+00B4 is replaced before normalising because NFKD would split it into a space and a
    // combining accent, and the loop would drop the accent. NFKD likewise splits accented letters
    // into a base letter and a combining mark.
    s.replace(QChar(0x00b4), QLatin1Char('\''));
    s = s.normalized(QString::NormalizationForm_KD);
    QByteArray out;
    out.reserve(s.size());
    for (const QChar ch : s) {
        const char16_t u = ch.unicode();
        // Control characters, DEL and '@' become spaces rather than disappearing, so the words
        // they separated stay apart; a kept '@' would close the field early.
        if (u < 0x20 || u == 0x7f || u == u'@') out += ' ';
        else if (u < 0x80) out += char(u);
        // Combining accents and anything without an ASCII form are dropped.
    }
    return out.trimmed();
}

QByteArray geometryBlock(const std::vector<ChainLeg>& legs) {
    QByteArray g("G");
    for (const ChainLeg& leg : legs) {
        // A straight leg always writes its 'w', even the 0 after the last leg. An arc writes a
        // second 'w' only for a non-zero bend, and the reader tells the two apart by whether a leg
        // is still open.
        if (leg.isArc()) {
            field(g, 'r', whole(leg.radius));
            field(g, 'w', degrees(leg.sweep));
            if (leg.bendAfter != 0) field(g, 'w', degrees(leg.bendAfter));
        } else {
            field(g, 'l', whole(leg.length));
            field(g, 'w', degrees(leg.bendAfter));
        }
    }
    return g;
}

std::vector<ChainLeg> chainOf(const std::vector<editor::BendLeg>& legs) {
    std::vector<ChainLeg> chain;
    chain.reserve(legs.size());
    for (const editor::BendLeg& leg : legs)
        chain.push_back({leg.length * 10, leg.radius * 10, leg.sweep, leg.bendAfter});
    return chain;
}

Record recordFor(const ListRow& row, const QString& position, double pieces,
                 const QString& project) {
    return lineRecord(row, position, pieces, projectFieldOf(project));
}

Record recordFor(const ListRow& row, const QString& position, const QString& project) {
    // Orders the line's own total of pieces.
    return recordFor(row, position, row.total, project);
}

Record meshRecord(const MeshOrder& order, const QString& project) {
    return meshRecord(order, projectFieldOf(project));
}

QString whereOf(const ListRow& row) {
    // Falls back to the row number when the line has no marca.
    return QStringLiteral("%1 %2, marca %3")
        .arg(row.elemento, row.numero, row.marca.isEmpty() ? QString::number(row.fila) : row.marca);
}

std::vector<ElementRecord> elementRecords(const std::vector<const ListRow*>& lines,
                                          const QString& project) {
    std::vector<ElementRecord> out;
    for (const ListRow* line : lines) {
        // Stock lines are dropped here, so they are neither written nor reported as skipped.
        if (!line->isBar() && !line->isMesh()) continue;
        const QString& position = line->posicion;
        // An empty position never matches, so each line without one gets its own entry and is
        // refused below. Lines that share a position add their totals: 4 and 6 pieces of one
        // position give a single record of 10, built from the first line.
        auto same = std::find_if(out.begin(), out.end(), [&](const ElementRecord& e) {
            return !position.isEmpty() && e.position == position;
        });
        if (same == out.end()) {
            out.push_back({position, line, 0, {}});
            same = out.end() - 1;
        }
        same->pieces += line->total;
    }
    const QByteArray projectField = projectFieldOf(project);
    for (ElementRecord& e : out) {
        e.record = e.position.isEmpty() ? Record{{}, QStringLiteral("no tiene posición")}
                                        : lineRecord(*e.first, e.position, e.pieces, projectField);
    }
    return out;
}

Result write(QIODevice& out, const RowSource& rows, const QString& project) {
    Result result;
    std::vector<ListRow> element;
    std::vector<const ListRow*> lines;
    // The pointers are taken only here, after the element's rows have stopped being appended,
    // because push_back may move the vector's storage and leave earlier pointers dangling.
    auto flush = [&] {
        lines.clear();
        for (const ListRow& row : element) lines.push_back(&row);
        for (const ElementRecord& e : elementRecords(lines, project)) {
            if (!e.record.refused.isEmpty()) {
                result.skipped << whereOf(*e.first) + QStringLiteral(": ") + e.record.refused;
                continue;
            }
            out.write(e.record.text);
            out.write("\r\n", 2);
            ++result.written;
        }
        element.clear();
    };
    const bool whole = rows([&](const ListRow& row) {
        if (!element.empty()) {
            const ListRow& open = element.front();
            // An element ends when its element, number or drawing differs from its first row. Rows
            // of one element must therefore arrive together; a later run of the same element
            // starts a new group.
            if (open.elemento != row.elemento || open.numero != row.numero ||
                open.plano != row.plano)
                flush();
        }
        element.push_back(row);
    });
    // When the source stops, the open element is not flushed, but the records of earlier elements
    // are already on the device.
    if (!whole) {
        result.cancelled = true;
        return result;
    }
    // The last element has no following row to close it, so it is flushed here.
    flush();
    return result;
}

Result write(QIODevice& out, const std::vector<ListRow>& rows, const QString& project,
             const std::function<bool(int, int)>& progress) {
    return write(out, rowsOf(rows, progress), project);
}

} // namespace exchange::bvbs
