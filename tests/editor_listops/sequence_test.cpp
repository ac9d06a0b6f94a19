/*
 * Tests the bar-sequence generator. planSequence turns the start, end and step answers into a list
 * of whole lengths, or into a refusal message. generarSecuencia asks eight input boxes through the
 * prompter and then types one bar row per length into the entry's bar grid. The fixture queues the
 * text answers before each call, and the prompter hands them out in the order the boxes are asked.
 * Further cases check header validation, a Yes/No question before occupied rows are overwritten, a
 * refused mark ending the run, and a progress callback that can stop it.
 */
#include "fixture.h"

#include "editor/bars/bargrid.h"
#include "editor/listops/sequence.h"

using namespace editor;
using ui::Answer;

namespace {

// Fixes diameter "4", figure "U", quantity "2" and both hooks empty, and varies only the length
// range and the step. The positions follow the box order: diameter, figure, start, end, step,
// quantity, hook 1, hook 2.
SequenceInputs inputs(const QString& from, const QString& to, const QString& step) {
    return {"4", "U", from, to, step, "2", "", ""};
}

class SequenceTest : public ListOpsTest {
protected:
    // Answers the eight input boxes.
    void answer(const QStringList& boxes) {
        // Each answer is consumed by one box in turn, so the list must follow that box order. A
        // shorter list leaves the later boxes without an answer.
        for (const QString& b : boxes) prompter.answerText(b);
    }
    QString dim(int line) const { return entry->dimensions().text(DimCol::Dim, line); }
};

} // namespace

TEST(SequencePlan, LengthsRunFromStartToEndInWholeSteps) {
    struct Case {
        QString from, to, step;
        std::vector<long long> lengths;
    };
    // The step is rounded to a whole number, with halves going to the even neighbour, and so are
    // the lengths. For 100 to 105 at 2.5 the step becomes 2, giving 100, 102 and 104; 106 would
    // pass 105. The last case steps 100.5, 101.5 and 102.5, which round to 100, 102 and 102.
    const Case cases[] = {
        {"100", "130", "10", {100, 110, 120, 130}},
        {"100", "106", "2.4", {100, 102, 104, 106}}, // 2.4 is used as 2
        {"100", "105", "2.5", {100, 102, 104}},      // halves to the even neighbour
        {"100", "108", "3.5", {100, 104, 108}},
        {"130", "100", "10", {}}, // the step leads away
        {"130", "100", "-10", {130, 120, 110, 100}},
        {"100", "100", "5", {100}},
        {"100.5", "103", "1", {100, 102, 102}}, // 100.5, 101.5, 102.5 rounded
    };
    for (const Case& c : cases) {
        const SequencePlan plan = planSequence(inputs(c.from, c.to, c.step), 1);
        EXPECT_TRUE(plan.refusal.isEmpty()) << c.from.toStdString() << " " << c.step.toStdString();
        EXPECT_EQ(plan.lengths, c.lengths) << c.from.toStdString() << " " << c.step.toStdString();
    }
    // The mark is the diameter, the length and the figure run together: "4" + "350" + "U".
    EXPECT_EQ(sequenceMark(inputs("", "", ""), 350), "4350U");
}

TEST(SequencePlan, AStepOfZeroOrARunPastTheGridIsRefused) {
    struct Case {
        QString from, to, step;
        int firstRow;
        bool refused;
    };
    // Rows are counted from firstRow. From 100 to 1099 at step 1 there are 1000 lengths, which fit
    // from row 1, but from row 2 the last one would land on row 1001. "1e300" is read only up to
    // the "e", so it stands for 1 and the run holds one row.
    const Case cases[] = {
        {"100", "130", "0.4", 1, true}, // rounds to 0: no end
        {"100", "130", "abc", 1, true},
        {"1", "100000", "1", 1, true},  // far more rows than an element holds
        {"100", "1099", "1", 1, false}, // exactly 1000 rows
        {"100", "1099", "1", 2, true},  // one too many from row 2
        {"1", "1" + QString(300, '0'), "1", 1, true},
        {"1" + QString(300, '0'), "1" + QString(300, '0'), "1", 1, true}, // no such length
        {"1", "1e300", "1", 1, false}, // read up to the "e": one row
    };
    for (const Case& c : cases) {
        const SequencePlan plan = planSequence(inputs(c.from, c.to, c.step), c.firstRow);
        EXPECT_EQ(!plan.refusal.isEmpty(), c.refused)
            << c.from.toStdString() << ".." << c.to.toStdString();
        // A refused plan never carries lengths, so nothing is written after a refusal.
        if (c.refused) { EXPECT_TRUE(plan.lengths.empty()); }
    }
    EXPECT_EQ(planSequence(inputs("100", "130", "0.4"), 1).refusal,
              "El Valor del Intervalo 0.4 redondeado a un número entero es 0 y la secuencia no "
              "tendría fin. "
              "Digite un intervalo distinto de 0");
}

TEST_F(SequenceTest, GeneratedRowsAreTypedMarksThatSaveLikeTypedOnes) {
    entry->setSupplierMarks(false);
    answer({"4", "U", "100", "130", "10", "2", "", ""});
    EXPECT_EQ(generarSecuencia(*db, *entry, prompter, true), 4);
    EXPECT_TRUE(entry->supplierMarks());
    ASSERT_EQ(prompter.boxes.size(), 8);
    EXPECT_EQ(prompter.boxes[0], (QStringList{"Digite El Diametro", "Secuencias Diametro", ""}));
    EXPECT_EQ(prompter.boxes[1],
              (QStringList{"Digite la Figura use C,L,U,E,R,S", "Secuencias Figura", "U"}));
    EXPECT_EQ(prompter.boxes[7],
              (QStringList{"Digite el Gancho 2 Personalizado", "Secuencias Gancho 2", ""}));
    // Row r holds length 90 + 10r: row 1 is 100 and row 4 is 130, one row per planned length.
    for (int r = 1; r <= 4; ++r) {
        const QString length = QString::number(90 + 10 * r);
        EXPECT_EQ(cell(BarCol::Marca, r), "4" + length + "U");
        EXPECT_EQ(cell(BarCol::MarcaL, r), "4" + length + "U");
        EXPECT_EQ(cell(BarCol::Longitud, r), length);
        // The figure letter U is stored as the shape code "201" on every row.
        EXPECT_EQ(cell(BarCol::Figura, r), "201");
        EXPECT_EQ(cell(BarCol::Cantidad, r), "2");
    }
    EXPECT_EQ(cell(BarCol::Marca, 5), "");
    // After the run the active row moves to the first free row below it.
    EXPECT_EQ(entry->bars().activeRow(), 5);
    // Each generated mark is registered in ValidaMarca, just as a typed mark would be.
    EXPECT_EQ(db->scalar("Select Count(*) From ValidaMarca Where Marca Like '4%U'").toInt(), 4);
    ASSERT_TRUE(entry->save());

    // The same bars typed by hand into another element are stored alike.
    entry->setKey(key("TYPED"));
    // The grid is cleared under a new key, so the same four bars can be typed by hand for
    // comparison.
    entry->reset();
    for (int r = 1; r <= 4; ++r) {
        entry->bars().userEdit(BarCol::Marca, r, "4" + QString::number(90 + 10 * r) + "U");
        entry->bars().userEdit(BarCol::Cantidad, r, "2");
    }
    ASSERT_TRUE(entry->save());
    // Every stored column, including the four M/T/L slot groups, is joined with '|' so each ListaD
    // row becomes one string. The two elements must then match column for column.
    QStringList columns{"Fila",     "Marca",  "MarcaL",  "Diametro",    "Longitud",  "NFigura",
                        "Cantidad", "Total",  "Calidad", "Figura",      "PesoU",     "PesoT",
                        "PesoE",    "Imagen", "Codigo",  "Fabricacion", "Transporte"};
    for (int k = 1; k <= 4; ++k)
        columns << QString("M%1").arg(k) << QString("T%1").arg(k) << QString("L%1").arg(k);
    const QString select =
        "Select " + columns.join(" || '|' || ") + " From ListaD Where Elemento = ? Order By Fila";
    auto rowsOf = [&](const QString& element) {
        QStringList out;
        store::Cursor c = db->query(select, element);
        while (c.next()) out << c.value(0).toString();
        return out;
    };
    EXPECT_EQ(rowsOf("VIGA").size(), 4);
    EXPECT_EQ(rowsOf("VIGA"), rowsOf("TYPED"));
}

TEST_F(SequenceTest, CustomHooksSetTheLegsAndTheMiddleKeepsTheLength) {
    // Hooks of 30 and 25 on a 350 U leave a middle leg of 350 - 30 - 25 = 295. On 360 it is 305,
    // and the overall length stays the mark's.
    answer({"4", "U", "350", "360", "10", "1", "30", "25"});
    EXPECT_EQ(generarSecuencia(*db, *entry, prompter, true), 2);
    EXPECT_EQ(cell(BarCol::Longitud, 1), "350");
    EXPECT_EQ(cell(BarCol::slotValor(1), 1), "30");
    EXPECT_EQ(cell(BarCol::slotValor(2), 1), "295");
    EXPECT_EQ(cell(BarCol::slotValor(3), 1), "25");
    EXPECT_EQ(cell(BarCol::slotValor(2), 2), "305");
    EXPECT_EQ(cell(BarCol::Longitud, 2), "360");

    // An L has one hook; a straight bar none, so its length stays the mark's.
    entry->reset();
    // An L takes only hook 1: 300 - 40 = 260.
    answer({"4", "L", "300", "300", "10", "1", "40", ""});
    EXPECT_EQ(generarSecuencia(*db, *entry, prompter, true), 1);
    EXPECT_EQ(cell(BarCol::slotValor(1), 1), "40");
    EXPECT_EQ(cell(BarCol::slotValor(2), 1), "260");
    EXPECT_EQ(cell(BarCol::Longitud, 1), "300");
    entry->reset();
    // A straight bar ignores the hook answer, and its single slot holds the whole 600.
    answer({"4", "R", "600", "600", "10", "1", "40", ""});
    EXPECT_EQ(generarSecuencia(*db, *entry, prompter, true), 1);
    EXPECT_EQ(cell(BarCol::slotValor(1), 1), "600");
    EXPECT_EQ(cell(BarCol::Longitud, 1), "600");
}

TEST_F(SequenceTest, NothingIsAskedWithoutTheBarGridOrWithAnEmptyHeaderValue) {
    // Without the bar grid (last argument false) nothing is asked and 0 is returned.
    EXPECT_EQ(generarSecuencia(*db, *entry, prompter, false), 0);
    EXPECT_TRUE(prompter.prompts().isEmpty());
    const QString start = "Para poder generar la secuencia es necesario que ";
    const std::pair<int, QString> cases[] = {
        {0, start + "el Cliente este selecionado"},       {1, start + "la Obra este selecionada"},
        {3, start + "la Lista de Hierros este digitada"}, {4, start + "el Elemento este digitado"},
        {5, start + "el Numero este digitado"},           {6, start + "el Plano este digitado"},
    };
    for (const auto& [field, message] : cases) {
        ElementKey k = key();
        // Each case clears one header field by its position in this array. The critical message
        // names that field, and generation stops before any box is asked.
        QString* fields[] = {&k.cliente,  &k.obra,   &k.frente, &k.lista,
                             &k.elemento, &k.numero, &k.plano};
        fields[field]->clear();
        entry->setKey(k);
        prompter.clear();
        EXPECT_EQ(generarSecuencia(*db, *entry, prompter, true), 0);
        ASSERT_EQ(prompter.prompts().size(), 1) << message.toStdString();
        EXPECT_EQ(prompter.prompts()[0].text, message);
        EXPECT_EQ(prompter.prompts()[0].icon, ui::Icon::Critical);
    }
}

// An empty answer ends the questioning silently. A refused step, a run that gives no rows and an
// unknown figure each show one message. In every case row 1 of the grid stays empty.
TEST_F(SequenceTest, AnEmptyAnswerEndsAndRefusalsLeaveTheGridAsItWas) {
    struct Case {
        QStringList boxes;
        QString message; // shown after the boxes; empty: none
    };
    const Case cases[] = {
        {{"4", "U", ""}, ""},
        {{"4", "U", "100", "130", "10", ""}, ""},
        {{"4", "U", "100", "130", "0", "2", "", ""},
         "El Valor del Intervalo 0 redondeado a un número entero es 0 y la secuencia no tendría "
         "fin. Digite un "
         "intervalo distinto de 0"},
        {{"4", "U", "130", "100", "10", "2", "", ""},
         "Con ese Valor del Intervalo la Longitud Inicial no llega a la Longitud Final: la "
         "secuencia no da ninguna "
         "fila"},
        {{"4", "Q", "100", "110", "10", "2", "", ""},
         "Usted esta Utilizando la Marca Zafro, La Figura Q No es una Figura Valida"},
    };
    for (const Case& c : cases) {
        prompter.clear();
        for (const QString& b : c.boxes) prompter.answerText(b);
        EXPECT_EQ(generarSecuencia(*db, *entry, prompter, true), 0)
            << c.boxes.join(",").toStdString();
        QStringList shown;
        for (const auto& p : prompter.prompts())
            if (p.kind == "message") shown << p.text;
        EXPECT_EQ(shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_TRUE(entry->bars().isEmpty(BarCol::Figura, 1));
    }
}

TEST_F(SequenceTest, RowsHoldingBarsAreWrittenOverOnlyWhenTheUserAgrees) {
    // Row 1 holds a typed bar and is active, so the run of two rows would start over it.
    entry->bars().userEdit(BarCol::Marca, 1, "6600R");
    entry->bars().userEdit(BarCol::Cantidad, 1, "5");
    entry->bars().setActiveCell(BarCol::Marca, 1);
    const QString ask =
        "La secuencia se escribirá desde la fila 1 y reemplazará 1 fila que ya tiene una barra. "
        "Desea continuar";
    answer({"4", "U", "100", "110", "10", "2", "", ""});
    // A No leaves the typed bar untouched and writes nothing.
    prompter.answer(Answer::No);
    EXPECT_EQ(generarSecuencia(*db, *entry, prompter, true), 0);
    EXPECT_EQ(prompter.texts().last(), ask);
    EXPECT_EQ(cell(BarCol::Marca, 1), "6600R");

    prompter.clear();
    entry->bars().setActiveCell(BarCol::Marca, 1);
    answer({"4", "U", "100", "110", "10", "2", "", ""});
    // After a Yes the run replaces row 1, and the old row's Transporte value does not survive.
    prompter.answer(Answer::Yes);
    EXPECT_EQ(generarSecuencia(*db, *entry, prompter, true), 2);
    EXPECT_EQ(cell(BarCol::Marca, 1), "4100U");
    EXPECT_EQ(cell(BarCol::Transporte, 1), "");
    EXPECT_EQ(cell(BarCol::Marca, 2), "4110U");
}

TEST_F(SequenceTest, AMarkTheUserRefusesEndsTheRunAndKeepsTheRowsBefore) {
    // The run is 1190, 1200, 1210. The 1210 mark passes the 12 m commercial length of a No. 4 bar,
    // so the user is asked whether to keep it.
    answer({"4", "R", "1190", "1210", "10", "1", "", ""});
    prompter.answer(Answer::No); // keep 1210 cm?
    // The No ends the run at that mark, and the two rows written before it stay.
    EXPECT_EQ(generarSecuencia(*db, *entry, prompter, true), 2);
    EXPECT_EQ(cell(BarCol::Marca, 1), "41190R");
    EXPECT_EQ(cell(BarCol::Marca, 2), "41200R");
    EXPECT_EQ(cell(BarCol::Marca, 3), "");
    EXPECT_TRUE(prompter.texts().last().startsWith(
        "La máxima longitud comercial de la barra No. 4 es 12 m."));
}

TEST_F(SequenceTest, ALongRunReportsEachRowAndStopsWhenAsked) {
    answer({"4", "U", "100", "190", "10", "1", "", ""});
    QList<std::pair<int, int>> heard;
    // The callback gets the rows written so far and the planned total. Returning false after the
    // third row stops the run.
    const auto progress = [&](int written, int rows) {
        heard << std::pair{written, rows};
        return written < 3;
    };
    EXPECT_EQ(generarSecuencia(*db, *entry, prompter, true, progress), 3);
    EXPECT_EQ(heard, (QList<std::pair<int, int>>{{1, 10}, {2, 10}, {3, 10}}));
    EXPECT_EQ(cell(BarCol::Marca, 3), "4120U");
    EXPECT_EQ(cell(BarCol::Marca, 4), "");
    // A stopped run leaves no open transaction, and only the three written marks are registered.
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(db->scalar("Select Count(*) From ValidaMarca Where Marca Like '4%U'").toInt(), 3);
}
