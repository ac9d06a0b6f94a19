#pragma once
// What the supplier can weld and carry. The welding line's limits are ours
// to state (no catalogue table holds them); the truck sizes are those of
// the bar checks, a flat sheet lying like a bar with the same two sides.

#include <QString>

#include <optional>

namespace meshes {

// Transverse wires are cut and fed across the welding line, whose
// electrodes span 3.30 m: no sheet is wider.
constexpr double kMaxWidth = 330;
// Sheets leave the line onto a 12 m run-out table and travel on the trucks
// that carry 12 m bars (the bar checks warn past 12 m as well).
constexpr double kMaxLength = 1200;
// Neighbouring electrodes stand 5 cm apart, and the line advances at least
// 5 cm between welds: closer wires cannot be welded.
constexpr double kMinSpacing = 5;

// The refusal for a sheet of this length and width (cm) that the trucks do
// not take, naming both sides; unset when it travels.
std::optional<QString> transportRefusal(double length, double width);

} // namespace meshes
