#pragma once
// The main window: an MDI frame with the menu bar; every other window opens
// inside it. Its load bootstraps the store.

#include "store/bootstrap.h"
#include "ui/Context.h"

#include <QMainWindow>
#include <QPixmap>
#include <memory>

class QMdiArea;
class QMenu;
class QAction;
class QMdiSubWindow;

namespace shell {

class Corvantes : public QMainWindow {
    Q_OBJECT
public:
    Corvantes(const store::ProgramFolder& folder, ui::Prompter& prompter, QWidget* parent = nullptr);
    ~Corvantes() override;

    // Steps of the load that show messages; run once, after construction.
    void load();

    ui::Context& context() { return context_; }
    QMdiArea* mdiArea() const { return mdi_; }
    const store::StartupResult& startup() const { return startup_; }

    // Opens a child window by its key; the hourglass shows meanwhile. Keys:
    // "Form3", "Empresas", "Enviar", "Estribos", "Longitudd", "GanchoEstandar",
    // "Recubrimiento", "Presentacion". Returns the window, or nullptr when it
    // does not exist in this build.
    QWidget* openWindow(const QString& key);
    QAction* menuAction(const QString& objectName) const;
    void showHelp();

    // Row-menu state: the grid whose row header was right-clicked.
    QString rowMenuGrid;
    int rowMenuRow = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void scaleBackground();
    void fillWindowMenu();
    QWidget* createWindow(const QString& key);
    QMdiSubWindow* addChild(QWidget* child);

    ui::Context context_;
    store::StartupResult startup_;
    QMdiArea* mdi_;
    QMenu* windowMenu_ = nullptr;
    QPixmap background_;
};

} // namespace shell
