// The computed columns of a mesh line, the wire layout and the refusals,
// each against values worked out by hand.
#include "meshes/SpecialMeshLine.h"
#include "meshes/columns.h"
#include "meshes/rules.h"
#include "meshes/wirelayout.h"

#include <gtest/gtest.h>

using namespace meshes;
using namespace meshes::SpecialCol;

namespace {

// Builds a line holding only the typed inputs, set in pairs by axis. derive then fills the
// weights, areas and cuantías from them.
SpecialMeshLine given(double cantidad, double dLong, double kgLong, double dTrans, double kgTrans,
                      double largo, double ancho, double sepLong, double sepTrans, double nLong,
                      double nTrans) {
    SpecialMeshLine l;
    l.cantidad = cantidad;
    l.grafilLong = dLong, l.pesoMetroLong = kgLong;
    l.grafilTrans = dTrans, l.pesoMetroTrans = kgTrans;
    l.dimLong = largo, l.dimTrans = ancho;
    l.sepLong = sepLong, l.sepTrans = sepTrans;
    l.numGrafLong = nLong, l.numGrafTrans = nTrans;
    return l;
}

// Expected computed columns, in the order each case's initialiser lists them.
struct Derived {
    double unidadLong, unidadTrans, unitario, totalLong, totalTrans, total, area, areaTotal;
    double cuantiaLong, cuantiaTrans;
};

} // namespace

// Worked by hand:
// 1) 10 meshes 600 x 235, 6 mm (0.222 kg/m) at 15 both ways, 16 x 40 wires:
//    long 16 * 0.222 * 6.00 = 21.312, trans 40 * 0.222 * 2.35 = 20.868,
//    area 14.1 m2, cuantia 3.14159 * 36 / 4 * 100 / 15 = 188.495 -> 188.
// 2) 3 meshes 500 x 200, 8 mm (0.3946) at 10 along, 5 mm (0.1541) at 25
//    across, 20 x 20 wires: long 20 * 0.3946 * 5 = 39.46, trans
//    20 * 0.1541 * 2 = 6.164; cuantias 502.654 -> 503 and 78.540 -> 79.
// 3) 1 mesh 100 x 100, 4 mm (0.0986) at 20, 6 x 6: 0.5916 each way,
//    cuantia 62.832 -> 63.
TEST(SpecialMeshLineTest, DerivedColumnsFollowTheTableFormulas) {
    const struct {
        SpecialMeshLine line;
        Derived want;
    } cases[] = {
        {given(10, 6, 0.222, 6, 0.222, 600, 235, 15, 15, 16, 40),
         {21.312, 20.868, 42.18, 213.12, 208.68, 421.8, 14.1, 141, 188, 188}},
        {given(3, 8, 0.3946, 5, 0.1541, 500, 200, 10, 25, 20, 20),
         {39.46, 6.164, 45.624, 118.38, 18.492, 136.872, 10, 30, 503, 79}},
        {given(1, 4, 0.0986, 4, 0.0986, 100, 100, 20, 20, 6, 6),
         {0.5916, 0.5916, 1.1832, 0.5916, 0.5916, 1.1832, 1, 1, 63, 63}},
    };
    // Case 3: 6 × 0.0986 × 1 m = 0.5916 kg each way, so its one mesh weighs 1.1832 kg and covers 1
    // m².
    for (const auto& c : cases) {
        SpecialMeshLine l = c.line;
        derive(l);
        // The length tells the three cases apart in a failure.
        SCOPED_TRACE(l.dimLong);
        EXPECT_DOUBLE_EQ(l.pesoUnidadLong, c.want.unidadLong);
        EXPECT_DOUBLE_EQ(l.pesoUnidadTrans, c.want.unidadTrans);
        EXPECT_DOUBLE_EQ(l.pesoUnitarioMalla, c.want.unitario);
        EXPECT_DOUBLE_EQ(l.pesoTotalLong, c.want.totalLong);
        EXPECT_DOUBLE_EQ(l.pesoTotalTrans, c.want.totalTrans);
        EXPECT_DOUBLE_EQ(l.pesoTotalMallas, c.want.total);
        EXPECT_DOUBLE_EQ(l.areaUnitariaMalla, c.want.area);
        EXPECT_DOUBLE_EQ(l.areaTotalMallas, c.want.areaTotal);
        EXPECT_EQ(l.cuantiaLongitudinal, c.want.cuantiaLong);
        EXPECT_EQ(l.cuantiaTransversal, c.want.cuantiaTrans);
    }
}

// cuantia(d, s) rounds π d² / 4 × 100 / s to the nearest whole number. 10 mm at 15 gives 78.54 ×
// 100 / 15 = 523.6, so 524; a spacing of zero or less gives 0.
TEST(SpecialMeshLineTest, CuantiaIsRoundedToAWholeNumberAndZeroWithoutSpacing) {
    EXPECT_EQ(cuantia(6, 15), 188);   // 188.495
    EXPECT_EQ(cuantia(10, 15), 524);  // 523.598
    EXPECT_EQ(cuantia(5, 12.5), 157); // 157.0795
    EXPECT_EQ(cuantia(6, 0), 0);
    EXPECT_EQ(cuantia(6, -5), 0);
}

// layoutFromOverhangs fits as many spacings as the span holds after the typed overhangs and gives
// the leftover to the end not typed last. An untyped end counts as 0.
TEST(WireLayoutTest, CountsFollowFromOverhangsAndOverhangsFromCounts) {
    const struct {
        OverhangInput in;
        WireLayout want;
    } cases[] = {
        // Nothing typed: as many wires as fit, centred.
        {{235, 15, {}, {}, Side::First}, {16, 5, 5}},
        {{600, 15, {}, {}, Side::First}, {41, 0, 0}},
        // 22.5 / 7.5 is 3 spacings, not 2.999...
        {{22.5, 7.5, {}, {}, Side::First}, {4, 0, 0}},
        // One typed: it stays, the other takes the rest.
        {{235, 15, 2.5, {}, Side::First}, {16, 2.5, 7.5}},
        {{235, 15, {}, 20, Side::Second}, {15, 5, 20}},
        // Both typed: the one typed last stays, the other takes the rest.
        {{600, 15, 5, 5, Side::First}, {40, 5, 10}},
        {{600, 15, 5, 5, Side::Second}, {40, 10, 5}},
        {{600, 15, 7.5, 7.5, Side::First}, {40, 7.5, 7.5}},
        // Overhangs filling the span leave room for one wire.
        {{100, 15, 60, 40, Side::First}, {1, 60, 40}},
    };
    // First case: 235 holds 15 spacings (225 cm), so 16 wires, with 10 cm split 5 and 5. Both
    // typed with First last: 600 − 5 − 5 = 590 holds 39 spacings (585 cm), so 40 wires, and the 5
    // left joins the second end's 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(
            (QString::number(c.in.span) + " " + QString::number(c.in.spacing)).toStdString());
        EXPECT_EQ(layoutFromOverhangs(c.in), c.want);
    }
    // layoutFromCount centres the given wires. 10 at 15 cover 135 cm of 235, leaving 50 cm each
    // side; a single wire sits at 117.5, mid-span.
    EXPECT_EQ(layoutFromCount(235, 15, 16), (WireLayout{16, 5, 5}));
    EXPECT_EQ(layoutFromCount(235, 15, 10), (WireLayout{10, 50, 50}));
    EXPECT_EQ(layoutFromCount(235, 15, 1), (WireLayout{1, 117.5, 117.5}));
    // 16 wires at 15 need 225 cm and fit in 235; 17 need 240 and do not; zero wires do not fit
    // either.
    EXPECT_TRUE(countFits(235, 15, 16));
    EXPECT_FALSE(countFits(235, 15, 17));
    EXPECT_FALSE(countFits(235, 15, 0));
}

TEST(MeshRulesTest, WhatCannotBeMadeIsRefusedNamingTheField) {
    WireSizes wires;
    wires.add(6, 0.222);
    wires.add(6.5, 0.2605);
    const struct {
        int col;
        const char* text;
        const char* refusal; // empty: accepted
    } cases[] = {
        {SepLong, "0", "La separación longitudinal debe ser mayor que 0."},
        {SepTrans, "-15", "La separación transversal debe ser mayor que 0."},
        {SepLong, "4",
         "La separación longitudinal no puede ser menor a 5 cm: alambres más "
         "cercanos no se pueden soldar."},
        {SepLong, "7.5", ""},
        {Cantidad, "2.5", "La cantidad de mallas debe ser un número entero mayor que 0."},
        {Cantidad, "0", "La cantidad de mallas debe ser un número entero mayor que 0."},
        {Cantidad, "abc", "La cantidad de mallas debe ser un número."},
        {DimLong, "600.5", "El largo debe ser un número entero de centímetros mayor que 0."},
        {DimLong, "1201",
         "El largo no puede ser mayor a 1200 cm: las mallas más largas no salen "
         "de la línea de soldadura ni caben en los camiones."},
        {DimLong, "1200", ""},
        {DimTrans, "331",
         "El ancho no puede ser mayor a 330 cm: es el ancho de la línea de "
         "soldadura."},
        {GrafilLong, "6.5", ""},
        {GrafilTrans, "11",
         "El diámetro transversal de 11 mm no está en la tabla de diámetros: no "
         "tiene peso por metro. Diámetros en mm: 6, 6.5."},
        {PeloTransInf, "-1", "El pelo transversal inferior no puede ser negativo."},
        {PeloTransInf, "0", ""},
        {NumGrafTrans, "3.5",
         "El número de alambres transversales debe ser un número entero "
         "mayor que 0."},
        {NumGrafTrans, "", ""},
    };
    // Limits are inclusive where shown: 1200 cm and an overhang of 0 pass, while 1201 and −1 are
    // refused. An empty count is accepted.
    for (const auto& c : cases) {
        SCOPED_TRACE((QString::number(c.col) + " " + c.text).toStdString());
        EXPECT_EQ(valueRefusal(c.col, QString::fromUtf8(c.text), wires),
                  QString::fromUtf8(c.refusal));
    }
}

// sizeRefusal reads the truck bands on the shorter side of the sheet and names that side in its
// message.
TEST(MeshRulesTest, SheetsTheTrucksDoNotTakeAndWiresThatDoNotFitAreRefused) {
    // 300 wide: the truck table's band 299-305 allows 405 cm of length.
    EXPECT_EQ(sizeRefusal(500, 300),
              "Por problemas de transporte si el ancho es 300 cm, el largo no puede ser mayor a "
              "405cm.");
    EXPECT_EQ(sizeRefusal(400, 300), "");
    EXPECT_EQ(sizeRefusal(1200, 235), "");
    // The shorter side is the one the bands are read on.
    EXPECT_EQ(sizeRefusal(252, 1000),
              "Por problemas de transporte si el largo es 250 cm, el ancho no puede ser mayor a "
              "950cm.");

    // countRefusal names the largest count that fits: 16 wires at 15 need 225 cm of the 235 cm
    // width.
    EXPECT_EQ(countRefusal(NumGrafLong, 17, 235, 15),
              "No caben 17 alambres longitudinales separados 15 cm en el ancho de la malla "
              "(235 cm): caben como máximo 16.");
    EXPECT_EQ(countRefusal(NumGrafLong, 16, 235, 15), "");

    // When the edited field is an overhang, the message names it and both overhangs; when it is
    // the size, the message names the size. Overhangs that sum exactly to the size, as 60 + 50 =
    // 110, are accepted.
    EXPECT_EQ(overhangRefusal(PeloTransInf, DimTrans, PeloTransSup, 235, 120, 130),
              "El pelo transversal inferior no cabe: los pelos transversales (120 + 130 cm) son "
              "más largos que el ancho de la malla (235 cm).");
    EXPECT_EQ(overhangRefusal(DimLong, DimLong, PeloLongSup, 100, 60, 50),
              "El largo de 100 cm es más corto que los pelos longitudinales (60 + 50 cm).");
    EXPECT_EQ(overhangRefusal(PeloLongSup, DimLong, PeloLongSup, 110, 60, 50), "");
}
