/*
 * Exercises the bar mark registry kept in ValidaMarca. ValidarMarca builds a base mark from the
 * size, the cut length and the shape group's letter, so size 5, length 567 and group L give 5567L.
 * Within one client and project, each further set of dimension values for that base gets the next
 * counter suffix, and repeating known values returns their first mark. rebuildValidaMarca empties
 * the table and refills it from the bars stored in ListaD, splitting trailing counters off their
 * marks so that new variants continue after the highest counter in use.
 */
#include "support/CatalogueTest.h"

#include "editor/bars/markregistry.h"

namespace {

class Registry : public CatalogueTest {
protected:
    // Shape 201 belongs to group L and has two size 5 dimensions, A defaulting to 10 and B
    // defaulting to 0.
    void SetUp() override {
        CatalogueTest::SetUp();
        addGroup(QStringLiteral("201"), QStringLiteral("L"));
        addDimension(QStringLiteral("201"), QStringLiteral("5"), QStringLiteral("A"), 10);
        addDimension(QStringLiteral("201"), QStringLiteral("5"), QStringLiteral("B"), 0);
    }

    // A size 5, W60 bar of shape 201 cut to 567 with values A and B, with the remaining slots left
    // unset.
    static editor::BarRow bar(double a, double b) {
        editor::BarRow r;
        r.size = QStringLiteral("5");
        r.grade = QStringLiteral("W60");
        r.shapeCode = QStringLiteral("201");
        r.cutLength = 567;
        r.values[0] = a;
        r.values[1] = b;
        return r;
    }
    QString mark(const editor::BarRow& r, const QString& obra = QStringLiteral("O1")) {
        return editor::ValidarMarca(*db, QStringLiteral("C1"), obra, r);
    }
    // Stores a finished bar in ListaD for client C1, writing NULL into L2 when b is absent.
    void storeBar(const QString& obra, const QString& marcaL, double a, std::optional<double> b) {
        db->execute(QStringLiteral(
                        "Insert Into ListaD (Tipo, Cliente, Obra, Frente, Lista, MarcaL, L1, L2) "
                        "Values ('FI', 'C1', ?, 'Unico', 'L', ?, ?, ?)"),
                    obra, marcaL, a, b ? QVariant(*b) : QVariant());
    }
};

// Counters are handed out 1 and then 2 in order of first appearance, and repeats get their first
// mark back, so five calls leave only three registry rows.
TEST_F(Registry, RepeatsWithOtherDimensionsAreNumberedAndKnownOnesKeepTheirNumber) {
    EXPECT_EQ(mark(bar(10, 557)), QStringLiteral("5567L")); // default first dimension
    EXPECT_EQ(mark(bar(20, 547)), QStringLiteral("5567L1"));
    EXPECT_EQ(mark(bar(30, 537)), QStringLiteral("5567L2"));
    EXPECT_EQ(mark(bar(20, 547)), QStringLiteral("5567L1"));
    EXPECT_EQ(mark(bar(10, 557)), QStringLiteral("5567L"));
    EXPECT_EQ(db->scalar(QStringLiteral("Select Count(*) From ValidaMarca")).toInt(), 3);
}

// The plain mark goes to the values with A at its default of 10, while a different B with that
// same A still gets counter 1.
TEST_F(Registry, DefaultFirstDimensionDoesNotShareThePlainMarkWithOtherDimensions) {
    EXPECT_EQ(mark(bar(10, 557)), QStringLiteral("5567L"));
    EXPECT_EQ(mark(bar(10, 500)), QStringLiteral("5567L1"));
}

// Only values[7] differs between the two bars, yet that is enough for them to count as different
// bars.
TEST_F(Registry, DimensionsBeyondTheFifthTellBarsApart) {
    auto first = bar(20, 547), second = bar(20, 547);
    second.values[7] = 5;
    EXPECT_EQ(mark(first), QStringLiteral("5567L1"));
    EXPECT_EQ(mark(second), QStringLiteral("5567L2"));
}

// Each project keeps its own counters, so the first variant in both O1 and O2 gets counter 1.
TEST_F(Registry, CountersArePerProject) {
    EXPECT_EQ(mark(bar(20, 547), QStringLiteral("O1")), QStringLiteral("5567L1"));
    EXPECT_EQ(mark(bar(30, 537), QStringLiteral("O2")), QStringLiteral("5567L1"));
}

// Shape P1 yields letter F here, and unlike shape 201 the plain mark goes to whichever values come
// first, here A of 100; other values are numbered.
TEST_F(Registry, AClientShapesFirstBarOfALengthIsPlainAndOtherDimensionsAreNumbered) {
    auto r = bar(100, 30);
    r.shapeCode = QStringLiteral("P1");
    auto other = r;
    other.values[0] = 90;
    EXPECT_EQ(mark(r), QStringLiteral("5567F"));
    EXPECT_EQ(mark(other), QStringLiteral("5567F1"));
    EXPECT_EQ(mark(r), QStringLiteral("5567F"));
}

// A shape with no group leaves barMark unchanged on every call and writes nothing to the registry.
TEST_F(Registry, ShapeWithoutGroupKeepsTheRowsMark) {
    auto r = bar(20, 547);
    r.shapeCode = QStringLiteral("999");
    r.barMark = QStringLiteral("X1");
    EXPECT_EQ(mark(r), QStringLiteral("X1"));
    EXPECT_EQ(mark(r), QStringLiteral("X1"));
    EXPECT_EQ(db->scalar(QStringLiteral("Select Count(*) From ValidaMarca")).toInt(), 0);
}

// The two copies of 5567L12 collapse into one registry row, and 5567L123 is not taken as a counter
// of 5567L.
TEST_F(Registry, RebuildSplitsCountersOffStoredMarks) {
    storeBar(QStringLiteral("O1"), QStringLiteral("5567L12"), 40, 527);
    storeBar(QStringLiteral("O1"), QStringLiteral("5567L12"), 40, 527); // same bar twice
    storeBar(QStringLiteral("O1"), QStringLiteral("5567L"), 10, std::nullopt);
    storeBar(QStringLiteral("O2"), QStringLiteral("5567L3"), 50, 517);
    storeBar(QStringLiteral("O1"), QStringLiteral("5567L123"), 70, 497); // not a counter of 5567L
    // This row belongs to another client and project, so its disappearance shows that the rebuild
    // empties the whole table before refilling it.
    db->execute(QStringLiteral(
        "Insert Into ValidaMarca (Cliente, Obra, Marca, Numero) Values ('C9', 'O9', 'old', 0)"));

    editor::rebuildValidaMarca(*db, QStringLiteral("C1"), QStringLiteral("O1"));
    EXPECT_EQ(
        db->scalar(QStringLiteral("Select Count(*) From ValidaMarca Where Marca = 'old'")).toInt(),
        0);

    // The stored bars are known again, an empty slot matching a 0; a new
    // variant gets a counter no stored bar uses.
    EXPECT_EQ(mark(bar(40, 527)), QStringLiteral("5567L12"));
    // An unset B matches the NULL L2 stored for the plain bar.
    auto plain = bar(10, 0);
    plain.values[1].reset();
    EXPECT_EQ(mark(plain), QStringLiteral("5567L"));
    // New variants continue after 12, the highest stored counter for this base in O1, so the
    // values stored under 5567L123 are treated as a fresh variant and get 14.
    EXPECT_EQ(mark(bar(60, 507)), QStringLiteral("5567L13"));
    EXPECT_EQ(mark(bar(70, 497)), QStringLiteral("5567L14"));
    // The stored marks of the base are one row per distinct bar.
    EXPECT_EQ(db->scalar(QStringLiteral("Select Count(*) From ValidaMarca Where Marca = '5567L' "
                                        "And Coalesce(Numero, 0) In (0, 12)"))
                  .toInt(),
              2);
    // Another project's stored bars are read for that project.
    EXPECT_EQ(mark(bar(50, 517), QStringLiteral("O2")), QStringLiteral("5567L3"));
    // Although the rebuild ran for O1, the stored 5567L3 of O2 is still recognised there, and the
    // next variant in O2 gets 4.
    EXPECT_EQ(mark(bar(51, 516), QStringLiteral("O2")), QStringLiteral("5567L4"));
}

// Marks such as 4100E21 would also parse as numbers with an exponent, yet the rebuild still splits
// off 21 and 3 as counters, so new variants get 22 and 4.
TEST_F(Registry, StoredMarksThatReadAsNumbersWithAnExponentKeepTheirCounter) {
    addGroup(QStringLiteral("501"), QStringLiteral("E"));
    addDimension(QStringLiteral("501"), QStringLiteral("4"), QStringLiteral("A"), 15);
    addDimension(QStringLiteral("501"), QStringLiteral("2"), QStringLiteral("A"), 15);
    storeBar(QStringLiteral("O1"), QStringLiteral("4100E21"), 30, 20);
    storeBar(QStringLiteral("O1"), QStringLiteral("2932E3"), 10, 6);
    editor::rebuildValidaMarca(*db, QStringLiteral("C1"), QStringLiteral("O1"));

    // Builds a W60 stirrup of shape 501 from the given size, cut length and two values.
    auto stirrup = [](const char* size, double length, double a, double b) {
        editor::BarRow r;
        r.size = QString::fromLatin1(size);
        r.grade = QStringLiteral("W60");
        r.shapeCode = QStringLiteral("501");
        r.cutLength = length;
        r.values[0] = a;
        r.values[1] = b;
        return r;
    };
    EXPECT_EQ(mark(stirrup("4", 100, 30, 20)), QStringLiteral("4100E21"));
    EXPECT_EQ(mark(stirrup("4", 100, 31, 19)), QStringLiteral("4100E22"));
    EXPECT_EQ(mark(stirrup("2", 932, 10, 6)), QStringLiteral("2932E3"));
    EXPECT_EQ(mark(stirrup("2", 932, 11, 5)), QStringLiteral("2932E4"));
}

// Counts the trailing digits that form the counter, giving two, one or zero in these cases,
// including zero for an empty mark.
TEST(MarkCounterDigits, OneOrTwoTrailingDigits) {
    EXPECT_EQ(editor::markCounterDigits("5567L12"), 2);
    EXPECT_EQ(editor::markCounterDigits("5567L1"), 1);
    EXPECT_EQ(editor::markCounterDigits("5567L"), 0);
    EXPECT_EQ(editor::markCounterDigits(""), 0);
}

// Surrounding spaces, a sign and a trailing dot are accepted; exponents, hexadecimal, letters, a
// lone sign or dot and a second dot are rejected.
TEST(IsPlainNumber, OnlyDecimalDigitsMakeANumber) {
    for (const char* number : {"120", " 120 ", "-4.5", "+7", "12."})
        EXPECT_TRUE(editor::isPlainNumber(number)) << number;
    for (const char* mark : {"4100E21", "2932E3", "1e5", "5567L1", "", ".", "-", "1.2.3", "0x10"})
        EXPECT_FALSE(editor::isPlainNumber(mark)) << mark;
}

} // namespace
