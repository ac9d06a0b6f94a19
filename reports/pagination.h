#pragma once
// Splits a document's rows into pages of a given body height. Headings
// never end a page alone, and the headings still open when a page breaks
// (the list, the element, the column titles) start the next page again,
// marked as continued. Known before painting, so every page can say
// "Página n de N".

#include "reports/Document.h"

#include <vector>

namespace reports {

struct PlacedRow {
    int row = 0;            // index into Document::rows
    double y = 0;           // top, from the top of the page body
    bool continued = false; // a heading repeated from an earlier page
};

using Page = std::vector<PlacedRow>;

std::vector<Page> paginate(const std::vector<Row>& rows, double bodyHeight);

} // namespace reports
