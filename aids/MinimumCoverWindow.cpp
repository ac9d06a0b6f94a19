/*
 * Builds the minimum cover window: one tab for each table from coverTables(), a boxed note under
 * the second table, and a close button below the tabs. coverTable turns each CoverLine into a grid
 * row. It indents the condition by the line's level, and it either spans one value over both
 * bar-size columns or gives each column its own value. Everything is built once in the constructor
 * and nothing changes afterwards.
 */
#include "aids/MinimumCoverWindow.h"

#include "aids/references.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace aids {

namespace {

// Row 0 holds the three heads, and each CoverLine then takes the next row in order. Lines with
// empty values still get their cells, so every row has the same columns and the table stays
// aligned.
QWidget* coverTable(const CoverTable& table) {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    const QString heads[] = {
        QStringLiteral("C O N D I C I O N E S    D E    E X P O S I C I O N"),
        QStringLiteral("Barra No. 5 y menores"),
        QStringLiteral("Barras No. 6  a  No. 10"),
    };
    for (int c = 0; c < 3; ++c) {
        QLabel* head = tableHead(heads[c]);
        // Only the two bar-size heads wrap; the spaced-out first head stays on one line.
        head->setWordWrap(c > 0);
        grid->addWidget(head, 0, c);
    }
    int r = 1;
    for (const CoverLine& line : table.lines) {
        QLabel* condition = tableCell(line.condition);
        condition->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The indent grows with the level: a level 2 line gets 4 + 14·2 = 32 pixels, so it reads
        // as nested under the line above it.
        condition->setIndent(4 + 14 * line.level);
        grid->addWidget(condition, r, 0);
        // An across line shows only upToNo5, stretched over both value columns; its no6To10 is
        // never shown.
        if (line.across) {
            QLabel* value = tableCell(line.upToNo5);
            value->setWordWrap(true);
            // A grid does not grow a row for wrapped text by itself.
            value->setMinimumHeight(value->fontMetrics().lineSpacing() * 3 + 6);
            grid->addWidget(value, r, 1, 1, 2);
        } else {
            grid->addWidget(tableCell(line.upToNo5), r, 1);
            grid->addWidget(tableCell(line.no6To10), r, 2);
        }
        ++r;
    }
    // Column 0 takes all the extra width, while each value column keeps at least 64 pixels.
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(1, 64);
    grid->setColumnMinimumWidth(2, 64);
    return box;
}

// The framed remark under the second table, shown as plain text so its words are never read as
// markup.
QWidget* note() {
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("Nota"));
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(0);
    auto* head = tableHead(QStringLiteral("  NOTA :"));
    head->setAlignment(Qt::AlignLeft);
    column->addWidget(head);
    auto* text = new QLabel(QStringLiteral(
        "En atmósferas corrosivas o en condiciones severas de exposición, deben utilizarse "
        "recubrimientos mayores."));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    column->addWidget(text);
    return box;
}

} // namespace

MinimumCoverWindow::MinimumCoverWindow(ui::Context& context, QWidget* parent)
    : AidWindow(6765, 6150, 500, parent), context_(context) {
    setObjectName(QStringLiteral("ConcretoV"));
    setWindowTitle(QStringLiteral("Recubrimiento Mínimo del Refuerzo"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("Tabs"));
    const auto& tables = coverTables();
    // The tabs follow the order of coverTables(), so index 1 is the second table, the one that
    // gets the note.
    for (size_t i = 0; i < tables.size(); ++i) {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(4, 4, 4, 4);
        column->addWidget(coverTable(tables[i]));
        // The note belongs under the second table.
        if (i == 1) column->addWidget(note());
        column->addStretch();
        tabs->addTab(page, tables[i].tab);
    }
    layout->addWidget(tabs, 1);

    auto* close = closeButton(QStringLiteral("Cerrar"));
    layout->addWidget(close, 0, Qt::AlignRight);
}

} // namespace aids
