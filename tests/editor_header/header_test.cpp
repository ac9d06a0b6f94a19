// The rules behind the editor's header, without its widgets.
#include "editor/header/identification.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace editor;

namespace {

// Decimals are rounded to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4; 0.4 ends at 1,
// not 0. Text, zero and negatives become 1 with another message. 12 is kept but asks for
// confirmation, while 10 and 4 pass silently.
TEST(Header, QuantityOfElementsIsCheckedOnLeaving) {
    const struct {
        const char* typed;
        const char* kept;
        const char* message; // "" = none
        ui::Icon icon;
    } cases[] = {
        {"2.5", "2", "Recuerde que en este campo va la cantidad de elementos sin DECIMALES",
         ui::Icon::Critical},
        {"3.5", "4", "Recuerde que en este campo va la cantidad de elementos sin DECIMALES",
         ui::Icon::Critical},
        {"0.4", "1", "Recuerde que en este campo va la cantidad de elementos sin DECIMALES",
         ui::Icon::Critical},
        {"abc", "1", "Recuerde que en este campo va la cantidad de elementos que se van a digitar",
         ui::Icon::Critical},
        {"0", "1", "Recuerde que en este campo va la cantidad de elementos que se van a digitar",
         ui::Icon::Critical},
        {"-3", "1", "Recuerde que en este campo va la cantidad de elementos que se van a digitar",
         ui::Icon::Critical},
        {"12", "12", "Está seguro de querer multiplicar por 12 Los Items en la Lista de Hierros",
         ui::Icon::Question},
        {"10", "10", "", ui::Icon::None},
        {"4", "4", "", ui::Icon::None},
    };
    for (const auto& c : cases) {
        const QuantityCheck q = checkQuantity(c.typed);
        EXPECT_EQ(q.value, c.kept) << c.typed;
        EXPECT_EQ(q.message, QString::fromUtf8(c.message)) << c.typed;
        EXPECT_EQ(q.icon, c.icon) << c.typed;
    }
}

TEST(Header, TextsAreTrimmedCutAndLoseTheirQuotes) {
    // Straight quotes become ´, the text is cut to the given length, and the result is then
    // trimmed.
    EXPECT_EQ(cleanHeaderText("Losa 'A' del segundo piso de la torre norte", 30),
              "Losa ´A´ del segundo piso de l");
    EXPECT_EQ(cleanHeaderText("  Viga 'V1'  "), "Viga ´V1´");
    // Cut first, then trimmed: no trailing blank is kept.
    EXPECT_EQ(cleanHeaderText("Losa del piso ", 14), "Losa del piso");
}

// Stock and mesh pseudo-elements get a fixed number and sheet, and only the standard mesh locks
// its sizes. Any other element gives bars with "1" and nothing fixed.
TEST(Header, PseudoElementsFixTheirNumberAndSheet) {
    const struct {
        const char* elemento;
        LineKind kind;
        const char *numero, *plano;
        bool fixed, meshSizesLocked;
    } cases[] = {
        {"Productos Stock", LineKind::Stock, "PS001", "001", true, false},
        {"Malla Estandar", LineKind::Mesh, "MA001", "001", true, true},
        {"Malla Cortada", LineKind::Mesh, "MC001", "001", true, false},
        {"COLUMNA", LineKind::Bars, "1", "1", false, false},
    };
    for (const auto& c : cases) {
        const PseudoElement p = pseudoElement(c.elemento);
        EXPECT_EQ(p.kind, c.kind) << c.elemento;
        EXPECT_EQ(p.numero, c.numero) << c.elemento;
        EXPECT_EQ(p.plano, c.plano) << c.elemento;
        EXPECT_EQ(p.fixed, c.fixed) << c.elemento;
        EXPECT_EQ(p.meshSizesLocked, c.meshSizesLocked) << c.elemento;
    }
}

TEST(Header, AnEditNamesTheFirstMissingHeaderValueAndItsField) {
    // Order of the checks: obra, frente, lista, elemento, numero, cantidad, plano. numero reports
    // on the same field as elemento.
    const HeaderValues full{"9002", "Unico", "Losa 1", "VIGA", "1", "1", "1"};
    EXPECT_EQ(checkHeaderForEdit(full).message, "");
    const struct {
        QString HeaderValues::*value;
        const char *message, *field;
    } cases[] = {
        {&HeaderValues::obra, "Falta Seleccionar la Obra", "FObra"},
        {&HeaderValues::frente, "Identifique el frente de trabajo", "FFRente"},
        {&HeaderValues::lista, "Falta Digitar el Nombre de la Lista de Hierros", "FLista"},
        {&HeaderValues::elemento, "Falta Seleccionar El Elemento", "FElemento"},
        {&HeaderValues::numero, "Falta Digitar la Identificación del Elemento", "FElemento"},
        {&HeaderValues::cantidad, "Falta Digitar la Cantidad de Elementos", "FCantidad"},
        {&HeaderValues::plano,
         "Falta digitar la identificación del Plano. \r\r\nDe no necesitarla digite '1'", "FPlano"},
    };
    // Emptying values from the last one up, each check names the first empty one.
    HeaderValues h = full;
    // Each pass clears one more value, moving upwards through the list, so the value just cleared
    // is always the earliest empty one and must be the one named.
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it) {
        h.*(it->value) = QString();
        const HeaderProblem p = checkHeaderForEdit(h);
        EXPECT_EQ(p.message, QString::fromUtf8(it->message)) << it->field;
        EXPECT_EQ(p.field, it->field) << it->message;
    }
}

class HeaderLookups : public ::testing::Test {
protected:
    void SetUp() override {
        db = folder.openWorking();
        // Two clients and three projects. Marca and Centimetros are the columns that
        // AProjectGivesItsMarkSystem reads back.
        db->execute("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', "
                    "'Constructora Andina', 9001)");
        db->execute("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('901', 'Peña y "
                    "Núñez', 9011)");
        db->execute("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) "
                    "Values ('901', '9012', 'Torre Álamo', 1, 1)");
        db->execute("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) "
                    "Values ('901', '9013', 'Bodega Sur', 1, 0)");
        db->execute("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) "
                    "Values ('900', '9002', 'Torre Sin Marca', 0, 0)");
    }
    testing_support::TestFolder folder;
    std::unique_ptr<store::Database> db;
};

TEST_F(HeaderLookups, ClientsAndProjectsAreFoundWhateverTheCaseOfTheirAccentedLetters) {
    const struct {
        const char* typed;
        const char* code; // "" = not found
    } clients[] = {
        {"Peña y Núñez", "901"},        {"PEÑA Y NÚÑEZ", "901"}, {"peña y núñez", "901"},
        {"CONSTRUCTORA ANDINA", "900"}, {"Pena y Nunez", ""},    {"Constructora", ""},
    };
    for (const auto& c : clients) {
        const auto code = findClientCode(*db, QString::fromUtf8(c.typed));
        EXPECT_EQ(code.value_or(QString()), QString::fromUtf8(c.code)) << c.typed;
    }
    const auto project = findProject(*db, "901", QString::fromUtf8("TORRE ÁLAMO"));
    ASSERT_TRUE(project.has_value());
    EXPECT_EQ(project->codigo, "9012");
    // A project is looked up only under its own client, so the same name under client 900 is not
    // found.
    EXPECT_FALSE(findProject(*db, "900", QString::fromUtf8("Torre Álamo")).has_value())
        << "another client's";
}

TEST_F(HeaderLookups, AProjectGivesItsMarkSystem) {
    const struct {
        const char *client, *name;
        bool marcaZafro, metreMarks;
    } cases[] = {
        {"901", "Torre Álamo", true, false}, // marks in centimetres
        {"901", "Bodega Sur", true, true},
        {"900", "Torre Sin Marca", false, false},
    };
    for (const auto& c : cases) {
        const auto p = findProject(*db, c.client, QString::fromUtf8(c.name));
        ASSERT_TRUE(p.has_value()) << c.name;
        EXPECT_EQ(p->marcaZafro, c.marcaZafro) << c.name;
        EXPECT_EQ(p->metreMarks, c.metreMarks) << c.name;
    }
}

} // namespace
