/*
 * Tests the value rules in Validaciones. ruleHolds compares a value with a limit, and brokenRules
 * returns the rules that a value breaks for a given size, shape and dimension letter. RuleDialog
 * walks a broken rule and its follow-up keys A1, A2 and so on: Yes adds the rule's flag and moves
 * on when the next rule holds, and No returns the current limit. checkAllRules applies the rules
 * to a list of dimensions without any dialog.
 */
#include "support/CatalogueTest.h"

#include "editor/checks/rules.h"

namespace {

// Each symbol is checked on both sides of the limit 1200, and the unknown symbols <> and the empty
// symbol never hold.
TEST(RuleHolds, FiveSymbols) {
    struct Case {
        const char* symbol;
        double value;
        bool holds;
    };
    const Case cases[] = {{">", 1201, true},  {">", 1200, false},  {"<", 1199, true},
                          {"<", 1200, false}, {">=", 1200, true},  {">=", 1199, false},
                          {"<=", 1200, true}, {"<=", 1201, false}, {"=", 1200, true},
                          {"=", 1201, false}, {"<>", 1, false},    {"", 1200, false}};
    for (const Case& c : cases)
        EXPECT_EQ(editor::ruleHolds(c.symbol, c.value, 1200), c.holds) << c.symbol << c.value;
}

class Rules : public CatalogueTest {
protected:
    // Inserts a rule for size 5 and shape 000 with the given key, symbol, limit, type (which may
    // be NULL) and message code.
    void rule(const char* key, const char* symbol, double limit, QVariant type,
              const char* message) {
        db->execute(QStringLiteral(
                        "Insert Into Validaciones (Diametro, Figura, Letra, Simbolo, Valor, Tipo, "
                        "Mensaje) Values ('5', '000', ?, ?, ?, ?, ?)"),
                    QString::fromLatin1(key), QString::fromLatin1(symbol), limit, type,
                    QString::fromLatin1(message));
    }
    void text(const char* code, const char* templ) {
        db->execute(QStringLiteral("Insert Into Mensajes (Codigo, Mensaje) Values (?, ?)"),
                    QString::fromLatin1(code), QString::fromUtf8(templ));
    }
    editor::RuleDialog dialog(double value) {
        return editor::RuleDialog(*db, "5", "000", "A", value);
    }
    // M1 uses all three placeholders, M2 only the typed value and M3 none.
    void SetUp() override {
        CatalogueTest::SetUp();
        text("M1", "La barra{Barra}pasa de{Valor Validacion}cm:{Valor Digitado}");
        text("M2", "Segundo aviso{Valor Digitado}");
        text("M3", "Tercero");
    }
};

TEST_F(Rules, BrokenRuleShowsItsFilledMessageAndSiFlagsTransport) {
    rule("A", ">", 1200, 3, "M1");
    const auto broken = editor::brokenRules(*db, "5", "000", "A", 1250);
    ASSERT_EQ(broken.size(), 1u);
    // 1200 breaks nothing because > is strict.
    EXPECT_TRUE(editor::brokenRules(*db, "5", "000", "A", 1200).empty());

    auto d = dialog(1250);
    ASSERT_TRUE(d.open(broken[0]));
    EXPECT_EQ(d.text(), QStringLiteral("La barra 5 pasa de 1200 cm: 1250 "));
    EXPECT_TRUE(d.showsYesNo());
    EXPECT_FALSE(d.highlighted());

    editor::ProblemFlags flags;
    // Type 3 sets transporte to 3, and with no A1 rule defined, Yes closes the dialog.
    d.yes(flags);
    EXPECT_EQ(flags.transporte, QStringLiteral("3"));
    EXPECT_FALSE(d.isOpen());
}

TEST_F(Rules, NoTakesTheLimitBackAndClearsTheFlags) {
    rule("A", ">", 1200, 3, "M1");
    auto d = dialog(1250);
    ASSERT_TRUE(d.open(editor::brokenRules(*db, "5", "000", "A", 1250).at(0)));
    // No clears every flag, including flags set before the dialog opened, and returns 1200 for the
    // caller to put back.
    editor::ProblemFlags flags{QString(), QStringLiteral("2"), QStringLiteral("3")};
    EXPECT_EQ(d.no(flags), 1200);
    EXPECT_EQ(flags, editor::ProblemFlags{});
    EXPECT_FALSE(d.isOpen());
}

TEST_F(Rules, ChainShowsTheFollowUpWhenItHoldsAndClosesWhenNot) {
    rule("A", ">", 1200, 3, "M1");
    rule("A1", ">", 1300, 2, "M2");
    rule("A2", ">", 1400, 1, "M3");

    {
        auto d = dialog(1250); // A1 does not hold
        ASSERT_TRUE(d.open(editor::brokenRules(*db, "5", "000", "A", 1250).at(0)));
        editor::ProblemFlags flags;
        // 1250 is not above A1's limit of 1300, so Yes only adds transport 3 and closes the
        // dialog.
        d.yes(flags);
        EXPECT_FALSE(d.isOpen());
        EXPECT_EQ(flags, (editor::ProblemFlags{QString(), QString(), QStringLiteral("3")}));
    }
    {
        auto d = dialog(1350); // A1 holds, A2 follows it
        ASSERT_TRUE(d.open(editor::brokenRules(*db, "5", "000", "A", 1350).at(0)));
        editor::ProblemFlags flags;
        // Yes adds transport 3, and because 1350 > 1300 it opens A1 highlighted.
        d.yes(flags);
        ASSERT_TRUE(d.isOpen());
        EXPECT_EQ(d.text(), QStringLiteral("Segundo aviso 1350 "));
        EXPECT_TRUE(d.highlighted());
        EXPECT_TRUE(d.showsYesNo());
        EXPECT_EQ(d.rule().key, QStringLiteral("A1"));
        // "No" on the follow-up takes its own limit back.
        EXPECT_EQ(d.no(flags), 1300);
        // Here No returns 1300 but leaves the transport 3 set by the earlier Yes.
        EXPECT_EQ(flags, (editor::ProblemFlags{QString(), QString(), QStringLiteral("3")}));
    }
    {
        auto d = dialog(1450); // the whole chain, ending on "Aceptar"
        ASSERT_TRUE(d.open(editor::brokenRules(*db, "5", "000", "A", 1450).at(0)));
        editor::ProblemFlags flags;
        d.yes(flags);
        // The second Yes adds A1's flag 2 and opens A2, because 1450 > 1400.
        d.yes(flags);
        ASSERT_TRUE(d.isOpen());
        EXPECT_EQ(d.text(), QStringLiteral("Tercero"));
        EXPECT_FALSE(d.highlighted()); // alternates back
        EXPECT_FALSE(d.showsYesNo());  // no A3: only "Aceptar"
        EXPECT_EQ(flags,
                  (editor::ProblemFlags{QString(), QStringLiteral("2"), QStringLiteral("3")}));
        // Aceptar closes the dialog and leaves codigo empty.
        d.accept();
        EXPECT_FALSE(d.isOpen());
        EXPECT_EQ(flags.codigo, QString());
    }
}

TEST_F(Rules, RuleWithoutMessageShowsNothing) {
    rule("A", ">", 1200, 3, "NOPE");
    auto d = dialog(1250);
    // A message code that Mensajes does not contain makes open return false, and the dialog stays
    // closed.
    EXPECT_FALSE(d.open(editor::brokenRules(*db, "5", "000", "A", 1250).at(0)));
    EXPECT_FALSE(d.isOpen());
}

// At 1050 the type 2 rule on A sets the second flag. The type 0 rule on A changes nothing, the A3
// rule is not broken yet, the B rule with a NULL type is broken (20 < 50) but raises no flag, and
// the rule on the angle dimension C is skipped.
TEST_F(Rules, SilentCheckRaisesFlagsByTypeAndIgnoresTypeZeroAndAngles) {
    rule("A", ">", 1000, 2, "M1");
    rule("A", ">", 1000, 0, "M1");
    rule("A3", ">", 1100, 3, "M1");
    rule("B", "<", 50, QVariant(), "M1");
    rule("C", ">", 10, 1, "M1");

    std::vector<editor::Dimension> lines{{"A", "L", 1050.0}, {"B", "L", 20.0}, {"C", "G", 90.0}};
    editor::ProblemFlags flags;
    editor::checkAllRules(*db, "5", "000", lines, flags);
    EXPECT_EQ(flags, (editor::ProblemFlags{QString(), QStringLiteral("2"), QString()}));

    lines[0].value = 1150; // the follow-up key A3 is read too
    editor::checkAllRules(*db, "5", "000", lines, flags);
    // The flags accumulate: the 2 from the first call stays, and A3's type 3 now adds transport.
    EXPECT_EQ(flags, (editor::ProblemFlags{QString(), QStringLiteral("2"), QStringLiteral("3")}));

    editor::ProblemFlags zeroOnly;
    lines[0].value = 900;
    editor::checkAllRules(*db, "5", "000", lines, zeroOnly);
    // At 900 no rule on A is broken, so a fresh flag set stays empty.
    EXPECT_EQ(zeroOnly, editor::ProblemFlags{});
}

} // namespace
