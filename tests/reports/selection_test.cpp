// Which rows a report covers: the list's keys, the ticked elements, the
// problem filter, and the order elements come in.
#include "fixture.h"

#include "reports/selection.h"

using namespace reports;

namespace reports_test {
namespace {

// One entry per line as "Elemento Numero:Marca", in the order the report holds elements and lines,
// so a test sees selection and order at once.
QStringList marks(const ReportData& data) {
    QStringList out;
    for (const ReportElement& e : data.elements)
        for (const ReportLine& l : e.lines)
            out << e.elemento + QLatin1Char(' ') + e.numero + QLatin1Char(':') + l.marca;
    return out;
}

TEST(Selection, TheExampleBindsEveryKeyAndPairInOrder) {
    Selection s;
    s.cliente = QStringLiteral("C1");
    s.obra = QStringLiteral("O1");
    s.lista = QStringLiteral("L1");
    s.frente = QStringLiteral("Unico");
    s.elements = {{QStringLiteral("Viga"), QStringLiteral("1")},
                  {QStringLiteral("Columna"), QStringLiteral("2")}};
    const Condition c = conditionOf(s);
    // Keys bind in the order client, project, list, sector, then one bracketed element-and-number
    // pair per ticked element joined by OR; the values follow the same order.
    EXPECT_EQ(c.sql,
              QStringLiteral("Cliente = ? AND Obra = ? AND Lista = ? AND Frente = ? AND "
                             "((Elemento = ? AND Numero = ?) OR (Elemento = ? AND Numero = ?))"));
    EXPECT_EQ(c.values, (QVariantList{"C1", "O1", "L1", "Unico", "Viga", "1", "Columna", "2"}));

    // With every list the Lista test disappears, and with no ticked elements so does the pair
    // clause.
    s.lista = kAllLists;
    s.elements.clear();
    EXPECT_EQ(conditionOf(s).sql, QStringLiteral("Cliente = ? AND Obra = ? AND Frente = ?"));
    // The prefix goes before each column, and Problem::Any adds an OR of the three flags with the
    // values the fixture uses.
    EXPECT_EQ(conditionOf(s, Problem::Any, QStringLiteral("d.")).sql,
              QStringLiteral("d.Cliente = ? AND d.Obra = ? AND d.Frente = ? AND "
                             "(d.Codigo = 1 OR d.Fabricacion = 2 OR d.Transporte = 3)"));
}

// Ticking a stock pseudo-element brings its partner number too: PS001 adds PS002, and Malla
// Estandar MA001 adds a Productos Stock MA002, each right after its pick.
TEST(Selection, StockPseudoElementsBringTheirSummaryNumbers) {
    Selection s;
    s.elements = {{QStringLiteral("Productos Stock"), QStringLiteral("PS001")},
                  {QStringLiteral("Malla Estandar"), QStringLiteral("MA001")}};
    const std::vector<ElementPick> expected = {
        {QStringLiteral("Productos Stock"), QStringLiteral("PS001")},
        {QStringLiteral("Productos Stock"), QStringLiteral("PS002")},
        {QStringLiteral("Malla Estandar"), QStringLiteral("MA001")},
        {QStringLiteral("Productos Stock"), QStringLiteral("MA002")}};
    EXPECT_EQ(s.pairs(), expected);
}

// Answers are trimmed, so " 2 " reads as 2; empty, out-of-range or non-numeric answers all mean
// every problem.
TEST(Selection, ProblemAnswers) {
    const std::pair<const char*, Problem> cases[] = {
        {"1", Problem::Codigo}, {" 2 ", Problem::Fabricacion}, {"3", Problem::Transporte},
        {"", Problem::Any},     {"4", Problem::Any},           {"x", Problem::Any},
    };
    for (const auto& [answer, expected] : cases)
        EXPECT_EQ(problemOf(QLatin1String(answer)), expected) << answer;
}

// Digit runs compare as numbers, so 2 comes before 10 and 007 before 10; equal texts are not
// before each other, and a shorter prefix comes first.
TEST(Selection, NumbersInReadingOrder) {
    EXPECT_TRUE(numberBefore(QStringLiteral("2"), QStringLiteral("10")));
    EXPECT_FALSE(numberBefore(QStringLiteral("10"), QStringLiteral("2")));
    EXPECT_TRUE(numberBefore(QStringLiteral("A2"), QStringLiteral("A10")));
    EXPECT_TRUE(numberBefore(QStringLiteral("007"), QStringLiteral("10")));
    EXPECT_FALSE(numberBefore(QStringLiteral("3"), QStringLiteral("3")));
    EXPECT_TRUE(numberBefore(QStringLiteral("3"), QStringLiteral("3b")));
}

// Elements come back in the report's order, Columna before Viga, not in ticking order; Zapata 5 is
// not ticked and stays out.
TEST_F(Reports, TheExampleSelectsTheTickedElementsOnly) {
    const ReportData data = gatherReport(
        *db_,
        selection(QStringLiteral("L1"), {{QStringLiteral("Viga"), QStringLiteral("1")},
                                         {QStringLiteral("Columna"), QStringLiteral("2")}}),
        QDate(2025, 3, 14));
    EXPECT_EQ(marks(data),
              (QStringList{"Columna 2:M4", "Columna 2:M5", "Viga 1:M1", "Viga 1:M2", "Viga 1:M3"}));
    EXPECT_EQ(data.header.clienteNombre, QStringLiteral("Constructora Andina"));
    EXPECT_EQ(data.header.obraNombre, QStringLiteral("Edificio Mirador"));
    EXPECT_EQ(data.header.lista, QStringLiteral("L1"));
    // Viga 1 is the second element, and its third line is the stirrup M3 with all seven dimensions
    // kept.
    const ReportLine& m3 = data.elements[1].lines[2];
    ASSERT_EQ(m3.dims.size(), 7u);
    EXPECT_EQ(m3.dims[1].letter, QStringLiteral("B"));
    EXPECT_EQ(m3.dims[1].type, QStringLiteral("G"));
    EXPECT_EQ(m3.dims[1].value, 135);
    // Total pieces: 10 per element on Viga's 2 elements.
    EXPECT_EQ(m3.total, 20);
    // Columna's M4 keeps its transport flag as the stored text "3".
    EXPECT_EQ(data.elements[0].lines[0].flags.transporte, QStringLiteral("3"));
}

// Every list and every element: the stock product sits among L1's elements, and L2's Losa comes
// last, after all of L1.
TEST_F(Reports, TodosCoversEveryListAndEveryElement) {
    const ReportData all = gatherReport(*db_, selection(kAllLists), QDate(2025, 3, 14));
    EXPECT_EQ(marks(all),
              (QStringList{"Columna 2:M4", "Columna 2:M5", "Productos Stock PS001:01", "Viga 1:M1",
                           "Viga 1:M2", "Viga 1:M3", "Zapata 5:M6", "Losa 1:M7"}));
    EXPECT_EQ(all.header.lista, kAllLists);
    EXPECT_EQ(all.elements.back().lista, QStringLiteral("L2"));
    // The stock line carries the product's description.
    EXPECT_EQ(all.elements[1].lines[0].descripcion, QStringLiteral("ALB RCD CAL 17"));

    const ReportData problems =
        gatherReport(*db_, selection(kAllLists), QDate(2025, 3, 14), Problem::Fabricacion);
    // Only M4 has the fabrication flag.
    EXPECT_EQ(marks(problems), (QStringList{"Columna 2:M4"}));
    // The whole of L1 has flagged bars, but Viga 1 alone has none.
    EXPECT_TRUE(hasProblems(*db_, selection()));
    EXPECT_FALSE(hasProblems(
        *db_, selection(QStringLiteral("L1"), {{QStringLiteral("Viga"), QStringLiteral("1")}})));
}

// refreshShapeCodes resets each bar's code from its shape name: M1's wrong 999 goes back to 204,
// and M5 keeps its 103.
TEST_F(Reports, ShapeCodesFollowTheShapeNames) {
    db_->execute(QStringLiteral("UPDATE ListaD SET Figura = '999' WHERE Marca = 'M1'"));
    db_->execute(QStringLiteral("UPDATE ListaD SET Figura = NULL WHERE Marca = 'M6'"));
    refreshShapeCodes(*db_);
    EXPECT_EQ(
        db_->scalar(QStringLiteral("SELECT Figura FROM ListaD WHERE Marca = 'M1'")).toString(),
        QStringLiteral("204"));
    // As before: a row without a code is left alone.
    EXPECT_TRUE(
        db_->scalar(QStringLiteral("SELECT Figura FROM ListaD WHERE Marca = 'M6'")).isNull());
    EXPECT_EQ(
        db_->scalar(QStringLiteral("SELECT Figura FROM ListaD WHERE Marca = 'M5'")).toString(),
        QStringLiteral("103"));
}

} // namespace
} // namespace reports_test
