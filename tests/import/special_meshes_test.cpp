// Special meshes designed on one installation travel in the exchange file
// and arrive on another value for value, every mesh element included.
#include "fixture.h"

#include "exchange/exchangefile.h"
#include "meshes/meshstore.h"
#include "store/schema.h"
#include "support/SpecialMeshSample.h"

#include <QDate>

using namespace import_test;
using testing_support::sampleMeshLine;

namespace {

// Every column of the list's mesh lines with its stored type, in a fixed order.
QStringList meshRows(store::Database& db) {
    QStringList columns;
    for (const QString& c : store::findTable("DigitaDMallas")->columnNames())
        columns << QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(c);
    QStringList out;
    store::Cursor c = db.query(QStringLiteral("SELECT ") + columns.join(" || '|' || ") +
                               QStringLiteral(" FROM DigitaDMallas ORDER BY Numero, Fila"));
    while (c.next()) out << c.text(0);
    return out;
}

} // namespace

TEST_F(ImportTest, SpecialMeshesArriveValueForValueWithEveryElement) {
    testing_support::TestFolder sender;
    auto source = sender.openWorking();
    fixture::ExchangeContent content = fixture::sampleList(1);
    content.malla.reset();
    content.mallasD.clear();
    fixture::fill(*source, content);
    const editor::ElementKey list{"900123456", "9001234562", "Unico", "Losa 2", {}, {}, {}};
    meshes::saveMeshElement(*source, list, "Placa 1",
                            {sampleMeshLine(10, 600, 235, 6, 0.222, 15),
                             sampleMeshLine(2, 350, 120, 7.5, 0.3468, 12.5)});
    meshes::saveMeshElement(*source, list, "Muro", {sampleMeshLine(4, 500, 200, 8, 0.3946, 20)});
    const QStringList sentRows = meshRows(*source);
    ASSERT_EQ(sentRows.size(), 3);

    const QString path = received(QStringLiteral("envio"));
    exchange::writeExchangeFile(*source, sender.file(QStringLiteral("Envios")), path,
                                {list.cliente, list.obra, list.frente, list.lista, {}, {}, {}},
                                QDate(2025, 3, 1));
    const import::ImportReport report = importFile(path);
    ASSERT_EQ(report.items.size(), 1u);
    ASSERT_EQ(report.items[0].outcome.status, import::ListStatus::Imported)
        << report.items[0].outcome.reason.toStdString();

    EXPECT_EQ(meshRows(*db_), sentRows);
    // The file carries the list's first header only; both elements show.
    EXPECT_EQ(meshes::meshElementNames(*db_, list), (QStringList{"Muro", "Placa 1"}));
    EXPECT_EQ(count("SELECT count(*) FROM ResumenListaD WHERE Elemento = 'Mallas Especiales'"), 2);
}
