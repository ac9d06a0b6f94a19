#pragma once
// The fixed, seeded set of cutting problems the optimiser is measured on
// (bench_cutting) and checked against (the cutting tests): rebar lists as
// detailers write them, and the shapes that are hard for first-fit.

#include "cutting/CutRequest.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace cutting::instances {

struct Generated {
    std::string group;
    std::string name;
    CutRequest request;
};

namespace detail {

// Portable draws: the standard distributions differ between libraries.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : engine_(seed) {}
    int between(int low, int high) { return low + int(engine_() % std::uint32_t(high - low + 1)); }
    bool chance(int percent) { return between(1, 100) <= percent; }

private:
    std::mt19937 engine_;
};

inline PieceLine line(int length, long long count, int mark) {
    PieceLine p;
    p.diametro = QStringLiteral("5");
    p.calidad = QStringLiteral("W60");
    p.length = length;
    p.count = count;
    p.mark = QStringLiteral("5A%1").arg(mark);
    p.origin = QStringLiteral("fila %1").arg(mark);
    return p;
}

inline CutRequest withStock(std::vector<int> lengths) {
    CutRequest r;
    for (int l : lengths) r.stock.common.push_back({l, {}});
    r.kgPerMetre.insert(QStringLiteral("5"), 1.552);
    return r;
}

// Marks of 1 to 40 pieces; short bars (stirrups, ties), medium and long
// ones, most lengths on 5 cm as detailers round them.
inline CutRequest rebarList(std::uint32_t seed, long long pieces, std::vector<int> stock,
                            int kerf = 0) {
    Draw d(seed);
    CutRequest r = withStock(std::move(stock));
    r.kerf = kerf;
    int mark = 0;
    for (long long total = 0; total < pieces;) {
        const long long count = std::min<long long>(d.between(1, 40), pieces - total);
        const int kind = d.between(1, 100);
        int cm = kind <= 40   ? d.between(30, 250)
                 : kind <= 75 ? d.between(250, 600)
                              : d.between(600, 1200);
        if (d.chance(70)) cm = std::max(30, cm / 5 * 5);
        r.pieces.push_back(line(cm * 10, count, ++mark));
        total += count;
    }
    return r;
}

// Pieces just over half the stock length with the quarters that first-fit
// decreasing packs worst: per n, 6n of L/2 + e, 6n of L/4 + 2e, 6n of
// L/4 + e and 12n of L/4 - 2e fill 9n bars exactly, where first-fit
// takes 11n. A few pieces of any length are mixed in.
inline CutRequest overHalf(std::uint32_t seed, int n) {
    Draw d(seed);
    CutRequest r = withStock({12000});
    const int e = 10 * d.between(1, 3);
    int mark = 0;
    for (const auto& [length, count] :
         {std::pair{6000 + e, 6 * n}, std::pair{3000 + 2 * e, 6 * n}, std::pair{3000 + e, 6 * n},
          std::pair{3000 - 2 * e, 12 * n}})
        r.pieces.push_back(line(length, count, ++mark));
    for (int extra = d.between(0, 4); extra > 0; --extra)
        r.pieces.push_back(line(10 * d.between(30, 1200), d.between(1, 6), ++mark));
    return r;
}

// Triplets: every bar of the best plan holds exactly three pieces that fill
// it, each between a quarter and a half of the stock.
inline CutRequest thirds(std::uint32_t seed, int bars) {
    Draw d(seed);
    CutRequest r = withStock({12000});
    int mark = 0;
    for (int b = 0; b < bars; ++b) {
        const int a = d.between(300, 599);
        const int second = d.between(300, (1200 - a) / 2);
        const int c = 1200 - a - second;
        for (int cm : {a, second, c}) r.pieces.push_back(line(cm * 10, 1, ++mark));
    }
    return r;
}

} // namespace detail

// The benchmark takes every instance; the tests leave out the largest lists.
inline std::vector<Generated> all(bool large = true) {
    using namespace detail;
    std::vector<Generated> out;
    auto add = [&](std::string group, std::string name, CutRequest r) {
        out.push_back({std::move(group), std::move(name), std::move(r)});
    };
    std::vector<long long> sizes{50, 200, 1000};
    if (large) sizes.push_back(5000);
    for (long long n : sizes)
        for (std::uint32_t seed = 1; seed <= (n >= 5000 ? 3u : 6u); ++seed) {
            const std::string tag = std::to_string(n) + "/" + std::to_string(seed);
            add("lista 12 m", tag, rebarList(seed, n, {12000}));
            add("lista 6-9-12 m", tag, rebarList(seed + 100, n, {6000, 9000, 12000}));
            add("lista 12 m, sierra 3 mm", tag, rebarList(seed + 200, n, {12000}, 3));
        }
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        add("más de media barra", std::to_string(seed), overHalf(seed, int(seed)));
        add("tercios", std::to_string(seed), thirds(seed, 20 + 10 * int(seed)));
    }
    return out;
}

} // namespace cutting::instances
