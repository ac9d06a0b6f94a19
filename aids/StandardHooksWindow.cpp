/*
 * Builds the standard hook window from two outer tabs, main bars and stirrups. Each holds inner
 * tabs made by hookTabs from mainBarHooks() or stirrupHooks(). Every inner page sets the
 * HookDrawing of its hook kind beside a grid made by hookTable. That grid has the heads in row 0,
 * then one row per table row with the bar number as a head cell.
 */
#include "aids/StandardHooksWindow.h"

#include "aids/Drawings.h"
#include "aids/references.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace aids {

namespace {

// Table widgets are named after the group and the hook: "TablaPrincipal90".
QWidget* hookTable(const HookTable& table, const QString& name) {
    auto* box = new QWidget;
    box->setObjectName(name);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    // The heads and each row are placed cell by cell by their own index, so a row may hold a
    // different count of cells than the heads.
    for (int c = 0; c < table.heads.size(); ++c) grid->addWidget(tableHead(table.heads[c]), 0, c);
    int r = 1;
    for (const QStringList& line : table.rows) {
        for (int c = 0; c < line.size(); ++c) {
            // The first cell, the bar number, is styled as a head and named Barra; every other
            // cell is at least 28 pixels wide.
            QLabel* cell = c == 0 ? tableHead(line[c]) : tableCell(line[c]);
            if (c == 0) cell->setObjectName(QStringLiteral("Barra"));
            else cell->setMinimumWidth(28);
            grid->addWidget(cell, r, c);
        }
        ++r;
    }
    // A stretch under the last row keeps the rows packed at the top of the page.
    grid->setRowStretch(r, 1);
    return box;
}

// kinds must list one HookKind per table, in the same order. The iterator moves on once per table
// and its end is never checked.
QTabWidget* hookTabs(const std::vector<HookTable>& tables, const QString& group,
                     std::initializer_list<HookKind> kinds) {
    auto* tabs = new QTabWidget;
    auto kind = kinds.begin();
    for (const HookTable& table : tables) {
        auto* page = new QWidget;
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(4, 4, 4, 4);
        row->addWidget(new HookDrawing(*kind++), 1);
        // The tab title's last word gives the degrees: "Gancho a 90" with the group "Principal"
        // names the table "TablaPrincipal90".
        const QString degrees = table.tab.section(QLatin1Char(' '), -1);
        row->addWidget(hookTable(table, QStringLiteral("Tabla") + group + degrees));
        tabs->addTab(page, table.tab);
    }
    return tabs;
}

} // namespace

StandardHooksWindow::StandardHooksWindow(ui::Context& context, QWidget* parent)
    : AidWindow(7335, 4095, 0, parent), context_(context) {
    setObjectName(QStringLiteral("GanchoS"));
    setWindowTitle(QStringLiteral("Gancho Estandar"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("Tabs"));
    tabs->addTab(hookTabs(mainBarHooks(), QStringLiteral("Principal"),
                          {HookKind::Main90, HookKind::Main180}),
                 QStringLiteral("REFUERZO PRINCIPAL"));
    tabs->addTab(hookTabs(stirrupHooks(), QStringLiteral("Estribos"),
                          {HookKind::Stirrup90, HookKind::Stirrup135}),
                 QStringLiteral("ESTRIBOS"));
    layout->addWidget(tabs, 1);

    auto* close = closeButton(QStringLiteral("Cerrar"));
    layout->addWidget(close, 0, Qt::AlignRight);
}

} // namespace aids
