#include "bench/cutting_instances.h"
#include "cutting/feasibility.h"
#include "cutting/planner.h"

#include <gtest/gtest.h>

namespace {

using cutting::CutRequest;
using cutting::CuttingPlan;
using cutting::PieceLine;

PieceLine piece(int length, long long count, const QString& mark, bool straight = true,
                const QString& size = QStringLiteral("4")) {
    PieceLine p;
    p.diametro = size;
    p.calidad = QStringLiteral("W60");
    p.length = length;
    p.count = count;
    p.mark = mark;
    p.origin = QStringLiteral("Viga 1, fila ") + mark;
    p.straight = straight;
    return p;
}

CutRequest request(std::vector<int> stock, std::vector<PieceLine> pieces, int kerf = 0) {
    CutRequest r;
    for (int s : stock) r.stock.common.push_back({s, {}});
    r.pieces = std::move(pieces);
    r.kerf = kerf;
    r.laps.insert(QStringLiteral("4"), 950);
    return r;
}

// Every plan of the fixed set cuts what was ordered, never buys more than
// first-fit decreasing and never less than the LP bound allows. How close
// to the bound the time limits let it come is the benchmark's figure.
TEST(Planner, GeneratedPlansAreFeasibleAndNearTheBound) {
    for (const auto& g : cutting::instances::all(false)) {
        SCOPED_TRACE(g.group + " " + g.name);
        const CuttingPlan plan = cutting::planCuts(g.request);
        ASSERT_TRUE(plan.ok()) << plan.refused.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(cutting::planFaults(g.request, plan), QStringList());
        for (const auto& group : plan.groups) {
            EXPECT_GE(group.bought, group.roundedBound);
            EXPECT_LE(group.bought, group.firstFitBought);
        }
    }
}

struct Case {
    const char* name;
    std::vector<int> stock;
    std::vector<std::pair<int, long long>> pieces;
    int kerf;
    long long bought;
    long long firstFitBought;
};

TEST(Planner, KnownPlans) {
    const Case cases[] = {
        // First-fit pairs the two longest and leaves a bar for the short ones.
        {"ffd-trap", {10000}, {{4500, 2}, {3500, 2}, {2000, 2}}, 0, 20000, 30000},
        // Thirds fill a bar exactly; one kerf too many pushes one out.
        {"thirds", {12000}, {{4000, 30}}, 0, 120000, 120000},
        {"thirds-kerf", {12000}, {{4000, 30}}, 3, 180000, 180000},
        // Two kerfs between three pieces, none after the last: it fits.
        {"kerf-exact", {12000}, {{3998, 3}}, 3, 12000, 12000},
        // Shorter stock is bought when it is enough.
        {"short-stock", {6000, 12000}, {{5000, 3}, {5500, 1}}, 0, 24000, 24000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PieceLine> pieces;
        for (const auto& [length, count] : c.pieces)
            pieces.push_back(piece(length, count, QString::number(length)));
        const CutRequest r = request(c.stock, pieces, c.kerf);
        const CuttingPlan plan = cutting::planCuts(r);
        ASSERT_TRUE(plan.ok());
        ASSERT_EQ(plan.groups.size(), 1u);
        EXPECT_EQ(plan.groups[0].bought, c.bought);
        EXPECT_EQ(plan.groups[0].firstFitBought, c.firstFitBought);
        EXPECT_EQ(cutting::planFaults(r, plan), QStringList());
    }
}

TEST(Planner, RemaindersFromTheLeastOffcutOnAreKept) {
    CutRequest r = request({12000}, {piece(5000, 2, QStringLiteral("A"))});
    r.minOffcut = 2000;
    CuttingPlan plan = cutting::planCuts(r);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan.groups[0].kept, 2000);
    EXPECT_EQ(plan.groups[0].waste, 0);
    r.minOffcut = 2001;
    plan = cutting::planCuts(r);
    EXPECT_EQ(plan.groups[0].kept, 0);
    EXPECT_EQ(plan.groups[0].waste, 2000);
}

TEST(Planner, LapSegments) {
    using V = std::vector<int>;
    EXPECT_EQ(cutting::lapSegments(15000, 12000, 950), (V{12000, 3950}));
    // Two full bars reach 23050: one more millimetre takes a third.
    EXPECT_EQ(cutting::lapSegments(23050, 12000, 950), (V{12000, 12000}));
    EXPECT_EQ(cutting::lapSegments(23051, 12000, 950), (V{12000, 12000, 951}));
    EXPECT_EQ(cutting::lapSegments(12000, 12000, 950), V{});
    EXPECT_EQ(cutting::lapSegments(15000, 12000, 0), V{});
}

TEST(Planner, LongStraightBarsAreLappedAndTheOthersRefusedByRow) {
    CutRequest r = request(
        {12000}, {piece(15000, 2, QStringLiteral("L1")), piece(3000, 4, QStringLiteral("C1"))});
    CuttingPlan plan = cutting::planCuts(r);
    ASSERT_TRUE(plan.ok());
    ASSERT_EQ(plan.groups[0].lapped.size(), 1u);
    EXPECT_EQ(plan.groups[0].lapped[0].lap, 950);
    EXPECT_EQ(cutting::planFaults(r, plan), QStringList());
    // 2 x (12 m + 3.95 m) and 4 x 3 m: two whole bars and one holding the rest.
    EXPECT_EQ(plan.groups[0].bars, 4);

    r.pieces.push_back(piece(13000, 1, QStringLiteral("B7"), false));
    r.pieces.push_back(piece(7000, 1, QStringLiteral("W2"), true, QStringLiteral("6mm")));
    r.stock.common.clear();
    r.stock.bySize.insert(cutting::StockCatalogue::key(QStringLiteral("4"), QStringLiteral("W60")),
                          {{12000, {}}});
    plan = cutting::planCuts(r);
    EXPECT_FALSE(plan.ok());
    EXPECT_TRUE(plan.groups.empty());
    ASSERT_EQ(plan.refused.size(), 2);
    EXPECT_TRUE(plan.refused[0].startsWith(QStringLiteral("Viga 1, fila B7:")));
    EXPECT_TRUE(plan.refused[1].contains(QStringLiteral("W2")));
    EXPECT_TRUE(plan.refused[1].contains(QStringLiteral("6.00 m")));
}

TEST(Planner, StockLimitsAreKeptOrTheSizeRefused) {
    CutRequest r = request({}, {piece(5500, 4, QStringLiteral("A"))});
    r.stock.common = {{12000, 1}, {6000, {}}};
    CuttingPlan plan = cutting::planCuts(r);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(cutting::planFaults(r, plan), QStringList());
    EXPECT_EQ(plan.groups[0].bought, 24000);

    r.stock.common = {{12000, 1}};
    plan = cutting::planCuts(r);
    EXPECT_FALSE(plan.ok());
    EXPECT_TRUE(plan.refused[0].contains(QStringLiteral("no alcanzan")));
}

// The check itself must see a plan that is wrong.
TEST(Planner, FaultsOfAnAlteredPlanAreFound) {
    const CutRequest r = request(
        {12000}, {piece(4000, 5, QStringLiteral("A")), piece(2500, 3, QStringLiteral("B"))}, 3);
    const CuttingPlan good = cutting::planCuts(r);
    ASSERT_EQ(cutting::planFaults(r, good), QStringList());

    CuttingPlan missing = good;
    missing.groups[0].patterns[0].times -= 1;
    EXPECT_FALSE(cutting::planFaults(r, missing).isEmpty());

    CuttingPlan overlong = good;
    overlong.groups[0].patterns[0].cuts[0].length += 12000;
    EXPECT_FALSE(cutting::planFaults(r, overlong).isEmpty());

    CuttingPlan noKerf = good;
    CutRequest wider = r;
    wider.kerf = 1500; // the same patterns with a wide kerf no longer fit
    EXPECT_FALSE(cutting::planFaults(wider, noKerf).isEmpty());
}

} // namespace
