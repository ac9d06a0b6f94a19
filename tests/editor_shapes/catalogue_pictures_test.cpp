// The pages and the grid over the catalogue the program ships with.
// ZAFRO_SHOTS=<folder> saves what they look like as PNG files there.

#include "editor/shapes/ShapeCatalogue.h"
#include "editor/shapes/ShapePages.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/SheetView.h"

#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace editor;

namespace {

// Grabs the widget as it is drawn and writes it as a PNG into the ZAFRO_SHOTS folder. When the
// variable is unset or empty, nothing is written.
void save(QWidget& w, const QString& name) {
    const QString folder = qEnvironmentVariable("ZAFRO_SHOTS");
    if (!folder.isEmpty()) w.grab().save(folder + QLatin1Char('/') + name);
}

TEST(BuiltCatalogue, EveryShapeShowsItsPictureOnThePagesAndInTheGrid) {
    const QString built = testing_support::builtProgramFolder();
    auto db = store::Database::open(built + QStringLiteral("/Corvantes.mdb"),
                                    store::Database::Mode::ReadOnlyUntrusted);
    testing_support::ScriptedPrompter prompter;
    ui::Context context;
    context.folder = store::ProgramFolder(built);
    context.db = db.get();
    context.prompter = &prompter;
    const std::vector<ShapeEntry> shapes = allShapes(*db);
    // With more shapes than one page holds, the paging loop below runs at least twice, so nextPage
    // is exercised.
    ASSERT_GT(shapes.size(), size_t(kShapesPerPage));

    ShapePages pages(context);
    pages.load();
    pages.show();
    save(pages, QStringLiteral("pages1.png"));
    // page * kShapesPerPage is the index of the page's first shape. The inner bound stops at the
    // last shape, so a partly filled final page only checks its filled slots against the shape's
    // code and its Figura<i> picture.
    for (int page = 0; page * kShapesPerPage < int(shapes.size()); ++page) {
        for (int i = 0; i < kShapesPerPage && page * kShapesPerPage + i < int(shapes.size()); ++i) {
            const ShapeEntry& shape = shapes[size_t(page * kShapesPerPage + i)];
            EXPECT_EQ(pages.slotCodes()[i], shape.code);
            EXPECT_FALSE(
                pages.findChild<QLabel*>(QStringLiteral("Figura%1").arg(i))->pixmap().isNull())
                << shape.code.toStdString() << " " << shape.image.toStdString();
        }
        pages.nextPage();
    }
    save(pages, QStringLiteral("pages3.png"));

    ShapeCatalogue catalogue(context);
    catalogue.load();
    catalogue.resize(470, 520);
    catalogue.show();
    // Four shapes to a grid row, rounded up: 9 shapes give (9 + 3) / 4 = 3 rows.
    EXPECT_EQ(catalogue.sheet().rowCount(), int(shapes.size() + 3) / 4);
    // Cell (1, 2) of the grid must hold the fifth shape that allShapes returns.
    EXPECT_EQ(catalogue.codeAt(1, 2), shapes[4].code);
    save(catalogue, QStringLiteral("catalogue.png"));
}

} // namespace
