#pragma once
// The "Informes" window: client, project, sector and list pickers, the
// list's elements with a tick each, one option per report, "&Imprimir" and
// "&Cerrar". Printing gathers the rows, builds the report and shows it in a
// print preview, from which it can be printed or saved as PDF.

#include "reports/Document.h"
#include "reports/layouts.h"
#include "reports/selection.h"
#include "ui/Context.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPrintPreviewDialog;
class QPushButton;
class QTableWidget;

namespace reports {

class ReportWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReportWindow(ui::Context& context, QWidget* parent = nullptr);
    ~ReportWindow() override;

    // Fills the window from the list on screen in the editor and reminds the
    // user of the "01" mark when the list has none.
    void enterFrom(const ui::ListChoice& choice);

    // The pickers' events, as the user's choices run them.
    void chooseClient(const QString& name);
    void chooseProject(const QString& name);
    void chooseFront(const QString& front);
    void chooseList(const QString& list);
    void setOption(ReportKind kind);
    // Ticks a row of the element grid (0 is "Todos").
    void tick(int row, bool ticked = true);

    // "&Imprimir": the report of the chosen option in a print preview.
    void imprimir();
    // The selection the pickers and ticks make.
    Selection selection() const;
    // The report last shown; none before the first.
    const Document* document() const { return document_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void loadLists();
    void emptyElements();
    void addElementRow(const QString& elemento, const QString& numero);
    // Runs a step that reads the store; a failure shows its description and
    // the window stays as it was.
    void guarded(const std::function<void()>& work);
    std::optional<ReportKind> option() const;
    void showPreview();
    void paintPreview(QPrinter& printer, QPrintPreviewDialog* preview);
    void savePdf(QWidget* over);

    ui::Context& context_;
    std::unique_ptr<Document> document_;
    std::unique_ptr<QPrinter> printer_;
    bool filling_ = false;

    QComboBox* empresa_;
    QLineEdit* cEmpresa_;
    QComboBox* obra_;
    QLineEdit* cObra_;
    QLabel* sectorLabel_;
    QComboBox* frente_;
    QComboBox* lista_;
    QTableWidget* elementos_;
    QButtonGroup* options_;
    QPushButton* imprimir_;
    QPushButton* cerrar_;
};

} // namespace reports
