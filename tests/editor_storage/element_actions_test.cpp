/*
 * Drives ElementActions through its load, eliminar and startNew paths against a BarEntry that has
 * no window. It uses the EditorData fixture's database and a ScriptedPrompter, which hands out
 * queued picks and answers and records every text shown. SetUp makes the entry, loads its
 * catalogue and key, and only then builds the actions over it. Each case fills ListaD and Lista
 * directly and queues the prompter's replies before calling one action. It then checks the result,
 * the questions asked, the stored rows and whether the entry was cleared. TearDown fails a test
 * that leaves queued replies unused.
 */
#include "fixture.h"

#include "editor/bars/BarEntry.h"
#include "editor/bars/bargrid.h"
#include "editor/listops/ElementActions.h"
#include "support/ScriptedPrompter.h"

using namespace editor;
using testing_support::ScriptedPrompter;

namespace editor_storage {
namespace {

// The element's actions on an entry without a window: what they ask and what
// the store holds afterwards.
class ElementActionsTest : public EditorData {
protected:
    void SetUp() override {
        EditorData::SetUp();
        // The entry is made before the actions, which hold a reference to it. Members are
        // destroyed in reverse order, so actions go before entry.
        entry = std::make_unique<BarEntry>(db_.get(), prompter);
        entry->loadCatalogue();
        entry->setKey(key());
        actions = std::make_unique<ElementActions>(db_.get(), prompter, *entry);
    }
    void TearDown() override { EXPECT_FALSE(prompter.pending()) << "answers left unused"; }

    // A straight bar of size 5, 6 m, 4 pieces: 37 kg.
    void typeRow() {
        ui::Sheet& bars = entry->bars();
        bars.userEdit(BarCol::Diametro, 1, "5");
        bars.userEdit(BarCol::Longitud, 1, "600");
        bars.userEdit(BarCol::NFigura, 1, "RECTA");
        bars.userEdit(BarCol::Cantidad, 1, "4");
        // The fixture gives size 5 at 1.552 kg/m; 1.552 × 6 m × 4 pieces is 37.248, shown as "37".
        ASSERT_EQ(entry->elementWeight(), "37") << prompter.texts().join("|").toStdString();
    }
    int rows(const QString& lista, const QString& where = "1 = 1") {
        // where is pasted into the SQL as text; only lista is bound.
        return count("SELECT count(*) FROM ListaD WHERE Lista = ? AND " + where, {lista});
    }
    bool listHeader(const QString& lista) {
        return count("SELECT count(*) FROM Lista WHERE Lista = ?", {lista}) > 0;
    }
    // Two elements of "Torre A", one of "Torre B", each with rows of every kind.
    void storeLists() {
        for (const ElementKey& k :
             {key("Viga"), key("Columna"),
              ElementKey{"C01", "O1", "Unico", "Torre B", "Viga", "1", "1"}}) {
            storeLine("FI", k, "4300R", "4300R", "4", "000", 300, 10);
            storeLine("PS", k, "6010000", "Alambre", "", "", QVariant(), 20);
            storeLine("MA", k, "M-100", "Malla", "M", "M-100", 600, 30);
            // Viga and Columna share the Torre A header, so the same header is inserted once for
            // each of them.
            db_->executeWith(
                "INSERT OR IGNORE INTO Lista (Cliente, Obra, Frente, Lista) VALUES (?, ?, ?, ?)",
                {k.cliente, k.obra, k.frente, k.lista});
        }
    }

    ScriptedPrompter prompter;
    std::unique_ptr<BarEntry> entry;
    std::unique_ptr<ElementActions> actions;
};

TEST_F(ElementActionsTest, LoadingTakesTheRowsOfTheKindTheElementNameGives) {
    struct Case {
        const char* elemento;
        LoadMode mode;
        const char* firstMark; // of the bar, stock or mesh rows loaded
    };
    const Case cases[] = {
        {"Viga", LoadMode::Bars, "4300R"},
        {"Productos Stock", LoadMode::Stock, "6010000"},
        {"Malla Estandar", LoadMode::StandardMeshes, "M-100"},
        {"Malla Cortada", LoadMode::CutMeshes, "M-100"},
    };
    // Every element holds rows of every kind.
    for (const Case& c : cases) {
        const ElementKey k = key(c.elemento);
        // Each element gets a bar, a stock and a mesh row, so the load must pick rows by kind from
        // the element name alone.
        storeLine("FI", k, "4300R", "4300R", "4", "000", 300, 10);
        storeLine("PS", k, "6010000", "Alambre", "", "", QVariant(), 20);
        storeLine("MA", k, "M-100", "Malla", "M", "M-100", 600, 30);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elemento);
        // Reset and an empty rest before each load, so restOfList and isFresh reflect only this
        // load.
        entry->reset();
        entry->setRestOfList(QString());
        entry->setKey(key(c.elemento));
        const ElementLoad loaded = actions->load();
        ASSERT_TRUE(loaded.ran);
        EXPECT_EQ(loaded.mode, c.mode);
        // Each element weighs 60 of the list's 240.
        EXPECT_EQ(entry->restOfList(), "180");
        QStringList marks;
        for (const StockLine& s : loaded.rows.stock) marks << s.codigo;
        for (const MeshLine& m : loaded.rows.meshes) marks << m.codigo;
        // Bar rows go into the entry's grid and are read back from row 1; stock and mesh rows come
        // back in loaded.rows.
        if (c.mode == LoadMode::Bars) marks << entry->bars().text(BarCol::Marca, 1);
        else EXPECT_TRUE(entry->isFresh()) << "the bar grid keeps no rows of another kind";
        EXPECT_EQ(marks, QStringList{c.firstMark});
    }
    EXPECT_TRUE(prompter.prompts().isEmpty()) << prompter.texts().join("|").toStdString();
}

TEST_F(ElementActionsTest, NothingIsLoadedWithoutANumberAndAStoreFailureIsShown) {
    storeLine("PS", key("Productos Stock"), "6010000", "Alambre", "", "", QVariant(), 20);
    // The second argument is Numero. When it is empty, load stops before any query or prompt.
    entry->setKey(key("Productos Stock", ""));
    EXPECT_FALSE(actions->load().ran);
    EXPECT_TRUE(prompter.prompts().isEmpty());

    entry->setKey(key("Productos Stock"));
    // With ListaD gone, the query fails. The failure must show once, as a critical message naming
    // the table.
    db_->execute("DROP TABLE ListaD");
    EXPECT_FALSE(actions->load().ran);
    ASSERT_EQ(prompter.prompts().size(), 1);
    EXPECT_EQ(prompter.prompts()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(prompter.texts()[0].contains("ListaD")) << prompter.texts()[0].toStdString();
}

TEST_F(ElementActionsTest, EliminarRemovesTheElementOrTheWholeListOnceConfirmed) {
    struct Case {
        const char* elemento; // empty: the whole list
        ui::Answer answer;
        Deleted deleted;
        const char* question;
        int vigaRows, columnaRows; // left in "Torre A"
        bool headerLeft;
    };
    const Case cases[] = {
        {"Viga", ui::Answer::No, Deleted::Nothing,
         "Desea Eliminar el Elemento Viga Numero 1 Plano 1", 3, 3, true},
        {"Viga", ui::Answer::Yes, Deleted::Element,
         "Desea Eliminar el Elemento Viga Numero 1 Plano 1", 0, 3, true},
        {"", ui::Answer::No, Deleted::Nothing, "Esta seguro de Eliminar esta Lista Torre A", 3, 3,
         true},
        {"", ui::Answer::Yes, Deleted::List, "Esta seguro de Eliminar esta Lista Torre A", 0, 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.elemento) + (c.answer == ui::Answer::Yes ? " Yes" : " No"));
        // The store is refilled for every case, because a Yes case deletes rows.
        db_->execute("DELETE FROM ListaD");
        db_->execute("DELETE FROM Lista");
        storeLists();
        // Rows are typed under a whole key; then the element name is erased
        // (or not) before the button.
        entry->setKey(key());
        entry->reset();
        typeRow();
        entry->setKey(key(c.elemento));
        // A non-empty rest shows whether eliminar cleared it.
        entry->setRestOfList("500");
        prompter.clear();
        prompter.answer(c.answer);
        EXPECT_EQ(actions->eliminar(), c.deleted);
        EXPECT_EQ(prompter.texts(), QStringList{c.question});
        EXPECT_EQ(rows("Torre A", "Elemento = 'Viga'"), c.vigaRows);
        EXPECT_EQ(rows("Torre A", "Elemento = 'Columna'"), c.columnaRows);
        EXPECT_EQ(listHeader("Torre A"), c.headerLeft);
        EXPECT_EQ(rows("Torre B"), 3) << "another list is never touched";
        EXPECT_TRUE(listHeader("Torre B"));
        // What was on screen goes with what was deleted, and stays otherwise.
        const bool gone = c.deleted != Deleted::Nothing;
        EXPECT_EQ(entry->isFresh(), gone);
        EXPECT_EQ(entry->restOfList(), gone ? "" : "500");
    }
}

TEST_F(ElementActionsTest, EliminarWithoutAListAsksNothingAndAStoreErrorKeepsTheScreen) {
    ElementKey noList = key();
    // With no list name, eliminar returns Nothing before asking anything.
    noList.lista.clear();
    entry->setKey(noList);
    EXPECT_EQ(actions->eliminar(), Deleted::Nothing);
    EXPECT_TRUE(prompter.prompts().isEmpty());

    entry->setKey(key());
    typeRow();
    prompter.clear();
    db_->execute("DROP TABLE ListaD");
    prompter.answer(ui::Answer::Yes);
    EXPECT_EQ(actions->eliminar(), Deleted::Nothing);
    // The first prompt is the confirmation and the second is the critical store error.
    ASSERT_EQ(prompter.prompts().size(), 2) << prompter.texts().join("|").toStdString();
    EXPECT_EQ(prompter.prompts()[1].icon, ui::Icon::Critical);
    EXPECT_TRUE(prompter.texts()[1].contains("ListaD")) << prompter.texts()[1].toStdString();
    // A failed delete keeps the typed rows on the entry.
    EXPECT_FALSE(entry->isFresh());
}

TEST_F(ElementActionsTest, NewAsksWhatToStartAndWhetherToSaveWhatIsTyped) {
    const QString limpiar = "DESEA CREAR";
    const QString saveBars = "Si no graba el elemento que esta digitando la digitacion se perdera. "
                             "Desea Grabar los cambios";
    const QString noListName =
        "Para poder grabar es necesario que la Lista de Hierros este digitada";
    // Values below Yes are choice indices for the "Limpiar" dialog, with -1 for a closed dialog.
    // Yes, No and Cancel start at 100, so the queueing loop tells them apart by step >= Yes.
    enum Step { NewList = 0, NewElement = 1, Cancelar = 2, Closed = -1, Yes = 100, No, Cancel };
    struct Case {
        const char* name;
        bool typed;
        bool listNamed;
        std::vector<int> script; // picks of the "Limpiar" choice and answers, in order
        NewStart outcome;
        QStringList asked;
        int stored; // bar rows of the element afterwards
    };
    const Case cases[] = {
        {"empty grid", false, true, {NewElement}, NewStart::NewElement, {limpiar}, 0},
        {"saved first",
         true,
         true,
         {NewElement, Yes},
         NewStart::NewElement,
         {limpiar, saveBars},
         1},
        {"not saved", true, true, {NewElement, No}, NewStart::NewElement, {limpiar, saveBars}, 0},
        {"cancel, then cancelar",
         true,
         true,
         {NewElement, Cancel, Cancelar},
         NewStart::Cancelled,
         {limpiar, saveBars, limpiar},
         0},
        {"cancel, then saved",
         true,
         true,
         {NewElement, Cancel, NewElement, Yes},
         NewStart::NewElement,
         {limpiar, saveBars, limpiar, saveBars},
         1},
        {"save refused",
         true,
         false,
         {NewElement, Yes},
         NewStart::Cancelled,
         {limpiar, saveBars, noListName},
         0},
        {"new list", true, true, {NewList}, NewStart::NewList, {limpiar}, 0},
        {"dialog closed", true, true, {Closed}, NewStart::Cancelled, {limpiar}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db_->execute("DELETE FROM ListaD");
        entry->setKey(key());
        entry->reset();
        if (c.typed) typeRow();
        ElementKey k = key();
        if (!c.listNamed) k.lista.clear(); // erased after typing
        entry->setKey(k);
        entry->setRestOfList("500");
        prompter.clear();
        for (int step : c.script) {
            if (step >= Yes)
                prompter.answer(step == Yes  ? ui::Answer::Yes
                                : step == No ? ui::Answer::No
                                             : ui::Answer::Cancel);
            else prompter.pick(step);
        }
        EXPECT_EQ(actions->startNew(), c.outcome);
        EXPECT_EQ(prompter.texts(), c.asked);
        EXPECT_EQ(count("SELECT count(*) FROM ListaD WHERE Tipo = 'FI'"), c.stored);
        // The typed rows stay only when nothing new was started.
        EXPECT_EQ(entry->isFresh(), c.outcome != NewStart::Cancelled || !c.typed);
        EXPECT_EQ(entry->restOfList(), c.outcome == NewStart::NewList ? "" : "500");
    }
}

TEST_F(ElementActionsTest, NewOnTheStockOrMeshGridAsksAboutAndSavesThatGrid) {
    struct Case {
        LineKind visible;
        const char* element;
        const char* question;
        const char* tipo;
    };
    const Case cases[] = {
        {LineKind::Stock, "Productos Stock", "el articulo de stock", "PS"},
        {LineKind::Mesh, "Malla Estandar", "la malla", "MA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipo);
        entry->setKey(key(c.element));
        entry->reset();
        // Stock and mesh rows are passed in screen, because the entry's bar grid holds only bars.
        ItemRows screen;
        screen.visible = c.visible;
        screen.weight = "50";
        StockLine stock;
        stock.codigo = "6010000", stock.cantidad = "50", stock.pesoU = "1", stock.pesoT = "50";
        MeshLine mesh;
        mesh.codigo = "M-100", mesh.cantidad = "2", mesh.pesoU = "25", mesh.pesoT = "50";
        // The typed row and the grid's empty entry row.
        screen.stock = {stock, StockLine()};
        screen.meshes = {mesh, MeshLine()};
        EXPECT_TRUE(actions->hasTypedRows(screen));
        prompter.clear();
        // Pick 1 is a new element, and Yes saves the visible grid first.
        prompter.pick(1).answer(ui::Answer::Yes);
        EXPECT_EQ(actions->startNew(screen), NewStart::NewElement);
        ASSERT_EQ(prompter.texts().size(), 2);
        EXPECT_EQ(prompter.texts()[1],
                  QString("Si no graba %1 que esta digitando la digitacion se perdera. Desea "
                          "Grabar los cambios")
                      .arg(c.question));
        const ElementKey k = key(c.element);
        // Only the visible kind is stored, one row, with the screen weight of 50 as PesoE.
        EXPECT_EQ(stored(k, c.tipo).size(), 1u);
        // count returns the first value of the query, here PesoE.
        EXPECT_EQ(count("SELECT PesoE FROM ListaD WHERE Elemento = ?", {k.elemento}), 50);
        EXPECT_TRUE(stored(k, "FI").empty());

        // An empty grid of that kind: nothing to ask.
        screen.stock = {StockLine()};
        screen.meshes = {MeshLine()};
        // A grid with only its empty entry row counts as having nothing typed.
        EXPECT_FALSE(actions->hasTypedRows(screen));
    }
}

} // namespace
} // namespace editor_storage
