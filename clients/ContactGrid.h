#pragma once
// The contacts grid of a project ("Contacto3"): name, position, telephone and
// e-mail, one contact per row, always with one empty row at the end that
// grows into a new row when its first cell is filled. The window only talks
// to this interface, so the table behind it can change.

#include "clients/projects.h"

#include <QWidget>

class QTableWidget;

namespace clients {

class ContactGrid : public QWidget {
    Q_OBJECT
public:
    enum Col { Nombre = 1, Cargo = 2, Telefono = 3, Email = 4 };

    explicit ContactGrid(QWidget* parent = nullptr);

    // Shows the contacts followed by the empty row.
    void setContacts(const QList<Contact>& contacts);
    // Back to one empty row.
    void clear() { setContacts({}); }
    // Every row but the last, empty one.
    QList<Contact> contacts() const;

    // Rows and columns from 1, as the user counts them.
    int rowCount() const;
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    QTableWidget* table() const { return table_; }

private:
    void growIfLastFilled(int row0, int col0);

    QTableWidget* table_;
};

} // namespace clients
