// "Etiquetas" from the list window: the editor's list chosen, the sheet
// chosen by keys, the save dialog, the file and what the user is told.
#include "support/ListFixture.h"

#include "exchange/listexport/ListExportWindow.h"
#include "reports/tags/tagsjob.h"
#include "support/ScriptedPrompter.h"

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

// Points the ui::Context at the test folder, store and scripted prompter, then adds nine bars
// numbered 1 to 9 in one transaction.
class TagsWindow : public ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        context.folder = folder.folder();
        context.db = db.get();
        context.prompter = &prompter;
        auto t = db->transaction();
        for (int i = 1; i <= 9; ++i) {
            Bar b;
            b.numero = QString::number(i);
            add(b);
        }
        t.commit();
    }
    testing_support::ScriptedPrompter prompter;
    ui::Context context;
};

// Page count from the "Pages:" line of pdfinfo's output. It returns -1 when no such line appears,
// e.g. if pdfinfo failed.
int pages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.section(':', 1).toInt();
    return -1;
}

} // namespace

TEST_F(TagsWindow, TheEditorsListOnA4SheetsByKeys) {
    exchange::ListExportWindow w(context, reports::tagsJob());
    EXPECT_EQ(w.objectName(), u"Etiquetas");
    EXPECT_EQ(w.windowTitle(), u"Etiquetas");
    w.show();
    // Chooses the fixture key's client, project, frente and list, leaving the element fields
    // empty.
    w.choose({key.cliente, key.obra, key.frente, key.lista, {}, {}, {}});
    auto* formato = w.findChild<QComboBox*>(QStringLiteral("Formato"));
    ASSERT_NE(formato, nullptr);
    EXPECT_EQ(formato->currentText(), u"Rollo de etiquetas de 100 × 60 mm");
    // Index 1 leaves the roll, the first format. The page count below expects eight tags a sheet.
    formato->setCurrentIndex(1);

    const QString path = folder.file(QStringLiteral("L1 etiquetas.pdf"));
    prompter.answerText(path);
    // The save prompt is answered with the queued path, and an information message follows.
    QTest::keyClick(w.findChild<QPushButton*>(QStringLiteral("Exportar")), Qt::Key_Space);
    ASSERT_EQ(prompter.prompts().size(), 2);
    EXPECT_EQ(prompter.prompts()[0].kind, u"save");
    EXPECT_EQ(reports::tagsJob().fileName(key), u"L1 etiquetas.pdf");
    const auto& told = prompter.prompts()[1];
    EXPECT_EQ(told.icon, ui::Icon::Information);
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("Etiquetas escritas: 9, en el archivo")))
        << qPrintable(told.text);
    // Nine tags at eight a sheet: a full sheet and one more, 2 pages.
    EXPECT_EQ(pages(path), 2); // eight tags and one
}
