// The import as the editor runs it, and the command line's import of the
// same file, which must store the same rows.
#include "fixture.h"

#include "editor/EditorWindow.h"
#include "import/text/ImportarTextoWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QThread>

namespace import_text_test {
namespace {

namespace BarCol = editor::BarCol;

// Answers every message raised while typing for all the like ones, "Sí"
// to questions; and records where the file dialog opens.
class UserPrompter : public testing_support::ScriptedPrompter {
public:
    // Choices from the "for all" dialog are answered here; all others fall through to the scripted
    // answers.
    int choose(const ui::Choice& choice) override {
        if (choice.dialog != import::text::kForAllDialog) return ScriptedPrompter::choose(choice);
        ++forAll;
        // Counts each visible progress dialog at the moment a "for all" message is asked.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(w) && w->isVisible()) ++progressOverMessage;
        // The user reads the first one for a while.
        if (forAll == 1) QThread::msleep(thinkMs);
        const qsizetype yes = choice.options.indexOf(import::text::kYesToAll);
        // Prefers the yes-to-all option; when it is absent, indexOf gives -1 and the ok-to-all
        // option is taken.
        return int(yes >= 0 ? yes : choice.options.indexOf(import::text::kOkToAll));
    }
    // Records the folder and filter the file dialog was opened with, then answers from the script.
    QString openFile(const QString& title, const QString& folder, const QString& filter) override {
        openedIn = folder;
        openFilter = filter;
        return ScriptedPrompter::openFile(title, folder, filter);
    }
    int forAll = 0;
    int progressOverMessage = 0; // messages asked with the progress dialog on screen
    int thinkMs = 0;
    QString openedIn, openFilter;
};

const QStringList kFile = {"VALDRO 4.1 - Edificio Norte",
                           "ITEMS",
                           "VIGAS",
                           item(2, "V-101"),
                           item(1, "V-102"),
                           "COLUMNAS",
                           item(4, "C-1"),
                           "ELEMENTOS",
                           "V-101",
                           bar("4", "4", "350", "0"),
                           bar("4", "4", "350", "1"),
                           bar("3", "3", "100", "5"),
                           bar("3", "3", "101", "5"),
                           bar("4", "4", "350", "0"),
                           bar("5", "5", "600", "2"),
                           bar("5", "5", "600", "3"),
                           bar("3", "3", "120", "4"),
                           "V-102",
                           bar("6", "6", "1300", "0"),
                           bar("3", "3", "100", "6"),
                           bar("4", "4", "480", "12"),
                           "C-1",
                           bar("5", "5", "300", "0"),
                           bar("3", "3", "80", "5"),
                           bar("3", "3", "81", "5")};

class TextImportWindow : public TextImport {
protected:
    // The editor shares the fixture's database and folder and asks every question through the
    // UserPrompter.
    void openEditor() {
        context.folder = folder.folder();
        context.db = db.get();
        context.prompter = &user;
        form = std::make_unique<editor::EditorWindow>(context);
    }
    void chooseList(const QString& list = "Losa 1") {
        form->chooseClient("Constructora Andina");
        form->chooseProject("Torre Norte");
        auto* lista = form->findChild<QComboBox*>("FLista");
        lista->setEditText(list);
        // Leaving the combo's text field before choosing the list, as after typing its name.
        form->leaveTextField(lista, 30);
        form->chooseList(lista->currentText());
    }
    // Reads a combo's text if one has that name, otherwise a line edit's.
    QString field(const char* name) {
        if (auto* c = form->findChild<QComboBox*>(name)) return c->currentText();
        return form->findChild<QLineEdit*>(name)->text();
    }

    UserPrompter user;
    ui::Context context;
    std::unique_ptr<editor::EditorWindow> form;
};

TEST_F(TextImportWindow, PreconditionsInTheirOrderWithTheirMessages) {
    openEditor();
    struct Step {
        std::function<void()> choose;
        int grades;
        QString message;
    };
    const QString noClient = "Para poder grabar es necesario que el Cliente este selecionado";
    const QString noProject = "Para poder grabar es necesario que la Obra este selecionada";
    const QString noList = "Para poder grabar es necesario que la Lista de Hierros este digitada";
    // Each step adds one more selection, so each run of the import stops at the next missing
    // precondition.
    const std::vector<Step> steps = {
        {[] {}, -1, noClient},
        {[&] { form->chooseClient("Constructora Andina"); }, -1, noProject},
        {[&] { form->chooseProject("Torre Norte"); }, -1, noList},
        // "No.3" without a grade.
        {[&] { chooseList(); },
         import::text::answerOfGrades({true, false, false, false, true, true}),
         import::text::kNoGrade},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message.toStdString());
        step.choose();
        user.clear();
        // Only the last step reaches the grade question, so it shows two prompts: the grades, then
        // the error.
        if (step.grades >= 0) user.pick(step.grades);
        EXPECT_FALSE(import::text::importarTexto(context, *form, nullptr));
        ASSERT_EQ(user.prompts().size(), step.grades >= 0 ? 2 : 1);
        EXPECT_EQ(user.prompts().last().text, step.message);
        EXPECT_EQ(user.prompts().last().icon, ui::Icon::Critical);
    }
    // The grade boxes asked, then the file; cancelling either changes nothing.
    user.clear();
    // -1 cancels the grade question; the next run answers it and then cancels the file dialog with
    // an empty name.
    user.pick(-1);
    EXPECT_FALSE(import::text::importarTexto(context, *form, nullptr));
    user.pick(import::text::answerOfGrades({false, true, true, false, true, false}));
    user.answerText("");
    EXPECT_FALSE(import::text::importarTexto(context, *form, nullptr));
    // Three prompts: the cancelled grade question, the answered one and the file dialog.
    ASSERT_EQ(user.prompts().size(), 3);
    EXPECT_EQ(user.prompts()[1].options, import::text::kGradeBoxes);
    EXPECT_EQ(user.prompts()[2].kind, "open");
    EXPECT_EQ(user.prompts()[2].title, "Importar Archivo Plano VALDRO");
    EXPECT_EQ(user.openFilter, "*.txt");
    EXPECT_EQ(user.openedIn, folder.path());
    EXPECT_EQ(db->scalar("Select count(*) From Lista").toInt() + count("1 = 1"), 0);
}

TEST_F(TextImportWindow, TheLastElementIsShownUnsavedAndBothPathsStoreTheSameRows) {
    openEditor();
    chooseList();
    folder.write("edificio.txt", file(kFile));
    user.pick(import::text::answerOfGrades({true, false, true, false, true, false}));
    user.answerText(folder.file("edificio.txt"));
    ASSERT_TRUE(import::text::importarTexto(context, *form, nullptr));
    // One question per kind of message (even stirrup, a missing dimension,
    // over 12 m and its transport, an equal bar), not one per bar.
    EXPECT_EQ(user.forAll, 5) << user.texts().join("|").toStdString();
    const testing_support::Prompt summary = user.prompts().last();
    EXPECT_TRUE(summary.text.startsWith("Importación del archivo plano terminada."));
    EXPECT_TRUE(summary.text.contains("Barras rechazadas: 2 (líneas 13, 25)"))
        << summary.text.toStdString();
    EXPECT_TRUE(summary.text.contains(import::text::kLastElementOnScreen));
    EXPECT_EQ(summary.icon, ui::Icon::Warning);

    // The editor shows C-1 with its bars, not yet saved.
    EXPECT_EQ(field("FElemento"), "COLUMNAS");
    EXPECT_EQ(field("FNumero"), "C-1");
    EXPECT_EQ(field("FPlano"), "C-1");
    // FCantidad shows C-1's item quantity 4, which also makes row 2's Total 4.
    EXPECT_EQ(field("FCantidad"), "4");
    EXPECT_EQ(form->bars().text(BarCol::Marca, 1), "5300R");
    EXPECT_EQ(form->bars().text(BarCol::Marca, 2), "380E");
    EXPECT_EQ(form->bars().text(BarCol::Total, 2), "4");
    EXPECT_FALSE(form->bars().text(BarCol::PesoT, 2).isEmpty());
    EXPECT_TRUE(form->bars().text(BarCol::Marca, 3).isEmpty());
    auto* elementos = form->findChild<QComboBox*>("ElementosD");
    EXPECT_GE(elementos->findText("VIGAS  V-101"), 0);
    // Before the save only C-1's item row is stored.
    EXPECT_EQ(count("Numero = 'C-1'"), 1);
    // The user saves it.
    ASSERT_TRUE(form->grabar());
    EXPECT_EQ(count("Numero = 'C-1' And Diametro <> ''"), 2);
    const std::vector<Row> windowRows = wholeRows(*db);

    // The command line on a program folder of its own.
    testing_support::TestFolder other;
    {
        auto otherDb = other.openWorking();
        otherDb->execute("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', "
                         "'Constructora Andina', "
                         "9002)");
        otherDb->execute("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) "
                         "Values ('900', '9002', 'Torre Norte', 1, 1)");
    }
    const QString cli = QStringLiteral(ZAFRO_TEMPLATE_DIR "/zafro-cli");
    ASSERT_TRUE(QFileInfo::exists(cli)) << "build zafro-cli first";
    QProcess p;
    p.start(cli, {"importar-texto", "--carpeta", other.path(), "--cliente", "Constructora Andina",
                  "--obra", "Torre Norte", "--cartilla", "Losa 1", folder.file("edificio.txt")});
    // Waits up to two minutes for the command line to finish.
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(out.contains("Barras rechazadas: 2 (líneas 13, 25)")) << out.toStdString();
    // The command line saves the last element itself, while the window leaves it until the user
    // saves, so both databases match only after grabar above.
    EXPECT_TRUE(out.contains("Último elemento grabado: COLUMNAS C-1")) << out.toStdString();
    EXPECT_TRUE(err.contains("línea 13: La longitud del estribo debe ser un numero par"))
        << err.toStdString();
    auto otherDb = store::Database::open(other.file("Zafro.mdb"));
    EXPECT_EQ(wholeRows(*otherDb), windowRows);
    // V-101 holds 6 bars once its repeated mark is added up, V-102 2 and C-1 2.
    EXPECT_EQ(windowRows.size(), 10u);
}

// A window-modal progress dialog left on screen would cover the message and
// keep the keyboard: Enter would press "Detener".
TEST_F(TextImportWindow, MessagesRaisedWhileTypingAreNotCoveredByTheProgress) {
    openEditor();
    chooseList();
    folder.write("edificio.txt", file(kFile));
    // The first "for all" message is held 700 ms, so a progress dialog still showing at that point
    // would be counted.
    user.thinkMs = 700;
    user.pick(import::text::answerOfGrades({true, false, true, false, true, false}));
    user.answerText(folder.file("edificio.txt"));
    ASSERT_TRUE(import::text::importarTexto(context, *form, nullptr));
    EXPECT_EQ(user.forAll, 5);
    EXPECT_EQ(user.progressOverMessage, 0);
}

} // namespace
} // namespace import_text_test
