#pragma once
// The fixed-column text file of an outside detailing program, read into a
// table of lines: nothing here touches the store or the editor.
//
//   ITEMS                      from here on: item section
//   VIGAS                      group line: the element name (characters 1-30)
//       3V-101                 item line: quantity (1-5), identifier (6-25)
//   ELEMENTOS                  from here on: element section
//   V-101                      element header: the whole line
//       4    4  350    0       bar line: size (1-5), the mark's two numbers
//                              (6-10, 11-15), shape code (16-20)

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace import::text {

// The text of a file: UTF-8 when it is valid UTF-8 (a byte-order mark is
// dropped), else Latin-1, as other programs on this desktop write it. Lines
// end with LF or CR LF; a last line without a line end counts.
QStringList readLines(const QByteArray& bytes);

enum class TextLineKind {
    ItemsMarker,    // "ITEMS": the item section opens
    ElementsMarker, // "ELEMENTOS": the element section opens, the item section ends
    Group,          // item section, first character not a blank
    Item,           // item section, first character a blank
    ElementHeader,  // element section, first character not a blank
    Bar,            // element section, first character a blank
    SkippedBar,     // a bar line whose shape code says it is not typed (6, 535)
};

struct TextLine {
    int number = 0; // in the file, from 1
    TextLineKind kind = TextLineKind::ItemsMarker;
    // Group: the element name; Item: the identifier; ElementHeader: the
    // identifier (trailing blanks dropped).
    QString name;
    QString quantity; // Item: the number of equal elements, as a number's text
    QString size;     // Bar: the bar size, as a number's text
    QString mark;     // Bar: the two numbers and the shape letter ("4350R")
    QString code;     // Bar, SkippedBar: the shape code as read
};

// The shape letter that ends a bar's mark for a shape code; `previous` is
// the letter of the bar line before (empty before the first). Empty for the
// codes whose line is skipped (6, 535): see isSkippedCode.
QString shapeLetter(double code, const QString& previous);
bool isSkippedCode(double code);

// The lines that mean something, in file order. Lines before the first
// marker and lines that are empty or only blanks are left out; a line longer
// than its fields is read up to its last field.
std::vector<TextLine> parseLines(const QStringList& lines);
inline std::vector<TextLine> parseText(const QByteArray& bytes) {
    return parseLines(readLines(bytes));
}

} // namespace import::text
