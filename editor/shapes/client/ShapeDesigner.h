#pragma once
// What "Figuras del Cliente" does, with or without its window: the client's
// shapes, the chain of the shape being drawn as a grid of segments (letter,
// kind, angle), and creating, copying, renaming, deleting and saving shapes.
// It asks and tells the user only through the prompter.
//
//   ShapeDesigner d(&db, prompter);
//   d.setClient("900");
//   d.newShape();                                   // asks the name
//   d.segments().userEdit(SegmentCol::Letra, 1, "A");
//   d.segments().userEdit(SegmentCol::Angulo, 1, "0");
//   d.segments().userEdit(SegmentCol::Letra, 2, "B"); // a leg turning 90
//   d.save();
//
// A shape some bar already uses is shown but cannot be changed: its bars
// were cut to it. A copy can.

#include "editor/shapes/bending.h"
#include "editor/shapes/client/clientshapestore.h"
#include "store/Database.h"
#include "ui/Prompter.h"
#include "ui/Sheet.h"

#include <QObject>
#include <QString>

#include <utility>
#include <vector>

namespace editor {

namespace SegmentCol {
constexpr int Letra = 1, Tipo = 2, Angulo = 3, Count = 3;
}

struct ClientChoice {
    QString codigo, nombre;
};

class ShapeDesigner : public QObject {
    Q_OBJECT
public:
    ShapeDesigner(store::Database* db, ui::Prompter& prompter, QObject* parent = nullptr);

    ui::Sheet& segments() { return sheet_; }
    const ui::Sheet& segments() const { return sheet_; }

    // The clients, by name, for the window's choice.
    std::vector<ClientChoice> clients() const;
    // Shows the client's shapes and the first of them. False when the
    // changes of the shape on screen were kept (Cancel).
    bool setClient(const QString& cliente);
    const QString& client() const { return cliente_; }
    const std::vector<ShapeListing>& shapes() const { return shapes_; }

    // The shape on screen: its number, empty when none.
    const QString& current() const { return codigo_; }
    const QString& currentName() const { return nombre_; }
    bool dirty() const { return dirty_; }
    // False for a shape a bar uses, and for one this program cannot read.
    bool editable() const;
    ClientShape draft() const;
    // A line for the window: why the chain cannot be drawn, or what locks it.
    QString status() const;
    // The chain drawn with sample values, as a catalogue picture.
    BendingShape drawing() const;

    bool choose(const QString& codigo);
    bool newShape();
    bool copyShape();
    bool renameShape();
    bool deleteShape();
    bool save();
    // Before the window closes or another client comes: unsaved changes are
    // saved (Yes), dropped (No) or kept on screen (Cancel, false).
    bool leave();

    // Where Enter goes from a cell of the segments: letter, kind, angle, then
    // the next segment's letter.
    static std::pair<int, int> nextCell(int col, int row);

signals:
    // The chain or the shape on screen changed: draw again.
    void changed();
    // The list of the client's shapes changed.
    void listChanged();
    // Stored shapes of the client changed (the editor's catalogue follows).
    void shapesChanged(const QString& cliente);

private:
    void edited(int col, int row);
    void show(const ClientShape& shape, bool isNew);
    // The client's list read again and its first shape, or none, on screen.
    void showFirst();
    void reloadList();
    void lock();
    // Asks until the name suits the shape `codigo`; empty when cancelled.
    QString askName(const QString& prompt, const QString& suggested, const QString& codigo);

    store::Database* db_;
    ui::Prompter& prompter_;
    ui::Sheet sheet_;
    QString cliente_;
    std::vector<ShapeListing> shapes_;
    QString codigo_, nombre_;
    QString unreadable_;
    int uses_ = 0;
    bool isNew_ = false;
    bool dirty_ = false;
    bool loading_ = false;
};

} // namespace editor
