#pragma once
// The main window: an MDI frame with the menu bar; every other window opens
// inside it. Its load bootstraps the store.

#include "store/bootstrap.h"
#include "ui/Context.h"

#include <QMainWindow>
#include <QPixmap>
#include <functional>
#include <memory>

class QMdiArea;
class QMenu;
class QAction;
class QMdiSubWindow;

namespace shell {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const store::ProgramFolder& folder, ui::Prompter& prompter,
               const ui::Clock& clock = ui::Clock(), QWidget* parent = nullptr);
    ~MainWindow() override;

    // Steps of the load that show messages; run once, after construction.
    void load();

    ui::Context& context() { return context_; }
    QMdiArea* mdiArea() const { return mdi_; }
    const store::StartupResult& startup() const { return startup_; }

    // Opens a child window by its key; the hourglass shows meanwhile. Keys:
    // "Form3", "Empresas", "Enviar", "Estribos", "Longitudd", "GanchoEstandar",
    // "Recubrimiento", "Presentacion", "Manual". Returns the window, or nullptr when it
    // does not exist in this build.
    QWidget* openWindow(const QString& key);
    // True from the moment closing the program was asked and not refused:
    // what a closing child hands on is then not wanted.
    bool closing() const { return closing_; }
    QAction* menuAction(const QString& objectName) const;

    // F1 and "&Ayudas": the manual in a window of its own, at the section of
    // the window in use; a warning when the manual is not in the folder.
    void showHelp();

    // The row menu "Filas Griila" over a grid's row header. While it is open
    // the row-menu state names the grid ("Lista", "Mallas", "AStock") and the
    // row; "Borrar Fila" runs `borrarFila` with the hourglass showing. The
    // state is empty again when this returns.
    void popRowMenu(const QString& grid, int row, const QPoint& globalPos,
                    std::function<void()> borrarFila);
    QMenu* rowMenu() const { return rowMenu_; }
    QString rowMenuGrid;
    int rowMenuRow = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Asks every child window to close first, the top one first; one that
    // stays (the editor's Cancel) keeps the program open.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void openFromMenu(const QString& key);
    void buildRowMenu();
    void runBorrarFila();
    void scaleBackground();
    void fillWindowMenu();
    QWidget* createWindow(const QString& key);
    QMdiSubWindow* addChild(QWidget* child);

    ui::Context context_;
    store::StartupResult startup_;
    QMdiArea* mdi_;
    QMenu* windowMenu_ = nullptr;
    QMenu* rowMenu_ = nullptr;
    std::function<void()> borrarFila_;
    QPixmap background_;
    bool closing_ = false;
};

} // namespace shell
