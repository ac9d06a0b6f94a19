// The exchange file: its name, its marks, and every table read back with
// plain SQLite and compared column by column with the rows it came from.
#include "fixture.h"
#include "support/WriteFault.h"

#include "editor/storage/persistence.h"
#include "exchange/exchangefile.h"
#include "store/bootstrap.h"
#include "store/files.h"
#include "store/schema.h"

#include <QFile>
#include <QRegularExpression>
#include <sqlite3.h>

using namespace exchange_test;

namespace {

// A cell as SQLite holds it: its storage class and its text.
struct Cell {
    // The storage class keeps integer 0 apart from text "0" and a null apart from ''. A null
    // cell's text is empty.
    int type = SQLITE_NULL;
    QString text;
    bool operator==(const Cell& o) const { return type == o.type && text == o.text; }
};

// Prints a cell in gtest failure messages.
std::ostream& operator<<(std::ostream& os, const Cell& c) {
    return os << "(" << c.type << ", '" << c.text.toStdString() << "')";
}

using Rows = std::vector<std::vector<Cell>>;

// Reads with plain SQLite in read-only mode, so the file is checked without the store layer. An
// open or prepare failure records a test failure and yields no rows.
Rows readRows(const QString& file, const QString& sql) {
    sqlite3* db = nullptr;
    Rows rows;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file.toStdString();
        // sqlite3_open_v2 can return a handle even when it fails, so the handle is closed here.
        // Closing a null handle does nothing.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql.toStdString();
    // If prepare failed, st is null and no row is read. Finalizing a null statement does nothing.
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        std::vector<Cell> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            // The type is read before the text, because sqlite3_column_text may convert the value,
            // after which column_type no longer reports the stored class.
            const int type = sqlite3_column_type(st, i);
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            row.push_back({type, text ? QString::fromUtf8(text) : QString()});
        }
        rows.push_back(row);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// What a null of a column becomes in the file, as the format defines it:
// 0 = a zero, " " = a blank, "" = an empty text, nullptr = stays null.
const char* nullBecomes(const QString& table, const QString& column) {
    static const QStringList obrasZero{"DuracionE", "ConsumoT", "FacturaOb", "FacturaOf",
                                       "FacturaC",  "CertOb",   "CertOf",    "CertC",
                                       "GruaDe",    "Tiempo",   "Frentes",   "HoraLLegada"};
    static const QStringList listadBlank{"Calidad", "Diametro", "Figura",
                                         "NFigura", "Longitud", "Imagen"};
    static const QStringList listadZero{"Codigo", "Fabricacion", "Transporte", "LongitudR",
                                        "PesoTR"};
    // Slot columns are M, L or T followed by a number.
    const QRegularExpression slot("^([MLT])(\\d+)$");
    if (table == "Obras" && obrasZero.contains(column)) return "0";
    if (table == "Lista" && QStringList{"Identificacion", "Zona", "Plano"}.contains(column))
        return " ";
    if (table == "Lista" && column == "PesoE") return "0";
    if (table == "ListaD") {
        if (listadBlank.contains(column)) return " ";
        if (listadZero.contains(column)) return "0";
        const auto m = slot.match(column);
        // For numbers up to 15, an M null becomes '', an L null 0 and a T null ' '. Higher numbers
        // such as L16 stay null.
        if (m.hasMatch() && m.captured(2).toInt() <= 15)
            return m.captured(1) == "M" ? "" : m.captured(1) == "L" ? "0" : " ";
    }
    if (table == "DigitaMallas" && column == "Numero") return " ";
    // DigitaDMallas columns from the eighth on become 0.
    if (table == "DigitaDMallas" && store::findTable("DigitaDMallas")->indexOf(column) >= 7)
        return "0";
    return nullptr;
}

// Takes the first count names in table order. The same list selects from both files, so cells line
// up by position.
QString columnsOf(const store::Table& t, int count) {
    return t.columnNames().mid(0, count).join(",");
}

class ExchangeFile : public Exchange {
protected:
    // The exchange file the tests build, in the test folder.
    QString target() const { return folder_.file("Envio.mdb"); }
    void write(std::optional<QDate> dates = std::nullopt) {
        exchange::writeExchangeFile(*db_, folder_.file(store::kExchangeTemplate), target(), list(),
                                    dates);
    }
    // Source rows of a table for the list, after the null substitutes.
    Rows expected(const store::Table& t, int columns, const QString& where, bool firstOnly) {
        // Reads source rows from Zafro.mdb in rowid order. where is spliced into the SQL as
        // written, and firstOnly adds LIMIT 1 for tables of which the file carries a single row.
        Rows rows =
            readRows(folder_.file("Zafro.mdb"),
                     QString("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid %4")
                         .arg(columnsOf(t, columns), t.name, where, firstOnly ? "LIMIT 1" : ""));
        // Only nulls with a substitute change. "0" becomes an integer cell and any other
        // substitute a text cell.
        for (auto& row : rows)
            for (int c = 0; c < columns; ++c) {
                const char* sub = nullBecomes(t.name, t.columns[size_t(c)].name);
                if (row[size_t(c)].type != SQLITE_NULL || !sub) continue;
                row[size_t(c)] =
                    QString(sub) == "0" ? Cell{SQLITE_INTEGER, "0"} : Cell{SQLITE_TEXT, sub};
            }
        return rows;
    }
    void storeRichList();
    // The file's rows of a table equal the source rows that `where` picks,
    // after the substitutes; returns how many there are.
    size_t compare(const QString& table, const QString& where, bool firstOnly) {
        const store::Table& t = *store::findTable(table);
        // ListaD is compared over kListaDColumns columns and DigitaMallas over its first 5. Every
        // other table is compared over all its columns.
        const int columns = t.name == "ListaD"         ? exchange::kListaDColumns
                            : t.name == "DigitaMallas" ? 5
                                                       : int(t.columns.size());
        const Rows want = expected(t, columns, where, firstOnly);
        const Rows got = readRows(
            target(),
            QString("SELECT %1 FROM %2 ORDER BY rowid").arg(columnsOf(t, columns), t.name));
        // The counts are checked first, then only the common rows are compared cell by cell, so
        // one missing row still leaves per-cell messages for the rest.
        EXPECT_EQ(got.size(), want.size());
        for (size_t r = 0; r < std::min(want.size(), got.size()); ++r)
            for (int c = 0; c < columns; ++c)
                EXPECT_EQ(got[r][size_t(c)], want[r][size_t(c)])
                    << "row " << r << " column " << t.columns[size_t(c)].name.toStdString();
        return want.size();
    }
};

// 250 copies of a letter that takes two bytes in UTF-8, to check that long non-ASCII text arrives
// whole.
const QString kLong = QString(250, QChar(u'ñ'));

// Stores rows that must travel next to rows of another company, obra, sector and list that must
// not, with quotes, apostrophes and accents in the values.
void ExchangeFile::storeRichList() {
    insert("Empresas", {{"Codigo", "C02"}, {"Nombre", "Otra"}});
    db_->execute(
        "UPDATE Empresas SET NumeroT='C01', Telefono='Ana María', Direccion=?, Email='a@b.co', "
        "Ciudad='05001', Nit=1, Cc=0, Comentario='dijo \"sí\" y ''no''', Contacto=? WHERE "
        "Codigo='C01'",
        kLong, QString("Peña´s"));
    insert("Obras", {{"Empresa", "C01"}, {"Codigo", "O2"}, {"Nombre", "Otra obra"}});
    insert("Obras", {{"Empresa", "C02"}, {"Codigo", "O1"}, {"Nombre", "Ajena"}});
    db_->execute(
        "UPDATE Obras SET Direccion='Cra 1 # 2-3', Propietario='Sencillo 8.5 ton', DuracionE=12, "
        "GruaDe=3.5, Comentario=? WHERE Empresa='C01' AND Codigo='O1'",
        kLong);
    insert("ContactosObras", {{"Empresa", "C01"},
                              {"Obra", "O1"},
                              {"Codigo", "1"},
                              {"Tipo", "2"},
                              {"Nombre", "José O'Neil"},
                              {"Telefono", "300"}});
    insert("ContactosObras", {{"Empresa", "C01"}, {"Obra", "O1"}, {"Codigo", "2"}, {"Tipo", "5"}});
    insert("ContactosObras",
           {{"Empresa", "C01"}, {"Obra", "O2"}, {"Codigo", "1"}, {"Nombre", "Otro"}});
    // This update runs before the Norte header of Losa 2 is inserted, so only the header already
    // present gets these values.
    db_->execute("UPDATE Lista SET OrdenC='OC-7', Fecha='2025-01-02', Desde='2025-01-03', "
                 "Hasta='2025-01-04', "
                 "Observaciones=? WHERE Lista='Losa 2'",
                 kLong);
    insert("Lista", {{"Cliente", "C01"}, {"Obra", "O1"}, {"Frente", "Norte"}, {"Lista", "Losa 2"}});

    bar("Viga 'A'", 1, "4", "350", "4350", 12.5,
        {{"Codigo", 1}, {"LongitudR", 351}, {"PesoTR", 12.6}});
    // Every nullable column of a bar row left null.
    Row bare{{"Tipo", "FI"},      {"Cliente", "C01"},  {"Obra", "O1"},   {"Frente", "Unico"},
             {"Lista", "Losa 2"}, {"Elemento", kLong}, {"Numero", "2"},  {"Plano", "1"},
             {"Marca", "2"},      {"Fila", 2},         {"CantidadE", 1}, {"PesoE", 0},
             {"Cantidad", 1},     {"Total", 1},        {"PesoU", 0},     {"PesoT", 0}};
    insert("ListaD", bare);
    bar("Zapata", 3, "5mm", "120", "5G120", 3.25,
        {{"Figura", "C01-1"}, {"NFigura", "Figura propia"}});
    insert("ListaD", {{"Tipo", "PS"},
                      {"Cliente", "C01"},
                      {"Obra", "O1"},
                      {"Frente", "Unico"},
                      {"Lista", "Losa 2"},
                      {"Elemento", "Productos Stock"},
                      {"Numero", "PS001"},
                      {"Plano", "001"},
                      {"Marca", "01"},
                      {"Fila", 1},
                      {"MarcaL", "ALB RCD CAL 17"},
                      {"CantidadE", 1},
                      {"PesoE", 50},
                      {"Cantidad", 50},
                      {"Total", 50},
                      {"PesoU", 1},
                      {"PesoT", 50}});
    insert("ListaD", {{"Tipo", "MA"},
                      {"Cliente", "C01"},
                      {"Obra", "O1"},
                      {"Frente", "Unico"},
                      {"Lista", "Losa 2"},
                      {"Elemento", "Malla Estandar"},
                      {"Numero", "MA001"},
                      {"Plano", "001"},
                      {"Marca", "M188"},
                      {"Fila", 1},
                      {"MarcaL", "M188    Malla 188"},
                      {"CantidadE", 1},
                      {"PesoE", 60},
                      {"Cantidad", 2},
                      {"Total", 2},
                      {"Longitud", "6"},
                      {"L13", 6},
                      {"L14", 2.35},
                      {"L15", 14.1},
                      {"PesoU", 30},
                      {"PesoT", 60},
                      {"Calidad", "A485"}});
    // Rows of the same list name in another sector, and of another list.
    bar("Viga", 1, "4", "300", "4300", 9, {{"Frente", "Norte"}});
    bar("Viga", 1, "4", "300", "4300", 9, {{"Lista", "Losa 3"}});

    // Three headers of the list. The first has no Numero, and the file carries only the first, so
    // its null Numero must arrive as ' '.
    insert("DigitaMallas",
           {{"Cliente", "C01"}, {"Obra", "O1"}, {"Frente", "Unico"}, {"Lista", "Losa 2"}});
    insert("DigitaMallas", {{"Cliente", "C01"},
                            {"Obra", "O1"},
                            {"Frente", "Unico"},
                            {"Lista", "Losa 2"},
                            {"Numero", "MC2"}});
    insert("DigitaMallas", {{"Cliente", "C01"},
                            {"Obra", "O1"},
                            {"Frente", "Unico"},
                            {"Lista", "Losa 2"},
                            {"Numero", "MC3"}});
    // Two detail rows of the list. The second leaves its later columns null, so they must arrive
    // as 0. The Norte row below does not travel.
    insert("DigitaDMallas", {{"Cliente", "C01"},
                             {"Obra", "O1"},
                             {"Frente", "Unico"},
                             {"Lista", "Losa 2"},
                             {"Numero", "MC1"},
                             {"Fila", 1},
                             {"Cantidad", 4},
                             {"GrafilLong", 6},
                             {"DimLong", 600},
                             {"PesoTotalMallas", 88.25}});
    insert("DigitaDMallas", {{"Cliente", "C01"},
                             {"Obra", "O1"},
                             {"Frente", "Unico"},
                             {"Lista", "Losa 2"},
                             {"Numero", "MC1"},
                             {"Fila", 2},
                             {"Cantidad", 1}});
    insert("DigitaDMallas", {{"Cliente", "C01"},
                             {"Obra", "O1"},
                             {"Frente", "Norte"},
                             {"Lista", "Losa 2"},
                             {"Numero", "MC1"},
                             {"Fila", 1},
                             {"Cantidad", 1}});
    // Two figure rows of C01, the second mostly null. C02's row stays out of the file.
    insert("FigurasP", {{"Empresa", "C01"},
                        {"Codigo", "1"},
                        {"Nombre", "Figura propia"},
                        {"Fila", 1},
                        {"Medida", "A"},
                        {"Tipo", "L"},
                        {"Direccion", "Derecha"}});
    insert("FigurasP", {{"Empresa", "C01"}, {"Codigo", "1"}, {"Fila", 2}});
    insert("FigurasP", {{"Empresa", "C02"}, {"Codigo", "1"}, {"Fila", 1}});
}

} // namespace

TEST(ExchangeFileName, KeepsDigitsAndTheCodes65To122Only) {
    struct Case {
        const char *cliente, *obra, *lista, *sector, *name;
    };
    const Case cases[] = {
        {"Constructora A.B.", "Torre Ñ", "Losa 2", "Unico", "ConstructoraABTorreLosa2Unico"},
        {"Constructora A.B.", "Torre Ñ", "Losa 2", "", "ConstructoraABTorreLosa2"},
        {"Peña & Cía.", "Edificio Álamo-Norte", "Piso_3 (b)", "Sótano",
         "PeaCaEdificiolamoNortePiso_3bStano"},
        {"A[1]\\^`", "{x}|~@", "´", "z", "A[1]\\^`xz"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exchange::defaultFileName(c.cliente, c.obra, c.lista, c.sector), QString(c.name))
            << c.name;
}

TEST_F(ExchangeFile, EveryTableArrivesAsTheRowsItCameFrom) {
    storeRichList();
    write();
    const QString key = "Cliente='C01' AND Obra='O1' AND Frente='Unico' AND Lista='Losa 2'";
    struct Source {
        const char* table;
        QString where;
        bool firstOnly;
        size_t rows;
    };
    // ListaD expects 5 rows: Viga 'A', the bare row, Zapata, the stock line and the mesh, without
    // the Norte and Losa 3 bars. ContactosObras expects O1's two contacts, not O2's.
    const Source sources[] = {
        {"Empresas", "Codigo='C01'", true, 1},
        {"Obras", "Empresa='C01' AND Codigo='O1'", true, 1},
        {"Lista", key, true, 1},
        {"ListaD", key, false, 5},
        {"DigitaMallas", key, true, 1},
        {"DigitaDMallas", key, false, 2},
        {"ContactosObras", "Empresa='C01' AND Obra='O1'", false, 2},
        {"FigurasP", "Empresa='C01'", false, 2},
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(s.table);
        EXPECT_EQ(compare(s.table, s.where, s.firstOnly), s.rows);
    }
    // Columns the file does not carry keep their defaults.
    EXPECT_EQ(
        readRows(target(),
                 "SELECT count(*) FROM ListaD WHERE L16 IS NOT NULL OR ListaO IS NOT NULL")[0][0]
            .text,
        "0");
    EXPECT_EQ(
        readRows(target(), "SELECT count(*) FROM DigitaMallas WHERE Usuario IS NOT NULL")[0][0]
            .text,
        "0");
}

TEST_F(ExchangeFile, NullsTakeTheFormatsSubstitutes) {
    storeRichList();
    write();
    // The bare bar row, spelled out.
    const Rows bare = readRows(
        target(), "SELECT Calidad, Diametro, Figura, NFigura, Longitud, Imagen, M3, L3, T3, "
                  "Codigo, Fabricacion, Transporte, LongitudR, PesoTR, MarcaL "
                  "FROM ListaD WHERE Numero='2'");
    ASSERT_EQ(bare.size(), 1u);
    // The six blank columns arrive as ' ', M3 as '', L3 as 0, T3 as ' ' and the five zero columns
    // as 0. MarcaL has no substitute and stays null.
    const std::vector<Cell> want{
        {SQLITE_TEXT, " "},    {SQLITE_TEXT, " "},    {SQLITE_TEXT, " "},    {SQLITE_TEXT, " "},
        {SQLITE_TEXT, " "},    {SQLITE_TEXT, " "},    {SQLITE_TEXT, ""},     {SQLITE_INTEGER, "0"},
        {SQLITE_TEXT, " "},    {SQLITE_INTEGER, "0"}, {SQLITE_INTEGER, "0"}, {SQLITE_INTEGER, "0"},
        {SQLITE_INTEGER, "0"}, {SQLITE_INTEGER, "0"}, {SQLITE_NULL, ""}};
    EXPECT_EQ(bare[0], want);
    const Rows header =
        readRows(target(), "SELECT Identificacion, Zona, Plano, PesoE, OrdenC FROM Lista");
    EXPECT_EQ(header[0], (std::vector<Cell>{{SQLITE_TEXT, " "},
                                            {SQLITE_TEXT, " "},
                                            {SQLITE_TEXT, " "},
                                            {SQLITE_INTEGER, "0"},
                                            {SQLITE_TEXT, "OC-7"}}));
    const Rows mesh = readRows(target(), "SELECT Numero FROM DigitaMallas");
    EXPECT_EQ(mesh[0][0], (Cell{SQLITE_TEXT, " "})); // the first of three headers, without a name
}

TEST_F(ExchangeFile, IsMarkedAsAnExchangeFileNotAsAWorkingDatabase) {
    write();
    auto file = store::Database::open(target(), store::Database::Mode::ReadOnlyUntrusted);
    // The file carries the exchange application id and version. checkOurs returns empty text only
    // for a file it accepts, so the file fails as a working database and the working database
    // fails as an exchange file. The eight tables are those compared above.
    EXPECT_EQ(file->applicationId(), store::kExchangeApplicationId);
    EXPECT_EQ(file->userVersion(), store::kExchangeVersion);
    EXPECT_EQ(store::checkOurs(*file, store::kExchangeVersion), "");
    EXPECT_NE(store::checkOurs(*file, store::kWorkingVersion), "");
    EXPECT_NE(store::checkOurs(*db_, store::kExchangeVersion), "");
    EXPECT_EQ(file->tableNames().size(), 8);
}

TEST_F(ExchangeFile, HeaderDatesAreTheHeadersOwnOrTheGivenDate) {
    db_->execute("UPDATE Lista SET Fecha='2025-01-02', Desde='2025-01-03', Hasta=NULL");
    write();
    EXPECT_EQ(readRows(target(), "SELECT Fecha, Desde, Hasta FROM Lista")[0],
              (std::vector<Cell>{
                  {SQLITE_TEXT, "2025-01-02"}, {SQLITE_TEXT, "2025-01-03"}, {SQLITE_NULL, ""}}));
    // With a date given, all three columns take it, the null Hasta included.
    write(today_);
    EXPECT_EQ(readRows(target(), "SELECT Fecha, Desde, Hasta FROM Lista")[0],
              (std::vector<Cell>{{SQLITE_TEXT, "2025-03-14"},
                                 {SQLITE_TEXT, "2025-03-14"},
                                 {SQLITE_TEXT, "2025-03-14"}}));
    // The working database is left as it was and the connection keeps working.
    EXPECT_EQ(db_->scalar("SELECT Fecha FROM Lista").toString(), "2025-01-02");
    // A count of 1 shows that no database is left attached after the write.
    EXPECT_EQ(db_->scalar("SELECT count(*) FROM pragma_database_list").toInt(), 1);
}

TEST_F(ExchangeFile, AFailedWriteLeavesNoFileBehind) {
    bar("Viga", 1, "4", "350", "4350", 10);
    bar("Viga", 2, "4", "350", "4350", 10);
    const QString envios = folder_.file(store::kExchangeTemplate);
    const QString saved = folder_.file("Envios.original");
    // Moves the template away so the first write has none.
    ASSERT_TRUE(QFile::rename(envios, saved));

    // No template at all.
    EXPECT_THROW(write(), store::Error);
    EXPECT_FALSE(QFile::exists(target()));

    // A template whose second bar row is refused half-way through ListaD.
    ASSERT_TRUE(QFile::copy(saved, envios));
    // The copy is made writable before a unique index on Cliente is added. The second bar row has
    // the same client, so it is refused part way through ListaD.
    QFile(envios).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    store::Database::open(envios)->execute("CREATE UNIQUE INDEX Una ON ListaD (Cliente)");
    try {
        write();
        ADD_FAILURE() << "the refused row did not stop the writing";
    } catch (const store::Error& e) {
        EXPECT_TRUE(e.message().contains("UNIQUE")) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(target()));
    // Neither the file nor its rollback journal is left behind.
    EXPECT_FALSE(QFile::exists(target() + "-journal"));

    // A working database in the template's place is not an exchange template.
    QFile::remove(envios);
    // A copy of the working database put in the template's place must be refused.
    ASSERT_TRUE(QFile::copy(folder_.file("Corvantes.mdb"), envios));
    EXPECT_THROW(write(), store::Error);
    EXPECT_FALSE(QFile::exists(target()));

    // The connection is usable again and the next write succeeds.
    QFile::remove(envios);
    ASSERT_TRUE(QFile::copy(saved, envios));
    write();
    EXPECT_EQ(readRows(target(), "SELECT count(*) FROM ListaD")[0][0].text, "2");
}

TEST_F(ExchangeFile, DeliveryReplacesTheChosenFileWhole) {
    write();
    const QString chosen = folder_.file("Entrega");
    QFile old(chosen);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("viejo");
    old.close();
    ASSERT_TRUE(exchange::deliverExchangeFile(target(), chosen).written);
    // Equal sizes show that the older five-byte file was replaced, not kept in part.
    EXPECT_EQ(QFile(chosen).size(), QFile(target()).size());
    // Choosing the built file itself keeps it.
    EXPECT_TRUE(exchange::deliverExchangeFile(target(), target()).written);
    EXPECT_TRUE(QFile::exists(target()));
    // A folder that does not exist makes delivery fail.
    EXPECT_FALSE(
        exchange::deliverExchangeFile(target(), folder_.file("no/existe/Entrega")).written);
}

TEST_F(ExchangeFile, DeliveryOnAFullDiskKeepsTheOlderFileAndSaysSo) {
    write();
    const QString chosen = folder_.file("Entrega");
    ASSERT_TRUE(exchange::deliverExchangeFile(target(), chosen).written);
    const qint64 older = QFile(chosen).size();
    // Changing Identificacion makes the new file differ. The old target is removed so the write
    // builds a fresh one.
    db_->execute("UPDATE Lista SET Identificacion = 'otra' WHERE Lista = ?", list().lista);
    QFile::remove(target());
    write();
    // Limits file sizes to half the older delivery, and the test is skipped where that cannot be
    // done.
    testing_support::WriteFault full(older / 2);
    if (!full.active()) GTEST_SKIP() << "file sizes cannot be limited here";
    const store::WriteOutcome w = exchange::deliverExchangeFile(target(), chosen);
    EXPECT_FALSE(w.written);
    EXPECT_TRUE(w.error.startsWith("No se pudo escribir el archivo")) << w.error.toStdString();
    // The older delivered file keeps its size.
    EXPECT_EQ(QFile(chosen).size(), older);
}

// Saves through grabaLista with one filled bar and one blank bar line. Writing with today_ then
// comparing ListaD expects a single row, so only the filled bar is stored and it arrives column
// for column.
TEST_F(ExchangeFile, RowsSavedByTheEditorArriveAsSaved) {
    editor::SaveInput in;
    in.key = {"C01", "O1", "Unico", "Losa 2", "Viga 'V-1'", "1", "1"};
    in.cantidadE = "2";
    in.pesoE = "12.5";
    editor::BarLine b;
    b.marca = "1";
    b.marcaL = "4350";
    b.diametro = "4";
    b.longitud = "350";
    b.nFigura = "Recta";
    b.cantidad = "3";
    b.total = "6";
    b.calidad = "W60";
    b.figura = "000";
    b.pesoU = "3.479";
    b.pesoT = "20.874";
    b.imagen = "000.jpg";
    b.dims[0] = {"A", "L", "350"};
    in.bars = {b, editor::BarLine{}};
    const editor::SaveResult saved = editor::grabaLista(*db_, in);
    ASSERT_TRUE(saved.saved) << saved.message.toStdString();
    write(today_);
    EXPECT_EQ(compare("ListaD", "Cliente='C01' AND Obra='O1' AND Frente='Unico' AND Lista='Losa 2'",
                      false),
              1u);
}
