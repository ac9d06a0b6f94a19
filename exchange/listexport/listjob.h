#pragma once
// What a list window does with the list the user chose: its names, the file
// it offers to write, an optional extra choice, and the work itself. The
// exports are jobs; so are the bundle tags, which the reports paint.

#include "exchange/listexport/fileexport.h"
#include "ui/Prompter.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace exchange {

struct ListJob {
    QString key;     // the window's object name
    QString caption; // its title, and the caption of what it asks and says
    QString filter;  // for the save dialog: "Archivos PDF (*.pdf)"
    // The file name offered for a list, with its extension.
    std::function<QString(const ListKey&)> fileName;
    // An extra choice ("Formato") the work takes; none when empty.
    QString choiceLabel;
    QStringList choices;

    struct Told {
        QString message; // empty: nothing to say (the user stopped it)
        ui::Icon icon = ui::Icon::Information;
    };
    // Writes `path`; `progress` gets a percentage and may stop the work by
    // returning false.
    std::function<Told(store::Database& db, const ListKey& list,
                       const std::vector<ElementRef>& elements, const QString& path, int choice,
                       const std::function<bool(int percent)>& progress)>
        run;
};

// "Exportar a Máquina (BVBS)", "Exportar a Excel", "Exportar a CSV".
ListJob exportJob(ExportFormat format);

} // namespace exchange
