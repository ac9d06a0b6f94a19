/*
 * Builds the program's MDI frame: its menus, the grids' row menu, and the shared ui::Context whose
 * callbacks open windows, set the caption and run actions through this window. load, called once
 * after construction, bootstraps the store and sets the background. Until then context_.db is
 * unset, and windows that need the store refuse to open. Menus and the context reach child windows
 * through openWindow. It checks the store, reuses an open window whose object name equals the key,
 * or creates the window and places it according to its kind.
 */
#include "shell/MainWindow.h"

#include "editor/EditorWindow.h"
#include "exchange/listexport/ListExportWindow.h"

#include "shell/ManualWindow.h"
#include "shell/EntryScreen.h"
#include "shell/windows.h"
#include "ui/BusyCursor.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <algorithm>
#include <exception>

namespace shell {

namespace {
// Converts twips to pixels at 15 twips per pixel: 15450 becomes 1030 and 11520 becomes 768.
constexpr int twips(int t) { return t / 15; }
const QString kHelpPage = QStringLiteral("Manual Lista de Hierros.html");

// The manual's section for the window the user is in when asking for help.
QString sectionOf(const QString& window) {
    // Keyed by window object names. A window without an entry gets an empty section, and showHelp
    // then leaves the manual where it is.
    static const QHash<QString, QString> sections = {
        {QStringLiteral("Presentacion"), QStringLiteral("inicio")},
        {QStringLiteral("Empresas"), QStringLiteral("clientes")},
        {QStringLiteral("Form3"), QStringLiteral("cartilla")},
        {QStringLiteral("PedidosC"), QStringLiteral("pedidos")},
        {QStringLiteral("ExportarBVBS"), QStringLiteral("exportar")},
        {QStringLiteral("ExportarExcel"), QStringLiteral("exportar")},
        {QStringLiteral("ExportarCSV"), QStringLiteral("exportar")},
        {QStringLiteral("Estribos"), QStringLiteral("estribos")},
        {QStringLiteral("ConcretoV"), QStringLiteral("estribos")},
        {QStringLiteral("Longitudd"), QStringLiteral("traslapos")},
        {QStringLiteral("GanchoS"), QStringLiteral("gancho")},
        {QStringLiteral("Espirales"), QStringLiteral("espirales")},
    };
    return sections.value(window);
}
} // namespace

MainWindow::MainWindow(const store::ProgramFolder& folder, ui::Prompter& prompter,
                       const ui::Clock& clock, QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("Corvantes"));
    context_.folder = folder;
    context_.prompter = &prompter;
    context_.clock = clock;
    context_.openWindow = [this](const QString& key) { return openWindow(key); };
    context_.setMainCaption = [this](const QString& caption) { setWindowTitle(caption); };
    // Actions run with this frame's context and the frame as their parent.
    context_.runAction = [this](const QString& name, const ui::ListChoice& choice) {
        return shell::runAction(name, choice, context_, this);
    };
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MdiArea"));
    // The maximised editor stays as it is when an aid or the client window
    // opens over it: they keep their own size.
    mdi_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(mdi_);
    buildMenus();
    buildRowMenu();
}

MainWindow::~MainWindow() {
    // Children borrow the store: close them before it goes.
    mdi_->closeAllSubWindows();
}

void MainWindow::load() {
    ui::BusyCursor busy;
    resize(twips(15450), twips(11520));
    setWindowTitle(QStringLiteral("Zafro"));
    // context_.db takes whatever the bootstrap holds. If it is null, openWindow refuses windows
    // that need the store and lists these errors.
    startup_ = store::bootstrapStore(context_.folder);
    context_.db = startup_.db.get();
    for (const QString& error : startup_.errors) context_.prompter->error(error);

    const QString background = context_.folder.file(QStringLiteral("Principal1.jpg"));
    // The background is optional. The resize filter is installed only when a background exists, so
    // without one nothing is rescaled.
    if (QFile::exists(background)) {
        background_ = QPixmap(background);
        scaleBackground();
        mdi_->viewport()->installEventFilter(this);
    }
    if (!store::decimalSeparatorIsPoint(QLocale()))
        context_.prompter->message(store::kDecimalSeparatorMessage);
}

void MainWindow::scaleBackground() {
    if (background_.isNull()) return;
    const QSize size = mdi_->viewport()->size();
    // A viewport with no size yet, before it is shown, is skipped; the resize filter scales the
    // picture once it gets a size.
    if (size.isEmpty()) return;
    // Expanding to keep the aspect ratio fills the whole viewport and crops whatever overflows,
    // instead of leaving bands.
    mdi_->setBackground(
        QBrush(background_.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdi_->viewport() && event->type() == QEvent::Resize) scaleBackground();
    // Only observes the event: every event still goes on to the base class.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::buildMenus() {
    // A null menu puts the action straight on the menu bar, as with "Clientes Obras". An action is
    // enabled only when its window exists in this build, and triggering it goes through
    // openFromMenu.
    auto add = [this](QMenu* menu, const QString& text, const QString& name, const QString& key) {
        QAction* a = menu ? menu->addAction(text) : menuBar()->addAction(text);
        a->setObjectName(name);
        a->setEnabled(windowExists(key));
        connect(a, &QAction::triggered, this, [this, key] { openFromMenu(key); });
        return a;
    };
    QMenu* lista = menuBar()->addMenu(QStringLiteral("&Lista de Hierros"));
    lista->setObjectName(QStringLiteral("mnuLista"));
    add(lista, QStringLiteral("Figuración"), QStringLiteral("mnuFiguracion"),
        QStringLiteral("Form3"));
    add(lista, QStringLiteral("Figuras del Cliente"), QStringLiteral("mnuFigurasCliente"),
        QStringLiteral("FigurasCliente"));
    add(nullptr, QStringLiteral("Clientes Obras"), QStringLiteral("mnuClientes"),
        QStringLiteral("Empresas"));
    QMenu* pedidos = menuBar()->addMenu(QStringLiteral("&Pedidos"));
    pedidos->setObjectName(QStringLiteral("mnuPedidos"));
    add(pedidos, QStringLiteral("Enviar Pedidos"), QStringLiteral("mnuEnviar"),
        QStringLiteral("Enviar"));
    add(pedidos, QStringLiteral("Mallas Especiales"), QStringLiteral("mnuMallasEspeciales"),
        QStringLiteral("MallasEspeciales"));
    pedidos->addSeparator();
    add(pedidos, QStringLiteral("Exportar a Máquina (BVBS)…"), QStringLiteral("mnuExportarBVBS"),
        QStringLiteral("ExportarBVBS"));
    add(pedidos, QStringLiteral("Exportar a Excel…"), QStringLiteral("mnuExportarExcel"),
        QStringLiteral("ExportarExcel"));
    add(pedidos, QStringLiteral("Exportar a CSV…"), QStringLiteral("mnuExportarCSV"),
        QStringLiteral("ExportarCSV"));
    windowMenu_ = menuBar()->addMenu(QStringLiteral("Ventanas Abiertas"));
    windowMenu_->setObjectName(QStringLiteral("mnuVentanas"));
    // The menu is rebuilt each time it drops down, so it lists the windows open at that moment.
    connect(windowMenu_, &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);
    QMenu* ayudas = menuBar()->addMenu(QStringLiteral("&Ayudas"));
    ayudas->setObjectName(QStringLiteral("mnuAyudas"));
    // Opening the manual whenever the menu drops down would get in the way
    // of its calculators: the manual is its first entry, and F1 everywhere.
    QAction* help = ayudas->addAction(QStringLiteral("Manual Lista de Hierros"));
    help->setObjectName(QStringLiteral("mnuManual"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::ApplicationShortcut);
    connect(help, &QAction::triggered, this, &MainWindow::showHelp);
    add(ayudas, QStringLiteral("Calculo Estribos"), QStringLiteral("mnuEstribos"),
        QStringLiteral("Estribos"));
    add(ayudas, QStringLiteral("Traslapos"), QStringLiteral("mnuTraslapos"),
        QStringLiteral("Longitudd"));
    add(ayudas, QStringLiteral("Gancho Estandar"), QStringLiteral("mnuGancho"),
        QStringLiteral("GanchoEstandar"));
}

void MainWindow::fillWindowMenu() {
    // Clears the entries from the last time the menu opened.
    windowMenu_->clear();
    const auto windows = mdi_->subWindowList();
    for (QMdiSubWindow* w : windows) {
        QAction* a = windowMenu_->addAction(w->windowTitle());
        a->setCheckable(true);
        // The active window's entry is checked, and choosing any entry brings that window forward.
        a->setChecked(w == mdi_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { mdi_->setActiveSubWindow(w); });
    }
    // With no windows open, a disabled placeholder keeps the menu from being empty.
    if (windows.isEmpty()) windowMenu_->addAction(QStringLiteral("(ninguna)"))->setEnabled(false);
}

QAction* MainWindow::menuAction(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

QMdiSubWindow* MainWindow::addChild(QWidget* child) {
    // Both the widget and its frame delete themselves on close. The one-window-per-key search in
    // openWindow then stops finding them.
    child->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = mdi_->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    return sub;
}

QWidget* MainWindow::createWindow(const QString& key) {
    if (key == QLatin1String("Presentacion")) {
        auto* entry = new EntryScreen(context_.folder.path(), context_.clock);
        // The entry screen stays when the window cannot open (no store).
        connect(entry, &EntryScreen::enterRequested, this, [this, entry] {
            // The sub-window holding the entry screen closes only if the target window really
            // opened.
            if (openWindow(QStringLiteral("Form3"))) entry->parentWidget()->close();
        });
        connect(entry, &EntryScreen::newClientRequested, this, [this, entry] {
            if (openWindow(QStringLiteral("Empresas"))) entry->parentWidget()->close();
        });
        return entry;
    }
    // The manual is given the full path of the help page in the program folder.
    if (key == QLatin1String("Manual")) return new ManualWindow(context_.folder.file(kHelpPage));
    // Every other key is created elsewhere. The result may be null for a key this build lacks, and
    // openWindow then returns null.
    return shell::createChildWindow(key, context_, this);
}

void MainWindow::openFromMenu(const QString& key) {
    // An export, or the special meshes, start from the list on the open
    // editor's screen, as the editor's own buttons do.
    if (exchange::ListExportWindow::formatOfKey(key) || key == QLatin1String("MallasEspeciales")) {
        for (QMdiSubWindow* sub : mdi_->subWindowList()) {
            if (const auto* editor = qobject_cast<editor::EditorWindow*>(sub->widget())) {
                context_.runAction(key, editor->listChoice());
                return;
            }
        }
    }
    openWindow(key);
}

QWidget* MainWindow::openWindow(const QString& key) {
    // The store check comes before the busy cursor and the search, so a refused window never shows
    // the hourglass.
    if (!context_.db && windowNeedsStore(key)) {
        QString text = QStringLiteral(
            "No se puede abrir esta ventana: el programa no tiene abierta la base de "
            "datos de trabajo.");
        if (!startup_.errors.isEmpty())
            text += QStringLiteral("\n\n") + startup_.errors.join(QLatin1Char('\n'));
        context_.prompter->error(text);
        return nullptr;
    }
    ui::BusyCursor busy;
    // One window of each kind: a second request brings the open one forward.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        // Matching by object name works only when the created window sets its object name to its
        // key, as the entry screen does with "Presentacion".
        if (sub->widget() && sub->widget()->objectName() == key) {
            mdi_->setActiveSubWindow(sub);
            return sub->widget();
        }
    }
    QWidget* child = createWindow(key);
    if (!child) return nullptr;
    QMdiSubWindow* sub = addChild(child);
    if (key == QLatin1String("Presentacion")) {
        // The entry screen's frame keeps only a title and a close button. It is sized to the
        // fixed-size screen inside it.
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint);
        sub->adjustSize();
    }
    if (key == QLatin1String("Presentacion") || key == QLatin1String("Enviar"))
        sub->move(std::max(0, (mdi_->width() - sub->width()) / 2),
                  std::max(0, (mdi_->height() - sub->height()) / 2));
    if (key == QLatin1String("Manual")) {
        // Beside the work, at the right, as tall as the frame.
        const int width = std::min(900, mdi_->width());
        // With a frame 1200 wide, the manual takes x = 300 and width 900. A narrower frame gives
        // it the whole width.
        sub->setGeometry(mdi_->width() - width, 0, width, mdi_->height());
    }
    if (key == QLatin1String("Form3")) {
        // The editor fills the frame and follows its size: on a laptop every
        // pixel goes to the bar grid.
        sub->showMaximized();
        // Returns early, because showMaximized already shows the window and a plain show would
        // undo the maximising.
        return child;
    }
    sub->show();
    return child;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Set for the duration of the closing, and cleared again when a child refuses.
    closing_ = true;
    // Top first, but a window that may hold typed work asks before any other
    // closes, so that Cancel leaves every window as it was.
    QList<QMdiSubWindow*> children = mdi_->subWindowList(QMdiArea::StackingOrder);
    // StackingOrder runs from bottom to top; reversing it puts the topmost window first.
    std::reverse(children.begin(), children.end());
    // Windows that ask before closing move to the front. Being stable, the partition keeps
    // top-first order within both groups.
    std::stable_partition(children.begin(), children.end(), [](QMdiSubWindow* sub) {
        return sub->widget() && asksBeforeClosing(sub->widget()->objectName());
    });
    for (QMdiSubWindow* sub : children) {
        // The first refusal stops the loop: that window is brought forward and the main window
        // stays open.
        if (sub->close()) continue;
        closing_ = false;
        mdi_->setActiveSubWindow(sub);
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::showHelp() {
    QMdiSubWindow* active = mdi_->activeSubWindow();
    // The active window's name is read before the manual opens, because opening the manual makes
    // it the active window.
    const QString from = active && active->widget() ? active->widget()->objectName() : QString();
    // Without the help page, the user gets a warning and no window opens.
    if (!QFile::exists(context_.folder.file(kHelpPage))) {
        context_.prompter->warning(QStringLiteral("No se encontró la ayuda del programa."));
        return;
    }
    auto* manual = qobject_cast<ManualWindow*>(openWindow(QStringLiteral("Manual")));
    if (manual && !sectionOf(from).isEmpty()) manual->showSection(sectionOf(from));
}

void MainWindow::buildRowMenu() {
    rowMenu_ = new QMenu(QStringLiteral("Filas Griila"), this);
    rowMenu_->setObjectName(QStringLiteral("FilasGriila"));
    QAction* borrar = rowMenu_->addAction(QStringLiteral("Borrar Fila"));
    borrar->setObjectName(QStringLiteral("mnuBorrarFila"));
    connect(borrar, &QAction::triggered, this, &MainWindow::runBorrarFila);
}

void MainWindow::popRowMenu(const QString& grid, int row, const QPoint& globalPos,
                            std::function<void()> borrarFila) {
    // The grid, row and callback are set only while exec runs. exec blocks until the menu closes,
    // so runBorrarFila sees them, and they are cleared afterwards.
    rowMenuGrid = grid;
    rowMenuRow = row;
    borrarFila_ = std::move(borrarFila);
    rowMenu_->exec(globalPos);
    borrarFila_ = nullptr;
    rowMenuGrid.clear();
    rowMenuRow = 0;
}

void MainWindow::runBorrarFila() {
    // Without a callback, choosing the entry does nothing.
    if (!borrarFila_) return;
    ui::BusyCursor busy;
    // Runs inside the menu's event handling: nothing may escape into Qt.
    try {
        borrarFila_();
    } catch (const std::exception& e) { context_.prompter->error(QString::fromUtf8(e.what())); }
}

} // namespace shell
