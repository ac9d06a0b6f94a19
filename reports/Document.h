#pragma once
// A report as rows of text ready to be laid out on pages: what each report
// shows is decided here, in plain data; painting it is the windows' part.
// Lengths are millimetres.

#include "editor/model/barrow.h"
#include "editor/shapes/client/clientshape.h"
#include "meshes/sketch.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace reports {

enum class Align { Left, Center, Right };

struct Column {
    QString title;
    double width = 0; // share of the table's width, in millimetres of a Letter page
    Align align = Align::Left;
};

struct Table {
    std::vector<Column> columns;
    int sketchColumn = -1; // the column drawn as the bar's sketch, -1 when none
    double width() const;
};

enum class RowKind {
    Section,      // a list's name when a report covers several
    Heading,      // an element: cells[0] left, cells[1] right
    ColumnTitles, // the titles of `table`
    Line,         // one line of `table`
    Subtotal,     // a sum line of `table`, under a rule
    Total,        // the final sum of `table`, under a double rule
    Note,         // a plain text line
    Chart,        // the bar chart of the document
    Drawing,      // a mesh's drawing across the page
    Space,        // blank
};

// A line's tint: which problem it carries.
enum class Tint { None, Fabrication, Transport, TransportConcern, Code };

struct Row {
    RowKind kind = RowKind::Note;
    double height = 0;
    int table = -1;
    QStringList cells;
    int sketch = -1;  // index into Document::sketches for a Line with a sketch
    int drawing = -1; // index into Document::drawings for a Drawing
    Tint tint = Tint::None;
    // A heading opens a level (0 section, 1 element, 2 column titles); while
    // it is open it is repeated at the top of every new page. A row that
    // closes a level ends it and every deeper one after it is placed.
    int opens = -1;
    int closes = -1;
};

// What a bar's sketch is drawn from. A bar of a client's own shape carries
// the shape, read with editor::ClientShapeBook.
struct SketchSource {
    QString figura, nFigura, diametro;
    double longitud = 0;
    std::vector<editor::Dimension> dims;
    std::shared_ptr<const editor::ClientShape> clientShape = nullptr;
};

struct ChartBar {
    QString label;
    double value = 0;
};

struct PageHeader {
    QString title;     // the report's caption
    QStringList lines; // client and project, sector and list
    QString date;      // "dd/mm/yyyy"
};

struct Document {
    PageHeader header;
    std::vector<Table> tables;
    std::vector<Row> rows;
    std::vector<SketchSource> sketches;
    std::vector<meshes::MeshSketch> drawings;
    std::vector<ChartBar> chart;
    QString chartTitle;
};

} // namespace reports
