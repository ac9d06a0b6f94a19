#pragma once
// The client's own shapes beside the editor's catalogue: their drawings to
// pick one for a bar, and the button that opens "Figuras del Cliente".

#include "store/Database.h"
#include "ui/Context.h"

#include <QPixmap>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace editor {

// The picture of a client's shape with its letters, as the catalogue's
// pictures show a shape; null when the client has no such shape or it cannot
// be drawn.
QPixmap clientShapePicture(store::Database& db, const QString& cliente, const QString& code,
                           const QSize& size);

class ClientShapeStrip : public QWidget {
    Q_OBJECT
public:
    explicit ClientShapeStrip(ui::Context& context, QWidget* parent = nullptr);

    // The shapes of the client; errors leave the strip empty.
    void load(const QString& cliente);
    // Loads them again when they are the ones shown.
    void shapesChanged(const QString& cliente);
    const QString& client() const { return cliente_; }
    QListWidget* list() const { return list_; }
    QPushButton* designButton() const { return design_; }

signals:
    // A bar shape code ("P7") clicked or chosen with Enter.
    void shapeClicked(const QString& code);
    void designRequested();
    // The names of the client's shapes a bar can take, after each load.
    void namesLoaded(const QStringList& names);

private:
    ui::Context& context_;
    QString cliente_;
    QListWidget* list_;
    QPushButton* design_;
};

} // namespace editor
