#pragma once
// Base of the aid windows: a child of the main window that takes its size in
// twips and places itself in the MDI area the first time it shows.

#include <QLineEdit>
#include <QWidget>

class QLabel;
class QPushButton;

namespace aids {

constexpr int twips(int t) { return t / 15; }

class AidWindow : public QWidget {
    Q_OBJECT
public:
    // `aboveTwips`: how far above the vertical centre of the area it sits.
    AidWindow(int widthTwips, int heightTwips, int aboveTwips, QWidget* parent = nullptr);
    // Closes the window, with its frame when it sits in the main window.
    void closeWindow();
    // The button that closes the window, objectName "Cerrar".
    QPushButton* closeButton(const QString& caption);

protected:
    void showEvent(QShowEvent* event) override;
    // Alt and a button's underlined letter press that button even where the
    // main window's menu bar uses the same letter ("&Limpiar" and "&Lista").
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* mnemonicButton(const QKeyEvent* key) const;

    QSize size_;
    int above_;
    bool placed_ = false;
};

// A typed value: selects its whole text when it gets the focus, and Enter
// moves on to the next input.
class NumberField : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberField(const QString& objectName, QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Enter in `input` moves the focus on, as Tab does.
void enterMovesOn(QWidget* input);

// The compact font of the aid windows, which must fit their fixed sizes.
void useCompactFont(QWidget* window);

// A caption shown as written (no markup).
QLabel* plainLabel(const QString& text);

// A read-only cell of a result or reference table.
QLabel* tableCell(const QString& text = QString(), const QString& objectName = QString());
// A bold heading of a table.
QLabel* tableHead(const QString& text);

} // namespace aids
