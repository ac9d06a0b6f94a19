#pragma once
// The contacts grid of a project ("Contacto3"): name, position, telephone and
// e-mail, one contact per row, always with one empty row at the end that
// grows into a new row when its first cell is filled. A hidden fifth column
// keeps each contact's type.

#include "clients/projects.h"
#include "ui/Sheet.h"

#include <QWidget>

namespace ui {
class SheetView;
}

namespace clients {

class ContactGrid : public QWidget {
    Q_OBJECT
public:
    enum Col { Nombre = 1, Cargo = 2, Telefono = 3, Email = 4, Tipo = 5 };

    explicit ContactGrid(QWidget* parent = nullptr);

    // Shows the contacts followed by the empty row.
    void setContacts(const QList<Contact>& contacts);
    // Back to one empty row.
    void clear() { setContacts({}); }
    // Every row but the last, empty one.
    QList<Contact> contacts() const;

    int rowCount() const { return sheet_.rowCount(); }
    QString text(int row, int col) const { return sheet_.text(col, row); }
    // Writes a cell as the user typing it would.
    void setText(int row, int col, const QString& text) { sheet_.userEdit(col, row, text); }
    ui::Sheet& sheet() { return sheet_; }
    ui::SheetView* view() const { return view_; }

private:
    ui::Sheet sheet_;
    ui::SheetView* view_;
};

} // namespace clients
