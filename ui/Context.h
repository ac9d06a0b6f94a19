#pragma once
// What every window borrows from the main window: the program folder, the
// open store (null when start-up could not open it), the prompter and the
// clock, injected so date rules are testable.

#include "store/Database.h"
#include "store/ProgramFolder.h"
#include "ui/Clock.h"
#include "ui/Prompter.h"

#include <functional>

class QWidget;

namespace ui {

// The list (and element) chosen in the editor, handed to work of the
// subsystems above it: sending, importing, reports.
struct ListChoice {
    QString cliente;
    QString obra;
    QString frente;
    QString lista;
    QString elemento;
    QString numero;
    QString plano;
};

struct Context {
    store::ProgramFolder folder{QStringLiteral(".")};
    store::Database* db = nullptr;
    Prompter* prompter = nullptr;
    Clock clock;
    // Opens (or brings forward) a child window of the main window by its key;
    // nullptr when it does not exist. Set by the main window.
    std::function<QWidget*(const QString& key)> openWindow = [](const QString&) { return nullptr; };
    // Work of a subsystem above the caller, started by name through the main
    // window, which knows them all (the editor's "Descargar", "Importar",
    // "&Informes"). False when this build has no such work.
    std::function<bool(const QString& name, const ListChoice& choice)> runAction =
        [](const QString&, const ListChoice&) { return false; };
    // The main window's caption ("Zafro    " + the client chosen in the editor).
    std::function<void(const QString& caption)> setMainCaption = [](const QString&) {};
};

} // namespace ui
