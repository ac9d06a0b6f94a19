// "Figuras del Cliente" without its window: shapes drawn, named, copied,
// renamed, deleted and saved into FigurasP, and the shapes that must not
// change (used by bars, or received in a form this program cannot read).
#include "editor/shapes/client/ShapeDesigner.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace editor;
using testing_support::ScriptedPrompter;

namespace {

// Each test gets a fresh working database with client 900 in Empresas. The designer is bound to
// that database and to the scripted prompter, whose queued answers are what each dialog receives
// in turn.
class DesignerTest : public ::testing::Test {
protected:
    // The client row exists before any test calls setClient("900").
    void SetUp() override {
        db = folder.openWorking();
        db->execute("INSERT INTO Empresas (Codigo, Nombre) VALUES ('900', 'Constructora Andina')");
        designer = std::make_unique<ShapeDesigner>(db.get(), prompter);
    }
    // Types the segments "letter kind angle" row after row.
    void type(const QStringList& segments) {
        // Each string splits on spaces into letter, kind and angle, written into row i + 1 because
        // sheet rows count from 1. The cells go in through userEdit, so they pass the same checks
        // as typing. A missing part comes out as an empty string from value().
        ui::Sheet& s = designer->segments();
        for (int i = 0; i < segments.size(); ++i) {
            const QStringList p = segments[i].split(QLatin1Char(' '));
            s.userEdit(SegmentCol::Letra, i + 1, p.value(0));
            s.userEdit(SegmentCol::Tipo, i + 1, p.value(1));
            s.userEdit(SegmentCol::Angulo, i + 1, p.value(2));
        }
    }
    // Returns one shape code's FigurasP rows ordered by Fila, each joined as
    // Empresa|Nombre|Fila|Medida|Tipo|Direccion, so a whole saved shape compares as one list.
    QStringList stored(const QString& codigo = "1") {
        QStringList out;
        store::Cursor c = db->query(
            QStringLiteral("SELECT Empresa, Nombre, Fila, Medida, Tipo, Direccion FROM FigurasP "
                           "WHERE Codigo = ? ORDER BY Fila"),
            codigo);
        while (c.next())
            out << QStringList{c.text(u"Empresa"), c.text(u"Nombre"), c.text(u"Fila"),
                               c.text(u"Medida"),  c.text(u"Tipo"),   c.text(u"Direccion")}
                       .join(QLatin1Char('|'));
        return out;
    }
    // The name is queued before newShape asks for it. The six rows draw a closed stirrup with a
    // hook at each end; the short kinds g and r are stored as Gancho and Recta.
    void drawStirrup() {
        prompter.answerText("Estribo propio");
        ASSERT_TRUE(designer->newShape());
        type({"A g 45", "B r 135", "C r 90", "B r 90", "C r 90", "A g 135"});
        ASSERT_TRUE(designer->save());
    }

    // Members are destroyed in reverse order, so the designer goes first while the prompter and
    // database still exist, and the folder outlives the database opened in it.
    testing_support::TestFolder folder;
    std::unique_ptr<store::Database> db;
    ScriptedPrompter prompter;
    std::unique_ptr<ShapeDesigner> designer;
};

} // namespace

TEST_F(DesignerTest, ADrawnShapeIsSavedAsOneRowPerSegmentUnderTheClientAndANewNumber) {
    ASSERT_TRUE(designer->setClient("900"));
    EXPECT_EQ(designer->status(),
              QStringLiteral("El cliente no tiene figuras propias: «Nueva» crea la primera"));
    drawStirrup();
    EXPECT_EQ(
        stored(),
        (QStringList{"900|Estribo propio|1|A|Gancho|45", "900|Estribo propio|2|B|Recta|135",
                     "900|Estribo propio|3|C|Recta|90", "900|Estribo propio|4|B|Recta|90",
                     "900|Estribo propio|5|C|Recta|90", "900|Estribo propio|6|A|Gancho|135"}));
    // After saving, the status lists each distinct measure letter once (A, B, C), not each of the
    // six segments.
    EXPECT_EQ(designer->status(), QStringLiteral("Medidas: A, B, C"));
    EXPECT_FALSE(designer->dirty());
    ASSERT_EQ(designer->shapes().size(), 1u);
    EXPECT_EQ(designer->shapes()[0].nombre, QStringLiteral("Estribo propio"));
    // A letter alone is a leg turning left; the next shape gets number 2.
    prompter.answerText("Escuadra propia");
    ASSERT_TRUE(designer->newShape());
    EXPECT_EQ(designer->current(), QStringLiteral("2"));
    // Only the letter column is typed. The stored rows show the kind defaulting to Recta, with the
    // first angle 0 and the second 90.
    designer->segments().userEdit(SegmentCol::Letra, 1, "a");
    designer->segments().userEdit(SegmentCol::Letra, 2, "b");
    ASSERT_TRUE(designer->save());
    EXPECT_EQ(stored("2"),
              (QStringList{"900|Escuadra propia|1|A|Recta|0", "900|Escuadra propia|2|B|Recta|90"}));
    EXPECT_EQ(designer->drawing().legs.size(), 2u);
}

TEST_F(DesignerTest, WhatCannotBeDrawnOrNamedIsRefusedAndNothingIsStored) {
    ASSERT_TRUE(designer->setClient("900"));
    // A catalogue name, then an empty answer: no shape.
    prompter.answerText("ESCUADRA").answerText("");
    EXPECT_FALSE(designer->newShape());
    EXPECT_TRUE(prompter.texts().contains(
        "Ya hay una figura del catálogo llamada ESCUADRA: escoja otro nombre"));

    prompter.answerText("Mia");
    ASSERT_TRUE(designer->newShape());
    // Typed values the grid does not take are told and dropped.
    designer->segments().userEdit(SegmentCol::Letra, 1, "AB");
    designer->segments().userEdit(SegmentCol::Tipo, 1, "zigzag");
    designer->segments().userEdit(SegmentCol::Angulo, 1, "noventa");
    // Columns run from 1 to SegmentCol::Count, and every cell of row 1 must still be empty.
    for (int c = 1; c <= SegmentCol::Count; ++c)
        EXPECT_TRUE(designer->segments().isEmpty(c, 1)) << c;
    type({"A r 0", "B g 90", "C r 90"});
    // The chain is checked as it is typed, so the status shows the hook problem before any save.
    // save then shows the same message and writes no rows.
    EXPECT_EQ(designer->status(),
              QStringLiteral("El gancho del tramo 2 debe ir al principio o al final de la figura"));
    EXPECT_FALSE(designer->save());
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(prompter.texts().contains(
        "El gancho del tramo 2 debe ir al principio o al final de la figura"));
    // Leaving asks; Cancel keeps the drawing on screen.
    prompter.answer(ui::Answer::Cancel);
    EXPECT_FALSE(designer->leave());
    EXPECT_TRUE(designer->dirty());
    // No discards the changes and lets leave succeed. pending() being false shows every queued
    // answer was used.
    prompter.answer(ui::Answer::No);
    EXPECT_TRUE(designer->leave());
    EXPECT_FALSE(prompter.pending());
}

TEST_F(DesignerTest, AShapeBarsUseIsLockedCannotGoAndItsCopyCanChange) {
    ASSERT_TRUE(designer->setClient("900"));
    drawStirrup();
    // This ListaD row names figure P1 by code and by name, which puts shape 1 in use by one bar.
    db->execute("INSERT INTO ListaD (Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Tipo, "
                "Fila, Figura, NFigura) VALUES ('900', '9002', 'Unico', 'L1', 'VIGA', '1', '1', "
                "'FI', 1, 'P1', 'Estribo propio')");
    // Calling setClient again reloads the shapes, so the new use is seen: the shape is not
    // editable, its cells are locked, and deleting is refused with a message.
    ASSERT_TRUE(designer->setClient("900"));
    EXPECT_FALSE(designer->editable());
    EXPECT_TRUE(designer->segments().isLocked(SegmentCol::Letra, 1));
    EXPECT_TRUE(designer->status().startsWith("Se usa en 1 filas"));
    EXPECT_FALSE(designer->deleteShape());
    EXPECT_TRUE(prompter.texts().contains(
        "La figura Estribo propio se usa en 1 filas de las listas del cliente: no se puede "
        "borrar"));

    // Renaming follows into the bars.
    prompter.answerText("Estribo 135");
    // The new name is written both to NFigura in ListaD and to every FigurasP row of the shape.
    ASSERT_TRUE(designer->renameShape());
    EXPECT_EQ(db->scalar("SELECT NFigura FROM ListaD").toString(), QStringLiteral("Estribo 135"));
    EXPECT_EQ(stored().first(), QStringLiteral("900|Estribo 135|1|A|Gancho|45"));

    // The first answer is already a shape's name, so copyShape asks again. The copy takes number 2
    // with all six rows and is editable because no bar uses it.
    prompter.answerText("Estribo 135"); // taken
    prompter.answerText("Estribo largo");
    ASSERT_TRUE(designer->copyShape());
    EXPECT_EQ(designer->current(), QStringLiteral("2"));
    EXPECT_TRUE(designer->editable());
    EXPECT_EQ(stored("2").size(), 6);
    designer->segments().userEdit(SegmentCol::Angulo, 2, "-135");
    EXPECT_TRUE(designer->dirty());

    // Choosing the other shape asks about the changes: Yes saves them.
    prompter.answer(ui::Answer::Yes);
    // Switching with unsaved changes asks first; Yes saves shape 2 before shape 1 is chosen, which
    // is why its second row now reads -135.
    ASSERT_TRUE(designer->choose("1"));
    EXPECT_EQ(stored("2")[1], QStringLiteral("900|Estribo largo|2|B|Recta|-135"));
    prompter.answer(ui::Answer::Yes);
    ASSERT_TRUE(designer->choose("2"));
    // Deleting the unused copy removes all its rows and makes shape 1 current again.
    ASSERT_TRUE(designer->deleteShape());
    EXPECT_TRUE(stored("2").isEmpty());
    EXPECT_EQ(designer->current(), QStringLiteral("1"));
    EXPECT_FALSE(prompter.pending());
}

TEST_F(DesignerTest, AShapeReceivedInAFormNotKnownHereIsShownLockedAndKeptAsItCame) {
    db->execute("INSERT INTO FigurasP (Empresa, Codigo, Nombre, Fila, Medida, Tipo, Direccion) "
                "VALUES ('900', '7', 'Vieja', 1, 'A', 'Curva', 'NE'), "
                "('900', '7', 'Vieja', 2, 'B', 'L', '90')");
    ASSERT_TRUE(designer->setClient("900"));
    // The client's only shape becomes current on setClient, even though it cannot be read.
    EXPECT_EQ(designer->current(), QStringLiteral("7"));
    EXPECT_FALSE(designer->editable());
    EXPECT_EQ(designer->status(),
              QStringLiteral("El tramo 1 trae un tipo o una dirección que este programa no conoce "
                             "(Tipo \"Curva\", Direccion \"NE\"). La figura se conserva como "
                             "llegó."));
    // save refuses, and the rows stay exactly as inserted; concatenating Tipo and Direccion over
    // both rows shows nothing was rewritten.
    EXPECT_FALSE(designer->save());
    EXPECT_EQ(db->scalar("SELECT group_concat(Tipo || Direccion) FROM FigurasP").toString(),
              QStringLiteral("CurvaNE,L90"));
}
