/*
 * Shows the HTML manual in a text browser beside an index of its headings that can be searched.
 * The constructor loads the page before it builds the index, because fillIndex walks the loaded
 * document's blocks and stores each heading's anchor and position on its list item. Clicking or
 * activating an item, or calling showSection with an anchor, moves the browser to the stored
 * position. find runs an accent-forgiving pattern from looseMatch from the browser's cursor onward
 * and wraps round to the top once. F3 repeats the search and Escape closes the window.
 */
#include "shell/ManualWindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace shell {

namespace {

// Item data roles: the heading's first anchor name, or an empty string when it has none, and the
// character position where the heading's block starts in the document.
constexpr int kAnchorRole = Qt::UserRole;
constexpr int kPositionRole = Qt::UserRole + 1;

// Each letter of the typed text also matches its accented forms, in either
// case: users type "Diametro" and "diámetro" alike.
QRegularExpression looseMatch(const QString& typed) {
    static const QList<QPair<QChar, QString>> variants = {
        {u'a', QStringLiteral("aáàä")}, {u'e', QStringLiteral("eéèë")},
        {u'i', QStringLiteral("iíìï")}, {u'o', QStringLiteral("oóòö")},
        {u'u', QStringLiteral("uúùü")}, {u'n', QStringLiteral("nñ")},
    };
    QString pattern;
    for (const QChar c : typed.simplified()) {
        // Form D decomposition splits an accented letter into its base letter and a combining
        // mark, so the first char, lowered, maps 'Á' and 'á' to 'a'; e.g. "Diametro" becomes
        // D[iíìï][aáàä]m[eéèë]tr[oóòö].
        const QChar base = QString(c).normalized(QString::NormalizationForm_D).at(0).toLower();
        QString group;
        for (const auto& [letter, forms] : variants)
            if (letter == base) group = forms;
        // Characters with no variant group are escaped, so a typed dot or bracket matches
        // literally instead of acting as regex syntax.
        pattern += group.isEmpty() ? QRegularExpression::escape(QString(c))
                                   : QLatin1Char('[') + group + QLatin1Char(']');
    }
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

} // namespace

ManualWindow::ManualWindow(const QString& page, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Manual"));
    setWindowTitle(QStringLiteral("Manual Lista de Hierros"));

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("Buscar"));
    search_->setPlaceholderText(QStringLiteral("Buscar en el manual"));
    search_->setClearButtonEnabled(true);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("NotaBusqueda"));
    note_->setWordWrap(true);
    index_ = new QListWidget(this);
    index_->setObjectName(QStringLiteral("Indice"));
    index_->setWordWrap(true);
    index_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("Texto"));
    browser_->setOpenLinks(true);
    browser_->setSource(QUrl::fromLocalFile(page));

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(new QLabel(QStringLiteral("Buscar"), side));
    sideLayout->addWidget(search_);
    sideLayout->addWidget(note_);
    sideLayout->addWidget(new QLabel(QStringLiteral("Contenido"), side));
    sideLayout->addWidget(index_, 1);
    auto* split = new QSplitter(this);
    split->addWidget(side);
    split->addWidget(browser_);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 600});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(split);

    fillIndex();
    connect(search_, &QLineEdit::returnPressed, this, [this] { find(search_->text()); });
    // Editing the search text removes any earlier "not found" note at once.
    connect(search_, &QLineEdit::textChanged, note_, &QLabel::clear);
    connect(index_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showIndexEntry(index_->row(item)); });
    connect(index_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showIndexEntry(index_->row(item)); });
    setFocusProxy(search_);
    resize(900, 640);
}

void ManualWindow::fillIndex() {
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        // The page title is the window's; its sections are the index.
        if (level < 2 || block.text().trimmed().isEmpty()) continue;
        // The indent shows depth, two spaces per level below 2: a level-3 heading gets 2 spaces
        // and a level-4 heading gets 4.
        auto* item = new QListWidgetItem(
            QString(2 * (level - 2), QLatin1Char(' ')) + block.text().trimmed(), index_);
        const QStringList anchors = block.charFormat().anchorNames();
        item->setData(kAnchorRole, anchors.isEmpty() ? QString() : anchors.first());
        item->setData(kPositionRole, block.position());
    }
}

QStringList ManualWindow::sections() const {
    QStringList names;
    // Trimming removes the depth indent that fillIndex put in front of each text.
    for (int i = 0; i < index_->count(); ++i) names << index_->item(i)->text().trimmed();
    return names;
}

void ManualWindow::showIndexEntry(int row) {
    QListWidgetItem* item = index_->item(row);
    // A row outside the list gives a null item, and nothing moves.
    if (!item) return;
    QTextCursor cursor(browser_->document());
    cursor.setPosition(item->data(kPositionRole).toInt());
    browser_->setTextCursor(cursor);
    // The heading goes to the top of the page, not just into view.
    const QRect shown = browser_->cursorRect(cursor);
    // cursorRect is in viewport coordinates, so adding its top to the current scroll value brings
    // the heading's line to the top edge; e.g. value 300 with top 120 scrolls to 420.
    browser_->verticalScrollBar()->setValue(browser_->verticalScrollBar()->value() + shown.top());
}

bool ManualWindow::showSection(const QString& anchor) {
    for (int i = 0; i < index_->count(); ++i) {
        // The first entry whose stored anchor equals the argument wins, and it is also selected in
        // the list.
        if (index_->item(i)->data(kAnchorRole).toString() == anchor) {
            index_->setCurrentRow(i);
            showIndexEntry(i);
            return true;
        }
    }
    return false;
}

bool ManualWindow::find(const QString& text) {
    note_->clear();
    if (text.trimmed().isEmpty()) return false;
    const QRegularExpression pattern = looseMatch(text);
    // After a hit, the browser's cursor holds that hit as its selection, so the next search
    // continues past it; the second search from position 0 wraps round once.
    QTextCursor found = browser_->document()->find(pattern, browser_->textCursor());
    if (found.isNull()) found = browser_->document()->find(pattern, 0);
    if (found.isNull()) {
        note_->setText(QStringLiteral("No se encontró «%1» en el manual.").arg(text.trimmed()));
        return false;
    }
    browser_->setTextCursor(found);
    browser_->ensureCursorVisible();
    return true;
}

void ManualWindow::keyPressEvent(QKeyEvent* event) {
    // F3 finds the next place, Escape closes the manual as help windows do.
    if (event->key() == Qt::Key_F3) {
        find(search_->text());
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Inside the MDI area the subwindow frame is closed, so no empty frame is left behind.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        else close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace shell
