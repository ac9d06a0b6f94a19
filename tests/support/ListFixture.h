/*
 * Builds list lines for export tests. SetUp opens the working database and adds company C1 with
 * work O1. add turns one Bar into an INSERT into ListaD under the fixture's key. rows reads the
 * lines back through readListRows with that same key. A test changes Bar's defaults where it needs
 * to and calls add once per line before calling rows.
 */
#pragma once
// A working database with one list to export, filled line by line.

#include "exchange/listexport/listrows.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QVariantList>

#include <memory>

struct Bar {
    QString elemento = QStringLiteral("Viga");
    QString numero = QStringLiteral("1");
    QString plano = QStringLiteral("E-3");
    int fila = 1;
    QString marca = QStringLiteral("1");
    QString marcaL; // empty: size, length and "L", as a bar mark reads
    QString diametro = QStringLiteral("4");
    QString figura = QStringLiteral("101");
    QString nFigura = QStringLiteral("ESCUADRA");
    double longitud = 200; // a mesh: the sheet's length, m
    double ancho = 0;      // a mesh: the sheet's width, m
    double cantidad = 3;
    double cantidadE = 4;
    double pesoU = 1.988;
    // letter -> (type, value); slots in letter order
    QMap<QString, std::pair<QString, double>> dims = {{"A", {"L", 20}}, {"C", {"L", 180}}};
    QString tipo = QStringLiteral("FI");
    QString calidad = QStringLiteral("W60");
    int codigo = 0, fabricacion = 0, transporte = 0;
};

class ListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        db = folder.openWorking();
        db->execute(QStringLiteral(
            "INSERT INTO Empresas (Codigo, Nombre) VALUES ('C1', 'Constructora Ñandú')"));
        db->execute(QStringLiteral(
            "INSERT INTO Obras (Empresa, Codigo, Nombre) VALUES ('C1', 'O1', 'Edificio Ñandú')"));
    }

    // columns and values are built side by side and must stay in the same order. With the
    // defaults, MarcaL becomes "4200L", Total is 3 × 4 = 12 and PesoT is 1.988 × 3 × 4 = 23.856.
    void add(const Bar& b) {
        QString columns = QStringLiteral(
            "Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Marca, Fila, "
            "MarcaL, CantidadE, Cantidad, Total, Calidad, Diametro, Figura, NFigura, "
            "Longitud, PesoU, PesoT, Codigo, Fabricacion, Transporte");
        QVariantList values = {b.tipo,
                               key.cliente,
                               key.obra,
                               key.frente,
                               key.lista,
                               b.elemento,
                               b.numero,
                               b.plano,
                               b.marca,
                               b.fila,
                               b.marcaL.isEmpty()
                                   ? b.diametro + QString::number(b.longitud) + QStringLiteral("L")
                                   : b.marcaL,
                               b.cantidadE,
                               b.cantidad,
                               b.cantidad * b.cantidadE,
                               b.calidad,
                               b.diametro,
                               b.figura,
                               b.nFigura,
                               QString::number(b.longitud),
                               b.pesoU,
                               b.pesoU * b.cantidad * b.cantidadE,
                               b.codigo,
                               b.fabricacion,
                               b.transporte};
        // Only a line of type MA gets L13, L14 and L15: length, width and their product, so a
        // sheet of 6 by 2.4 stores 14.4.
        if (b.tipo == QLatin1String("MA")) { // as the mesh grid saves a sheet's size
            columns += QStringLiteral(", L13, L14, L15");
            values << b.longitud << b.ancho << b.longitud * b.ancho;
        }
        // QMap iterates in key order, so the default dims fill slot 1 with M1 'A', T1 'L', L1 20,
        // and slot 2 with M2 'C', T2 'L', L2 180.
        int k = 1;
        for (auto it = b.dims.begin(); it != b.dims.end(); ++it, ++k) {
            columns += QStringLiteral(", M%1, T%1, L%1").arg(k);
            values << it.key() << it->first << it->second;
        }
        // Builds "?, ?, ..." with exactly one mark per value, so the column and value counts
        // agree.
        QString marks;
        for (int i = 0; i < values.size(); ++i)
            marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
        db->executeWith(QStringLiteral("INSERT INTO ListaD (%1) VALUES (%2)").arg(columns, marks),
                        values);
    }

    std::vector<exchange::ListRow> rows(const std::vector<exchange::ElementRef>& elements = {}) {
        return exchange::readListRows(*db, key, elements);
    }

    testing_support::TestFolder folder;
    std::unique_ptr<store::Database> db;
    // The key shared by every added line and every rows() call, so rows reads back what add wrote.
    exchange::ListKey key{QStringLiteral("C1"), QStringLiteral("O1"), QStringLiteral("Unico"),
                          QStringLiteral("L1")};
};
