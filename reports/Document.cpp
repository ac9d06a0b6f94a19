/*
 * Sums the column widths to give the table's full width in millimetres.
 */
#include "reports/Document.h"

namespace reports {

double Table::width() const {
    double w = 0;
    for (const Column& c : columns) w += c.width;
    return w;
}

} // namespace reports
