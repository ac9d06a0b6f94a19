#pragma once
// The fixed tables of the code shown by the reference windows: standard hook
// dimensions and minimum concrete cover.

#include <QString>
#include <QStringList>
#include <vector>

namespace aids {

struct HookTable {
    QString tab;       // inner tab caption
    QStringList heads; // "Barra No." and the dimensions, in cm
    std::vector<QStringList> rows;
};

// "REFUERZO PRINCIPAL": 90 and 180 degree hooks of main bars.
const std::vector<HookTable>& mainBarHooks();
// "ESTRIBOS": 90 and 135 degree hooks of stirrups.
const std::vector<HookTable>& stirrupHooks();

struct CoverLine {
    QString condition;   // a condition written on two lines holds a "\n"
    int level;           // 0 a condition, 1 a sub-line, 2 a sub-line of that
    QString upToNo5;     // "Barra No. 5 y menores"
    QString no6To10;     // "Barras No. 6  a  No. 10"; empty with `across`
    bool across = false; // the first value fills both columns
};

struct CoverTable {
    QString tab;
    std::vector<CoverLine> lines;
};

// "Concreto Vaciado en Sitio" and "Elementos Prefabricados".
const std::vector<CoverTable>& coverTables();

} // namespace aids
