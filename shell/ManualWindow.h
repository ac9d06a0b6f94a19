#pragma once
// The program's manual, read inside the program: the shipped HTML page in a
// text browser, an index of its sections and a search that forgives missing
// accents ("grafico" finds "gráfico").

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace shell {

class ManualWindow : public QWidget {
    Q_OBJECT
public:
    // `page`: the HTML file; its pictures are found beside it.
    explicit ManualWindow(const QString& page, QWidget* parent = nullptr);

    // The index entries, in the order of the page (heading texts).
    QStringList sections() const;
    // Shows the section whose anchor is `anchor`; false when there is none.
    bool showSection(const QString& anchor);
    // Finds the next place that matches `text` after the cursor, going round
    // to the top; false (and a note under the field) when nothing matches.
    bool find(const QString& text);
    QTextBrowser* browser() const { return browser_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillIndex();
    void showIndexEntry(int row);

    QLineEdit* search_;
    QLabel* note_;
    QListWidget* index_;
    QTextBrowser* browser_;
};

} // namespace shell
