/*
 * Sets up a ClientWindow over a working database whose Departamentos and Ciudades are replaced by
 * three known cities, then offers helpers that find controls by objectName and drive them with key
 * and mouse events. SetUp opens the database and fills the shared context with it, the scripted
 * prompter and the folder. It then shows and activates the window, because focus and Enter
 * behaviour only work on an active window. The get, type, press, click, text and items helpers act
 * on controls, while scalar and count query the same database the window writes to, so a test can
 * check the screen and the stored rows together.
 */
#pragma once
// A client window on a fresh working database with a few cities, driven by
// objectName like a user would.

#include "clients/ClientWindow.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Types like a keyboard; letters beyond ASCII ("ñ", "á") arrive as text.
inline void typeText(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(w, char(ch.unicode()));
            continue;
        }
        // Key_unknown carries the character only as event text, and a press and a release are both
        // sent, as keyClick would send them.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

class EmpresasTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = folder.openWorking();
        // The catalogue's places are replaced by a few known ones.
        db->executeScript(QStringLiteral(
            "Delete From Departamentos; Delete From Ciudades;"
            "Insert Into Departamentos (Codigo, Nombre, Correo) Values "
            "('05','Antioquia','pedidos.antioquia@example.com'),"
            "('11','Bogotá D.C.','pedidos.bogota@example.com');"
            "Insert Into Ciudades (Codigo, Nombre, Depatamento) Values "
            "('05001','Medellín','05'),('11001','Bogotá','11'),('99001','Puerto Nuevo',NULL);"));
        context.db = db.get();
        context.prompter = &prompter;
        context.folder = folder.folder();
        window = std::make_unique<clients::ClientWindow>(context);
        window->show();
        window->activateWindow();
        // An ASSERT in SetUp stops the test at once if the window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Searches every descendant of the window by objectName; a missing control records a failure
    // and returns null.
    template <typename W = QWidget> W* get(const char* name) {
        W* w = window->findChild<W*>(QString::fromLatin1(name));
        if (!w) ADD_FAILURE() << "no control " << name;
        return w;
    }
    // Types into a text box or an editable combo, replacing what it held.
    void type(const char* name, const QString& text) {
        QWidget* w = get(name);
        QLineEdit* edit = qobject_cast<QLineEdit*>(w);
        // An editable combo keeps its text in its line edit, so that edit is the one selected and
        // cleared.
        if (auto* combo = qobject_cast<QComboBox*>(w)) edit = combo->lineEdit();
        ASSERT_NE(edit, nullptr) << name;
        w->setFocus();
        edit->selectAll();
        // Select-all followed by Delete empties the box through key events, so the window sees the
        // same edits a user would make.
        QTest::keyClick(w, Qt::Key_Delete);
        typeText(w, text);
    }
    void press(const char* name, Qt::Key key) { QTest::keyClick(get(name), key); }
    void click(const char* name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    // Widgets other than combos, line edits and push buttons give an empty string.
    QString text(const char* name) {
        QWidget* w = get(name);
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
        if (auto* b = qobject_cast<QPushButton*>(w)) return b->text();
        return {};
    }
    QStringList items(const char* name) {
        QStringList out;
        auto* combo = get<QComboBox>(name);
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    }
    // The SQL is read as UTF-8 so queries may contain accented literals.
    QVariant scalar(const char* sql, const QVariantList& values = {}) {
        return db->scalar(QString::fromUtf8(sql), values);
    }
    qlonglong count(const char* sql, const QVariantList& values = {}) {
        return scalar(sql, values).toLongLong();
    }

    // A new client through "&Nuevo Cliente", saved.
    void createClient(const QString& identification, const QString& name) {
        click("NuevoCliente");
        type("FNumeroT", identification);
        type("Nom", name);
        click("Grabar");
    }
    // Starts a project, types its name and one contact per pair.
    void fillProject(const QString& name, const QList<clients::Contact>& contacts);
    clients::ContactGrid* grid();

    testing_support::TestFolder folder;
    std::unique_ptr<store::Database> db;
    testing_support::ScriptedPrompter prompter;
    ui::Context context;
    // Declared last, so it is destroyed first, while the database, prompter and folder that
    // context points to still exist.
    std::unique_ptr<clients::ClientWindow> window;
};
