#pragma once
// How the wires of one direction of a mesh lie across the other dimension
// (the span): `count` wires `spacing` apart, the first one `first` from one
// edge and the last one `second` from the other edge, so that
//   span = first + (count - 1) * spacing + second.
// The user gives span and spacing and either the overhangs (the count
// follows) or the count (the overhangs follow); what the spacing leaves
// over goes to an overhang, never between wires.

#include <optional>

namespace meshes {

enum class Side { First, Second };

struct WireLayout {
    int count = 0;
    double first = 0, second = 0;
    bool operator==(const WireLayout&) const = default;
};

struct OverhangInput {
    double span = 0, spacing = 0;
    std::optional<double> first, second; // as typed; unset: not typed
    Side keep = Side::First;             // the overhang typed last
};

// The most wires that fit between the typed overhangs. With both typed, the
// one typed last stays and the other takes the rest of the span; with one
// typed, it stays and the other takes the rest; with none, the wires are
// centred. Expects a positive spacing and overhangs that fit the span.
WireLayout layoutFromOverhangs(const OverhangInput& in);

// The overhangs for a typed count, equal at both ends. Expects a positive
// spacing and a count of at least 1 that fits the span.
WireLayout layoutFromCount(double span, double spacing, int count);

// Whether `count` wires `spacing` apart fit in the span.
bool countFits(double span, double spacing, int count);

} // namespace meshes
