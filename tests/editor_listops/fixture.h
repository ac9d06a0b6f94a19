#pragma once
// A fresh working database with the shipped catalogue, one client
// ("Constructora Andina", 900) and its project ("Torre Norte", 9002), a
// prompter that also keeps the proposed text of each input box, and bars
// typed without a window into the element "VIGA" of the list "Losa 1".

#include "editor/bars/BarEntry.h"
#include "editor/shapes/dimensions.h"
#include "editor/model/lines.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <memory>

// Input boxes as (prompt, title, proposed text).
class ProposingPrompter : public testing_support::ScriptedPrompter {
public:
    QString input(const QString& prompt, const QString& title, const QString& proposed) override {
        boxes << QStringList{prompt, title, proposed};
        return ScriptedPrompter::input(prompt, title, proposed);
    }
    QList<QStringList> boxes;
};

class ListOpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = folder.openWorking();
        db->execute("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', "
                    "'Constructora Andina', 9002)");
        db->execute("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) "
                    "Values ('900', '9002', 'Torre Norte', 1, 1)");
        entry = std::make_unique<editor::BarEntry>(db.get(), prompter);
        entry->loadCatalogue();
        entry->setKey(key());
    }
    void TearDown() override { EXPECT_FALSE(prompter.pending()) << "answers left unused"; }

    static editor::ElementKey key(const QString& elemento = "VIGA",
                                  const QString& lista = "Losa 1") {
        return {"900", "9002", "Unico", lista, elemento, "1", "1"};
    }
    // Stores rows of an element as a save does: the header when missing and
    // one bar row per mark, with a few columns a copy must carry.
    void store(const editor::ElementKey& k, const QStringList& marks, const QString& tipo = "FI") {
        db->execute(
            "Insert Into Lista (Cliente, Obra, Frente, Lista) Select ?, ?, ?, ? "
            "Where Not Exists (Select 1 From Lista Where Cliente = ? And Obra = ? And Frente = ? "
            "And Lista = ?)",
            k.cliente, k.obra, k.frente, k.lista, k.cliente, k.obra, k.frente, k.lista);
        int fila = 1;
        for (const QString& mark : marks)
            db->execute("Insert Into ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, "
                        "Plano, Marca, "
                        "Fila, MarcaL, CantidadE, Diametro, Figura, Longitud, Cantidad, PesoT, M1, "
                        "L1, T1, Transporte, "
                        "L16) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, '4', '101', '350', 3, "
                        "10.5, 'A', 20, 'L', 3, "
                        "99)",
                        tipo, k.cliente, k.obra, k.frente, k.lista, k.elemento, k.numero, k.plano,
                        mark, fila++, mark);
    }
    int rows(const QString& where, const QVariantList& values = {}) {
        return db->scalar("Select Count(*) From ListaD Where " + where, values).toInt();
    }
    int headers(const QString& lista) {
        return db->scalar("Select Count(*) From Lista Where Lista = ?", {lista}).toInt();
    }
    QString cell(int col, int row) const { return entry->bars().text(col, row); }

    testing_support::TestFolder folder;
    std::unique_ptr<store::Database> db;
    ProposingPrompter prompter;
    std::unique_ptr<editor::BarEntry> entry;
};
