/*
 * Parses one bending-machine record line into its group, header, geometry and wire blocks, listing
 * each broken rule in problems. Parsing stops early only when the control or header block is
 * missing. readMachineRecord checks the characters, control block and checksum, then splits the
 * line into '@'-letter blocks. It parses those with fieldsOf and wireRun and checks the header's
 * lengths, numbers, order and required fields. readMachineFile applies it line by line.
 */
#include "support/MachineRecord.h"

#include <QHash>

#include <cmath>
#include <numbers>

namespace testing_support {

namespace {

// Header fields in the order the guideline fixes, and those each group
// must carry (present even when empty).
constexpr const char* kHeaderOrder = "jriplnedgsmbhvatc";
// Maps each group this reader knows to the header letters it must carry; an unlisted group is
// reported as unknown and has no required fields.
const QHash<QByteArray, QByteArray>& required() {
    static const QHash<QByteArray, QByteArray> r = {
        {"BF2D", "jripnedgsv"}, {"BFWE", "jripnedgsv"}, {"BFMA", "jripnegsmbv"}};
    return r;
}
// Longest values of the text fields we hold the writer to.
int longest(char key) {
    switch (key) {
    case 'j':
    case 'r': return 30;
    case 'i': return 2;
    case 'p':
    case 'g':
    case 'm': return 10;
    default: return 12; // numbers
    }
}
bool numeric(char key) { return QByteArray("lnedsb").contains(key); }

bool isNumber(const QByteArray& v) {
    bool ok = false;
    v.toDouble(&ok);
    return ok && !v.contains('e') && !v.contains('E') && !v.contains(' ');
}

// Splits on '@' and skips empty pieces, including the one left by the '@' that closes each block
// body. Every other piece must start with a lowercase key letter, or it is reported and dropped.
Fields fieldsOf(const QByteArray& body, QStringList& problems, const char* block) {
    Fields out;
    for (const QByteArray& f : body.split('@')) {
        if (f.isEmpty()) continue;
        if (f[0] < 'a' || f[0] > 'z') {
            problems << QStringLiteral("campo sin letra en el bloque %1: %2")
                            .arg(QLatin1String(block), QString::fromLatin1(f));
            continue;
        }
        out.emplace_back(f[0], f.mid(1));
    }
    return out;
}

// "d8@x125@y0@l6000@e150,15" of a bar block.
WireRun wireRun(char axis, const Fields& fields, QStringList& problems) {
    WireRun w;
    w.axis = axis;
    for (const auto& [k, v] : fields) {
        bool ok = true;
        switch (k) {
        case 'd': w.diameter = v.toDouble(&ok); break;
        case 'x': w.x = v.toDouble(&ok); break;
        case 'y': w.y = v.toDouble(&ok); break;
        case 'l': w.length = v.toDouble(&ok); break;
        case 'e': {
            const QList<QByteArray> pair = v.split(',');
            ok = pair.size() == 2;
            if (ok) w.spacing = pair[0].toDouble(&ok);
            if (ok) w.count = pair[1].toInt(&ok);
            break;
        }
        default: problems << QStringLiteral("campo %1 desconocido en un bloque de barras").arg(k);
        }
        if (!ok) problems << QStringLiteral("valor ilegible en un bloque de barras: %1").arg(k);
    }
    return w;
}

} // namespace

QByteArray MachineRecord::value(char key) const {
    for (const auto& [k, v] : header)
        if (k == key) return v;
    return {};
}

double MachineRecord::number(char key) const { return value(key).toDouble(); }

// Walks geometry in order. 'l' adds a straight leg. 'r' holds a radius for the next 'w', whose arc
// r·|w|·π/180 is added (r 50, w 90 gives 78.54); an 'l' in between drops that radius. Each 'g'
// adds turns × hypot(perimeter so far, g): n 3, perimeter 1000 and g 50 give 3003.7. BFWE returns
// the helix total, other groups the planar one.
double MachineRecord::developedMm() const {
    double planar = 0, perimeter = 0, helix = 0, turns = -1;
    double pendingRadius = -1;
    for (const auto& [k, v] : geometry) {
        const double x = v.toDouble();
        switch (k) {
        case 'l':
            planar += x;
            perimeter += x;
            pendingRadius = -1;
            break;
        case 'r': pendingRadius = x; break;
        case 'w':
            if (pendingRadius > 0) {
                const double arc = pendingRadius * std::abs(x) * std::numbers::pi / 180;
                planar += arc;
                perimeter += arc;
                pendingRadius = -1;
            }
            break;
        case 'n': turns = x; break;
        case 'g': helix += turns * std::hypot(perimeter, x); break;
        }
    }
    return group == "BFWE" ? helix : planar;
}

// All lengths are mm, so mm³ × 1e-9 gives m³. For d 8, length 6000 and count 15: 50.27 mm² × 6000
// × 15 ≈ 4.52e6 mm³, about 35.5 kg.
double MachineRecord::meshSteelKg() const {
    double kg = 0;
    for (const WireRun& w : wires)
        kg += w.count * w.length * std::numbers::pi / 4 * w.diameter * w.diameter * 7850e-9;
    return kg;
}

MachineRecord readMachineRecord(const QByteArray& line) {
    MachineRecord r;
    r.text = line;
    QStringList& problems = r.problems;
    for (char ch : line)
        if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) > 126) {
            problems << QStringLiteral("carácter fuera de ASCII imprimible");
            break;
        }
    // The last "@C" starts the control block. Without it, a closing '@' or 8 characters, nothing
    // else can be located, so the record returns with only this problem.
    const qsizetype c = line.lastIndexOf("@C");
    if (line.size() < 8 || c < 0 || !line.endsWith('@')) {
        problems << QStringLiteral("sin bloque de control");
        return r;
    }
    r.group = line.left(4);
    if (!required().contains(r.group)) problems << QStringLiteral("grupo desconocido");
    bool ok = false;
    // The checksum is the text between "@C" and the final '@'. It must equal 96 minus, modulo 32,
    // the byte sum through the 'C': a sum of 1000 leaves 8, so 88 is expected.
    r.checksum = line.mid(c + 2, line.size() - c - 3).toInt(&ok);
    int sum = 0;
    for (qsizetype i = 0; i <= c + 1; ++i) sum += static_cast<unsigned char>(line[i]);
    if (!ok || r.checksum != 96 - sum % 32) problems << QStringLiteral("suma de control errada");
    if (line.mid(4, 2) != "@H") {
        problems << QStringLiteral("sin bloque de cabecera");
        return r;
    }
    // Blocks: an uppercase letter right after an "@".
    std::vector<std::pair<char, QByteArray>> blocks;
    // start marks the current block's letter, first the 'H' at index 5; each '@' followed by an
    // uppercase letter closes that block. i reaches c + 1, so the block before control is closed,
    // and control itself is never parsed.
    qsizetype start = 5;
    for (qsizetype i = 6; i <= c + 1; ++i) {
        if (line[i - 1] == '@' && line[i] >= 'A' && line[i] <= 'Z') {
            blocks.emplace_back(line[start], line.mid(start + 1, i - start - 1));
            start = i;
        }
    }
    for (const auto& [kind, body] : blocks) {
        switch (kind) {
        case 'H': r.header = fieldsOf(body, problems, "H"); break;
        case 'G': r.geometry = fieldsOf(body, problems, "G"); break;
        case 'X':
        case 'Y':
            r.wires.push_back(wireRun(kind, fieldsOf(body, problems, "X/Y"), problems));
            break;
        default: problems << QStringLiteral("bloque %1 inesperado").arg(kind);
        }
    }
    // The header: the group's fields, in order, of legal lengths.
    QByteArray keys;
    for (const auto& [k, v] : r.header) {
        keys += k;
        if (v.size() > longest(k))
            problems << QStringLiteral("campo %1 de %2 caracteres").arg(k).arg(v.size());
        if (numeric(k) && !isNumber(v))
            problems << QStringLiteral("campo %1 no es un número").arg(k);
    }
    // wanted keeps the present header letters in kHeaderOrder's order, so a swap, a repeat or a
    // letter outside that order makes keys differ from it.
    const QByteArray want = required().value(r.group);
    QByteArray wanted;
    for (char k : QByteArray(kHeaderOrder))
        if (keys.contains(k)) wanted += k;
    if (keys != wanted) problems << QStringLiteral("campos de cabecera fuera de orden");
    for (char k : want)
        if (!keys.contains(k)) problems << QStringLiteral("falta el campo %1").arg(k);
    if (r.group == "BFMA" && r.wires.empty()) problems << QStringLiteral("malla sin barras");
    if (r.group != "BFMA" && r.geometry.empty()) problems << QStringLiteral("barra sin geometría");
    if (line.size() > 1000) problems << QStringLiteral("registro de más de 1000 caracteres");
    return r;
}

std::vector<MachineRecord> readMachineFile(const QByteArray& file) {
    std::vector<MachineRecord> out;
    // Counts as CR LF only if every '\n' follows a '\r' and the file ends in CR LF, so a file with
    // no line end fails. Each line drops one trailing '\r', and empty lines, such as the one after
    // the last line end, give no record.
    const bool crlf = file.count('\n') == file.count("\r\n") && file.endsWith("\r\n");
    for (const QByteArray& line : file.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if (!l.isEmpty()) out.push_back(readMachineRecord(l));
    }
    if (!crlf && !out.empty()) out.front().problems << QStringLiteral("líneas sin CR LF");
    return out;
}

} // namespace testing_support
