// Consistency of the catalogue shipped in the template database: every row
// another table or the editor looks up is there, and the letters of each
// shape are those the editor's geometry, transport and mark rules read.
#include "catalog_test.h"

#include "support/TestFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace catalog_test;

namespace {

// The first column of a query as a set, for membership checks where order and repeats do not
// matter.
QSet<QString> setOf(const QString& sql) {
    const QStringList l = column(sql);
    return QSet<QString>(l.begin(), l.end());
}

// Keeps the letter order dimensions() returns.
QStringList letters(const std::vector<Dimension>& dims) {
    QStringList out;
    for (const auto& d : dims) out << d.letter;
    return out;
}

} // namespace

// Needs at least 21 bar sizes and 28 shapes. The letter list of each shape in the first size is
// the reference every other size must equal, and it may hold at most 15 letters. The last check
// finds MedidaFigura rows for shape codes absent from Figuras.
TEST(Catalogue, EveryShapeHasTheSameLettersInEveryBarSize) {
    const QStringList sizes = column(QStringLiteral("SELECT Codigo FROM Diametro"));
    const QStringList shapes = column(QStringLiteral("SELECT Codigo FROM Figuras"));
    ASSERT_GE(sizes.size(), 8 + 13);
    ASSERT_GE(shapes.size(), 28);
    for (const QString& shape : shapes) {
        // Must be non-empty, so a shape with no dimension rows in the first size fails here.
        const QStringList first = letters(dimensions(shape, sizes.first()));
        EXPECT_FALSE(first.isEmpty()) << qPrintable(shape);
        EXPECT_LE(first.size(), 15)
            << qPrintable(shape) << " has more letters than the row has slots";
        for (const QString& size : sizes)
            EXPECT_EQ(letters(dimensions(shape, size)), first)
                << qPrintable(shape) << " size " << qPrintable(size);
    }
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT Figura FROM MedidaFigura WHERE Figura NOT IN "
                                    "(SELECT Codigo FROM Figuras)")),
              QStringList());
}

// Shape names must be unique. Each picture named in Imagen must exist under "Catalogo" in the
// built program folder.
TEST(Catalogue, ShapeNamesAreUniqueAndEveryPictureExists) {
    EXPECT_EQ(
        column(QStringLiteral("SELECT Nombre FROM Figuras GROUP BY Nombre HAVING Count(*) > 1")),
        QStringList());
    for (const QString& image : column(QStringLiteral("SELECT Imagen FROM Figuras")))
        EXPECT_TRUE(QFile::exists(testing_support::builtProgramFolder() +
                                  QStringLiteral("/Catalogo/") + image))
            << qPrintable(image);
}

// Each of these 28 codes must be a Figuras code; extra codes in the table are allowed.
TEST(Catalogue, ShapesTheEditorNamesAreThere) {
    const QSet<QString> shapes = setOf(QStringLiteral("SELECT Codigo FROM Figuras"));
    for (const char* code :
         {"000",  "101", "103", "103A", "201", "204", "206", "206A", "207", "208",
          "208A", "211", "301", "303",  "402", "403", "404", "408",  "501", "502",
          "503",  "504", "801", "802",  "803", "804", "821", "999"})
        EXPECT_TRUE(shapes.contains(QString::fromLatin1(code))) << code;
}

// Checks every MedidaFigura row: Tipo is one of three words, Letra is one capital letter and
// Mostrar is 0 or 1. Medida is not negative, and at most 180 for a Grados line. More than 1000
// rows are required, so an empty table fails.
TEST(Catalogue, DimensionRowsAreWellFormed) {
    auto c = templateDb().query(
        QStringLiteral("SELECT Figura, Diametro, Letra, Tipo, Mostrar, Medida FROM MedidaFigura"));
    int rows = 0;
    while (c.next()) {
        ++rows;
        const QString where = c.text(u"Figura") + QLatin1Char(' ') + c.text(u"Diametro") +
                              QLatin1Char(' ') + c.text(u"Letra");
        EXPECT_TRUE(QStringList({"Longitud", "Grados", "Diametro"}).contains(c.text(u"Tipo")))
            << qPrintable(where);
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^[A-Z]$")).match(c.text(u"Letra")).hasMatch())
            << qPrintable(where);
        EXPECT_TRUE(c.number(u"Mostrar") == 0 || c.number(u"Mostrar") == 1) << qPrintable(where);
        EXPECT_GE(c.number(u"Medida"), 0) << qPrintable(where);
        if (c.text(u"Tipo") == u"Grados") {
            EXPECT_LE(c.number(u"Medida"), 180) << qPrintable(where);
        }
    }
    EXPECT_GT(rows, 1000);
}

// A hidden line repeats a line before it (the editor only looks back), every
// shape shows at least one line and has one length formula per size, the one
// for standard hooks.
TEST(Catalogue, EquivalentsAndFormulasPointInsideTheShape) {
    for (const QString& shape : column(QStringLiteral("SELECT Codigo FROM Figuras"))) {
        for (const QString& size : column(QStringLiteral("SELECT Codigo FROM Diametro"))) {
            const auto dims = dimensions(shape, size);
            // Letters of earlier lines in this shape and size. An equivalent may only name one of
            // them, and a line with an equivalent has no formula.
            QStringList before;
            int formulas = 0, shown = 0;
            for (const auto& d : dims) {
                const QString where = shape + QLatin1Char(' ') + size + QLatin1Char(' ') + d.letter;
                if (!d.equivalent.isEmpty()) {
                    EXPECT_TRUE(before.contains(d.equivalent)) << qPrintable(where);
                    EXPECT_TRUE(d.formula.isEmpty()) << qPrintable(where);
                }
                if (!d.formula.isEmpty()) {
                    ++formulas;
                    // A formula line must also be the standard-hook line, be shown and mention
                    // "Valor".
                    EXPECT_TRUE(d.standardHook) << qPrintable(where);
                    EXPECT_TRUE(d.shown) << qPrintable(where)
                                         << ": the mark's remainder goes to a line the user sees";
                    EXPECT_TRUE(d.formula.contains(QStringLiteral("Valor"))) << qPrintable(where);
                }
                // Adds 1 for each shown line, since the bool converts to 0 or 1.
                shown += d.shown;
                before << d.letter;
            }
            // Exactly one formula for each shape and size pair, and at least one shown line.
            EXPECT_EQ(formulas, 1) << qPrintable(shape) << ' ' << qPrintable(size);
            EXPECT_GT(shown, 0) << qPrintable(shape);
        }
    }
}

// Forma and Figura are each unique in Marca, and every Figura is a known shape. Forma is one or
// two capital letters.
TEST(Catalogue, MarkGroupsNameOneShapeEach) {
    const QSet<QString> shapes = setOf(QStringLiteral("SELECT Codigo FROM Figuras"));
    EXPECT_EQ(column(QStringLiteral("SELECT Forma FROM Marca GROUP BY Forma HAVING Count(*) > 1")),
              QStringList());
    EXPECT_EQ(
        column(QStringLiteral("SELECT Figura FROM Marca GROUP BY Figura HAVING Count(*) > 1")),
        QStringList());
    for (const QString& f : column(QStringLiteral("SELECT Figura FROM Marca")))
        EXPECT_TRUE(shapes.contains(f)) << qPrintable(f);
    // A group is read back from the end of a mark: one letter after a digit,
    // otherwise two.
    for (const QString& forma : column(QStringLiteral("SELECT Forma FROM Marca")))
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{1,2}$")).match(forma).hasMatch())
            << qPrintable(forma);
    // Every shape composes a bar mark (its code without a trailing "A").
    for (QString code : shapes) {
        // "103A" becomes "103" and "206A" becomes "206". That code must then appear in exactly one
        // Marca row.
        if (code.endsWith(QLatin1Char('A'))) code.chop(1);
        EXPECT_EQ(column(QStringLiteral("SELECT Forma FROM Marca WHERE Figura = ?"), {code}).size(),
                  1)
            << qPrintable(code);
    }
    // Groups other parts of the program type or read.
    const struct {
        const char* forma;
        const char* shape;
    } named[] = {
        {"R", "000"},  {"L", "101"},  {"U", "201"},  {"J", "102"}, {"C", "301"},  {"E", "501"},
        {"EA", "502"}, {"EB", "503"}, {"EC", "504"}, {"S", "402"}, {"ES", "805"},
    };
    // Each listed group must name exactly that one shape, so a second row or a different shape
    // fails.
    for (const auto& n : named)
        EXPECT_EQ(column(QStringLiteral("SELECT Figura FROM Marca WHERE Forma = ?"),
                         {QString::fromLatin1(n.forma)}),
                  QStringList(QString::fromLatin1(n.shape)))
            << n.forma;
}

// Every Validaciones row must point at an existing bar size and message and use one of five
// comparison symbols. Its key is a capital letter with an optional digit 1 to 5. The letter must
// be a shown, non-Grados line of that shape and size.
TEST(Catalogue, ValueRulesPointAtExistingShapesLettersSizesAndMessages) {
    const QSet<QString> sizes = setOf(QStringLiteral("SELECT Codigo FROM Diametro"));
    const QSet<QString> messages = setOf(QStringLiteral("SELECT Codigo FROM Mensajes"));
    auto c = templateDb().query(QStringLiteral("SELECT * FROM Validaciones"));
    QSet<QString> kinds, keys;
    while (c.next()) {
        const QString shape = c.text(u"Figura"), size = c.text(u"Diametro"), key = c.text(u"Letra");
        const QString where = shape + QLatin1Char(' ') + size + QLatin1Char(' ') + key;
        EXPECT_TRUE(sizes.contains(size)) << qPrintable(where);
        EXPECT_TRUE(messages.contains(c.text(u"Mensaje"))) << qPrintable(where);
        EXPECT_TRUE(QStringList({">", "<", ">=", "<=", "="}).contains(c.text(u"Simbolo")))
            << qPrintable(where);
        // Capture 1 is the dimension letter and capture 2 the follow-up number, empty for a first
        // rule.
        const auto m = QRegularExpression(QStringLiteral("^([A-Z])([1-5]?)$")).match(key);
        ASSERT_TRUE(m.hasMatch()) << qPrintable(where);
        const auto dims = dimensions(shape, size);
        const auto d = std::find_if(dims.begin(), dims.end(),
                                    [&](const Dimension& x) { return x.letter == m.captured(1); });
        ASSERT_NE(d, dims.end()) << qPrintable(where) << ": no such letter";
        EXPECT_TRUE(d->shown) << qPrintable(where) << ": a rule on a line nobody types";
        EXPECT_NE(d->type, QStringLiteral("Grados")) << qPrintable(where);
        if (!m.captured(2).isEmpty()) {
            // The rule each follow-up needs before it: "A1" needs "A" and "A3" needs "A2". Exactly
            // one such row must exist for the same size and shape.
            const QString prev =
                m.captured(1) +
                (m.captured(2) == u"1" ? QString() : QString::number(m.captured(2).toInt() - 1));
            EXPECT_EQ(column(QStringLiteral("SELECT Letra FROM Validaciones WHERE Diametro = ? AND "
                                            "Figura = ? AND Letra = ?"),
                             {size, shape, prev})
                          .size(),
                      1)
                << qPrintable(where) << ": a follow-up without the rule before it";
        }
        kinds << c.text(u"Tipo");
        keys << key;
    }
    // Across the table, Tipo takes exactly the values 0 to 3, and at least one follow-up key "A1"
    // exists.
    EXPECT_EQ(kinds, QSet<QString>({"0", "1", "2", "3"}));
    EXPECT_TRUE(keys.contains(QStringLiteral("A1")));
    for (const QString& f : column(QStringLiteral("SELECT DISTINCT Figura FROM Validaciones")))
        EXPECT_EQ(column(QStringLiteral("SELECT Codigo FROM Figuras WHERE Codigo = ?"), {f}).size(),
                  1)
            << qPrintable(f);
    // The dialog offers "Si" (keep) and "No" (take the rule's value) for the
    // first rule of a letter, so its text must ask.
    for (const QString& text :
         column(QStringLiteral("SELECT Mensaje FROM Mensajes WHERE Codigo IN (SELECT Mensaje "
                               "FROM Validaciones WHERE length(Letra) = 1)")))
        EXPECT_TRUE(text.contains(QStringLiteral("¿Desea dejar esta medida?"))) << qPrintable(text);
    // Every message any rule uses must hold the three placeholders. A message that only first
    // rules use must also hold the question checked just above.
    for (const QString& text : column(QStringLiteral("SELECT Mensaje FROM Mensajes WHERE Codigo IN "
                                                     "(SELECT Mensaje FROM Validaciones)"))) {
        EXPECT_TRUE(text.contains(QStringLiteral("{Barra}"))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("{Valor Digitado}"))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("{Valor Validacion}"))) << qPrintable(text);
    }
}

// The lines the editor's geometry helpers read and write, by position.
TEST(Catalogue, GeometryShapesHaveTheirLinesWhereTheHelpersReadThem) {
    // Each line's Tipo is reduced to its first letter, L for Longitud and G for Grados, and read
    // in bar size 4.
    const struct {
        const char* shape;
        const char* types;
    } cases[] = {
        {"408", "LGLGLGL"},  // sides on lines 3, 5, 7; bends on 2, 4, 6
        {"503", "LGLGLGLG"}, // sides on lines 3, 5, 7; bends on 4, 6, 8
        {"504", "LLLGLGLG"}, // a on line 3, c on line 7; bends on 6 and 8
        {"801", "LLLL"},     // radius, chord, rise, arc length
        {"802", "LL"},       // diameter, lap
        {"803", "LGLL"},     // hook, hook angle, diameter, lap
        {"804", "LGLL"},     {"821", "LGLL"},
    };
    for (const auto& c : cases) {
        const auto dims = dimensions(QString::fromLatin1(c.shape), QStringLiteral("4"));
        QString types;
        for (const auto& d : dims) types += d.type.left(1);
        // startsWith allows more lines after the listed ones.
        EXPECT_TRUE(types.startsWith(QLatin1String(c.types)))
            << c.shape << " has " << qPrintable(types);
    }
    // Computed lines are not typed: the row completes on the last line the user sees.
    for (const char* shape : {"503"})
        for (int line : {4, 6, 8})
            EXPECT_FALSE(
                dimensions(QString::fromLatin1(shape), QStringLiteral("5"))[line - 1].shown)
                << line;
    const auto arc = dimensions(QStringLiteral("801"), QStringLiteral("5"));
    EXPECT_TRUE(arc[3].shown);
}

// The transport rules read legs by letter: each letter a rule names must be a
// length line of the shape.
TEST(Catalogue, TransportRulesFindTheLegsTheyCompare) {
    // Each entry lists shapes separated by spaces and the letters the rule reads. Each letter must
    // be a Longitud line of every listed shape in size 5.
    const struct {
        const char* shapes;
        const char* letters;
    } rules[] = {
        {"101 204", "AC"},       {"303", "CE"},     {"103 103A", "AC"}, {"201 206 206A", "ACE"},
        {"207 208 208A", "ACE"}, {"211", "CE"},     {"301 402", "CEG"}, {"403 404", "ACEGI"},
        {"408", "CEG"},          {"501 502", "CE"}, {"503", "CEI"},     {"504", "BC"},
        {"801 802", "C"},        {"803 804", "E"},
    };
    for (const auto& r : rules) {
        for (const QString& shape : QString::fromLatin1(r.shapes).split(QLatin1Char(' '))) {
            const auto dims = dimensions(shape, QStringLiteral("5"));
            for (const QChar letter : QString::fromLatin1(r.letters)) {
                const bool found = std::any_of(dims.begin(), dims.end(), [&](const Dimension& d) {
                    return d.letter == letter && d.type == u"Longitud";
                });
                EXPECT_TRUE(found)
                    << qPrintable(shape) << " lacks leg " << qPrintable(QString(letter));
            }
        }
    }
}

// Filling a row from a mark of a shape with fewer than four lines puts the
// remainder of a non-zero line 1 into slot 2: slot 2 must then be a length.
TEST(Catalogue, ShortShapesTakeTheMarkRemainderOnALengthLine) {
    for (const QString& shape : column(QStringLiteral("SELECT Codigo FROM Figuras")))
        for (const QString& size :
             {QStringLiteral("3"), QStringLiteral("8"), QStringLiteral("6mm")}) {
            const auto dims = dimensions(shape, size);
            if (dims.size() >= 4 || dims.size() < 2 || dims[0].medida == 0) continue;
            EXPECT_EQ(dims[1].type, QStringLiteral("Longitud")) << qPrintable(shape);
        }
}

// Each size's Nombre must equal its code, and its PesoU must lie within 0.00005 of the listed
// kilograms per metre.
TEST(Catalogue, BarSizesCarryTheCodeUnitWeights) {
    const struct {
        const char* size;
        double kgm;
    } bars[] = {
        {"2", 0.250},    {"3", 0.560},      {"4", 0.994},     {"5", 1.552},
        {"6", 2.235},    {"7", 3.042},      {"8", 3.973},     {"10", 6.404},
        {"4mm", 0.0986}, {"5.5mm", 0.1865}, {"10mm", 0.6165},
    };
    for (const auto& b : bars) {
        auto c = templateDb().query(QStringLiteral("SELECT * FROM Diametro WHERE Codigo = ?"),
                                    QString::fromLatin1(b.size));
        ASSERT_TRUE(c.next()) << b.size;
        EXPECT_EQ(c.text(u"Nombre"), QString::fromLatin1(b.size));
        EXPECT_NEAR(c.number(u"PesoU"), b.kgm, 0.00005) << b.size;
    }
    // Size "2" must have the highest Orden, and no two sizes may share an Orden.
    EXPECT_EQ(column(QStringLiteral("SELECT Codigo FROM Diametro ORDER BY Orden DESC")).first(),
              QStringLiteral("2"));
    EXPECT_EQ(
        column(QStringLiteral("SELECT Orden FROM Diametro GROUP BY Orden HAVING Count(*) > 1")),
        QStringList());
}

// Item 01 of type PS has fixed name and sizes. Codes 110000476 to 110000497 inclusive, 22 in all,
// plus the two others must be PS items with Mostrar = -1. Item 110000477 must weigh 12 × 0.994 =
// 11.928.
TEST(Catalogue, StockItemsTheProgramNamesAreOffered) {
    auto wire = templateDb().query(
        QStringLiteral("SELECT * FROM Items WHERE Tipo = 'PS' AND Codigo = '01'"));
    ASSERT_TRUE(wire.next());
    EXPECT_EQ(wire.text(u"Nombre"), QStringLiteral("ALB RCD CAL 17"));
    EXPECT_EQ(wire.number(u"Longitud"), 25);
    EXPECT_EQ(wire.number(u"Ancho"), 25);
    const QSet<QString> stock =
        setOf(QStringLiteral("SELECT Codigo FROM Items WHERE Tipo = 'PS' AND Mostrar = -1"));
    for (int code = 110000476; code <= 110000497; ++code)
        EXPECT_TRUE(stock.contains(QString::number(code))) << code;
    for (const char* code : {"6010032", "6010082"})
        EXPECT_TRUE(stock.contains(QString::fromLatin1(code))) << code;
    // A 12 m No. 4 stock bar weighs what twelve metres of No. 4 weigh.
    EXPECT_NEAR(
        templateDb()
            .scalar(QStringLiteral("SELECT PesoUnitario FROM Items WHERE Codigo = '110000477'"))
            .toDouble(),
        12 * 0.994, 1e-9);
    // Every MA item must fit 6 by 2.35, have a positive weight and a code without spaces. More
    // than 3 are required.
    auto mesh = templateDb().query(QStringLiteral("SELECT * FROM Items WHERE Tipo = 'MA'"));
    int meshes = 0;
    while (mesh.next()) {
        ++meshes;
        EXPECT_LE(mesh.number(u"Longitud"), 6);
        EXPECT_LE(mesh.number(u"Ancho"), 2.35);
        EXPECT_GT(mesh.number(u"PesoUnitario"), 0);
        EXPECT_FALSE(mesh.text(u"Codigo").contains(QLatin1Char(' ')));
    }
    EXPECT_GT(meshes, 3);
}

// Every city's department code must exist, and city names must be unique. Every non-empty
// department address and the single "CorreoPedidos" message must end in the domain the test
// expects.
TEST(Catalogue, EveryCityHasADepartmentAndMailboxesAreOurs) {
    EXPECT_EQ(column(QStringLiteral("SELECT Nombre FROM Ciudades WHERE Depatamento NOT IN (SELECT "
                                    "Codigo FROM Departamentos)")),
              QStringList());
    EXPECT_EQ(
        column(QStringLiteral("SELECT Nombre FROM Ciudades GROUP BY Nombre HAVING Count(*) > 1")),
        QStringList());
    for (const QString& mail : column(
             QStringLiteral("SELECT Correo FROM Departamentos WHERE Correo <> '' "
                            "UNION SELECT Mensaje FROM Mensajes WHERE Codigo = 'CorreoPedidos'")))
        EXPECT_TRUE(mail.endsWith(QStringLiteral("@example.com"))) << qPrintable(mail);
    EXPECT_EQ(column(QStringLiteral("SELECT Mensaje FROM Mensajes WHERE Codigo = 'CorreoPedidos'"))
                  .size(),
              1);
    // At least 33 departments, and each of the five element names exactly once in Elementos.
    EXPECT_GE(column(QStringLiteral("SELECT Codigo FROM Departamentos")).size(), 33);
    for (const char* name :
         {"Productos Stock", "Malla Estandar", "Malla Cortada", "VIGA", "COLUMNA"})
        EXPECT_EQ(column(QStringLiteral("SELECT Codigo FROM Elementos WHERE Nombre = ?"),
                         {QString::fromUtf8(name)})
                      .size(),
                  1)
            << name;
}
