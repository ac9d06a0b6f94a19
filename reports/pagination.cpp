/*
 * Splits rows into pages in one pass, keeping the current page's y and a list of the headings
 * still open, keyed by level. Before placing a row it measures what must stay together with it.
 * When that does not fit, it starts a page and repeats the open headings that the row does not
 * replace, marked continued. The `fresh` flag lets an oversized group go onto a page that holds
 * only repeated headings, so it is not left behind there alone.
 */
#include "reports/pagination.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace reports {

std::vector<Page> paginate(const std::vector<Row>& rows, double bodyHeight) {
    // Starts with one page, so an empty row list still yields one empty page.
    std::vector<Page> pages(1);
    std::vector<std::pair<int, int>> open; // (level, row), outermost first
    double y = 0;
    bool fresh = true; // the page holds nothing but repeated headings

    auto closeFrom = [&](int level) {
        open.erase(std::remove_if(open.begin(), open.end(),
                                  [level](const auto& o) { return o.first >= level; }),
                   open.end());
    };
    auto place = [&](int row, bool continued) {
        pages.back().push_back({row, y, continued});
        y += rows[size_t(row)].height;
    };

    const int n = int(rows.size());
    for (int i = 0; i < n; ++i) {
        const Row& r = rows[size_t(i)];
        double need = r.height;
        if (r.opens >= 0) {
            // A heading goes with the headings under it and the first row they head.
            int j = i + 1;
            while (j < n && rows[size_t(j)].opens >= 0) need += rows[size_t(j++)].height;
            if (j < n) need += rows[size_t(j)].height;
        }
        // With bodyHeight 100 and y 90, a heading of 6 over a row of 8 needs 14 and goes to a new
        // page together with its row.
        if (y + need > bodyHeight && !fresh) {
            pages.emplace_back();
            y = 0;
            // A heading of level L replaces the open headings of level L and deeper, so only
            // shallower ones are repeated; a plain row repeats them all.
            const int below = r.opens >= 0 ? r.opens : INT_MAX;
            for (const auto& [level, row] : open)
                if (level < below) place(row, true);
            fresh = true;
        }
        if (r.opens >= 0) {
            closeFrom(r.opens);
            open.emplace_back(r.opens, i);
        }
        place(i, false);
        fresh = false;
        // Closing happens after placing, so the closing row itself still counts as under its
        // headings.
        if (r.closes >= 0) closeFrom(r.closes);
    }
    return pages;
}

} // namespace reports
