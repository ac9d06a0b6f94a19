/*
 * Checks the mark functions against a small catalogue. A typed mark is decoded into size, length
 * and group, then typed into a row with its notices. A bar mark is composed back from size, grade,
 * length and group, shape codes are mapped to groups and back, the mark is checked on leaving the
 * grid, and the length is read out of a stored bar mark. Decoding and composing need no database;
 * the other cases use the sizes and groups added in TypeMark::SetUp.
 */
#include "support/CatalogueTest.h"

#include "editor/model/barrow.h"
#include "editor/bars/marks.h"

using editor::MarkStatus;

namespace {

// One decoding case: the mark, whether lengths are read in metres, and the expected status, wire
// flag, size, length and group, the last four being skipped when the status is Invalid.
struct DecodeCase {
    const char* mark;
    bool metres;
    MarkStatus status;
    bool wire;
    const char* size;
    double length;
    const char* group;
};

class DecodeMark : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeMark, ReadsSizeLengthAndGroup) {
    const DecodeCase& c = GetParam();
    const auto d = editor::decodeMark(QString::fromUtf8(c.mark), c.metres);
    EXPECT_EQ(d.status, c.status) << c.mark;
    if (c.status == MarkStatus::Invalid) return;
    EXPECT_EQ(d.wire, c.wire) << c.mark;
    EXPECT_EQ(d.size, QString::fromUtf8(c.size)) << c.mark;
    EXPECT_EQ(d.length, c.length) << c.mark;
    EXPECT_EQ(d.group, QString::fromUtf8(c.group)) << c.mark;
}

// 567L is size 5, length 67, group L, or 6700 in metres, a factor of 100. 10956L takes size 10,
// and a G marks wire, so 55G789U is 5.5mm at 789. An E or EC group with the odd length 101 is
// OddStirrup, while U with 101 is valid.
INSTANTIATE_TEST_SUITE_P(
    Marks, DecodeMark,
    ::testing::Values(DecodeCase{"567L", false, MarkStatus::Valid, false, "5", 67, "L"},
                      DecodeCase{"567L", true, MarkStatus::Valid, false, "5", 6700, "L"},
                      DecodeCase{" 567l ", false, MarkStatus::Valid, false, "5", 67, "L"},
                      DecodeCase{"10956L", false, MarkStatus::Valid, false, "10", 956, "L"},
                      DecodeCase{"41250R", false, MarkStatus::Valid, false, "4", 1250, "R"},
                      DecodeCase{"3150EA", false, MarkStatus::Valid, false, "3", 150, "EA"},
                      DecodeCase{"55G789U", false, MarkStatus::Valid, true, "5.5mm", 789, "U"},
                      DecodeCase{"6G450U", false, MarkStatus::Valid, true, "6mm", 450, "U"},
                      DecodeCase{"5.5G789U", true, MarkStatus::Valid, true, "5.5mm", 78900, "U"},
                      DecodeCase{"5100E", false, MarkStatus::Valid, false, "5", 100, "E"},
                      DecodeCase{"5101E", false, MarkStatus::OddStirrup, false, "5", 101, "E"},
                      DecodeCase{"4101EC", false, MarkStatus::OddStirrup, false, "4", 101, "EC"},
                      DecodeCase{"4101U", false, MarkStatus::Valid, false, "4", 101, "U"},
                      DecodeCase{"567Ñ", false, MarkStatus::Valid, false, "5", 67, "Ñ"},
                      DecodeCase{"", false, MarkStatus::Invalid, false, "", 0, ""},
                      DecodeCase{"5", false, MarkStatus::Invalid, false, "", 0, ""},
                      DecodeCase{"5G", false, MarkStatus::Invalid, false, "", 0, ""},
                      DecodeCase{"ABC", false, MarkStatus::Invalid, false, "", 0, ""},
                      DecodeCase{"10R", false, MarkStatus::Invalid, false, "", 0, ""},
                      DecodeCase{"5G5G7U", false, MarkStatus::Invalid, false, "", 0, ""},
                      DecodeCase{"5-67L", false, MarkStatus::Invalid, false, "", 0, ""},
                      DecodeCase{"1234567890123456789012345678901234567890", false,
                                 MarkStatus::Invalid, false, "", 0, ""}));

// Adds sizes 4, 5, 10 and 5.5mm and the groups of shapes 000 (R), 201 (L) and 204 (U); sizes 1 and
// 2 and the groups Ñ and Z stay unknown.
class TypeMark : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        for (const char* s : {"4", "5", "10", "5.5mm"}) addSize(QString::fromLatin1(s));
        addGroup(QStringLiteral("000"), QStringLiteral("R"));
        addGroup(QStringLiteral("201"), QStringLiteral("L"));
        addGroup(QStringLiteral("204"), QStringLiteral("U"));
    }
};

TEST_F(TypeMark, GoodMarkFillsTheRowSilently) {
    // Lowercase input comes back as 567L, and group L gives shape 201.
    const auto t = editor::typeMark(*db, QStringLiteral("567l"), false);
    EXPECT_EQ(t.mark, QStringLiteral("567L"));
    EXPECT_TRUE(t.notices.empty());
    EXPECT_TRUE(t.fillsRow());
    EXPECT_EQ(t.shapeCode, QStringLiteral("201"));
    EXPECT_FALSE(t.transporte.has_value());
}

TEST_F(TypeMark, WireMarkWarnsOfTheStandardFirst) {
    const auto t = editor::typeMark(*db, QStringLiteral("55G789U"), false);
    ASSERT_EQ(t.notices.size(), 1u);
    EXPECT_TRUE(t.notices[0].text.startsWith(
        QStringLiteral("Este producto cumple con los requisitos de la norma NTC 5806")));
    EXPECT_EQ(t.notices[0].title, QStringLiteral("Advertencia"));
    EXPECT_TRUE(t.fillsRow());
    EXPECT_EQ(t.decoded.size, QStringLiteral("5.5mm"));
    // The 5.5mm wire size takes grade A485.
    EXPECT_EQ(editor::gradeOfSize(t.decoded.size), QStringLiteral("A485"));
}

TEST_F(TypeMark, MarkOverTwelveMetresAsksAndFlagsTransport) {
    // 1250 is 12.5 m, over 12, so the notice asks whether to keep it and transporte is set to "3".
    const auto t = editor::typeMark(*db, QStringLiteral("41250R"), false);
    ASSERT_EQ(t.notices.size(), 1u);
    EXPECT_EQ(t.notices[0].ask, editor::Ask::KeepMarkOverTwelve);
    EXPECT_EQ(t.notices[0].text,
              QStringLiteral(
                  "La máxima longitud comercial de la barra No. 4 es 12 m.\n\nSi necesita mayor "
                  "longitud debe consultar con Zafro.\n\nDesea dejar esta medida mayor a 12m"));
    EXPECT_EQ(t.transporte, QStringLiteral("3"));
    EXPECT_TRUE(t.fillsRow());
}

struct RejectCase {
    const char* typed;
    const char* message;
    ui::Icon icon;
    bool refused;
};

TEST_F(TypeMark, BadMarksGetTheirMessageAndFillNothing) {
    // Only the two no-se-fabrica cases set refused; every other message comes with refused false,
    // and no case fills the row.
    const RejectCase cases[] = {
        {"2900R", "Este producto no se fabrica, Por favor digite Otro", ui::Icon::Information,
         true},
        {"21200r", "Este producto no se fabrica, Por favor digite Otro", ui::Icon::Information,
         true},
        {"ABC", "Esta no es una marca valida, Por favor revise", ui::Icon::Critical, false},
        {"5", "Esta no es una marca valida, Por favor revise", ui::Icon::Critical, false},
        {"5G", "Esta no es una marca valida, Por favor revise", ui::Icon::Critical, false},
        {"", "Esta no es una marca valida, Por favor revise", ui::Icon::Critical, false},
        {"1234567890123456789012345678901234567890",
         "Esta no es una marca valida, Por favor revise", ui::Icon::Critical, false},
        {"5101E", "La longitud del estribo debe ser un numero par, el que Ud. digito es Impar",
         ui::Icon::Critical, false},
        {"567Ñ", "Usted esta Utilizando la Marca Zafro, La Figura Ñ No es una Figura Valida",
         ui::Icon::Warning, false},
        {"1567L", "Usted esta Utilizando la Marca Zafro, El Diametro 1 No es un diametro valido",
         ui::Icon::Warning, false},
    };
    for (const RejectCase& c : cases) {
        const auto t = editor::typeMark(*db, QString::fromUtf8(c.typed), false);
        ASSERT_EQ(t.notices.size(), 1u) << c.typed;
        EXPECT_EQ(t.notices[0].text, QString::fromUtf8(c.message)) << c.typed;
        EXPECT_EQ(t.notices[0].icon, c.icon) << c.typed;
        EXPECT_EQ(t.refused, c.refused) << c.typed;
        EXPECT_FALSE(t.fillsRow()) << c.typed;
    }
}

TEST_F(TypeMark, UnknownGroupClearsTransportEvenAfterTheTwelveMetreQuestion) {
    // 51300Z is size 5 at 13 m: the twelve-metre question comes first, then the unknown group Z
    // leaves transporte empty.
    const auto t = editor::typeMark(*db, QStringLiteral("51300Z"), false);
    ASSERT_EQ(t.notices.size(), 2u);
    EXPECT_EQ(t.notices[0].ask, editor::Ask::KeepMarkOverTwelve);
    EXPECT_EQ(t.notices[1].text,
              QStringLiteral(
                  "Usted esta Utilizando la Marca Zafro, La Figura Z No es una Figura Valida"));
    EXPECT_EQ(t.transporte, QString());
}

TEST(ComposeBarMark, SizeNumberGradeRoundedLengthAndGroup) {
    // Size, rounded length and group are joined; a wire size such as 5.5mm drops mm and puts G
    // before the length.
    EXPECT_EQ(editor::composeBarMark("5", "W60", 567, "L"), QStringLiteral("5567L"));
    EXPECT_EQ(editor::composeBarMark("5.5mm", "A485", 789, "U"), QStringLiteral("5.5G789U"));
    // Halves round to the even neighbour: 956.5 gives 956 and 957.5 gives 958.
    EXPECT_EQ(editor::composeBarMark("10", "W60", 956.5, "L"), QStringLiteral("10956L"));
    EXPECT_EQ(editor::composeBarMark("10", "W60", 957.5, "L"), QStringLiteral("10958L"));
    // A lowercase grade is accepted, and 300.4 rounds down to 300.
    EXPECT_EQ(editor::composeBarMark("6", "w60", 300.4, "R"), QStringLiteral("6300R"));
}

TEST_F(TypeMark, ShapeCodeWithTrailingAUsesItsBaseGroup) {
    addGroup(QStringLiteral("103"), QStringLiteral("J"));
    // 103A uses the group of its base 103; an unknown shape gives an empty string.
    EXPECT_EQ(editor::formaOfShape(*db, QStringLiteral("103A")), QStringLiteral("J"));
    EXPECT_EQ(editor::formaOfShape(*db, QStringLiteral("999")), QString());
    EXPECT_EQ(editor::shapeOfForma(*db, QStringLiteral("J")), QStringLiteral("103"));
}

TEST_F(TypeMark, LeavingTheGridRecomposesAndComparesWithTheUserMark) {
    // The arguments are size, grade, shape code, length, user mark and whether that mark is
    // compared; 5, 201 and 567 compose 5567L, which equals the user's mark.
    auto same = editor::checkMarkOnLeave(*db, "5", "W60", "201", 567, "5567L", true);
    EXPECT_EQ(same.barMark, QStringLiteral("5567L"));
    EXPECT_TRUE(same.notices.empty());

    // At 570 the composed 5570L differs, which gives one critical notice while the row is kept.
    auto differs = editor::checkMarkOnLeave(*db, "5", "W60", "201", 570, "5567L", true);
    EXPECT_EQ(differs.barMark, QStringLiteral("5570L"));
    ASSERT_EQ(differs.notices.size(), 1u);
    EXPECT_EQ(differs.notices[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(
        differs.notices[0].text.startsWith(QStringLiteral("La Marca del Usuario no corresponde")));
    EXPECT_FALSE(differs.emptyRow);

    // With comparison off, even the mark x gives no notice.
    EXPECT_TRUE(editor::checkMarkOnLeave(*db, "5", "W60", "201", 570, "x", false).notices.empty());

    // Size 2 is not in the catalogue, and this result asks for the row to be emptied.
    auto refused = editor::checkMarkOnLeave(*db, "2", "W60", "000", 900, "2900R", true);
    ASSERT_EQ(refused.notices.size(), 1u);
    EXPECT_EQ(refused.notices[0].text,
              QStringLiteral("Este producto no se fabrica, Por favor digite Otro"));
    EXPECT_TRUE(refused.emptyRow);

    // Shape 999 has no group, so no bar mark is composed.
    EXPECT_FALSE(
        editor::checkMarkOnLeave(*db, "5", "W60", "999", 570, "x", true).barMark.has_value());
}

TEST(MarkValueOfBarMark, ReadsTheLengthPastTheCounter) {
    // The size prefix is skipped and the digits before the group are read, so any counter after
    // the group is ignored; in metres the value is multiplied by 100.
    EXPECT_EQ(editor::markValueOfBarMark("5567L", "5", false), 567);
    EXPECT_EQ(editor::markValueOfBarMark("5567L12", "5", false), 567);
    EXPECT_EQ(editor::markValueOfBarMark("5567L1", "5", true), 56700);
    EXPECT_EQ(editor::markValueOfBarMark("10956L3", "10", false), 956);
    EXPECT_EQ(editor::markValueOfBarMark("5.5G789U2", "5.5mm", false), 789);
    // For 5.5mm the length is read whether or not the G is present.
    EXPECT_EQ(editor::markValueOfBarMark("5.5789U", "5.5mm", false), 789);
    EXPECT_FALSE(editor::markValueOfBarMark("", "5", false).has_value());
    EXPECT_FALSE(editor::markValueOfBarMark("12", "5", false).has_value());
    EXPECT_FALSE(editor::markValueOfBarMark("XYZ", "5", false).has_value());
}

} // namespace
