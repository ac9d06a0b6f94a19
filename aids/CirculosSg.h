#pragma once
// The hook-choice dialog shown when a bar's shape is the plain circle "802".

#include <QDialog>

namespace aids {

class CirculosSg : public QDialog {
    Q_OBJECT
public:
    explicit CirculosSg(QWidget* parent = nullptr);
};

// Empties the hook choice, shows the dialog modally and returns the choice:
// "804", "803", "802", or "" when the dialog was closed without a button.
QString chooseCircleShape(QWidget* parent);

// What callers do with a shape code: for "802" the normal pointer shows while
// the user chooses and the chosen code replaces the shape; any other code is
// returned as it is.
QString resolveCircleShape(const QString& shape, QWidget* parent);

} // namespace aids
