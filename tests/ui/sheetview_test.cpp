/*
 * Drives SheetView over a ui::Sheet with simulated keys, mouse clicks and events. The tests cover
 * editing through the F2 editor, locks, undo and redo, row-header right clicks, click and move
 * signals, drop-down columns, display roles, pictures, the clipboard, number formatting and focus
 * moves. The fixture builds a 12 × 6 sheet in which K = G × D/100, L2 sums K, and an onChange
 * reaction writes G = 4 × F, as a window would. `changes` logs every onChange call. The sheet
 * counts columns and rows from 1 and the model from 0; `at` converts between them.
 */
#include "ui/SheetModel.h"
#include "ui/SheetView.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using ui::Sheet;
using ui::SheetView;

namespace {

// These are the sheet's 1-based column numbers.
enum { D = 4, F = 6, G = 7, K = 11, L = 12 };

// A view over a few bar-like rows: K = G#*D#/100, L2 sums column K.
struct SheetViewTest : ::testing::Test {
    Sheet sheet{12, 6};
    std::unique_ptr<SheetView> view;
    std::vector<std::pair<int, int>> changes;

    void SetUp() override {
        for (int r = 1; r <= 6; ++r) sheet.setFormula(K, r, "G#*D#/100");
        sheet.setFormula(L, 2, "Sum(K1:K1000)");
        sheet.setText(D, 1, "200");
        sheet.onChange = [this](int col, int row) {
            changes.push_back({col, row});
            // The reaction fires only for column F, so G gets its formula only after F is typed.
            if (col == F) sheet.setFormula(G, row, "4*F#"); // a window's reaction
        };
        view = std::make_unique<SheetView>(sheet);
        view->resize(900, 300);
        view->show();
        // Key and mouse events only reach a window that is actually exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    // Converts from 1-based to 0-based, so at(F, 1) is model index (0, 5).
    QModelIndex at(int col, int row) const { return view->model()->index(row - 1, col - 1); }

    // Types into a cell as a user does: open the editor, type, press Enter.
    void type(int col, int row, const QString& text) {
        auto* editor = openEditor<QLineEdit>(col, row);
        ASSERT_NE(editor, nullptr) << col << "," << row;
        // selectAll makes the typed text replace the cell's text instead of adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets the closed editor go away before the caller checks findChild or the sheet.
        settle();
    }
    // F2 on the cell; the editor that opened, if any.
    template <typename Editor> Editor* openEditor(int col, int row) {
        view->setActiveCell(col, row);
        view->setFocus();
        QTest::keyClick(view.get(), Qt::Key_F2);
        // Returns nullptr when F2 opened no editor, or when the editor is of another type.
        return view->findChild<Editor*>();
    }
    static void settle() {
        QApplication::processEvents();
        // deleteLater requests wait for the event loop and are not run by processEvents alone, so
        // they are sent here explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(SheetViewTest, EditingACellReportsTheChangeAndRecomputes) {
    QSignalSpy changed(view.get(), &SheetView::cellChanged);
    type(F, 1, "3");
    EXPECT_EQ(sheet.text(F, 1), "3");
    // 200 cm is 2 m, so K1 = 12 × 200/100 = 24.
    EXPECT_EQ(sheet.text(K, 1), "24"); // 4*3 pieces of 200 cm
    EXPECT_EQ(sheet.text(L, 2), "24");
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{F, 1}}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0), (QList<QVariant>{F, 1}));

    // Committing the same text counts as no edit: no signal and no onChange.
    type(F, 1, "3"); // leaving with the same text is no edit
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(SheetViewTest, LockedCellsRefuseEdits) {
    sheet.setText(F, 2, "5");
    sheet.lock(F, 2);
    sheet.lockColumn(D);
    // Locks are shown to the view through the model's flags.
    EXPECT_FALSE(view->model()->flags(at(F, 2)) & Qt::ItemIsEditable);
    EXPECT_EQ(openEditor<QLineEdit>(F, 2), nullptr);
    // A column lock blocks the editor in every row, including row 4.
    EXPECT_EQ(openEditor<QLineEdit>(D, 4), nullptr);
    view->setActiveCell(F, 2);
    // Typing a character on a locked cell does not open an editor either.
    QTest::keyClicks(view.get(), "9");
    EXPECT_EQ(view->findChild<QLineEdit*>(), nullptr);
    // Even a direct setData on the model is refused.
    EXPECT_FALSE(view->model()->setData(at(F, 2), "9"));
    EXPECT_EQ(sheet.text(F, 2), "5");
    EXPECT_TRUE(changes.empty());
    sheet.lock(F, 2, false);
    type(F, 2, "9");
    EXPECT_EQ(sheet.text(F, 2), "9");
}

TEST_F(SheetViewTest, UndoRestoresTheValueAndTheDependentFormulas) {
    QSignalSpy restored(view.get(), &SheetView::restored);
    type(F, 1, "3");
    type(F, 1, "5");
    // With F1 = 5, K1 = 4 × 5 × 2 = 40.
    EXPECT_EQ(sheet.text(L, 2), "40");
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(sheet.text(F, 1), "3");
    EXPECT_EQ(sheet.text(K, 1), "24");
    EXPECT_EQ(sheet.text(L, 2), "24");
    QTest::keyClick(view.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(sheet.isEmpty(F, 1));
    // The undo step also holds the G formula written by the onChange reaction.
    EXPECT_FALSE(sheet.hasFormula(G, 1)); // the reaction to the edit is undone with it
    EXPECT_EQ(sheet.text(L, 2), "0");
    QTest::keyClick(view.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(sheet.text(F, 1), "3");
    EXPECT_EQ(sheet.formula(G, 1), "4*F#");
    EXPECT_EQ(sheet.text(L, 2), "24");
    // restored fires once for each undo and each redo: two undos plus one redo make 3.
    EXPECT_EQ(restored.count(), 3);
    EXPECT_EQ(changes.size(), 2u); // undo and redo fire no edit event

    // Deleting rows empties the undo stack, and so does clearing the sheet.
    sheet.deleteRows(4); // rows moved: old steps would hit the wrong cells
    EXPECT_EQ(view->undoStack()->count(), 0);
    type(F, 1, "7");
    sheet.clear();
    EXPECT_EQ(view->undoStack()->count(), 0);
}

TEST_F(SheetViewTest, RightClickOnTheRowHeaderReportsTheRowAndKeepsTheSelection) {
    QHeaderView* header = view->verticalHeader();
    auto rowPoint = [&](int row) {
        // The centre of the row's header section, in viewport coordinates. sectionViewportPosition
        // takes a 0-based section.
        return QPoint(header->width() / 2,
                      header->sectionViewportPosition(row - 1) + header->sectionSize(row - 1) / 2);
    };
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, rowPoint(2));
    // A shift-click extends the selection to rows 2 and 3.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPoint(3));
    EXPECT_EQ(view->selectedRowSpan(), (std::pair{2, 3}));

    QSignalSpy rightClicked(view.get(), &SheetView::rowHeaderRightClicked);
    int reportedCol = -1, reportedRow = -1;
    sheet.onRightClick = [&](int col, int row) { reportedCol = col, reportedRow = row; };
    auto rightClick = [&](int row) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, rowPoint(row),
                                header->viewport()->mapToGlobal(rowPoint(row)));
        QApplication::sendEvent(header->viewport(), &event);
    };
    rightClick(3);
    ASSERT_EQ(rightClicked.count(), 1);
    EXPECT_EQ(rightClicked.at(0).at(0).toInt(), 3);
    // A header click reports column 0, since it lies outside every 1-based column.
    EXPECT_EQ(reportedCol, 0);
    EXPECT_EQ(reportedRow, 3);
    // A right click inside the selection keeps the selection as it is.
    EXPECT_EQ(view->selectedRows(), (QList<int>{2, 3}));
    rightClick(5); // outside the selection: that row alone
    EXPECT_EQ(view->selectedRows(), (QList<int>{5}));
    EXPECT_EQ(rightClicked.at(1).at(0).toInt(), 5);
}

TEST_F(SheetViewTest, ClicksAndMovesAreReported) {
    QSignalSpy clicked(view.get(), &SheetView::cellClicked);
    QSignalSpy left(view.get(), &SheetView::cellLeft);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at(D, 3)).center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0), (QList<QVariant>{D, 3}));
    EXPECT_EQ(sheet.activeCol(), D);
    EXPECT_EQ(sheet.activeRow(), 3);
    QTest::keyClick(view.get(), Qt::Key_Right);
    ASSERT_GE(left.count(), 1);
    // cellLeft carries the old column and row, then the new column and row.
    EXPECT_EQ(left.last(), (QList<QVariant>{D, 3, D + 1, 3}));
    EXPECT_EQ(sheet.activeCol(), D + 1);
    const qsizetype leaves = left.count();
    // A move made by the program changes the current index but sends no cellLeft.
    sheet.setActiveCell(2, 5); // the program moves the cursor: no leave event
    EXPECT_EQ(view->currentIndex(), at(2, 5));
    EXPECT_EQ(left.count(), leaves);
}

TEST_F(SheetViewTest, DropDownColumnsOfferTheirItems) {
    // A column with a list gets a QComboBox editor instead of a line edit.
    sheet.setColumnList(3, {"4", "5", "6"});
    auto* combo = openEditor<QComboBox>(3, 1);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), "6");
    combo->setCurrentIndex(2);
    QTest::keyClick(combo, Qt::Key_Return);
    settle();
    EXPECT_EQ(sheet.text(3, 1), "6");
    // A value picked from the list counts as a typed edit and reaches onChange.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{3, 1}}));
}

TEST_F(SheetViewTest, ShowsColoursCaptionsHiddenColumnsAndPictures) {
    QTemporaryDir dir;
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath("fig.png")));
    // Column 1 holds pictures: its text is a file name looked up in the picture folder. The cell
    // is not editable and shows no display text.
    sheet.setColumnPicture(1);
    sheet.setColumnWidth(1, 80);
    sheet.setText(1, 2, "fig.png");
    view->setPictureFolder(dir.path());
    view->setRowHeight(1, 60);
    sheet.setColumnCaption(F, "Cantidad Unitaria");
    sheet.setColumnHidden(L);
    sheet.setBackground(ui::CellBlock{2, 3, 5, 3}, ui::rgb(255, 255, 128));
    sheet.setForeground(2, 3, ui::rgb(0, 0, 255));

    EXPECT_EQ(view->model()->headerData(F - 1, Qt::Horizontal).toString(), "Cantidad Unitaria");
    // A column without a caption shows its letter.
    EXPECT_EQ(view->model()->headerData(D - 1, Qt::Horizontal).toString(), "D");
    // Vertical section 4 shows the 1-based row number 5.
    EXPECT_EQ(view->model()->headerData(4, Qt::Vertical).toInt(), 5);
    EXPECT_TRUE(view->isColumnHidden(L - 1));
    EXPECT_EQ(view->columnWidth(0), 80);
    EXPECT_EQ(view->model()->data(at(3, 3), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 255, 128));
    EXPECT_EQ(view->model()->data(at(2, 3), Qt::ForegroundRole).value<QBrush>().color(),
              QColor(0, 0, 255));
    EXPECT_FALSE(view->model()->flags(at(1, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(view->model()->data(at(1, 2), Qt::DisplayRole).isValid());

    QApplication::processEvents();
    const QImage shot = view->grab().toImage();
    // visualRect is in viewport coordinates. grab images the whole view, so the point is mapped
    // onto the view.
    const QPoint inPicture =
        view->viewport()->mapTo(view.get(), view->visualRect(at(1, 2)).center());
    // The grab shows the picture's red at the centre of its cell.
    EXPECT_EQ(QColor(shot.pixel(inPicture)), QColor(Qt::red));
    const QPoint inColour =
        view->viewport()->mapTo(view.get(), view->visualRect(at(4, 3)).center());
    EXPECT_EQ(QColor(shot.pixel(inColour)), QColor(255, 255, 128));
}

TEST_F(SheetViewTest, AnEditHandlerThatThrowsNeitherCrashesNorLeavesStaleUndo) {
    type(F, 1, "3");
    ASSERT_EQ(view->undoStack()->count(), 1);
    // Even with a throwing handler, the edit still lands and cellChanged fires. The undo stack is
    // emptied instead of holding the earlier step.
    sheet.onChange = [](int, int) { throw std::runtime_error("abort"); };
    QSignalSpy changed(view.get(), &SheetView::cellChanged);
    type(F, 1, "4");
    EXPECT_EQ(sheet.text(F, 1), "4");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(view->undoStack()->count(), 0);
}

TEST_F(SheetViewTest, EditHandlersMayReshapeTheGrid) {
    // Each case pairs a reaction that reshapes the grid with the number of undo steps that should
    // remain. Only growing the sheet keeps the edit undoable.
    const struct {
        const char* name;
        std::function<void(Sheet&, int)> reaction;
        int undoSteps;
    } cases[] = {
        {"grow", [](Sheet& s, int) { s.addRows(1); }, 1},
        {"delete the row", [](Sheet& s, int row) { s.deleteRows(row); }, 0},
        {"reset", [](Sheet& s, int) { s.setMaxRows(0), s.setMaxRows(6); }, 0},
        {"clear", [](Sheet& s, int) { s.clear(); }, 0},
    };
    for (const auto& c : cases) {
        // Emptied first, so the count afterwards refers only to this case's edit.
        view->undoStack()->clear();
        sheet.onChange = [&](int, int row) { c.reaction(sheet, row); };
        type(F, 3, "2");
        EXPECT_EQ(view->undoStack()->count(), c.undoSteps) << c.name;
        // No editor may be left open after the grid was reshaped.
        EXPECT_EQ(view->findChild<QLineEdit*>(), nullptr) << c.name;
        sheet.onChange = nullptr;
        type(F, 1, "1"); // the view still edits
        EXPECT_EQ(sheet.text(F, 1), "1") << c.name;
        sheet.setText(F, 1, "");
        // Puts F1 and the row count back before the next case.
        sheet.setMaxRows(6);
    }
}

TEST(SheetViewFocus, ReportsTheFocusEnteringAndLeavingTheGridButNotItsCellEditor) {
    Sheet sheet(3, 3);
    QWidget window;
    auto* view = new SheetView(sheet, &window);
    auto* other = new QLineEdit(&window);
    view->setGeometry(0, 0, 300, 150);
    other->setGeometry(0, 160, 300, 30);
    window.resize(300, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QSignalSpy entered(view, &SheetView::focusEntered), left(view, &SheetView::focusLeft);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    // Setting the current cell after focus adds no second focusEntered.
    EXPECT_EQ(entered.count(), 1);
    QTest::keyClick(view, Qt::Key_F2);
    ASSERT_NE(view->findChild<QLineEdit*>(), nullptr);
    // Focus moving into the cell editor, a child of the grid, does not count as leaving.
    EXPECT_EQ(left.count(), 0);
    QTest::keyClicks(QApplication::focusWidget(), "5");
    other->setFocus();
    EXPECT_EQ(left.count(), 1);
    // Focus leaving the grid commits the editor's text.
    EXPECT_EQ(sheet.text(1, 1), "5"); // leaving the grid ends the edit
    EXPECT_EQ(entered.count(), 1);
}

TEST_F(SheetViewTest, CopyAndPasteGoThroughTheClipboardAndTellTheCaller) {
    sheet.setText(D, 2, "150");
    sheet.setText(F, 2, "2");
    QSignalSpy copied(view.get(), &SheetView::copyPressed),
        pasted(view.get(), &SheetView::pastePressed);
    view->selectionModel()->select(QItemSelection(at(D, 2), at(F, 2)),
                                   QItemSelectionModel::ClearAndSelect);
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copied.count(), 1);
    // Columns are separated by tabs and each row ends with a newline. The empty E2 gives an empty
    // field between the two tabs.
    EXPECT_EQ(QApplication::clipboard()->text(), "150\t\t2\n");

    // E4 is locked, yet the paste still fills D4 and F4.
    sheet.lock(5, 4);
    view->setActiveCell(D, 4);
    QTest::keyClick(view.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pasted.count(), 1);
    EXPECT_EQ(sheet.text(D, 4), "150");
    EXPECT_EQ(sheet.text(F, 4), "2");
    EXPECT_TRUE(changes.empty()); // a paste is no typed edit
    // One Ctrl+Z undoes the whole paste at once.
    QTest::keyClick(view.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(sheet.isEmpty(D, 4));
    EXPECT_TRUE(sheet.isEmpty(F, 4));
}

} // namespace

TEST(SheetViewNumbers,
     AColumnShowsItsNumbersWithSeparatorsAndFixedDecimalsWhileTheCellKeepsItsText) {
    Sheet sheet(3, 4);
    SheetView view(sheet);
    view.setColumnDecimals(2, 2);
    const struct {
        QString text, shown;
    } cases[] = {
        {"33.27488", "33.27"}, {"1026", "1,026.00"}, {"1234567.891", "1,234,567.89"}, {"", ""},
        {"abc", "abc"},        {"0.005", "0.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        sheet.setText(2, 1, c.text);
        const QModelIndex cell = view.model()->index(0, 1);
        EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), c.shown);
        // EditRole gives the raw text, so the editor and the sheet never see the formatted figure.
        EXPECT_EQ(cell.data(Qt::EditRole).toString(), c.text);
        EXPECT_EQ(sheet.text(2, 1), c.text);
    }
    // A formula's value is formatted as well; other columns show their text.
    sheet.setText(1, 2, "1000.5");
    sheet.setFormula(2, 2, "A2*2");
    // The formula gives 1000.5 × 2 = 2001, shown as "2,001.00". Column 1 has no format and shows
    // "1000.5".
    EXPECT_EQ(view.model()->index(1, 1).data().toString(), "2,001.00");
    EXPECT_EQ(view.model()->index(1, 0).data().toString(), "1000.5");
    EXPECT_TRUE(view.model()->index(1, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
}

TEST(SheetViewFocus, TabPastTheLastCellAndCtrlTabLeaveTheGrid) {
    Sheet sheet{3, 2};
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* view = new SheetView(sheet, &window);
    auto* after = new QLineEdit(&window);
    window.show();
    // Focus changes only take effect in the active window.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view->setFocus();
    // Index (0, 2) is the last column of row 1, so Tab moves on to the first cell of row 2.
    view->setCurrentIndex(view->model()->index(0, 2));
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), view) << "Tab inside the grid moves to the next cell";
    EXPECT_EQ(view->currentIndex(), view->model()->index(1, 0));
    view->setCurrentIndex(view->model()->index(1, 2));
    // Tab from the last cell of the last row leaves the grid instead of wrapping.
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);

    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    // Shift+Tab from the very first cell goes back to the widget before the grid.
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);

    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 1));
    // Ctrl+Tab leaves the grid from any cell.
    QTest::keyClick(view, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), after);

    // Ctrl+Tab while a cell is being typed keeps the text and leaves too.
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, view);
    QTest::keyClicks(editor, "Ana");
    // Ctrl+Tab inside the editor commits "Ana" and then leaves the grid.
    QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(sheet.text(1, 1), "Ana");

    // So does Tab out of the last cell while it is being typed, rather than
    // wrapping round to the first cell.
    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, 2));
    QTest::keyClick(view, Qt::Key_F2);
    editor = QApplication::focusWidget();
    ASSERT_NE(editor, view);
    QTest::keyClicks(editor, "x@y.co");
    // Tab out of the last cell while typing commits the text and moves focus to the next widget.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(sheet.text(3, 2), "x@y.co");
}
