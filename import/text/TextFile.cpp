/*
 * Turns a file's bytes into decoded lines, then into TextLine records, in one pass over the lines.
 * readLines decodes and splits the bytes. parseLines keeps two flags, switched by the ITEMS and
 * ELEMENTOS marker lines, that decide the kind of each later line. It also carries the current
 * shape letter from one bar line to the next. Number fields are read with store::leadingNumber and
 * written back with store::formatNumber, so a record holds that rendering and not the columns as
 * typed.
 */
#include "import/text/TextFile.h"

#include "store/numbers.h"

#include <QStringDecoder>

namespace import::text {

namespace {

// A field of a fixed-column line, characters `first` to `last` (from 1); a
// line that ends before the field gives what there is of it.
QStringView field(const QString& line, int first, int last) {
    // mid takes a start from 0 and a length, so field(line, 6, 10) is mid(5, 5): the characters at
    // indexes 5 to 9.
    return QStringView(line).mid(first - 1, last - first + 1);
}

QString numberText(QStringView text) { return store::formatNumber(store::leadingNumber(text)); }

// Only space and tab count; a trailing '\r' is already gone, since readLines chops it.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString withoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && isBlank(text.at(end - 1))) --end;
    return text.left(end);
}

} // namespace

QStringList readLines(const QByteArray& bytes) {
    QByteArray data = bytes;
    // The mark is dropped before decoding; left in, it would put U+FEFF before "ITEMS" on the
    // first line and stop the marker from matching.
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    // On any invalid sequence the whole buffer is read as Latin-1, not just the bad part.
    if (utf8.hasError()) text = QString::fromLatin1(data);
    // Empty input splits into one empty string, which the next step removes, giving no lines.
    QStringList lines = text.split(QLatin1Char('\n'));
    // The line end after the last line opens no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return lines;
}

bool isSkippedCode(double code) { return code == 6 || code == 535; }

QString shapeLetter(double code, const QString& previous) {
    // Checked first, because 535 is above 500 and would otherwise give "E".
    if (isSkippedCode(code)) return QString();
    if (code == 0 || code == 7) return QStringLiteral("R");
    if (code == 1) return QStringLiteral("L");
    if (code == 2) return QStringLiteral("U");
    if (code == 3) return QStringLiteral("J");
    if (code == 4) return QStringLiteral("C");
    if (code == 5 || code > 500) return QStringLiteral("E");
    // Any other code keeps the letter: code 10 after an "L" bar gives "L".
    return previous;
}

std::vector<TextLine> parseLines(const QStringList& lines) {
    std::vector<TextLine> out;
    bool items = false, elements = false;
    QString letter;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        TextLine t;
        t.number = i + 1;
        // Markers match by prefix and are tested before section state. An ITEMS line after
        // ELEMENTOS sets items again while elements stays set, so later lines are read as item
        // lines.
        if (line.startsWith(QLatin1String("ITEMS"))) {
            items = true;
            t.kind = TextLineKind::ItemsMarker;
            out.push_back(t);
            continue;
        }
        if (line.startsWith(QLatin1String("ELEMENTOS"))) {
            elements = true;
            items = false;
            t.kind = TextLineKind::ElementsMarker;
            out.push_back(t);
            continue;
        }
        // Past this check the line has a non-blank character, so line.at(0) has a character to
        // read.
        if ((!items && !elements) || withoutTrailingBlanks(line).isEmpty()) continue;
        const bool blankFirst = isBlank(line.at(0));
        if (items && !blankFirst) {
            t.kind = TextLineKind::Group;
            t.name = field(line, 1, 30).trimmed().toString();
        } else if (items) {
            t.kind = TextLineKind::Item;
            t.quantity = numberText(field(line, 1, 5));
            t.name = field(line, 6, 25).trimmed().toString();
        } else if (!blankFirst) {
            t.kind = TextLineKind::ElementHeader;
            t.name = withoutTrailingBlanks(line);
        } else {
            const double code = store::leadingNumber(field(line, 16, 20));
            t.code = store::formatNumber(code);
            // A skipped bar leaves letter alone, so the next bar still continues from the bar
            // before it.
            if (isSkippedCode(code)) {
                t.kind = TextLineKind::SkippedBar;
            } else {
                t.kind = TextLineKind::Bar;
                letter = shapeLetter(code, letter);
                t.size = numberText(field(line, 1, 5));
                // For the header's example line "    4    4  350    0", columns 6-10 give 4,
                // columns 11-15 give 350, and code 0 gives R, so the mark is "4350R".
                t.mark = numberText(field(line, 6, 10)) + numberText(field(line, 11, 15)) + letter;
            }
        }
        out.push_back(t);
    }
    return out;
}

} // namespace import::text
