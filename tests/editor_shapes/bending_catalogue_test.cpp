// Every shape of the shipped catalogue in every size: the model knows it,
// its legs add up to the cut length the shape's formula gives, and its
// sketch writes the letters the catalogue's picture writes.
#include "editor/shapes/bending.h"
#include "editor/shapes/formulas.h"
#include "support/QtPrinters.h"
#include "support/TestFolder.h"
#include "ui/Sheet.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// db is declared after folder, so it is opened from the folder once the folder exists and is
// destroyed before it.
struct Catalogue {
    testing_support::TestFolder folder;
    std::unique_ptr<store::Database> db = folder.openWorking();
};

// The row a user gets with the catalogue's defaults, typical values on the
// lines that start at 0, and hidden lines repeating their equivalents.
std::vector<editor::Dimension> defaultRow(store::Database& db, const QString& shape,
                                          const QString& size) {
    std::vector<editor::Dimension> out;
    // Keeps each letter's final value so that later lines marked as equivalents can copy it.
    QHash<QString, double> byLetter;
    auto c =
        db.query(QStringLiteral(
                     "SELECT * FROM MedidaFigura WHERE Figura = ? AND Diametro = ? ORDER BY Letra"),
                 shape, size);
    while (c.next()) {
        const QString letter = c.text(u"Letra");
        const QString type = c.text(u"Tipo").left(1);
        double value = c.number(u"Medida");
        // A value of 0 gets a typical one: 45 for an angle (G), 40 for a diameter (D), and
        // otherwise 20 plus 5 for each line already read. The third line, for example, gets 30.
        if (value == 0) value = type == u"G" ? 45 : type == u"D" ? 40 : 20 + 5 * double(out.size());
        const QString equivalent = c.text(u"Equivalente");
        // The equivalent's value is looked up among letters already read in letter order. An
        // equivalent that sorts after its own line would read 0.
        if (!equivalent.isEmpty()) value = byLetter.value(equivalent);
        byLetter.insert(letter, value);
        out.push_back({letter, type, value});
    }
    return out;
}

// The cut length as the dimension grid computes it.
double gridLength(const QString& shape, const std::vector<editor::Dimension>& row) {
    // Builds a sheet of 7 columns with one row per dimension. Column 2 holds the type and column 3
    // the value, column 4 keeps only the values of L lines, and column 5 carries the shape's
    // length formula. Row 1 of column 5 gives the cut length.
    ui::Sheet sheet(7, int(row.size()));
    for (int i = 1; i <= int(row.size()); ++i) {
        sheet.setText(2, i, row[size_t(i - 1)].type);
        sheet.setNumber(3, i, row[size_t(i - 1)].number());
    }
    for (int i = 1; i <= int(row.size()); ++i) {
        sheet.setFormula(4, i, QStringLiteral("If(B#=\"L\",C#,\"\")"));
        sheet.setFormula(5, i, editor::lengthFormula(shape));
    }
    return sheet.number(5, 1);
}

// The letters a catalogue picture writes ("len" and "ang" lines).
QStringList pictureLetters(const QString& shape) {
    QFile f(QStringLiteral(ZAFRO_SOURCE_DIR "/catalog/pictures/%1.txt").arg(shape));
    // A missing picture gives a one-entry list that matches no sketch labels, so the comparison
    // fails and shows the text.
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("(no picture)")};
    QStringList out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!parts.isEmpty() && (parts[0] == u"len" || parts[0] == u"ang")) out << parts.last();
    }
    // Sorted, as the labels are at 493, so the letters compare regardless of order.
    out.sort();
    return out;
}

} // namespace

TEST(BendingCatalogue, EveryShapeInEverySize) {
    Catalogue cat;
    QStringList shapes, sizes;
    for (auto c = cat.db->query(QStringLiteral("SELECT Codigo FROM Figuras ORDER BY Codigo"));
         c.next();)
        shapes << c.text(u"Codigo");
    for (auto c = cat.db->query(QStringLiteral("SELECT Codigo FROM Diametro")); c.next();)
        sizes << c.text(u"Codigo");
    // Guards against an empty or truncated catalogue, which would otherwise let the loops pass
    // trivially.
    ASSERT_GT(shapes.size(), 30);
    for (const QString& shape : shapes) {
        for (const QString& size : sizes) {
            const auto row = defaultRow(*cat.db, shape, size);
            ASSERT_FALSE(row.empty()) << qPrintable(shape + " " + size);
            const auto s = editor::bendingShape(shape, size, row);
            const QString where = shape + QStringLiteral(" No. ") + size;
            ASSERT_NE(s.kind, editor::BendKind::Unknown) << qPrintable(where);
            // Shape 999 has no machine form, so only its form is checked before moving on.
            if (shape == u"999") {
                EXPECT_EQ(s.form, editor::BendForm::NotExpressible);
                continue;
            }
            EXPECT_TRUE(s.complete())
                << qPrintable(where) << ' ' << qPrintable(s.missing.join(','));
            // Circles round their length to a whole centimetre.
            EXPECT_NEAR(s.developedLength(), gridLength(shape, row),
                        s.kind == editor::BendKind::Circle ? 0.5 : 1e-9)
                << qPrintable(where);
            for (const auto& leg : s.legs)
                EXPECT_GT(leg.length, 0) << qPrintable(where + " " + leg.letter);
            // Without its sketch, the same legs.
            const auto bare = editor::bendingShape(shape, size, row, editor::Sketch::Skip);
            EXPECT_TRUE(bare.polyline.empty() && bare.labels.empty());
            ASSERT_EQ(bare.legs.size(), s.legs.size());
            for (size_t i = 0; i < s.legs.size(); ++i) {
                EXPECT_EQ(bare.legs[i].length, s.legs[i].length);
                EXPECT_EQ(bare.legs[i].bendAfter, s.legs[i].bendAfter);
                EXPECT_EQ(bare.legs[i].sweep, s.legs[i].sweep);
            }
        }
        // The picture letters are checked once per shape, at size 4, against that row's labels.
        const auto s = editor::bendingShape(shape, QStringLiteral("4"),
                                            defaultRow(*cat.db, shape, QStringLiteral("4")));
        QStringList letters;
        for (const auto& l : s.labels) letters << l.text;
        letters.sort();
        EXPECT_EQ(letters, pictureLetters(shape)) << qPrintable(shape);
        EXPECT_GT(s.polyline.size(), 1u) << qPrintable(shape);
        // Every sketch point must be finite, since a zero or impossible dimension would otherwise
        // pass unnoticed as a NaN point.
        for (const auto& p : s.polyline)
            ASSERT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y())) << qPrintable(shape);
    }
}
