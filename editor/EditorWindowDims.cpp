// The shape choice beside the bar grid: the shape pages, the catalogue grid
// and the custom hooks.
#include "editor/EditorWindow.h"

#include "editor/shapes/CustomHooks.h"
#include "editor/shapes/ShapeCatalogue.h"
#include "editor/shapes/ShapePages.h"
#include "editor/shapes/client/ClientShapeStrip.h"
#include "editor/shapes/client/ClientShapeWindow.h"
#include "ui/SheetView.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QToolButton>

namespace editor {

// Builds the shape pickers: the shape pages start hidden at their preferred size, and the custom
// hooks widget stays hidden so that only its button appears. Shapes chosen in the pages go
// straight to the entry. Clicks in the catalogue and in the client strip share one handler, which
// drops them unless the bar grid is shown.
void EditorWindow::buildShapeChoice() {
    pages_ = new ShapePages(context_, this);
    pages_->hide();
    pages_->resize(pages_->sizeHint());
    catalogue_ = new ShapeCatalogue(context_, this);
    catalogue_->setFixedWidth(460);
    hooks_ = new CustomHooks(context_, this);
    hooks_->hide();
    gancho_ = hooks_->createButton(this);
    // With auto-default off, this button never becomes a default button that Enter would press.
    gancho_->setAutoDefault(false);
    connect(pages_, &ShapePages::shapeChosen, this,
            [this](const QString& code) { entry_.pageShapeChosen(code); });
    connect(pages_, &ShapePages::exitRequested, this, [this] { entry_.leavePages(); });
    auto chosen = [this](const QString& code) {
        // Only while the bar grid is the grid on screen.
        if (barView_->isVisible()) entry_.catalogueShapeChosen(code);
    };
    connect(catalogue_, &ShapeCatalogue::shapeClicked, this, chosen);
    clientShapes_ = new ClientShapeStrip(context_, this);
    connect(clientShapes_, &ClientShapeStrip::shapeClicked, this, chosen);
    connect(clientShapes_, &ClientShapeStrip::namesLoaded, this,
            [this](const QStringList& names) { entry_.setClientShapeNames(names); });
    connect(clientShapes_, &ClientShapeStrip::designRequested, this,
            &EditorWindow::openClientShapes);
    // The client's shapes follow the client of the element being typed.
    connect(header_, &ListHeader::elementChosen, clientShapes_,
            [this] { clientShapes_->load(key().cliente); });
}

// Opens the designer window by name. If what comes back is not a ClientShapeWindow, nothing
// happens. The client is passed only when one is on screen. UniqueConnection stops a repeated open
// from adding a second shapesChanged connection, which would refresh the strip twice for each
// change.
void EditorWindow::openClientShapes() {
    auto* designer =
        qobject_cast<ClientShapeWindow*>(context_.openWindow(QStringLiteral("FigurasCliente")));
    if (!designer) return;
    if (!key().cliente.isEmpty()) designer->setClient(key().cliente);
    connect(designer, &ClientShapeWindow::shapesChanged, clientShapes_,
            &ClientShapeStrip::shapesChanged, Qt::UniqueConnection);
}

QString EditorWindow::lengthLabel() const { return total_->text(); }

namespace {
const QString kPanelKey = QStringLiteral("Editor/VerFiguras");
// Below this screen width the panel would leave the bar grid too narrow.
constexpr int kPanelScreenWidth = 1500;
} // namespace

// Uses isHidden rather than isVisible, so the panel's own state is reported even while the editor
// itself is not shown.
bool EditorWindow::shapePanelShown() const { return !shapePanel_->isHidden(); }

void EditorWindow::setShapePanelShown(bool on) {
    shapePanel_->setVisible(on);
    // Blocking the signals means that updating the check mark does not rerun whatever is connected
    // to the tool button.
    QSignalBlocker block(figuras_);
    figuras_->setChecked(on);
}

// A choice already saved in the settings file wins. Otherwise the default comes from the primary
// screen: an available width of 1920 shows the panel, 1366 hides it, and no primary screen hides
// it.
bool EditorWindow::shapePanelChoice() const {
    const QSettings settings(context_.folder.file(QStringLiteral("Zafro.ini")),
                             QSettings::IniFormat);
    if (settings.contains(kPanelKey)) return settings.value(kPanelKey).toBool();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->availableGeometry().width() >= kPanelScreenWidth;
}

// Writes the same key that shapePanelChoice reads back, in the settings file in the program
// folder.
void EditorWindow::rememberShapePanel(bool on) const {
    QSettings settings(context_.folder.file(QStringLiteral("Zafro.ini")), QSettings::IniFormat);
    settings.setValue(kPanelKey, on);
}

} // namespace editor
