/*
 * Gives each test a working database in which seven catalogue tables start empty. SetUp opens the
 * database from the test folder and deletes their rows. The add helpers then insert only the
 * sizes, groups and dimensions a test needs. They write through db, so they work only after SetUp.
 */
#pragma once
// A working database whose catalogue tables hold only the rows a test puts
// in, so the tests do not depend on the shipped catalogue.

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <QString>
#include <memory>

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = folder.openWorking();
        db->execute(QStringLiteral("Delete From Marca"));
        db->execute(QStringLiteral("Delete From MedidaFigura"));
        db->execute(QStringLiteral("Delete From Diametro"));
        db->execute(QStringLiteral("Delete From Validaciones"));
        db->execute(QStringLiteral("Delete From Mensajes"));
        db->execute(QStringLiteral("Delete From ValidaMarca"));
        db->execute(QStringLiteral("Delete From ListaD"));
    }

    // Codigo and Nombre both get the code, and Orden and PesoU are fixed at 1.
    void addSize(const QString& code) {
        db->execute(QStringLiteral(
                        "Insert Into Diametro (Codigo, Nombre, Orden, PesoU) Values (?, ?, 1, 1)"),
                    code, code);
    }
    void addGroup(const QString& figura, const QString& forma) {
        db->execute(QStringLiteral("Insert Into Marca (Figura, Forma) Values (?, ?)"), figura,
                    forma);
    }
    // Each row is of type 'Longitud', shown, with an empty Equivalente; formula defaults to empty
    // and ganchoE to 1.
    void addDimension(const QString& figura, const QString& size, const QString& letra,
                      double medida, const QString& formula = {}, int ganchoE = 1) {
        db->execute(
            QStringLiteral(
                "Insert Into MedidaFigura (Figura, Diametro, Letra, Tipo, Medida, Mostrar, "
                "Equivalente, Formula, GanchoE) Values (?, ?, ?, 'Longitud', ?, 1, '', ?, ?)"),
            figura, size, letra, medida, formula, ganchoE);
    }

    testing_support::TestFolder folder;
    std::unique_ptr<store::Database> db;
};
