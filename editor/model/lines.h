#pragma once
// Plain data exchanged between the editor's grids and its persistence rules:
// the key of the element on screen and one struct per grid line kind. Grid
// cells travel as the text the user sees; empty text means an empty cell.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace editor {

// The seven values that name the element open in the editor.
struct ElementKey {
    QString cliente;  // FCCliente
    QString obra;     // FCObra
    QString frente;   // FFRente, may be empty
    QString lista;    // FLista
    QString elemento; // FElemento
    QString numero;   // FNumero
    QString plano;    // FPlano
};

// What a line of ListaD is: its Tipo, and the grid that edits it.
enum class LineKind { Bars, Stock, Mesh };

QString tipoOf(LineKind kind); // "FI", "PS", "MA"

// Columns of the bar grid `Lista`, 1-based as the grid numbers them.
namespace BarCol {
constexpr int Marca = 1;
constexpr int MarcaL = 2;
constexpr int Diametro = 3;
constexpr int Longitud = 4;
constexpr int NFigura = 5;
constexpr int Cantidad = 6;
constexpr int Total = 7;
constexpr int Calidad = 8;
constexpr int Figura = 9;
constexpr int PesoU = 10;
constexpr int PesoT = 11;
constexpr int Suma = 12; // hidden; row 2 holds the element's sum of column 11
constexpr int Imagen = 13;
constexpr int FirstSlot = 14; // slot k: letter, type letter, value
constexpr int Letra16 = 59;
constexpr int Clase = 60;
constexpr int Codigo = 61;
constexpr int Fabricacion = 62;
constexpr int Transporte = 63;
constexpr int Count = 63;
constexpr int slotLetra(int k) { return FirstSlot + 3 * (k - 1); }
constexpr int slotTipo(int k) { return FirstSlot + 1 + 3 * (k - 1); }
constexpr int slotValor(int k) { return FirstSlot + 2 + 3 * (k - 1); }
} // namespace BarCol

constexpr int kSlots = 15;

struct DimensionSlot {
    QString letra; // Mk
    QString tipo;  // Tk
    QString valor; // Lk
};

// One row of the bar grid, every one of its 63 columns.
struct BarLine {
    QString marca, marcaL, diametro, longitud, nFigura, cantidad, total, calidad, figura, pesoU,
        pesoT, suma, imagen;
    std::array<DimensionSlot, kSlots> dims;
    QString letra16, clase, codigo, fabricacion, transporte;

    // cells[0] is column 1; missing cells read as empty.
    static BarLine fromCells(const QStringList& cells);
    QStringList cells() const; // 63 texts, column 1 first
    QString cell(int column) const;
    void setCell(int column, const QString& text);
};

// One row of the stock grid `AStock`.
namespace StockCol {
constexpr int Codigo = 1, Nombre = 2, Unidad = 3, Cantidad = 4, PesoU = 5, PesoT = 6, Calidad = 7;
}
// The stock grid's weight, in row 1 of the column after the last: every row.
inline const QString kStockWeightSum = QStringLiteral("sum(F:F)");
struct StockLine {
    QString codigo, nombre, unidad, cantidad, pesoU, pesoT, calidad;
};

// One row of the mesh grid `Mallas`.
namespace MeshCol {
constexpr int Codigo = 1, Nombre = 2, Longitud = 3, Ancho = 4, Area = 5, Unidad = 6, Cantidad = 7,
              PesoU = 8, PesoT = 9, Calidad = 10;
}
// The mesh grid's weight, in row 1 of the column after the last: every row.
inline const QString kMeshWeightSum = QStringLiteral("sum(I:I)");
struct MeshLine {
    QString codigo, nombre, longitud, ancho, area, unidad, cantidad, pesoU, pesoT, calidad;
};

} // namespace editor
