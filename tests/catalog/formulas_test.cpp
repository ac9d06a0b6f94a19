// The catalogue's length formulas, evaluated the way the dimension grid does:
// one line per letter, column 3 the value (a repeat "Cj" for an equivalent
// line, the mark formula on its target line), column 4 the line's share of
// the length, column 5 the shape's cut-length formula.
#include "catalog_test.h"

#include "editor/shapes/formulas.h"
#include "editor/shapes/geometry.h"
#include "store/numbers.h"
#include "ui/Formula.h"
#include "ui/Sheet.h"

#include <QMap>

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

using namespace catalog_test;

namespace {

struct Grid {
    ui::Sheet sheet{7, 0};
    std::vector<Dimension> dims;
    int target = 0; // line carrying the mark formula, 0 when none

    // typed: values by letter, others keep their default; mark: the cut length
    // a mark gives, which drives the shape's "Valor" formula.
    Grid(const QString& shape, const QString& size, const QMap<QString, double>& typed,
         std::optional<double> mark = {}) {
        dims = dimensions(shape, size);
        sheet.setMaxRows(int(dims.size()));
        for (int i = 1; i <= int(dims.size()); ++i) {
            const Dimension& d = dims[i - 1];
            sheet.setText(1, i, d.letter);
            sheet.setText(2, i, d.type.left(1));
            sheet.setText(7, i, d.letter);
            sheet.setNumber(3, i, typed.value(d.letter, d.medida));
            if (!d.equivalent.isEmpty())
                sheet.setFormula(3, i, QStringLiteral("C%1").arg(line(d.equivalent)));
            if (!d.formula.isEmpty()) target = i;
        }
        // The editor's own reading of the catalogue must find the same line.
        const auto valor = editor::readValorFormula(templateDb(), shape, size);
        if (target && (!valor || line(valor->letter) != target)) target = -1;
        if (mark && target > 0) sheet.setFormula(3, target, markFormula(*mark));
        for (int i = 1; i <= int(dims.size()); ++i) {
            sheet.setFormula(4, i, QStringLiteral("If(B#=\"L\",C#,\"\")"));
            sheet.setFormula(5, i, editor::lengthFormula(shape));
        }
    }
    int line(const QString& letter) const {
        for (int i = 0; i < int(dims.size()); ++i)
            if (dims[i].letter == letter) return i + 1;
        return 0;
    }
    QString markFormula(double mark) const {
        return editor::withMarkValue(dims[target - 1].formula, mark);
    }
    double value(const QString& letter) const { return sheet.number(3, line(letter)); }
    ui::Value length() const { return sheet.value(5, 1); }
};

bool isCircle(const QString& shape) {
    return shape == u"802" || shape == u"803" || shape == u"804" || shape == u"821";
}

} // namespace

// Every shape in every size: with typical values on the lines the user types
// and a mark of 1000 cm, the mark formula parses, leaves the remainder on its
// line, and the cut length comes back to the mark's length.
TEST(CatalogueFormulas, TheMarkFormulaLeavesTheRemainderAndClosesTheLength) {
    const double mark = 1000;
    for (const QString& shape : column(QStringLiteral("SELECT Codigo FROM Figuras"))) {
        for (const QString& size : column(QStringLiteral("SELECT Codigo FROM Diametro"))) {
            const auto dims = dimensions(shape, size);
            QMap<QString, double> typed;
            for (int i = 0; i < int(dims.size()); ++i) {
                const Dimension& d = dims[i];
                if (d.medida == 0) typed[d.letter] = d.type == u"Grados" ? 45 : 20 + 5 * i;
            }
            Grid g(shape, size, typed, mark);
            const QString where = shape + QLatin1Char(' ') + size;
            ASSERT_GT(g.target, 0) << qPrintable(where);
            ASSERT_TRUE(ui::Formula::parse(g.markFormula(mark))->isValid())
                << qPrintable(g.markFormula(mark));

            // The remainder, worked out from the other lines.
            const Dimension& t = dims[g.target - 1];
            double expected = 0;
            if (shape == u"802") {
                expected = std::round((mark - g.sheet.number(3, 2)) / M_PI * 10) / 10;
            } else if (isCircle(shape)) {
                expected = std::round((mark - g.sheet.number(3, 4) - 2 * g.sheet.number(3, 1)) /
                                      M_PI * 10) /
                           10;
            } else if (shape == u"801") {
                expected = mark;
            } else {
                double others = 0;
                int copies = 1;
                for (int i = 1; i <= int(dims.size()); ++i) {
                    if (i == g.target || dims[i - 1].type != u"Longitud") continue;
                    if (dims[i - 1].equivalent == t.letter) ++copies;
                    else others += g.sheet.number(3, i);
                }
                expected = (mark - others) / copies;
            }
            EXPECT_NEAR(g.value(t.letter), expected, 1e-9)
                << qPrintable(where) << ' ' << qPrintable(t.letter);
            EXPECT_GT(expected, 0) << qPrintable(where);

            const ui::Value length = g.length();
            ASSERT_TRUE(length.isNumber())
                << qPrintable(where) << ' ' << qPrintable(length.display());
            // Circles keep the diameter to a millimetre, so the rounded length
            // still gives the mark's length back.
            EXPECT_DOUBLE_EQ(length.number, mark) << qPrintable(where);
        }
    }
}

// Cut lengths worked by hand from the bending geometry (legs add up; angles
// and the spiral's diameter add nothing; circles are pi times the diameter
// plus lap and hook legs, rounded). Letters not given keep the catalogue's
// default, which is the standard hook of the size.
TEST(CatalogueFormulas, WorkedCutLengths) {
    const struct {
        const char* size;
        const char* shape;
        QMap<QString, double> dims;
        double length;
        const char* why;
    } cases[] = {
        {"6", "000", {{"A", 1200}}, 1200, "straight stock bar"},
        {"5", "101", {{"C", 100}}, 125, "25 cm standard 90 hook + 100"},
        {"3", "102", {{"C", 80}}, 93, "13 cm standard 180 hook + 80"},
        {"4", "201", {{"C", 150}}, 190, "two 20 cm hooks + 150"},
        {"4", "103", {{"A", 60}, {"B", 30}, {"C", 90}}, 150, "the 30 degree bend adds nothing"},
        {"5", "211", {{"C", 300}, {"E", 400}}, 750, "25 + 300 + 400 + 25"},
        {"5",
         "404",
         {{"A", 30}, {"C", 45}, {"E", 30}, {"G", 45}, {"I", 30}},
         180,
         "stair: five legs"},
        {"3", "408", {{"C", 30}, {"E", 40}, {"G", 50}}, 131, "triangle 30-40-50 + 11 cm lap"},
        // Beam 30 x 50, cover 4 all round: sides 22 and 42, perimeter 128.
        {"2", "501", {{"C", 22}, {"E", 42}}, 146, "128 + two 9 cm 135 hooks"},
        {"3", "501", {{"C", 22}, {"E", 42}}, 150, "128 + two 11 cm 135 hooks"},
        {"8", "501", {{"C", 22}, {"E", 42}}, 182, "128 + two 27 cm 135 hooks"},
        {"2", "502", {{"C", 22}, {"E", 42}}, 140, "128 + two 6 cm 90 hooks"},
        {"8", "502", {{"C", 22}, {"E", 42}}, 208, "128 + two 40 cm 90 hooks"},
        {"4",
         "503",
         {{"C", 100}, {"E", 50}, {"G", 40}},
         264,
         "100 + 2 x 50 + 40 + two 12 cm hooks"},
        {"4",
         "504",
         {{"B", 50}, {"C", 55}, {"E", 85}, {"G", 65}},
         279,
         "50 + 55 + 85 + 65 + two 12 cm hooks"},
        {"5", "801", {{"A", 100}, {"B", 141.4}, {"C", 29.3}, {"D", 157}}, 157, "arc: its length"},
        {"3", "802", {{"A", 40}}, 176, "pi x 40 + 50 lap = 175.66"},
        {"4", "803", {{"C", 50}}, 202, "pi x 50 + 15 overlap + two 15 cm hooks = 202.08"},
        {"3", "804", {{"C", 30}}, 126, "pi x 30 + 10 overlap + two 11 cm hooks = 126.25"},
        {"3", "805", {{"A", 1199}, {"B", 40}}, 1199, "spiral piece: its developed length"},
        {"6mm", "501", {{"C", 22}, {"E", 42}}, 146, "128 + two 9 cm tie hooks"},
    };
    for (const auto& c : cases) {
        Grid g(QString::fromLatin1(c.shape), QString::fromLatin1(c.size), c.dims);
        EXPECT_EQ(g.length().display(), store::formatNumber(c.length))
            << c.shape << " No." << c.size << ": " << c.why;
    }
}

// A supplier mark gives the cut length; the shape's formula gives back the
// leg the user did not type.
TEST(CatalogueFormulas, MarksDeriveTheMissingLeg) {
    const struct {
        const char* size;
        const char* shape;
        QMap<QString, double> dims;
        double mark;
        const char* letter;
        double value;
    } cases[] = {
        {"5", "000", {}, 1200, "A", 1200},
        {"5", "101", {}, 67, "C", 42}, // 567L: 25 cm hook + 42
        {"4", "201", {}, 300, "C", 260},
        {"3", "501", {{"C", 22}}, 150, "E", 42},
        {"4", "503", {{"C", 100}, {"E", 50}}, 264, "G", 40},
        {"4", "504", {{"B", 50}, {"C", 55}, {"E", 85}}, 279, "G", 65},
        {"3", "408", {{"C", 30}, {"E", 40}}, 131, "G", 50},
        {"5", "404", {{"A", 30}, {"C", 45}, {"G", 45}, {"I", 30}}, 180, "E", 30},
        {"3", "802", {}, 176, "A", 40.1}, // (176 - 50) / pi = 40.107
        {"4", "803", {}, 202, "C", 50},   // (202 - 45) / pi = 49.975
        {"3", "805", {{"B", 40}}, 1199, "A", 1199},
        {"5", "801", {{"A", 100}}, 157, "D", 157},
    };
    for (const auto& c : cases) {
        Grid g(QString::fromLatin1(c.shape), QString::fromLatin1(c.size), c.dims, c.mark);
        EXPECT_NEAR(g.value(QString::fromLatin1(c.letter)), c.value, 1e-9)
            << c.shape << " No." << c.size;
    }
}

// The default hook legs are the standard-hook tables of the code.
TEST(CatalogueFormulas, DefaultHooksFollowTheStandardHookTables) {
    const struct {
        const char* shape;
        const char* letter;
        QMap<QString, double> bySize;
    } tables[] = {
        {"101",
         "A",
         {{"3", 15}, {"4", 20}, {"5", 25}, {"6", 30}, {"7", 35}, {"8", 40}, {"10", 55}}}, // main 90
        {"102",
         "A",
         {{"3", 13}, {"4", 15}, {"5", 18}, {"6", 20}, {"7", 25}, {"8", 28}, {"10", 43}}}, // main
                                                                                          // 180
        {"501",
         "A",
         {{"3", 11}, {"4", 12}, {"5", 14}, {"6", 20}, {"7", 23}, {"8", 27}}}, // stirrup 135
        {"502",
         "A",
         {{"3", 10}, {"4", 12}, {"5", 15}, {"6", 30}, {"7", 35}, {"8", 40}}}, // stirrup 90
    };
    for (const auto& t : tables)
        for (auto it = t.bySize.begin(); it != t.bySize.end(); ++it) {
            const auto dims = dimensions(QString::fromLatin1(t.shape), it.key());
            ASSERT_FALSE(dims.empty());
            EXPECT_EQ(dims[0].letter, QString::fromLatin1(t.letter));
            EXPECT_EQ(dims[0].medida, it.value()) << t.shape << " No." << qPrintable(it.key());
        }
}

// The editor's geometry helpers read and write lines by position; with the
// catalogue's letters the sides typed land where they read them and the
// angles they work out are the bends of a tie that closes on itself.
TEST(CatalogueFormulas, GeometryHelpersWorkOnTheCatalogueLetters) {
    const struct {
        const char* shape;
        QMap<QString, double> sides;
        QMap<QString, double> expected;
        bool closed;     // the listed bends and the unlisted corner make one full turn
        double unlisted; // the corner with no line of its own
    } cases[] = {
        {"408", {{"C", 30}, {"E", 40}, {"G", 50}}, {{"B", 127}, {"D", 90}, {"F", 143}}, true, 0},
        {"503", {{"C", 100}, {"E", 50}, {"G", 40}}, {{"D", 127}, {"F", 53}, {"H", 53}}, false, 0},
        {"504", {{"C", 50}, {"E", 100}, {"G", 100}}, {{"F", 150}, {"H", 30}}, true, 90},
        {"801", {{"A", 100}, {"D", 157}}, {{"B", 141.4}, {"C", 29.3}}, false, 0},
    };
    for (const auto& c : cases) {
        const QString shape = QString::fromLatin1(c.shape);
        Grid g(shape, QStringLiteral("4"), c.sides);
        std::vector<double> lines;
        for (int i = 1; i <= int(g.dims.size()); ++i) lines.push_back(g.sheet.number(3, i));
        for (const auto& v : editor::computeGeometry(shape, lines).values)
            g.sheet.setNumber(3, v.line, v.value);
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_NEAR(g.value(it.key()), it.value(), 0.05)
                << c.shape << ' ' << qPrintable(it.key());
        if (c.closed) {
            double bends = c.unlisted;
            for (const auto& d : g.dims)
                if (d.type == u"Grados") bends += g.value(d.letter);
            EXPECT_DOUBLE_EQ(bends, 360) << c.shape;
        }
    }
}
