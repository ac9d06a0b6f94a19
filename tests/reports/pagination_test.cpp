// Pages: headings stay with what they head, and the open ones start the
// next page again.
#include "reports/pagination.h"

#include <gtest/gtest.h>

using namespace reports;

namespace reports_test {
namespace {

Row row(RowKind kind, double height, int opens = -1, int closes = -1) {
    Row r;
    r.kind = kind;
    r.height = height;
    r.opens = opens;
    r.closes = closes;
    return r;
}
Row section() { return row(RowKind::Section, 10, 0); }
Row heading() { return row(RowKind::Heading, 10, 1); }
Row titles() { return row(RowKind::ColumnTitles, 10, 2); }
Row line(double h = 10) { return row(RowKind::Line, h); }
Row subtotal() { return row(RowKind::Subtotal, 10, -1, 1); }

// Each page as "row index" or "row index+" for a repeated heading.
std::vector<std::vector<std::string>> layout(const std::vector<Row>& rows, double body) {
    std::vector<std::vector<std::string>> out;
    for (const Page& page : paginate(rows, body)) {
        out.emplace_back();
        for (const PlacedRow& p : page)
            out.back().push_back(std::to_string(p.row) + (p.continued ? "+" : ""));
    }
    return out;
}

using Pages = std::vector<std::vector<std::string>>;

TEST(Pagination, AnElementSplitAcrossPagesRepeatsItsHeadings) {
    // 0 section, 1 heading, 2 titles, 3..7 lines, 8 subtotal; 60 per page.
    const std::vector<Row> rows = {section(), heading(), titles(), line(),    line(),
                                   line(),    line(),    line(),   subtotal()};
    EXPECT_EQ(layout(rows, 60),
              (Pages{{"0", "1", "2", "3", "4", "5"}, {"0+", "1+", "2+", "6", "7", "8"}}));
}

TEST(Pagination, AHeadingNeverEndsAPage) {
    // The second element's heading and titles fit on page 1, its first line does not.
    const std::vector<Row> rows = {heading(), titles(), line(), subtotal(),
                                   heading(), titles(), line(), subtotal()};
    EXPECT_EQ(layout(rows, 60), (Pages{{"0", "1", "2", "3"}, {"4", "5", "6", "7"}}));
}

TEST(Pagination, AClosedElementIsNotRepeated) {
    const std::vector<Row> rows = {section(),  heading(), titles(), line(),
                                   subtotal(), line(20),  line(20)};
    EXPECT_EQ(layout(rows, 60), (Pages{{"0", "1", "2", "3", "4"}, {"0+", "5", "6"}}));
}

TEST(Pagination, ARowTallerThanAPageStillGetsOne) {
    EXPECT_EQ(layout({line(10), line(200), line(10)}, 60), (Pages{{"0"}, {"1"}, {"2"}}));
    EXPECT_EQ(layout({}, 60), (Pages{{}}));
}

TEST(Pagination, PlacesRowsOneUnderAnother) {
    const std::vector<Page> pages = paginate({heading(), line(22), line(10)}, 100);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0][1].y, 10);
    EXPECT_EQ(pages[0][2].y, 32);
}

} // namespace
} // namespace reports_test
