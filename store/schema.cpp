/*
 * Builds the table catalogue once, in code, and turns it into SQLite statement text. Each table is
 * a name plus an ordered list of typed columns; buildAll assembles them the first time allTables
 * is called, and that vector then lives until the program ends, so the pointers findTable returns
 * and the copies exchangeTables takes stay valid. createStatement and indexStatements only produce
 * text; running it is up to the caller. Column order inside each table is kept exactly as written
 * here, because it becomes the physical order of the created table.
 */
#include "store/schema.h"

namespace store {

// Names come out in column order, the same order createStatement writes them, so the list lines up
// with the positional values of a row.
QStringList Table::columnNames() const {
    QStringList names;
    for (const auto& c : columns) names << c.name;
    return names;
}

// Linear scan with a case-insensitive comparison where the first match wins: indexOf("pesoe") on
// ListaD gives 12, the position of PesoE. The int cast covers these tables, the largest of which,
// ListaD, has 84 columns.
int Table::indexOf(const QString& column) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

namespace {

// One-letter aliases for the four kinds, local to this file, so the long column lists below stay
// readable.
constexpr Kind T = Kind::Text;
constexpr Kind N = Kind::Number;
constexpr Kind D = Kind::Date;
constexpr Kind B = Kind::YesNo;

// Builds a table from literal names and kinds, kept in the order given. Names go through
// fromLatin1, which is enough for the plain ASCII names used here.
Table make(const char* name, std::initializer_list<std::pair<const char*, Kind>> cols) {
    Table t{QString::fromLatin1(name), {}};
    for (const auto& [n, k] : cols) t.columns.push_back({QString::fromLatin1(n), k});
    return t;
}

// ListaD has 23 named columns, then M, L and T interleaved for each k (M1, L1, T1, M2 … T15, 45
// columns), then five numeric columns, then L16 to L25, then ListaO: 84 in all. L16 to L25 sit
// after PesoTR rather than after T15, and moving them would shift every later position used by
// positional inserts.
Table listaD() {
    Table t = make("ListaD", {{"Tipo", T},     {"Cliente", T},  {"Obra", T},    {"Frente", T},
                              {"Lista", T},    {"Elemento", T}, {"Numero", T},  {"Plano", T},
                              {"Marca", T},    {"Fila", N},     {"MarcaL", T},  {"CantidadE", N},
                              {"PesoE", N},    {"Cantidad", N}, {"Total", N},   {"Calidad", T},
                              {"Diametro", T}, {"Figura", T},   {"NFigura", T}, {"Longitud", T},
                              {"PesoU", N},    {"PesoT", N},    {"Imagen", T}});
    for (int k = 1; k <= 15; ++k) {
        t.columns.push_back({QStringLiteral("M%1").arg(k), T});
        t.columns.push_back({QStringLiteral("L%1").arg(k), N});
        t.columns.push_back({QStringLiteral("T%1").arg(k), T});
    }
    for (const char* c : {"Codigo", "Fabricacion", "Transporte", "LongitudR", "PesoTR"})
        t.columns.push_back({QString::fromLatin1(c), N});
    // Only L columns exist for 16 to 25; they have no M or T partner, and all of them are numeric.
    for (int k = 16; k <= 25; ++k) t.columns.push_back({QStringLiteral("L%1").arg(k), N});
    t.columns.push_back({QStringLiteral("ListaO"), T});
    return t;
}

// Four key columns followed by L1 to L15, 19 columns in total.
Table validaMarca() {
    Table t = make("ValidaMarca", {{"Cliente", T}, {"Obra", T}, {"Marca", T}, {"Numero", N}});
    for (int k = 1; k <= 15; ++k) t.columns.push_back({QStringLiteral("L%1").arg(k), N});
    return t;
}

// Each push_back fixes that table's place in allTables, and the header promises callers that this
// order is stable.
std::vector<Table> buildAll() {
    std::vector<Table> v;
    v.push_back(make("Empresas", {{"Codigo", T},
                                  {"Nombre", T},
                                  {"NumeroT", T},
                                  {"Telefono", T},
                                  {"Fax", T},
                                  {"Direccion", T},
                                  {"Email", T},
                                  {"Ciudad", T},
                                  {"Nit", N},
                                  {"Cc", N},
                                  {"Comentario", T},
                                  {"Consecutivo", N},
                                  {"Usuario", T},
                                  {"Contacto", T},
                                  {"Cargo", T},
                                  {"TelefonoC", T},
                                  {"EMailc", T}}));
    v.push_back(make(
        "Obras", {{"Empresa", T},     {"Codigo", T},       {"Nombre", T},      {"Direccion", T},
                  {"Telefono", T},    {"Fax", T},          {"Ciudad", T},      {"Departamento", T},
                  {"Barrio", T},      {"FechaI", D},       {"DuracionE", N},   {"ConsumoT", N},
                  {"FacturaOb", N},   {"FacturaOf", N},    {"FacturaC", N},    {"CertOb", N},
                  {"CertOf", N},      {"CertC", N},        {"Propietario", T}, {"ContratistaO", T},
                  {"Interventor", T}, {"ContratistaE", T}, {"Pilotaje", T},    {"Entre", T},
                  {"YLas", T},        {"PreguntarPor", T}, {"Camion10", N},    {"Dobletroque", N},
                  {"Tractomula", N},  {"Manual", N},       {"GruaDe", N},      {"Tiempo", N},
                  {"Frentes", N},     {"HoraLLegada", N},  {"Comentario", T},  {"Comentario1", T},
                  {"Comentario2", T}, {"Comentario3", T},  {"Usuario", T},     {"Marca", N},
                  {"Centimetros", N}}));
    v.push_back(make("ContactosObras", {{"Empresa", T},
                                        {"Obra", T},
                                        {"Codigo", T},
                                        {"Tipo", T},
                                        {"Nombre", T},
                                        {"Cargo", T},
                                        {"Telefono", T},
                                        {"Email", T}}));
    v.push_back(make("Ciudades", {{"Codigo", T}, {"Nombre", T}, {"Depatamento", T}}));
    v.push_back(make("Departamentos", {{"Codigo", T}, {"Nombre", T}, {"Correo", T}}));
    v.push_back(make("Lista", {{"Cliente", T},
                               {"Obra", T},
                               {"Frente", T},
                               {"Lista", T},
                               {"Identificacion", T},
                               {"OrdenC", T},
                               {"Zona", T},
                               {"Plano", T},
                               {"Fecha", D},
                               {"Desde", D},
                               {"Hasta", D},
                               {"Pesop", N},
                               {"PesoE", N},
                               {"Observaciones", T}}));
    v.push_back(listaD());
    v.push_back(make(
        "DigitaMallas",
        {{"Cliente", T}, {"Obra", T}, {"Frente", T}, {"Lista", T}, {"Numero", T}, {"Usuario", T}}));
    {
        // Seven columns come from make, then the 26 numeric columns below are appended in this
        // order, 33 in all.
        Table t = make("DigitaDMallas", {{"Cliente", T},
                                         {"Obra", T},
                                         {"Frente", T},
                                         {"Lista", T},
                                         {"Numero", T},
                                         {"Fila", N},
                                         {"Cantidad", N}});
        for (const char* c : {"GrafilLong",
                              "GrafilTrans",
                              "DimLong",
                              "DimTrans",
                              "SepLong",
                              "SepTrans",
                              "NumGrafLong",
                              "NumGrafTrans",
                              "PeloLongSup",
                              "PeloLongInf",
                              "PeloTransSup",
                              "PeloTransInf",
                              "DiametroGrafLong",
                              "PesoMetroLong",
                              "DiametroGrafTrans",
                              "PesoMetroTrans",
                              "PesoUnidadLong",
                              "PesoUnidadTrans",
                              "PesoUnitarioMalla",
                              "PesoTotalLong",
                              "PesoTotalTrans",
                              "PesoTotalMallas",
                              "AreaUnitariaMalla",
                              "AreaTotalMallas",
                              "CuantiaLongitudinal",
                              "CuantiaTransversal"})
            t.columns.push_back({QString::fromLatin1(c), N});
        v.push_back(t);
    }
    v.push_back(make("FigurasP", {{"Empresa", T},
                                  {"Codigo", T},
                                  {"Nombre", T},
                                  {"Fila", N},
                                  {"Medida", T},
                                  {"Tipo", T},
                                  {"Direccion", T}}));
    v.push_back(validaMarca());
    v.push_back(make("GanchoP", {{"Diametro", T}, {"Medida", N}}));
    v.push_back(make("ResumenListaD", {{"Tipo", T},
                                       {"Cliente", T},
                                       {"Obra", T},
                                       {"Frente", T},
                                       {"Lista", T},
                                       {"Elemento", T},
                                       {"Numero", T},
                                       {"Diametro", T},
                                       {"Calidad", T},
                                       {"Marca", T},
                                       {"Peso", N}}));
    v.push_back(make("Figuras", {{"Codigo", T}, {"Nombre", T}, {"Imagen", T}}));
    v.push_back(make("MedidaFigura", {{"Figura", T},
                                      {"Diametro", T},
                                      {"Letra", T},
                                      {"Tipo", T},
                                      {"Medida", N},
                                      {"Mostrar", N},
                                      {"Equivalente", T},
                                      {"Formula", T},
                                      {"GanchoE", N}}));
    v.push_back(make("Marca", {{"Figura", T}, {"Forma", T}}));
    v.push_back(make("Diametro", {{"Codigo", T}, {"Nombre", T}, {"Orden", N}, {"PesoU", N}}));
    v.push_back(make("Items", {{"Tipo", T},
                               {"Codigo", T},
                               {"Nombre", T},
                               {"Mostrar", B},
                               {"Orden", N},
                               {"Calidad", T},
                               {"Longitud", N},
                               {"Ancho", N},
                               {"PesoUnitario", N},
                               {"Unidad", T}}));
    v.push_back(make("Validaciones", {{"Diametro", T},
                                      {"Figura", T},
                                      {"Letra", T},
                                      {"Simbolo", T},
                                      {"Valor", N},
                                      {"Tipo", N},
                                      {"Mensaje", T}}));
    v.push_back(make("Mensajes", {{"Codigo", T}, {"Mensaje", T}}));
    v.push_back(make("Elementos", {{"Codigo", T}, {"Nombre", T}}));
    return v;
}

} // namespace

// A function-local static is built on the first call, and the language makes that initialisation
// run only once even with concurrent callers. It is never modified afterwards, so references and
// pointers into it hold until the program ends.
const std::vector<Table>& allTables() {
    static const std::vector<Table> tables = buildAll();
    return tables;
}

// Holds copies of eight tables in exchange-file order, which differs from the order of allTables.
// Every name listed must exist in buildAll, because the result of findTable is dereferenced
// without a check.
const std::vector<Table>& exchangeTables() {
    static const std::vector<Table> tables = [] {
        std::vector<Table> v;
        for (const char* n : {"Empresas", "Obras", "Lista", "ListaD", "DigitaMallas",
                              "DigitaDMallas", "ContactosObras", "FigurasP"})
            v.push_back(*findTable(QString::fromLatin1(n)));
        return v;
    }();
    return tables;
}

// Matches the whole name, ignoring case, against allTables: "listad" finds ListaD, while "List"
// matches nothing and gives nullptr. The first call here also builds allTables.
const Table* findTable(const QString& name) {
    for (const auto& t : allTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// Column definitions follow table order, with names written unquoted. Text columns get NOCASE, so
// comparisons and indexes on them ignore ASCII case. Dates are plain TEXT and compare with case,
// numbers get NUMERIC affinity, and the yes/no kind gets INTEGER. For example, Marca gives "CREATE
// TABLE Marca (Figura TEXT COLLATE NOCASE, Forma TEXT COLLATE NOCASE)". There is no IF NOT EXISTS,
// so SQLite rejects the statement when the table is already there.
QString createStatement(const Table& table) {
    QStringList defs;
    for (const auto& c : table.columns) {
        switch (c.kind) {
        case Kind::Text: defs << c.name + QStringLiteral(" TEXT COLLATE NOCASE"); break;
        case Kind::Date: defs << c.name + QStringLiteral(" TEXT"); break;
        case Kind::Number: defs << c.name + QStringLiteral(" NUMERIC"); break;
        case Kind::YesNo: defs << c.name + QStringLiteral(" INTEGER"); break;
        }
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, defs.join(QStringLiteral(", ")));
}

// Every statement has IF NOT EXISTS, so the list can run again on a database that already has the
// indexes. SQLite can use a composite index only for a leading run of its columns: a lookup on
// Cliente, Obra and Lista gets just the first two columns of ListaD_Elemento, and ListaD_Lista
// covers that lookup. Because the text key columns use NOCASE, these indexes serve
// case-insensitive comparisons.
QStringList indexStatements() {
    return {
        QStringLiteral("CREATE INDEX IF NOT EXISTS ListaD_Elemento ON ListaD "
                       "(Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Tipo)"),
        // A whole list of all sectors (the summary, the weights), and the bar
        // marks of a project list by list. Keyed by list first, so a save
        // writes its entries next to each other, not all over a big project.
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS ListaD_Lista ON ListaD (Cliente, Obra, Lista, MarcaL)"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS Lista_Clave ON Lista (Cliente, Obra, Frente, Lista)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS Obras_Clave ON Obras (Empresa, Codigo)"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS ValidaMarca_Clave ON ValidaMarca (Cliente, Obra, Marca)"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS MedidaFigura_Clave ON MedidaFigura (Figura, Diametro)"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS Resumen_Clave ON ResumenListaD (Cliente, Obra, Lista)"),
        // The rows a save of one element changes, found without reading the
        // whole list's summary.
        QStringLiteral("CREATE INDEX IF NOT EXISTS Resumen_Elemento ON ResumenListaD "
                       "(Cliente, Obra, Lista, Frente, Elemento, Numero)"),
        // The value rules of a size, shape and letter, read for every
        // dimension of every typed mark.
        QStringLiteral("CREATE INDEX IF NOT EXISTS Validaciones_Clave ON Validaciones (Diametro, "
                       "Figura, Letra)"),
    };
}

} // namespace store
