// The checks made on a stored list before it is sent.
#include "fixture.h"

#include "exchange/sendchecks.h"
#include "exchange/tiewire.h"

using namespace exchange_test;
using namespace exchange;

// The first two bars share an element name longer than 20 characters, so the summary merges them
// into one line cut to 20 characters: 1234.4 + 1000 = 2234.4, shown as "2,234". Zapata's 0.6 shows
// as 1, and shorter names are padded with spaces to 20. The total of 2,235 matches 1234.4 + 1000 +
// 0.6.
TEST_F(Exchange, WeightSummaryListsEachElementPaddedAndTheTotal) {
    bar("Viga de amarre principal larga", 1, "4", "350", "4350", 1234.4);
    bar("Viga de amarre principal larga", 2, "4", "350", "4350", 1000);
    bar("Zapata", 3, "4", "350", "4350", 0.6);
    const QString want =
        "En esta lista de Hierros esta enviando para produccion los siguientes Elementos: \r"
        "\tViga de amarre princ\t2,234 Kg.\r"
        "\tZapata              \t1 Kg.\r"
        "\r\tTotal               \t2,235 Kg.";
    EXPECT_EQ(weightSummaryQuestion(elementWeights(*db_, list())), want);
}

TEST_F(Exchange, SpecialMeshesWeighInTheSummaryQuestionAndTheTieWire) {
    bar("Viga", 1, "4", "350", "4350", 1500);
    // Rows of DigitaDMallas in the chosen list are summed under one "Mallas Especiales" line:
    // 421.8 + 78.2 = 500.
    for (const auto& [numero, kilos] : {std::pair{"Losa N2", 421.8}, std::pair{"Muro", 78.2}})
        insert("DigitaDMallas", {{"Cliente", "C01"},
                                 {"Obra", "O1"},
                                 {"Frente", "Unico"},
                                 {"Lista", "Losa 2"},
                                 {"Numero", numero},
                                 {"Fila", 1},
                                 {"PesoTotalMallas", kilos}});
    EXPECT_EQ(weightSummaryQuestion(elementWeights(*db_, list())),
              "En esta lista de Hierros esta enviando para produccion los siguientes Elementos: \r"
              "\tViga                \t1,500 Kg.\r"
              "\tMallas Especiales   \t500 Kg.\r"
              "\r\tTotal               \t2,000 Kg.");
    // 2,000 kg to tie: 50 kg of wire.
    ASSERT_TRUE(barWeight(*db_, list()));
    // The bar weight counts the meshes as well: the 1500 kg bar plus 500 kg of meshes gives 2000.
    EXPECT_DOUBLE_EQ(*barWeight(*db_, list()), 2000);
    EXPECT_EQ(tieWireOffer(*barWeight(*db_, list())).proposed, 50);
}

TEST(SendChecks, ProblemWordingFollowsTheRulesInOrder) {
    struct Case {
        bool code, fabrication, transport;
        const char* wording;
    };
    // The table shows that transport is named only alone or with both other flags. Paired with
    // either code or fabrication alone, transport is dropped from the wording.
    const Case cases[] = {
        {false, false, false, ""},
        {true, false, false, " de CODIGO"},
        {true, true, false, " de CODIGO y FABRICACION"},
        {true, true, true, " de CODIGO, FABRICACION y TRANSPORTE"},
        {true, false, true, " de CODIGO"},
        {false, true, false, " de FABRICACION"},
        {false, true, true, " de FABRICACION"},
        {false, false, true, " de TRANSPORTE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(problemWording({c.code, c.fabrication, c.transport}), QString(c.wording))
            << c.wording;
    // The question adds its own space before the wording's leading space, hence the two spaces
    // before "de".
    EXPECT_EQ(problemQuestion(" de FABRICACION"),
              "Se han detectado figuras con problemas  de FABRICACION, Usted esta seguro de "
              "producirlas como "
              "las esta enviando");
}

TEST_F(Exchange, ProblemFlagsComeFromTheListsRowsButNotFromTheSilentConcern) {
    // Fabricacion 2 raises the fabrication flag. A Transporte of 33 leaves the transport flag off.
    // The Codigo of 1 sits on list "Otra", outside the chosen list, so it sets nothing.
    bar("Viga", 1, "4", "350", "4350", 10, {{"Fabricacion", 2}});
    bar("Viga", 2, "4", "350", "4350", 10, {{"Transporte", 33}});
    bar("Viga", 3, "4", "350", "4350", 10, {{"Codigo", 1}, {"Lista", "Otra"}});
    const ProblemFlags f = problemFlags(*db_, list());
    EXPECT_FALSE(f.code);
    EXPECT_TRUE(f.fabrication);
    EXPECT_FALSE(f.transport);
}

TEST_F(Exchange, MarksMustBeginWithSizeAndRoundedLength) {
    // A mark must start with the diameter and then the rounded length, and "5mm" becomes "5G". Row
    // 2 (4340 against 4350) and row 4 (5120 against 5G120) are reported. Row 5 is of Tipo "PS" and
    // is not checked. In each message the element is followed by two spaces and its Numero.
    bar("Viga", 1, "4", "350", "4350", 10);
    bar("Viga", 2, "4", "350", "4340", 10);
    bar("Columna", 3, "5mm", "120", "5G120", 10);
    bar("Columna", 4, "5mm", "120", "5120", 10);
    bar("Columna", 5, "3", "120", "M7", 10, {{"Tipo", "PS"}});
    EXPECT_EQ(markDifferences(*db_, list()),
              (QStringList{"En el Elemento Viga  1 La Marca 4340 En la Fila 2\n\r",
                           "En el Elemento Columna  1 La Marca 5120 En la Fila 4\n\r"}));
    EXPECT_EQ(expectedMarkStart("5mm", "120"), "5G120");
    // 350.5 lies halfway, so it rounds to the even 350.
    EXPECT_EQ(expectedMarkStart("4", "350.5"), "4350"); // halves to the even neighbour
    EXPECT_EQ(markQuestion({"a\n\r"}),
              "Se encuentran Figuras con diferencia entre la marca y la longitud total\n\r"
              "a\n\r\n\rUsted esta seguro de producirlas como las esta enviando");
}

TEST_F(Exchange, ZeroDimensionsStopTheSendingUnlessAnglesOrCrossTies) {
    struct Case {
        const char* name;
        Row row;
        bool stops;
    };
    // A dimension whose T is "L" stops the send when its L is 0 or empty. An angle ("G"), a
    // dimension with no stored type, and letter 13 do not stop it. A shape 803 whose L3 is 0 is
    // let through, while a shape 804 with a negative L3 still stops.
    const Case cases[] = {
        {"length letter at 0", {{"M2", "B"}, {"L2", 0}, {"T2", "L"}}, true},
        {"angle at 0", {{"M2", "B"}, {"L2", 0}, {"T2", "G"}}, false},
        {"letter 13 at 0", {{"M13", "N"}, {"L13", 0}, {"T13", "L"}}, false},
        {"length letter left empty", {{"M2", "B"}, {"T2", "L"}}, true},
        {"angle left empty", {{"M2", "B"}, {"T2", "G"}}, false},
        {"type not stored", {{"M2", "B"}, {"L2", 0}}, false},
        {"shape 803 with L3 0",
         {{"Figura", "803"}, {"M2", "B"}, {"L2", 0}, {"T2", "L"}, {"L3", 0}},
         false},
        {"shape 804 with L3 negative",
         {{"Figura", "804"}, {"M2", "B"}, {"L2", 0}, {"T2", "L"}, {"L3", -5}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty ListaD, so only its own row is checked.
        db_->execute("DELETE FROM ListaD");
        bar("Viga", 7, "4", "350", "4350", 10, c.row);
        const QString message = zeroDimensionMessage(*db_, list());
        if (c.stops)
            EXPECT_EQ(
                message,
                "En el Elemento Viga Numero 1 Plano 1 en la fila 7 hay medidas en 0, Por favor "
                "revise para porder enviarla");
        else EXPECT_EQ(message, "");
    }
}

TEST_F(Exchange, ZeroQuantitiesAreFoundInTheListOnly) {
    // This zero quantity sits on list "Otra", so it must not count for the chosen list.
    bar("Viga", 1, "4", "350", "4350", 10, {{"Lista", "Otra"}, {"Cantidad", 0}});
    EXPECT_FALSE(hasZeroQuantities(*db_, list()));
    bar("Viga", 2, "4", "350", "4350", 10, {{"Cantidad", 0}});
    EXPECT_TRUE(hasZeroQuantities(*db_, list()));
}

TEST_F(Exchange, MailboxIsTheDepartmentsElseTheCentralOne) {
    // The mailbox comes from the department of the project. An empty Correo, or a project with no
    // department, falls back to the central mailbox.
    EXPECT_EQ(mailboxFor(*db_, "C01", "O1"), "pedidos.medellin@example.com");
    db_->execute("UPDATE Departamentos SET Correo='' WHERE Nombre='Antioquia'");
    EXPECT_EQ(mailboxFor(*db_, "C01", "O1"), "pedidos@example.com");
    db_->execute("UPDATE Obras SET Departamento=NULL");
    EXPECT_EQ(mailboxFor(*db_, "C01", "O1"), "pedidos@example.com");
    EXPECT_EQ(finalMessage("/home/u/Envio", "x@y.co"),
              "Para enviar a Zafro el archivo /home/u/Envio Por favor cree un correo electronico "
              "con destino a "
              "x@y.co y adjuntelo");
}

TEST_F(Exchange, LengthUnitIsCentimetresOnlyWithOne) {
    // Only Centimetros = 1 means centimetres. Both 0 and a project that does not exist give false.
    EXPECT_TRUE(projectInCentimetres(*db_, "C01", "O1"));
    db_->execute("UPDATE Obras SET Centimetros=0");
    EXPECT_FALSE(projectInCentimetres(*db_, "C01", "O1"));
    EXPECT_FALSE(projectInCentimetres(*db_, "C01", "NoExiste"));
}

TEST(SendChecks, MissingKeyValuesAreNamedInOrder) {
    ui::ListChoice c;
    // The first empty key is named, in the order cliente, obra, frente, lista. With all four set,
    // the message is empty.
    EXPECT_EQ(missingKeyMessage(c), "Debe seleccionar un Cliente");
    c.cliente = "C";
    EXPECT_EQ(missingKeyMessage(c), "Debe seleccionar una Obra");
    c.obra = "O";
    EXPECT_EQ(missingKeyMessage(c), "Debe seleccionar el Frente");
    c.frente = "F";
    EXPECT_EQ(missingKeyMessage(c), "Debe seleccionar la Lista de Hierros");
    c.lista = "L";
    EXPECT_EQ(missingKeyMessage(c), "");
}
