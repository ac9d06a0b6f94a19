/*
 * Tests ui::Sheet. It recomputes only the formulas that depend on a change, keeps whole-column
 * sums right, follows chains and flags cycles. It keeps rows in place through inserts, deletes and
 * row limits, and stores texts, numbers, colours and locks. It records user edits as undo steps
 * and tells listeners about changed cells and row changes. Most tests build a bar grid in which
 * each row has same-row "#" formulas and L2 sums column K. Evaluation counts taken before and
 * after a change prove how many formulas ran.
 */
#include "ui/Sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using ui::Sheet;

namespace {

// The sheet takes 1-based column numbers, so these values are the columns' positions, D being the
// fourth.
enum Bar { D = 4, F = 6, G = 7, J = 10, K = 11, L = 12 };

// The shape of the bar grid: per row pieces (F), total pieces (G = 4*F#),
// length (D), piece weight (J), line weight (K = G#*J#); L2 sums column K.
void writeBar(Sheet& s, int r) {
    // F cycles through 1 to 7 and D is 100 + r, so no two neighbouring rows give the same weight.
    s.setText(F, r, QString::number(r % 7 + 1));
    s.setText(D, r, QString::number(100 + r));
    s.setFormula(G, r, "4*F#");
    s.setFormula(J, r, "(D#/100)*1.552");
    s.setFormula(K, r, "G#*J#");
}

void fillBars(Sheet& s, int rows) {
    // The Batch lives until the function returns, so every row write and the sum formula happen
    // inside its scope.
    Sheet::Batch batch(s);
    for (int r = 1; r <= rows; ++r) writeBar(s, r);
    // K1:K1000 covers every row these tests fill, at most 1000.
    s.setFormula(L, 2, "Sum(K1:K1000)");
}

double lineWeight(const Sheet& s, int r) {
    // Recomputes K by hand as 4F × D/100 × 1.552. For row 1, F = 2 and D = 101, giving 8 × 1.01 ×
    // 1.552 = 12.54016.
    return 4 * s.number(F, r) * s.number(D, r) / 100 * 1.552;
}

TEST(SheetRecompute, AChangeRecomputesOnlyItsDependants) {
    Sheet s(63, 1000);
    fillBars(s, 1000);
    const double before = s.number(L, 2);
    const long long evaluations = s.evaluations();
    const double oldWeight = lineWeight(s, 500);
    // F500 feeds G500, which feeds K500, which feeds L2. J500 reads only D and stays as it was.
    s.setText(F, 500, "10");
    // G500, K500 and the sum: nothing else.
    EXPECT_EQ(s.evaluations() - evaluations, 3);
    EXPECT_NEAR(s.number(K, 500), lineWeight(s, 500), 1e-9);
    // The new sum must equal the old sum minus row 500's old weight plus its new one.
    EXPECT_NEAR(s.number(L, 2), before - oldWeight + lineWeight(s, 500), 1e-6);

    const double incremental = s.number(L, 2);
    s.recalculate();
    EXPECT_NEAR(s.number(L, 2), incremental, 1e-9);
    // A full recalculation evaluates every formula once: three per row for 1000 rows, plus the
    // sum, on top of the 3 from the edit.
    EXPECT_EQ(s.evaluations() - evaluations, 3 + 3 * 1000 + 1);
}

// "Sum(K:K)" keeps a running total; "Sum(K1:K9999)" reads the same rows cell
// by cell. Both must give the very same figure after every kind of change,
// and taking every value out again must leave exactly nothing.
TEST(SheetRecompute, AWholeColumnSumStaysTheSumOfEveryRow) {
    Sheet s(63, 3);
    // The sum is written while the sheet has only 3 rows and must still take in the rows that
    // setMaxRows adds later.
    s.setFormula(L, 2, "Sum(K:K)"); // first, as the editor puts it
    s.setFormula(L, 3, "Sum(K1:K9999)");
    s.setMaxRows(2500);
    for (int r = 1; r <= 2500; ++r) writeBar(s, r);
    auto expectRight = [&](const char* after) {
        double reference = 0.0;
        for (int r = 1; r <= s.rowCount(); ++r) reference += s.number(K, r);
        EXPECT_EQ(s.number(L, 2), s.number(L, 3)) << after;
        EXPECT_NEAR(s.number(L, 2), reference, 1e-6) << after;
    };
    expectRight("filling");
    double firstThousand = 0.0;
    for (int r = 1; r <= 1000; ++r) firstThousand += s.number(K, r);
    // Every K value is positive, so a total well above the first 1000 rows shows that the
    // whole-column sum reads past row 1000.
    EXPECT_GT(s.number(L, 2), firstThousand + 1000.0);

    s.setText(F, 1800, "10");
    s.setText(D, 2400, "abc"); // a text reads as 0
    s.setText(K, 2100, "12.5 kg");
    expectRight("edits");
    // A division by zero is an error, and the error spreads to the sum that reads this cell.
    s.setFormula(K, 2200, "1/0");
    EXPECT_EQ(s.text(L, 2), ui::kErrorText);
    s.setFormula(K, 2200, "G#*J#");
    expectRight("an error mended");

    s.insertRows(1500, 3);
    for (int r = 1500; r < 1503; ++r) writeBar(s, r);
    s.deleteRows(1200, 10);
    // After inserting 3 rows and deleting 10, the sheet has 2493 rows. Cutting it to 2000 also
    // drops values from the running total.
    s.setMaxRows(2000);
    expectRight("inserts and deletes");

    // Nothing left: exactly zero, however many values came and went.
    s.deleteRows(4, s.rowCount() - 3);
    for (int r = 1; r <= 3; ++r) s.setText(F, r, "0");
    EXPECT_EQ(s.text(L, 2), "0");
    EXPECT_EQ(s.text(L, 3), "0");
}

TEST(SheetRecompute, ChainsFollowWhateverOrderTheyWereWrittenIn) {
    Sheet s(2, 100);
    // Written from row 100 downwards, so each formula reads a cell that has no formula yet. A r =
    // A(r−1) + 1, so A1 = 1 gives A100 = 100.
    for (int r = 100; r >= 2; --r) s.setFormula(1, r, QStringLiteral("A%1+1").arg(r - 1));
    s.setText(1, 1, "1");
    EXPECT_EQ(s.number(1, 100), 100);
    const long long evaluations = s.evaluations();
    s.setText(1, 1, "11");
    EXPECT_EQ(s.number(1, 100), 110);
    // Changing A1 from 1 to 11 adds 10 along the chain. Each of the 99 formulas runs once, not
    // once for each path.
    EXPECT_EQ(s.evaluations() - evaluations, 99); // each link once
}

TEST(SheetRecompute, CyclesGiveErrorsAndRecoverWhenBroken) {
    Sheet s(3, 3);
    // A formula that reads its own cell is an error at once.
    s.setFormula(1, 1, "A1+1");
    EXPECT_EQ(s.text(1, 1), ui::kErrorText);
    s.setFormula(1, 2, "B2+1");
    s.setFormula(2, 2, "C2*2");
    s.setFormula(3, 2, "A2");
    // C3 only reads from the cycle A2 → B2 → C2 → A2, but it shows the error too.
    s.setFormula(3, 3, "C2+1"); // behind the cycle
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(s.text(c, 2), ui::kErrorText) << c;
    EXPECT_EQ(s.text(3, 3), ui::kErrorText);
    // A plain value in C2 breaks the cycle: B2 = 5 × 2 = 10, A2 = 10 + 1 = 11 and C3 = 5 + 1 = 6.
    s.setText(3, 2, "5");
    EXPECT_EQ(s.text(2, 2), "10");
    EXPECT_EQ(s.text(1, 2), "11");
    EXPECT_EQ(s.text(3, 3), "6");
    // Text replaces the self-reading formula, and the cell loses its error.
    s.setText(1, 1, "2");
    EXPECT_EQ(s.text(1, 1), "2");
}

TEST(SheetRows, DeletingRowsKeepsTheRangeAndMovesSameRowFormulas) {
    Sheet s(63, 10);
    fillBars(s, 8);
    // A reference without "#" is not rewritten when rows move. After rows 3 and 4 are deleted it
    // reads the row now at 4, the old row 6, whose D is 106.
    s.setFormula(L, 1, "D4"); // an absolute reference: the cell now at row 4
    const double total = s.number(L, 2);
    const double dropped = s.number(K, 3) + s.number(K, 4);
    const double row5 = s.number(K, 5);
    s.deleteRows(3, 2);
    EXPECT_EQ(s.rowCount(), 8);
    EXPECT_NEAR(s.number(L, 2), total - dropped, 1e-9);
    // The sum's range text stays as it was, even though the rows it reads have moved.
    EXPECT_EQ(s.formula(L, 2), "Sum(K1:K1000)");
    EXPECT_NEAR(s.number(K, 3), row5, 1e-9); // row 5 moved up with its "#" formulas
    EXPECT_EQ(s.number(L, 1), 106);          // D of the old row 6

    // Two rows are inserted at the top, so L2 moves to L4 and old row 5 (now at 3) moves to 5.
    s.insertRows(1, 2);
    EXPECT_EQ(s.rowCount(), 10);
    EXPECT_TRUE(s.isEmpty(K, 1));
    EXPECT_NEAR(s.number(K, 5), row5, 1e-9);
    EXPECT_EQ(s.formula(L, 4), "Sum(K1:K1000)");
    EXPECT_NEAR(s.number(L, 4), total - dropped, 1e-9);
    // Editing F5 updates K5 only if the dependency index has followed the moved rows.
    s.setText(F, 5, "1"); // the index follows the moved rows
    EXPECT_NEAR(s.number(K, 5), lineWeight(s, 5), 1e-9);
}

// Rows are kept in blocks; inserts and deletes of every size, in the middle
// of a block, across blocks and at their edges, must leave each row where a
// plain list of rows would, with its same-row formula, the cells named by row
// number and the whole-column sum reading the right rows.
TEST(SheetRows, ManyInsertsAndDeletesKeepEveryRowInPlace) {
    constexpr int A = 1, B = 2, C = 3, E = 5;
    Sheet s(5, 1);
    // model[r−1] is the id that row r should hold. The sheet is compared against this plain vector
    // after every step.
    std::vector<int> model(1, 0); // the id each row holds; row 1 never moves
    int nextId = 1;
    auto writeRows = [&](int first, int count) {
        Sheet::Batch batch(s);
        for (int r = first; r < first + count; ++r) {
            model[size_t(r - 1)] = nextId;
            s.setText(A, r, QString::number(nextId++));
            s.setFormula(B, r, "A#*2");
        }
    };
    // C1 reads all of column B, and E1 names rows 300 and 301 by number. Both must follow every
    // move.
    s.setFormula(C, 1, "Sum(B:B)");
    s.setFormula(E, 1, "A300+A301");
    s.setMaxRows(1200);
    model.resize(1200);
    writeRows(2, 1199);

    // The fixed seed makes the 200 steps the same on every run.
    std::mt19937 random(15);
    for (int step = 0; step < 200; ++step) {
        const int rows = s.rowCount();
        // Every tenth step moves 600 rows at once, so the change crosses whole blocks. Other steps
        // move 1 to 40 rows.
        const int count = step % 10 == 0 ? 600 : int(random() % 40) + 1;
        // Always inserts below 600 rows, never above 3000 rows, and flips a coin in between, so
        // the sheet size keeps moving within those bounds.
        if (rows < 600 || (random() % 2 && rows < 3000)) {
            // at ranges from 2 to rows + 1, so inserting right after the last row is covered and
            // row 1 never moves.
            const int at = 2 + int(random() % unsigned(rows));
            s.insertRows(at, count);
            model.insert(model.begin() + (at - 1), size_t(count), 0);
            writeRows(at, count);
        } else {
            const int at = 2 + int(random() % unsigned(rows - 1));
            s.deleteRows(at, count);
            // A delete that runs past the end removes only the rows that exist. With rows = 700,
            // at = 690 and count = 40, it removes 11 rows.
            const int gone = std::min(count, rows - at + 1);
            model.erase(model.begin() + (at - 1), model.begin() + (at - 1 + gone));
        }
        ASSERT_EQ(s.rowCount(), int(model.size())) << step;
        double sum = 0;
        for (int r = 2; r <= s.rowCount(); ++r) {
            ASSERT_EQ(s.number(A, r), model[size_t(r - 1)]) << "step " << step << " row " << r;
            ASSERT_EQ(s.number(B, r), 2.0 * model[size_t(r - 1)])
                << "step " << step << " row " << r;
            sum += 2.0 * model[size_t(r - 1)];
        }
        ASSERT_EQ(s.number(C, 1), sum) << step;
        // A row past the end counts as 0, as an empty cell reads.
        auto id = [&](size_t row) { return row <= model.size() ? model[row - 1] : 0; };
        ASSERT_EQ(s.number(E, 1), double(id(300) + id(301))) << step;
    }
}

TEST(SheetRows, MaxRowsCutsAndGrows) {
    Sheet s(63, 10);
    fillBars(s, 10);
    const double kept = s.number(K, 1) + s.number(K, 2) + s.number(K, 3);
    // Only rows 1 to 3 remain, so the sum keeps just their K values.
    s.setMaxRows(3);
    EXPECT_NEAR(s.number(L, 2), kept, 1e-9);
    s.setText(F, 5, "9"); // outside: ignored
    EXPECT_TRUE(s.isEmpty(F, 5));
    s.setMaxRows(5);
    // Growing the sheet again brings back empty rows, not the values that were cut.
    EXPECT_TRUE(s.isEmpty(F, 5));
    s.setText(F, 5, "9");
    s.setText(D, 5, "100");
    s.setFormula(K, 5, "F#*D#");
    // K5 = 9 × 100 = 900, added to the three kept rows.
    EXPECT_NEAR(s.number(L, 2), kept + 900, 1e-9);
}

TEST(SheetCells, TextsNumbersAndContents) {
    Sheet s(5, 3);
    s.setText(1, 1, "12,5 kg");
    // The comma is not a decimal point here, so the number stops at 12 while the text stays whole.
    EXPECT_EQ(s.number(1, 1), 12);
    EXPECT_EQ(s.text(1, 1), "12,5 kg");
    s.setNumber(2, 1, 0.25);
    EXPECT_EQ(s.text(2, 1), "0.25");
    s.setFormula(3, 1, "B1*3");
    EXPECT_EQ(s.text(3, 1), "0.75");
    EXPECT_EQ(s.formula(3, 1), "B1*3");
    // A formula cell's content has an empty text and the formula.
    EXPECT_EQ(s.content(3, 1), (ui::CellContent{{}, "B1*3"}));
    s.setText(3, 1, "x");
    EXPECT_FALSE(s.hasFormula(3, 1));
    // Once text has replaced the formula, changing B1 no longer updates C1.
    s.setNumber(2, 1, 1); // the old formula no longer listens
    EXPECT_EQ(s.text(3, 1), "x");
    EXPECT_TRUE(s.text(9, 9).isEmpty());
    s.setFormula(4, 2, "A1");
    s.clearRow(1);
    EXPECT_TRUE(s.isEmpty(1, 1));
    // After row 1 is cleared, D2, which reads A1, holds an Empty value rather than 0.
    EXPECT_EQ(s.value(4, 2).kind, ui::Value::Kind::Empty);
    s.setText(1, 3, "7");
    s.setBackground(1, 3, ui::rgb(255, 255, 128));
    s.lock(1, 3);
    // clear removes contents, colours and locks, but the row count stays at 3.
    s.clear();
    EXPECT_TRUE(s.isEmpty(1, 3));
    EXPECT_EQ(s.background(1, 3), ui::kDefaultColour);
    EXPECT_FALSE(s.isLocked(1, 3));
    EXPECT_EQ(s.rowCount(), 3);
}

TEST(SheetCells, CellLocksWinOverColumnLocks) {
    Sheet s(10, 4);
    s.lockColumn(2);
    // A cell-level unlock wins inside a locked column.
    s.lock(2, 3, false);
    s.lock(4, 1);
    EXPECT_TRUE(s.isLocked(2, 1));
    EXPECT_FALSE(s.isLocked(2, 3));
    EXPECT_TRUE(s.isLocked(4, 1));
    EXPECT_FALSE(s.isLocked(4, 2));
    // A column lock or unlock applies to every row and wipes out cell-level exceptions, so after
    // relocking, (2,3) is locked again.
    s.lockColumn(2, false); // in every row
    EXPECT_FALSE(s.isLocked(2, 1));
    s.lockColumn(2, true);
    EXPECT_TRUE(s.isLocked(2, 3));
}

TEST(SheetEdits, AUserEditFiresOnceAndRecordsTheProgramsReaction) {
    Sheet s(12, 3);
    s.setFormula(K, 1, "G#*2");
    std::vector<std::pair<int, int>> changes;
    // The handler writes another cell, as a window would. userEdit records that reaction in the
    // same step as the edit itself.
    s.onChange = [&](int col, int row) {
        changes.push_back({col, row});
        s.setFormula(G, row, "4*F#"); // what a window does in reaction
    };
    ui::EditStep step = s.userEdit(F, 1, "3");
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{F, 1}}));
    // The step holds two edits: F1 and the G1 formula written by the handler. K1 = 4 × 3 × 2 = 24.
    ASSERT_EQ(step.edits.size(), 2u);
    EXPECT_TRUE(step.undoable);
    EXPECT_EQ(s.number(K, 1), 24);
    EXPECT_TRUE(s.userEdit(F, 1, "3").empty()); // no change, no event
    EXPECT_EQ(changes.size(), 1u);

    // applyStep with true undoes the whole step and false redoes it. Neither call fires onChange.
    s.applyStep(step, true);
    EXPECT_TRUE(s.isEmpty(F, 1));
    EXPECT_FALSE(s.hasFormula(G, 1));
    EXPECT_EQ(s.number(K, 1), 0);
    s.applyStep(step, false);
    EXPECT_EQ(s.number(K, 1), 24);
    EXPECT_EQ(changes.size(), 1u);

    s.lock(F, 1);
    // A locked cell refuses the edit and returns an empty step, leaving the text as it was.
    EXPECT_TRUE(s.userEdit(F, 1, "5").empty());
    EXPECT_EQ(s.text(F, 1), "3");

    s.onChange = [&](int, int) { s.addRows(1); };
    // Adding rows at the end keeps the step undoable. Inserting rows moves existing ones, so the
    // step is not undoable.
    EXPECT_TRUE(s.userEdit(F, 2, "1").undoable);
    s.onChange = [&](int, int) { s.insertRows(1); };
    EXPECT_FALSE(s.userEdit(F, 2, "2").undoable);
}

TEST(SheetEdits, ListenersSeeChangedCellsAndRowChanges) {
    struct Recorder : ui::SheetListener {
        std::vector<ui::CellBlock> cells;
        QStringList rows;
        void cellsChanged(const ui::CellBlock& b) override { cells.push_back(b); }
        void beginRowChange(ui::RowChange k, int row, int count) override {
            rows << QStringLiteral("begin %1 %2 %3").arg(int(k)).arg(row).arg(count);
        }
        void endRowChange(ui::RowChange k) override {
            rows << QStringLiteral("end %1").arg(int(k));
        }
    } rec;
    Sheet s(63, 10);
    fillBars(s, 10);
    s.addListener(&rec);
    std::vector<std::pair<int, int>> valueChanges;
    s.onValueChanged = [&](int c, int r) { valueChanges.push_back({c, r}); };
    s.setText(F, 5, "20");
    ASSERT_EQ(rec.cells.size(), 1u);
    // The whole recompute reaches listeners as a single block that covers F5, K5 and L2.
    EXPECT_TRUE(rec.cells[0].contains(F, 5) && rec.cells[0].contains(K, 5) &&
                rec.cells[0].contains(L, 2));
    EXPECT_EQ(valueChanges.size(), 3u);
    s.addRows(2);
    s.deleteRows(3);
    // The RowChange kinds show as 0 for adding and 1 for deleting. addRows(2) starts at row 11 of
    // 10, and deleteRows(3) removes one row at row 3.
    EXPECT_EQ(rec.rows, (QStringList{"begin 0 11 2", "end 0", "begin 1 3 1", "end 1"}));
    const size_t seen = rec.cells.size();
    s.removeListener(&rec);
    s.setText(F, 5, "2");
    // Once removed, the listener receives nothing more.
    EXPECT_EQ(rec.cells.size(), seen);
}

TEST(SheetEdits, ValueHandlersRunAfterViewsSawTheRowChange) {
    struct Guard : ui::SheetListener {
        bool inside = false, cellsDuringChange = false;
        void cellsChanged(const ui::CellBlock&) override {
            // Records whether any cellsChanged call arrived between beginRowChange and
            // endRowChange.
            cellsDuringChange = cellsDuringChange || inside;
        }
        void beginRowChange(ui::RowChange, int, int) override { inside = true; }
        void endRowChange(ui::RowChange) override { inside = false; }
    } guard;
    Sheet s(63, 10);
    fillBars(s, 10);
    s.addListener(&guard);
    // A window showing the element weight in a cell of its own.
    s.onValueChanged = [&](int col, int row) {
        // This handler writes a cell of its own. The guard proves that this write reached the
        // views only after the row change had ended.
        if (col == L && row == 2) s.setNumber(L, 1, s.number(L, 2));
    };
    s.deleteRows(3, 2);
    EXPECT_FALSE(guard.cellsDuringChange);
    EXPECT_EQ(s.number(L, 1), s.number(L, 2));
    s.removeListener(&guard);
}

} // namespace
