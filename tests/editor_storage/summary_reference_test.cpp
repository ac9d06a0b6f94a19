// The summary grouped in one pass against the grouping statements it
// replaced, row for row and value for value (type, rounding, null against
// '', spelling of case-blind groups, order of writing), on a generated list
// with every kind of line and the odd values a list can hold.
#include "fixture.h"

#include "editor/storage/summary.h"

#include <QStringList>

namespace editor_storage {
namespace {

// The statements, as they ran on a copy of the list's lines.
const QString kLines = QStringLiteral(
    "CREATE TEMP TABLE IF NOT EXISTS ResumenLineas (Tipo TEXT COLLATE NOCASE, Cliente TEXT COLLATE "
    "NOCASE, "
    "Obra TEXT COLLATE NOCASE, Frente TEXT COLLATE NOCASE, Lista TEXT COLLATE NOCASE, "
    "Elemento TEXT COLLATE NOCASE, Numero TEXT COLLATE NOCASE, Marca TEXT COLLATE NOCASE, "
    "MarcaL TEXT COLLATE NOCASE, Calidad TEXT COLLATE NOCASE, Diametro TEXT COLLATE NOCASE, "
    "Figura TEXT COLLATE NOCASE, Longitud TEXT COLLATE NOCASE, PesoT NUMERIC)");
// Copies the list's lines into the temporary table, with the placeholders bound from the list in
// Cliente, Obra, Lista order. Every text column there is NOCASE, so each later = against a column
// and each GROUP BY ignores case. As a result 'fi' lines pass Tipo = 'FI' and 'UNICO' groups with
// 'Unico'. TEXT affinity stores the integer 1200 as '1200'.
const QString kCopy = QStringLiteral("INSERT INTO temp.ResumenLineas SELECT Tipo, Cliente, Obra, "
                                     "Frente, Lista, Elemento, Numero, Marca, MarcaL, "
                                     "Calidad, Diametro, Figura, Longitud, PesoT FROM ListaD WHERE "
                                     "Cliente = ? AND Obra = ? AND Lista = ?");
// The column list shared by every insert below. Each SELECT must yield its eleven values in this
// order, so Diametro comes eighth and Marca tenth.
const QString kInsert = QStringLiteral("INSERT INTO ResumenListaD (Tipo, Cliente, Obra, Frente, "
                                       "Lista, Elemento, Numero, Diametro, Calidad, Marca, "
                                       "Peso) ");
// "WHERE 1" is always true, so each statement can append its own filter starting with AND.
const QString kFrom = QStringLiteral(" FROM temp.ResumenLineas WHERE 1 ");
// Groups straight FI bars (figure '000') of any length except the three stock ones, per element,
// size and grade. Both the UPDATE and the last INSERT read it as the derived table s, so they see
// the same groups.
const QString kStraight =
    QStringLiteral("(SELECT Tipo, Cliente, Frente, Obra, Lista, Elemento, Numero, Diametro, "
                   "Calidad, Sum(Round(PesoT, 3)) AS Peso") +
    kFrom +
    QStringLiteral(
        "AND Tipo = 'FI' AND Figura = '000' AND Longitud NOT IN ('1200', '900', '600') "
        "GROUP BY Tipo, Cliente, Frente, Obra, Lista, Elemento, Numero, Diametro, Calidad) AS s ");
// Matches a summary row to a straight group. IS makes two nulls match where = would not, so a
// group with a null Frente or Calidad still finds its row.
const QString kSame = QStringLiteral(
    "r.Cliente = s.Cliente AND r.Obra = s.Obra AND r.Lista = s.Lista AND r.Frente IS s.Frente "
    "AND r.Elemento IS s.Elemento AND r.Numero IS s.Numero AND r.Tipo = s.Tipo "
    "AND r.Diametro IS s.Diametro AND r.Calidad IS s.Calidad");

// Creates the temporary table (IF NOT EXISTS lets a second call reuse it), clears it and fills it
// with the list's lines. Then it deletes the list's old summary rows, runs the grouping statements
// in order, and finally replaces stock marks with their item codes.
void groupWithStatements(store::Database& db, const QVariantList& list) {
    db.executeScript(kLines);
    db.execute(QStringLiteral("DELETE FROM temp.ResumenLineas"));
    db.executeWith(kCopy, list);
    db.executeWith(
        QStringLiteral("DELETE FROM ResumenListaD WHERE Cliente = ? AND Obra = ? AND Lista = ?"),
        list);
    // Order matters: statement two writes the bent rows that the UPDATE adds straight weight to,
    // and the last INSERT writes only the straight groups with no such row. Statement one takes PS
    // lines with null Figura or Longitud explicitly, since <> and NOT IN give null on null. Its
    // GROUP BY includes Longitud, so one mark at two lengths makes two rows. Statement three
    // filters on no Tipo, and meshes are summed unrounded.
    const QString statements[] = {
        kInsert +
            QStringLiteral(
                "SELECT Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, 'PS', 'W60', Marca, "
                "Sum(Round(PesoT, 3))") +
            kFrom +
            QStringLiteral(
                "AND Tipo = 'PS' AND (Figura <> '000' OR Figura IS NULL) "
                "AND (Longitud NOT IN ('600', '900', '1200') OR Longitud IS NULL) "
                "GROUP BY Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Marca, Longitud"),
        kInsert +
            QStringLiteral(
                "SELECT Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Diametro, Calidad, "
                "Diametro, Sum(Round(PesoT, 3))") +
            kFrom +
            QStringLiteral(
                "AND Tipo = 'FI' AND Figura <> '000' "
                "GROUP BY Tipo, Cliente, Frente, Obra, Lista, Elemento, Numero, Diametro, Calidad"),
        kInsert +
            QStringLiteral(
                "SELECT 'PS', Cliente, Obra, Frente, Lista, 'Productos Stock', 'PS002', 'PS', "
                "Calidad, MarcaL, Sum(Round(PesoT, 3))") +
            kFrom +
            QStringLiteral("AND Figura = '000' AND Longitud IN ('1200', '900', '600') "
                           "GROUP BY Cliente, Obra, Frente, Lista, Calidad, MarcaL"),
        kInsert +
            QStringLiteral(
                "SELECT 'MA', Cliente, Obra, Frente, Lista, 'Productos Stock', 'MA002', '', "
                "Calidad, Marca, Sum(PesoT)") +
            kFrom +
            QStringLiteral(
                "AND Tipo = 'MA' GROUP BY Cliente, Obra, Frente, Lista, Diametro, Calidad, Marca"),
        QStringLiteral("UPDATE ResumenListaD AS r SET Peso = coalesce(r.Peso, 0) + "
                       "coalesce(s.Peso, 0) FROM ") +
            kStraight + QStringLiteral("WHERE ") + kSame,
        kInsert +
            QStringLiteral(
                "SELECT s.Tipo, s.Cliente, s.Obra, s.Frente, s.Lista, s.Elemento, s.Numero, "
                "s.Diametro, s.Calidad, s.Diametro, s.Peso FROM ") +
            kStraight +
            QStringLiteral("WHERE NOT EXISTS (SELECT 1 FROM ResumenListaD AS r WHERE ") + kSame +
            QStringLiteral(")"),
    };
    // Each statement runs without parameters, because the list was already filtered into the
    // temporary table.
    for (const QString& sql : statements) db.executeWith(sql);
    QStringList pairs;
    QVariantList codes;
    // Builds one (mark, code) pair per stock mark. The pair values are bound first and the three
    // list keys after, matching the placeholders' order. SQLite names the VALUES columns column1
    // and column2.
    for (const QString& mark : editor::stockBarMarks()) {
        pairs << QStringLiteral("(?, ?)");
        codes << mark << editor::stockBarItemCode(mark);
    }
    // Rows whose Marca matches no stock mark keep it.
    db.executeWith(
        QStringLiteral("UPDATE ResumenListaD SET Marca = m.column2 FROM (VALUES ") +
            pairs.join(QStringLiteral(", ")) +
            QStringLiteral(") AS m WHERE ResumenListaD.Cliente = ? AND ResumenListaD.Obra = ? "
                           "AND ResumenListaD.Lista = ? AND ResumenListaD.Marca = m.column1"),
        codes + list);
}

// The list's summary rows in the order they were written, every value quoted
// with its type.
QStringList written(store::Database& db) {
    QStringList out;
    // quote() wraps text in quotes and writes null as NULL, so null and '' stay apart.
    // typeof(Peso) tells an integer sum from a real one. Ordering by rowid gives the order of
    // insertion.
    store::Cursor c = db.query(QStringLiteral(
        "SELECT "
        "quote(Tipo)||quote(Cliente)||quote(Obra)||quote(Frente)||quote(Lista)||quote(Elemento)||"
        "quote(Numero)||quote(Diametro)||quote(Calidad)||quote(Marca)||'='||quote(Peso)||typeof("
        "Peso) "
        "FROM ResumenListaD WHERE Lista = 'Torre A' ORDER BY rowid"));
    while (c.next()) out << c.text(0);
    return out;
}

// A value of a few kinds, picked by a counter that walks them out of step.
QVariant pick(unsigned& seed, const QVariantList& values) {
    // A linear congruential step. Unsigned arithmetic wraps modulo 2^32, and the index comes from
    // the bits above 16, which vary more than the low ones.
    seed = seed * 1103515245u + 12345u;
    return values[int((seed >> 16) % unsigned(values.size()))];
}

TEST_F(EditorData, SummaryOfOneReadEqualsTheGroupingStatementsValueForValue) {
    const QVariant null;
    // Repeated entries make a value likelier. Most lists hold null next to '', so the summary must
    // keep them apart. Odd spellings such as 'fi', '5.5MM', "1200.0", the integer 1200 and "x12"
    // probe case, rounding and type handling.
    const QVariantList tipos{"FI", "FI", "FI", "fi", "PS", "PS", "MA", "MA", "XX"};
    const QVariantList frentes{"Unico", "Unico", "UNICO", "Norte", null};
    const QVariantList elementos{"Viga", "VIGA", "Losa", "Productos Stock", "Malla Estandar"};
    const QVariantList numeros{"1", "2", "PS001", null};
    const QVariantList diametros{"4", "5", "5.5mm", "5.5MM", "M", null, ""};
    const QVariantList calidades{"W60", "w60", "A485", null, ""};
    const QVariantList figuras{"000", "000", "100", "101", null, "abc", ""};
    const QVariantList longitudes{"600", "900", "1200", "1150", "300", null, "1200.0", 1200};
    const QVariantList marcas{"41200R", "412r",  "69R", "91200R", "6010000",
                              "M-100",  "m-100", null,  ""};
    const QVariantList pesos{null,   12,       3,      0.1,     2.0625, 10.0004,
                             1.0005, 45.12345, 7.1235, -0.0004, "x12",  1e15};
    // Case variants of client and list are stored too, so both ways must agree on which lines
    // belong to the list.
    const QVariantList clientes{"C01", "C01", "C01", "c01"},
        listas{"Torre A", "Torre A", "TORRE A"};

    // Another list's summary first, so this list's rows are the last written.
    db_->execute(QStringLiteral("INSERT INTO ResumenListaD (Cliente, Obra, Lista, Marca, Peso) "
                                "VALUES ('C01', 'O1', 'Torre B', 'otro', 1)"));
    // A constant seed makes the generated list the same on every run.
    unsigned seed = 7;
    auto tx = db_->transaction();
    for (int i = 0; i < 1500; ++i) {
        const QVariant marca = pick(seed, marcas);
        // Fila is the loop index, so it is unique per line. MarcaL equals Marca on two lines in
        // three (i % 3 non-zero) and is picked on its own otherwise.
        db_->executeWith(
            QStringLiteral(
                "INSERT INTO ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, "
                "Plano, Fila, Marca, MarcaL, Diametro, Calidad, Figura, Longitud, PesoT) "
                "VALUES (?, ?, 'O1', ?, ?, ?, ?, '1', ?, ?, ?, ?, ?, ?, ?, ?)"),
            {pick(seed, tipos), pick(seed, clientes), pick(seed, frentes), pick(seed, listas),
             pick(seed, elementos), pick(seed, numeros), i, marca,
             i % 3 ? marca : pick(seed, marcas), pick(seed, diametros), pick(seed, calidades),
             pick(seed, figuras), pick(seed, longitudes), pick(seed, pesos)});
    }
    // All 1500 inserts commit together before any grouping reads them.
    tx.commit();
    const QVariantList list{QStringLiteral("C01"), QStringLiteral("O1"), QStringLiteral("Torre A")};

    // The expected rows must be read before rebuildSummary runs, because it writes the same list's
    // rows anew.
    groupWithStatements(*db_, list);
    const QStringList expected = written(*db_);
    editor::rebuildSummary(*db_, QStringLiteral("C01"), QStringLiteral("O1"),
                           QStringLiteral("Torre A"));
    const QStringList actual = written(*db_);

    // These guards check that the generated data covers the odd cases. 'NULLnull' appears only
    // when a group's Peso is null, and 'integer' only when a Peso stays an integer.
    ASSERT_GT(expected.size(), 60) << "the list falls in many groups";
    for (const char* kind :
         {"'FI'", "'fi'", "'PS'", "'MA'", "'110000477'", "'110000491'", "NULLnull", "integer"})
        EXPECT_TRUE(expected.join(QString()).contains(QLatin1String(kind)))
            << kind << " is among the rows";
    // The rows are compared by position, so write order must match as well as values.
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "row " << i;
    // The other list's row must survive both rebuilds.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ResumenListaD WHERE Lista = 'Torre B'")),
              1);
}

} // namespace
} // namespace editor_storage
