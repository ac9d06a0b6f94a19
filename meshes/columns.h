#pragma once
// The grid of a mesh element's lines: one line per row, the columns the
// user types first (in the order a detailer reads a mesh: how many, how
// big, which wire at what spacing, the overhangs, the counts), then the
// computed ones, then hidden bookkeeping.

#include <QString>

namespace meshes {

namespace SpecialCol {
constexpr int Cantidad = 1;
constexpr int DimLong = 2;
constexpr int DimTrans = 3;
constexpr int GrafilLong = 4;
constexpr int SepLong = 5;
constexpr int GrafilTrans = 6;
constexpr int SepTrans = 7;
constexpr int PeloLongSup = 8;
constexpr int PeloLongInf = 9;
constexpr int PeloTransSup = 10;
constexpr int PeloTransInf = 11;
constexpr int NumGrafLong = 12;
constexpr int NumGrafTrans = 13;
constexpr int LastTyped = 13;
// Computed, locked.
constexpr int PesoMetroLong = 14;
constexpr int PesoMetroTrans = 15;
constexpr int PesoUnidadLong = 16;
constexpr int PesoUnidadTrans = 17;
constexpr int PesoUnitarioMalla = 18;
constexpr int PesoTotalLong = 19;
constexpr int PesoTotalTrans = 20;
constexpr int PesoTotalMallas = 21;
constexpr int AreaUnitariaMalla = 22;
constexpr int AreaTotalMallas = 23;
constexpr int CuantiaLongitudinal = 24;
constexpr int CuantiaTransversal = 25;
constexpr int LastShown = 25;
// Hidden: the overhangs as the user typed them (empty: not typed), and for
// each pair which one was typed last ("1" the first, "2" the second), so
// that a later change of size or spacing starts from what was typed.
constexpr int TypedLongSup = 26;
constexpr int TypedLongInf = 27;
constexpr int TypedTransSup = 28;
constexpr int TypedTransInf = 29;
constexpr int KeepLong = 30;
constexpr int KeepTrans = 31;
constexpr int Count = 31;
} // namespace SpecialCol

// The grid's caption of a shown column, with its unit.
QString columnCaption(int col);
// The field as messages name it: "la separación longitudinal".
QString fieldName(int col);
// The same with a capital first letter, to start a message.
QString capitalFieldName(int col);

} // namespace meshes
