/*
 * Holds the fixed reference tables shown by the hook and cover windows: hook dimensions per bar
 * number for main bars and stirrups, and the two minimum cover tables. Each accessor builds its
 * table once in a function-local static and returns a reference to it. rows() turns nested lists
 * of C strings into QStringList rows.
 */
#include "aids/references.h"

namespace aids {

namespace {

const QString kBar = QStringLiteral("Barra No.");

// The strings are read as UTF-8, and each inner list becomes one row, kept in the given order.
std::vector<QStringList> rows(std::initializer_list<std::initializer_list<const char*>> values) {
    std::vector<QStringList> out;
    for (const auto& line : values) {
        QStringList cells;
        for (const char* v : line) cells << QString::fromUtf8(v);
        out.push_back(cells);
    }
    return out;
}

} // namespace

// The 90 table comes before the 180 table, the order in which hookTabs pairs them with Main90 and
// Main180. Each tab title ends in the degrees used to name its table widget.
const std::vector<HookTable>& mainBarHooks() {
    static const std::vector<HookTable> tables{
        {QStringLiteral("Gancho a 90"),
         {kBar, QStringLiteral("D"), QStringLiteral("A")},
         rows({{"3", "6", "15"},
               {"4", "8", "20"},
               {"5", "10", "25"},
               {"6", "12", "30"},
               {"7", "13", "35"},
               {"8", "15", "40"},
               {"10", "27", "55"}})},
        {QStringLiteral("Gancho a 180"),
         {kBar, QStringLiteral("D"), QStringLiteral("J"), QStringLiteral("A")},
         rows({{"3", "6", "8", "13"},
               {"4", "8", "10", "15"},
               {"5", "10", "13", "18"},
               {"6", "12", "15", "20"},
               {"7", "13", "18", "25"},
               {"8", "15", "20", "28"},
               {"10", "27", "34", "43"}})},
    };
    return tables;
}

// These tables list six bars, 3 to 8; the main bar tables also list bar 10.
const std::vector<HookTable>& stirrupHooks() {
    static const std::vector<HookTable> tables{
        {QStringLiteral("Gancho a 90"),
         {kBar, QStringLiteral("D"), QStringLiteral("A")},
         rows({{"3", "4", "10"},
               {"4", "5", "12"},
               {"5", "6", "15"},
               {"6", "12", "30"},
               {"7", "13", "35"},
               {"8", "15", "40"}})},
        {QStringLiteral("Gancho a 135"),
         {kBar, QStringLiteral("D"), QStringLiteral("H"), QStringLiteral("A")},
         rows({{"3", "6", "8", "11"},
               {"4", "8", "8", "12"},
               {"5", "10", "10", "14"},
               {"6", "12", "12", "20"},
               {"7", "13", "13", "23"},
               {"8", "15", "15", "27"}})},
    };
    return tables;
}

// notExposed and weather are rebuilt on every call, but they are read only on the first call, when
// the static is initialised.
const std::vector<CoverTable>& coverTables() {
    const QString notExposed =
        QStringLiteral("Concreto no expuesto a la intemperie, ni en  contacto con la tierra");
    const QString weather = QStringLiteral("Concreto expuesto a la intemperie ó en contacto con \n"
                                           "suelo de relleno, cualquier tipo de estructura");
    // Each line gives the condition, its indent level, the value up to No. 5, the value for No. 6
    // to 10 and, last, the across flag. A line with empty values acts as a heading for the more
    // indented lines after it. Only the last prefabricated line is across, so its single text
    // covers both bar columns.
    static const std::vector<CoverTable> tables{
        {QStringLiteral("Concreto Vaciado en Sitio"),
         {
             {QStringLiteral("Concreto colocado directamente en el suelo y en \n"
                             "contacto permanente con la tierra, cualquier tipo de  estructura"),
              0, QStringLiteral("7  cm"), QStringLiteral("7  cm")},
             {weather, 0, QStringLiteral("4  cm"), QStringLiteral("4  cm")},
             {notExposed, 0, {}, {}},
             {QStringLiteral("En losas, muros y viguetas"), 1, QStringLiteral("2  cm"),
              QStringLiteral("2  cm")},
             {QStringLiteral("En vigas y columnas"), 1, {}, {}},
             {QStringLiteral("Refuerzo principal"), 2, QStringLiteral("4  cm"),
              QStringLiteral("4  cm")},
             {QStringLiteral("Estribos y espirales"), 2, QStringLiteral("3  cm"),
              QStringLiteral("3  cm")},
             {QStringLiteral("En cascarones y losas plegadas"), 1, QStringLiteral("1.5  cm"),
              QStringLiteral("2  cm")},
         }},
        {QStringLiteral("Elementos Prefabricados"),
         {
             {QStringLiteral(
                  "Concreto expuesto a la intemperie o en contacto con suelo de relleno"),
              0,
              {},
              {}},
             {QStringLiteral("En paneles de muros"), 1, QStringLiteral("2  cm"),
              QStringLiteral("2  cm")},
             {QStringLiteral("En otros elementos"), 1, QStringLiteral("3  cm"),
              QStringLiteral("4  cm")},
             {weather, 0, QStringLiteral("4  cm"), QStringLiteral("4  cm")},
             {notExposed, 0, {}, {}},
             {QStringLiteral("En losas, muros y viguetas"), 1, QStringLiteral("1.5  cm"),
              QStringLiteral("1.5  cm")},
             {QStringLiteral("En cascarones y losas plegadas"), 1, QStringLiteral("1  cm"),
              QStringLiteral("1.5  cm")},
             {QStringLiteral("En vigas y columnas"), 1, {}, {}},
             {QStringLiteral("Estribos y espirales"), 2, QStringLiteral("1.5  cm"),
              QStringLiteral("2  cm")},
             {QStringLiteral("Refuerzo principal"),
              2,
              QStringLiteral("db, pero no menor de 1.5 cm, ni hay necesidad de exceder 4 cm"),
              {},
              true},
         }},
    };
    return tables;
}

} // namespace aids
