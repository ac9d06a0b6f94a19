// Arrays of column values reach the server intact.

#include "desk/arrays.h"
#include "fixture.h"

#include <cmath>
#include <limits>

namespace desk_test {
namespace {

// Built on ServerTest, so these tests are skipped when no server can be reached.
class Arrays : public ServerTest {};

TEST_F(Arrays, TextsAndNumbersComeBackAsTheyWent) {
    // The texts hold characters that array literal syntax treats specially: quotes, backslash,
    // comma, braces, the word NULL, an empty string, non-ASCII letters and a leading blank.
    const std::vector<std::optional<std::string>> texts = {
        std::string("plain"),
        std::string("with \"quotes\""),
        std::string("back\\slash"),
        std::string("a,b{c}"),
        std::string("NULL"),
        std::nullopt,
        std::string(""),
        std::string("Ñandú ´ 5/8\""),
        std::string(" leading blank"),
    };
    desk::ArrayLiteral a;
    for (const auto& t : texts)
        if (t) a.addText(*t);
        else a.addNull();
    const std::vector<double> numbers = {0.1, -2.5, 1e-300, 123456789012345.0, 9.312};
    desk::ArrayLiteral n;
    for (double v : numbers) n.addNumber(v);
    // 9001234562 does not fit in 32 bits; it is read back as float8.
    n.addInteger(9001234562LL);

    pqxx::nontransaction tx(db());
    // WITH ORDINALITY with ORDER BY i returns the elements in the order they were added.
    const pqxx::result r = tx.exec_params(
        "SELECT t, t IS NULL FROM unnest($1::text[]) WITH ORDINALITY AS u(t, i) ORDER BY i",
        a.take());
    ASSERT_EQ(r.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        // The second column tells a real null from the text "NULL".
        EXPECT_EQ(r[int(i)][1].as<bool>(), !texts[i]) << i;
        if (texts[i]) { EXPECT_EQ(r[int(i)][0].as<std::string>(), *texts[i]) << i; }
    }
    const pqxx::result m = tx.exec_params(
        "SELECT x FROM unnest($1::float8[]) WITH ORDINALITY AS u(x, i) ORDER BY i", n.take());
    ASSERT_EQ(m.size(), numbers.size() + 1);
    // Exact equality means each double must come back bit for bit.
    for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(m[int(i)][0].as<double>(), numbers[i]);
    EXPECT_EQ(m[int(numbers.size())][0].as<double>(), 9001234562.0);
}

// NUL bytes, infinity and NaN throw desk::Error and add nothing, so the literal stays empty.
TEST(ArrayLiteral, RefusesWhatCannotTravel) {
    desk::ArrayLiteral a;
    EXPECT_THROW(a.addText(std::string_view("a\0b", 3)), desk::Error);
    EXPECT_THROW(a.addNumber(std::numeric_limits<double>::infinity()), desk::Error);
    EXPECT_THROW(a.addNumber(std::nan("")), desk::Error);
    EXPECT_EQ(a.take(), "{}");
}

} // namespace
} // namespace desk_test
