/*
 * Checks the shell's start-up through a main window built on a test folder and a scripted prompter
 * that records each message. A comma decimal separator is reported once and the store still opens.
 * A missing template shows one critical message and leaves the window usable. The splash screen
 * becomes ready on a stub clock. The entry screen shows its version and keeps its only readable
 * picture.
 */
#include "shell/MainWindow.h"
#include "shell/SplashWindow.h"
#include "shell/EntryScreen.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using testing_support::ScriptedPrompter;
using testing_support::TestFolder;

namespace {
// Sets the process-wide default locale for the guard's lifetime. On destruction it always restores
// the C locale, not whatever default was set before.
struct LocaleGuard {
    explicit LocaleGuard(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleGuard() { QLocale::setDefault(QLocale::c()); }
};
} // namespace

TEST(MainWindowLoad, CommaDecimalSeparatorIsReportedOnceAndStartUpGoesOn) {
    TestFolder f;
    ScriptedPrompter prompter;
    // Colombian Spanish uses a comma as its decimal separator, so loading must raise exactly one
    // separator message and then carry on.
    LocaleGuard comma(QLocale(QLocale::Spanish, QLocale::Colombia));
    shell::MainWindow main(f.folder(), prompter);
    main.load();
    ASSERT_EQ(prompter.texts(), QStringList{store::kDecimalSeparatorMessage});
    // The store is opened despite the warning, so the message only informs and does not stop
    // start-up.
    EXPECT_NE(main.context().db, nullptr);
    EXPECT_EQ(main.windowTitle(), "Zafro");
}

TEST(MainWindowLoad, MissingTemplateShowsTheErrorAndTheWindowStaysUsable) {
    // The folder is built without the template, so the store cannot be created and the context's
    // db stays null.
    TestFolder f(false);
    ScriptedPrompter prompter;
    shell::MainWindow main(f.folder(), prompter);
    main.load();
    ASSERT_EQ(prompter.prompts().size(), 1);
    EXPECT_EQ(prompter.prompts()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(main.context().db, nullptr);
    // Even without a store, a window can still be opened by name.
    EXPECT_NE(main.openWindow("Presentacion"), nullptr);
}

TEST(Splash, BecomesReadyAfterMoreThanOneSecondBoundary) {
    QDateTime now = QDateTime::fromString("2026-01-01T10:00:00.900", Qt::ISODateWithMs);
    // The picture path does not exist, so this only tests the timing. The clock lambda reads `now`
    // by reference, so moving `now` moves the splash's time.
    shell::SplashWindow splash("/no/such/picture.jpg", ui::Clock([&now] { return now; }));
    splash.tick();
    // At 10:00:00.900 no whole-second boundary has been crossed yet.
    EXPECT_FALSE(splash.ready());
    now = now.addMSecs(200); // 10:00:01.100: one boundary
    splash.tick();
    EXPECT_FALSE(splash.ready());
    now = now.addMSecs(1000); // 10:00:02.100: two boundaries
    splash.tick();
    // Only after a second boundary does the splash report ready. A single crossing is not enough.
    EXPECT_TRUE(splash.ready());
}

TEST(EntryScreen, ShowsTheVersionAndASinglePictureStays) {
    TestFolder f;
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    QDir().mkpath(f.file("Imagenes"));
    ASSERT_TRUE(img.save(f.file("Imagenes/una.jpg"), "JPG"));
    // A file with a picture's name but text content stands for a picture that cannot be read.
    f.write("Imagenes/rota.jpg", "no es una imagen");
    QDateTime now = QDateTime::currentDateTime();
    shell::EntryScreen entry(f.path(), ui::Clock([&now] { return now; }));
    EXPECT_EQ(entry.findChild<QLabel*>("Label1_0")->text(), "Versión 2025.1");
    EXPECT_EQ(entry.windowTitle(), "Entrada");
    ASSERT_EQ(entry.slides(), (QStringList{"rota.jpg", "una.jpg"}));
    // The slides are listed in name order. The unreadable first one leaves no current slide at the
    // start.
    EXPECT_EQ(entry.currentSlide(), ""); // the unreadable one is passed over
    // Six ticks, each three seconds apart. With one readable picture the slide never changes away
    // from it.
    for (int i = 0; i < 6; ++i) {
        now = now.addSecs(3);
        entry.tick();
        EXPECT_EQ(entry.currentSlide(), "una.jpg");
    }
}
