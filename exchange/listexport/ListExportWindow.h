#pragma once
// The list window: a list chosen by client, project, sector and name, all
// its elements or the ticked ones, and "Exportar", which asks where to save
// and runs the window's job with a progress bar. One window per job (an
// export format, the bundle tags); its object name is the job's key
// ("ExportarBVBS", "ExportarExcel", "ExportarCSV", "Etiquetas").

#include "exchange/listexport/listjob.h"
#include "ui/Context.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace exchange {

class ListExportWindow : public QWidget {
    Q_OBJECT
public:
    ListExportWindow(ui::Context& context, ExportFormat format, QWidget* parent = nullptr);
    ListExportWindow(ui::Context& context, ListJob job, QWidget* parent = nullptr);

    // The window's key of a format, and the format of a key.
    static QString keyOf(ExportFormat format);
    static std::optional<ExportFormat> formatOfKey(const QString& key);

    // Chooses the list the editor shows; the whole list is ticked.
    void choose(const ui::ListChoice& choice);
    // Asks for the file and writes it.
    void exportNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillClients();
    void clientChosen();
    void projectChosen();
    void sectorChosen();
    void listChosen();
    void elementTicked(QListWidgetItem* item);
    ListKey key() const;
    std::vector<ElementRef> tickedElements() const;
    void guarded(const std::function<void()>& work);

    ui::Context& context_;
    ListJob job_;
    QComboBox* cliente_;
    QComboBox* obra_;
    QComboBox* sector_;
    QComboBox* lista_;
    QListWidget* elementos_;
    QComboBox* choice_ = nullptr; // the job's extra choice, when it has one
    QPushButton* exportar_;
    QPushButton* cerrar_;
    bool filling_ = false;
};

} // namespace exchange
