// The file read into a table of lines, without a store or an editor.
#include "import/text/TextFile.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace import::text;

namespace {

struct Expected {
    Expected(TextLineKind k, QString n = {}, QString q = {}, QString s = {}, QString m = {},
             QString c = {})
        : kind(k), name(std::move(n)), quantity(std::move(q)), size(std::move(s)),
          mark(std::move(m)), code(std::move(c)) {}
    TextLineKind kind;
    QString name, quantity, size, mark, code;
};

void expectLines(const std::vector<TextLine>& got,
                 const std::vector<std::pair<int, Expected>>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(want[i].first));
        const TextLine& g = got[i];
        const Expected& w = want[i].second;
        EXPECT_EQ(g.number, want[i].first);
        EXPECT_EQ(int(g.kind), int(w.kind));
        EXPECT_EQ(g.name, w.name);
        EXPECT_EQ(g.quantity, w.quantity);
        EXPECT_EQ(g.size, w.size);
        EXPECT_EQ(g.mark, w.mark);
        EXPECT_EQ(g.code, w.code);
    }
}

} // namespace

TEST(TextFileLines, SectionsGroupsItemsHeadersAndBarsInFixedColumns) {
    using K = TextLineKind;
    const QStringList lines = {
        "Despiece VALDRO v2",                      // 1 before the items marker: ignored
        "    5V-999",                              // 2 ignored too
        "ITEMS del proyecto",                      // 3 marker (its first 5 characters)
        "  VIGAS   ",                              // 4 a blank first: an item line
        "VIGAS EJE 1                     cortado", // 5 group: characters 1-30, trimmed
        "    3   V-101             resto",         // 6 item: 3 and V-101, the rest cut
        "  2.5V 102",                              // 7 item: quantity as a leading number
        "   xxP-1",                                // 8 no digits: quantity 0
        "",                                        // 9 empty: ignored
        "     ",                                   // 10 only blanks: ignored
        "ELEMENTOSX",                              // 11 marker
        "V-101   ",                                // 12 header, trailing blanks dropped
        "    4    4  350    0",                    // 13 bar 4350R
        "    4    4  350   12",                    // 14 any other code: the letter before
        "    5    5  200    2   sobra",            // 15 bar, the rest cut
        "    3    3  100    6",                    // 16 skipped
        "    3    3  100  535",                    // 17 skipped
        "    3    3  100   12",                    // 18 still U: skipped lines leave the letter
        "    4 4 1  2 0  501", // 19 blanks inside a field are skipped: 41, 20, E
        "  1",                 // 20 short bar line: size 1, numbers and code 0
        "ITEMS",               // 21 the item section again
        "    1V-103",          // 22
        "V-103",               // 23 a group line now, not a header
    };
    expectLines(parseLines(lines), {{3, {K::ItemsMarker}},
                                    {4, {K::Item, "AS", "0"}},
                                    {5, {K::Group, "VIGAS EJE 1"}},
                                    {6, {K::Item, "V-101", "3"}},
                                    {7, {K::Item, "V 102", "2.5"}},
                                    {8, {K::Item, "P-1", "0"}},
                                    {11, {K::ElementsMarker}},
                                    {12, {K::ElementHeader, "V-101"}},
                                    {13, {K::Bar, "", "", "4", "4350R", "0"}},
                                    {14, {K::Bar, "", "", "4", "4350R", "12"}},
                                    {15, {K::Bar, "", "", "5", "5200U", "2"}},
                                    {16, {K::SkippedBar, "", "", "", "", "6"}},
                                    {17, {K::SkippedBar, "", "", "", "", "535"}},
                                    {18, {K::Bar, "", "", "3", "3100U", "12"}},
                                    {19, {K::Bar, "", "", "4", "4120E", "501"}},
                                    {20, {K::Bar, "", "", "1", "00R", "0"}},
                                    {21, {K::ItemsMarker}},
                                    {22, {K::Item, "V-103", "1"}},
                                    {23, {K::Group, "V-103"}}});
}

TEST(TextFileLines, ShapeCodesGiveTheMarkLetter) {
    const struct {
        double code;
        const char* previous;
        const char* letter;
    } cases[] = {
        {0, "", "R"},   {1, "", "L"}, {2, "", "U"},   {3, "", "J"},    {4, "", "C"},
        {5, "", "E"},   {7, "", "R"}, {501, "", "E"}, {999, "L", "E"}, {500, "L", "L"},
        {12, "C", "C"}, {8, "", ""},  {-1, "J", "J"}, {6, "R", ""},    {535, "R", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(shapeLetter(c.code, c.previous), c.letter);
        EXPECT_EQ(isSkippedCode(c.code), c.code == 6 || c.code == 535);
    }
    // Before any bar line there is no letter to repeat: the mark has none.
    const auto lines = parseLines(
        {"ELEMENTOS", "A", "    4    4  350   12", "    4    4  350    1", "    4    4  350   40"});
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].mark, "4350");
    EXPECT_EQ(lines[4].mark, "4350L");
}

TEST(TextFileLines, OtherProgramsFilesAreReadAsTheyWereWritten) {
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"CR LF", "ITEMS\r\nVIGAS\r\n", {"ITEMS", "VIGAS"}},
        {"LF", "ITEMS\nVIGAS\n", {"ITEMS", "VIGAS"}},
        {"no line end at the end", "ITEMS\r\nVIGAS", {"ITEMS", "VIGAS"}},
        {"mixed, an empty line kept", "ITEMS\n\r\nVIGAS\r\n", {"ITEMS", "", "VIGAS"}},
        {"UTF-8 with its mark", "\xEF\xBB\xBFVIGAS A\xC3\x91O\n", {QString::fromUtf8("VIGAS AÑO")}},
        {"Latin-1",
         "VIGAS A\xD1O\r\nCAMA\xD1"
         "A",
         {QString::fromUtf8("VIGAS AÑO"), QString::fromUtf8("CAMAÑA")}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readLines(c.bytes), c.lines);
    }
    // A Latin-1 name keeps its columns: one character per byte.
    const auto lines = parseText("ITEMS\r\nCOLUMNAS A\xD1O 2\r\n    2C\xD1-1\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].name, QString::fromUtf8("COLUMNAS AÑO 2"));
    EXPECT_EQ(lines[2].name, QString::fromUtf8("CÑ-1"));
}
