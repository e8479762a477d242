// The shared parts of the fast-entry grids: row slots kept across reloads,
// the per-row save queue and the focus rules, on a fake line type.
#include "components/line_editing/line_editor.h"
#include "components/line_editing/line_field.h"
#include "pages/document_editor/fast_grid/fast_grid_navigation.h"
#include "pages/document_editor/fast_grid/fast_grid_save_queue.h"
#include "pages/document_editor/fast_grid/fast_grid_slots.h"

#include <QCoreApplication>
#include <QPromise>

#include <gtest/gtest.h>

#include <map>

namespace zavo {
namespace {

// A default KitLine, with id 0 and no code, stands for the blank row, so the ids given to
// kitPage() have to differ from 0.
struct KitLine
{
    qint64 id = 0;
    QString code;
};

struct KitFields
{
    LineField code, quantity, price;
};

// Keeps the line it was made for, so that the editorLineId hook can tell which line the editor in
// a slot belongs to. It has no link to the input fields, so the tests call markDirty() themselves
// after changing a text.
class KitEditor : public LineEditor
{
public:
    explicit KitEditor(KitLine line)
        : line(std::move(line))
    {}
    KitLine line;
};

using KitSlots = FastGridSlots<KitLine, KitFields, KitEditor>;

// Both factories keep the pointer and count through it, so the int must outlive the slots. The
// tests declare it before the slots for that reason.
KitSlots::Hooks kitHooks(int *created)
{
    KitSlots::Hooks hooks;
    hooks.lineId = [](const KitLine &line) { return line.id; };
    hooks.editorLineId = [](const KitEditor &editor) { return editor.line.id; };
    // Fills the code and the quantity but not the price, which keeps what it held unless
    // clearFields has run before.
    hooks.forExisting = [created](KitFields &fields, const KitLine &line) {
        ++*created;
        fields.code.setText(line.code);
        fields.quantity.setText(QStringLiteral("1"));
        return std::make_unique<KitEditor>(line);
    };
    // Leaves the fields alone, so the empty code that a clean blank row shows after a rebind
    // cannot come from here.
    hooks.forNew = [created](KitFields &) {
        ++*created;
        return std::make_unique<KitEditor>(KitLine{});
    };
    hooks.clearFields = [](KitFields &fields) {
        fields.code.clear();
        fields.quantity.clear();
        fields.price.clear();
    };
    return hooks;
}

// Ids {1, 2} give three rows: "P1", "P2" and the blank one. An empty list still gives the blank
// row, so a page is never without rows.
QList<KitLine> kitPage(QList<qint64> ids)
{
    QList<KitLine> rows;
    for (qint64 id : ids)
        rows.append(KitLine{id, QStringLiteral("P%1").arg(id)});
    rows.append(KitLine{}); // the blank row
    return rows;
}

TEST(FastGridSlots, BindingGivesEveryRowAnEditorAndTheBlankRowLast)
{
    int created = 0;
    KitSlots rows(10, kitHooks(&created));
    // A page size of 10 gives 11 slots, one more for the blank row. The count is there before the
    // first bind(), whereas boundRowCount() follows the page last bound.
    EXPECT_EQ(rows.count(), 11);
    rows.bind(kitPage({}), nullptr, {});
    EXPECT_EQ(rows.boundRowCount(), 1);
    EXPECT_EQ(rows.blankRowIndex(), 0);

    // Ten lines and the blank row fill all 11 slots, which puts the blank row at the last index,
    // 10.
    rows.bind(kitPage({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), nullptr, {});
    EXPECT_EQ(rows.boundRowCount(), 11);
    EXPECT_EQ(rows.blankRowIndex(), 10);
    EXPECT_TRUE(rows.isNewRow(10));
    EXPECT_FALSE(rows.isNewRow(3));
    EXPECT_EQ(rows.fields(2).code.text(), "P3");
    EXPECT_FALSE(rows.hasPendingEdit());
}

TEST(FastGridSlots, ADirtyRowSurvivesAReloadOnlyWhenItsLineLandsInTheSameSlot)
{
    // Slot 1 is the edited one in each case, and kept says whether its edit is still there once
    // the ids in reloaded are bound.
    struct Case
    {
        const char *name;
        QList<qint64> reloaded;
        bool kept;
    };
    const QList<Case> cases{
        {"same line, same slot", {1, 2, 3}, true},
        {"another line in the slot", {1, 4, 2}, false},
        {"the line gone, the blank row there", {1}, false},
    };
    for (const Case &c : cases) {
        int created = 0;
        KitSlots rows(10, kitHooks(&created));
        rows.bind(kitPage({1, 2, 3}), nullptr, {});
        KitEditor *editing = rows.editor(1);
        rows.fields(1).quantity.setText("7");
        editing->markDirty();
        rows.bind(kitPage(c.reloaded), nullptr, {});
        // The same object has to stay in the slot, not an equal one, as the unsaved state lives in
        // the editor. The typed 7 and the pending flag must share its fate.
        EXPECT_EQ(rows.editor(1) == editing, c.kept) << c.name;
        EXPECT_EQ(rows.fields(1).quantity.text() == "7", c.kept) << c.name;
        EXPECT_EQ(rows.hasPendingEdit(), c.kept) << c.name;
    }
}

TEST(FastGridSlots, APendingNewLineSurvivesWhenTheBlankRowStaysInItsSlot)
{
    int created = 0;
    KitSlots rows(10, kitHooks(&created));
    rows.bind(kitPage({1}), nullptr, {});
    // With the page {1} the blank row lies in slot 1 on each bind, so only its dirty state decides
    // whether its editor stays.
    KitEditor *blank = rows.editor(1);
    rows.fields(1).code.setText("ABC");
    blank->markDirty();
    rows.bind(kitPage({1}), nullptr, {});
    EXPECT_EQ(rows.editor(1), blank);
    EXPECT_EQ(rows.fields(1).code.text(), "ABC");

    // A clean blank row gets a new editor and empty fields.
    blank->markClean();
    rows.bind(kitPage({1}), nullptr, {});
    EXPECT_NE(rows.editor(1), blank);
    EXPECT_EQ(rows.fields(1).code.text(), "");
}

TEST(FastGridSlots, EveryNewEditorNotifiesTheGrid)
{
    int created = 0;
    KitSlots rows(10, kitHooks(&created));
    QObject grid;
    int changes = 0;
    // The plain QObject stands in for the grid as the receiver, and the callback counts the
    // notifications. Each later bind() has to be given both again for the editors it creates.
    rows.bind(kitPage({1, 2}), &grid, [&changes] { ++changes; });
    KitEditor *old = rows.editor(0);
    old->markDirty();
    // Slot 2 is the blank row of the page {1, 2}; its editor must notify like that of a saved
    // line, which brings the count to 2.
    rows.editor(2)->markDirty();
    EXPECT_EQ(changes, 2);
    // A released editor no longer reaches the grid.
    old->markClean();
    rows.bind(kitPage({5, 2}), &grid, [&changes] { ++changes; });
    EXPECT_NE(rows.editor(0), old);
    // Calls the editor that the rebind took out of slot 0, so the slots have to keep a released
    // editor alive past bind(). The count may rise by only one over all the steps since it was 2.
    old->markDirty();
    EXPECT_EQ(changes, 3);
}

// ---- the save queue ---------------------------------------------------------------

TEST(FastGridSaveQueue, ASecondCommitOfTheSameRowWaitsForTheFirstReply)
{
    FastGridSaveQueue queue;
    // Only the address of this int is used, as the key of the row; its value plays no part.
    int key = 0;
    QList<QString> log;
    QPromise<bool> firstReply;
    // A started but unfinished promise keeps the first save open until the test answers it below.
    firstReply.start();
    auto first = queue.enqueue(&key, [&] {
        log.append("first starts");
        return firstReply.future();
    });
    auto second = queue.enqueue(&key, [&] {
        log.append("second starts");
        return QtFuture::makeReadyFuture(true);
    });
    EXPECT_TRUE(queue.isBusy(&key));
    // Counts only the job held back; the one already running is not part of it.
    EXPECT_EQ(queue.waiting(&key), 1);
    // Turning the event loop shows that the second job is held by the open reply, not merely by an
    // event still to be handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (QList<QString>{"first starts"}));

    firstReply.addResult(true);
    firstReply.finish();
    // The second job may need several turns of the event loop to start and finish. The limit of
    // five keeps this loop from spinning forever if it never does.
    for (int i = 0; i < 5 && !second.isFinished(); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(log, (QList<QString>{"first starts", "second starts"}));
    EXPECT_TRUE(first.result());
    EXPECT_TRUE(second.result());
    // Without a key the question is about the whole queue, not one row.
    EXPECT_FALSE(queue.isBusy());
}

TEST(FastGridSaveQueue, RowsDoNotWaitForEachOtherAndClearingDropsTheWaitingJobs)
{
    FastGridSaveQueue queue;
    int rowA = 0, rowB = 0;
    QPromise<bool> reply;
    reply.start();
    queue.enqueue(&rowA, [&] { return reply.future(); });
    bool otherRan = false;
    queue.enqueue(&rowB, [&] {
        otherRan = true;
        return QtFuture::makeReadyFuture(true);
    });
    // No event loop has turned since enqueue(), so a job of an idle row must start within the call
    // itself.
    EXPECT_TRUE(otherRan);
    bool dropped = false;
    auto waiting = queue.enqueue(&rowA, [&] {
        dropped = true;
        return QtFuture::makeReadyFuture(true);
    });
    // The waiting job gets its answer at once, false, without having run, so nobody is left
    // waiting for its future. The job already running is not stopped.
    queue.clear();
    EXPECT_TRUE(waiting.isFinished());
    EXPECT_FALSE(waiting.result());
    // The running save replies only after clear(). Its end must not start the job that was
    // dropped.
    reply.addResult(false);
    reply.finish();
    QCoreApplication::processEvents();
    EXPECT_FALSE(dropped);
}

// ---- focus rules --------------------------------------------------------------------

// Rows of three inputs (code, quantity, price); a saved row offers no code.
class KitGrid
{
public:
    // host() runs while the members are still being built, which works because its lambdas only
    // capture this and read the members when called. They and the connections below hold
    // addresses, so the grid must stay in place and rows must not be resized after construction.
    explicit KitGrid(QList<bool> savedRows)
        : saved(std::move(savedRows))
        , rows(saved.size())
        , navigation(host())
    {
        // Plays the part of the window's focus: a request gives the focus to one field and takes
        // it from all others, so that focusedRow finds at most one row.
        for (int r = 0; r < int(rows.size()); ++r)
            for (LineField *field : all(r))
                QObject::connect(field, &LineField::focusRequested, &context, [this, field] {
                    for (auto &row : rows)
                        for (LineField *other : {&row.code, &row.quantity, &row.price})
                            other->setHasFocus(other == field);
                    focused = field;
                });
    }

    QList<LineField *> all(int r) { return {&rows[r].code, &rows[r].quantity, &rows[r].price}; }
    // Columns count from the first input offered. The quantity is therefore column 0 in a saved
    // row and column 1 in a new one. A row out of range gives an empty list.
    QList<LineField *> cells(int r)
    {
        if (r < 0 || r >= int(rows.size()))
            return {};
        if (saved[r])
            return {&rows[r].quantity, &rows[r].price};
        return all(r);
    }

    FastGridNavigation::Host host()
    {
        FastGridNavigation::Host h;
        h.boundRowCount = [this] { return int(rows.size()); };
        // Takes the last row for the blank one, so the list given to the constructor must end with
        // false.
        h.blankRowIndex = [this] { return int(rows.size()) - 1; };
        h.isNewRow = [this](int r) { return !saved[r]; };
        h.orderedCells = [this](int r) { return cells(r); };
        // Gives the code even for a saved row and checks no range, unlike cells().
        h.codeField = [this](int r) { return &rows[r].code; };
        h.focusedRow = [this]() -> std::optional<int> {
            for (int r = 0; r < int(rows.size()); ++r)
                for (LineField *field : all(r))
                    if (field->hasFocus())
                        return r;
            return std::nullopt;
        };
        // Logs the row, then asks for the target and focuses it, and reports success at once. The
        // ready future lets the tests read result() without turning the event loop.
        h.commitRow = [this](int r, std::function<LineField *()> target) {
            commits.append(r);
            focusLineField(target());
            return QtFuture::makeReadyFuture(true);
        };
        // Takes the focus from every input, after which focusedRow gives nothing and there is no
        // row to step from.
        h.focusGrid = [this] {
            for (auto &row : rows)
                for (LineField *field : {&row.code, &row.quantity, &row.price})
                    field->setHasFocus(false);
            focused = nullptr;
            gridFocused = true;
        };
        return h;
    }

    QObject context;
    QList<bool> saved;
    std::vector<KitFields> rows;
    FastGridNavigation navigation;
    QList<int> commits;
    LineField *focused = nullptr;
    bool gridFocused = false;
};

TEST(FastGridNavigation, EnterMovesThroughTheRowAndPastItsLastInputSaves)
{
    KitGrid grid({true, true, false});
    grid.rows[0].quantity.requestFocus();
    grid.navigation.stepCell(+1);
    EXPECT_EQ(grid.focused, &grid.rows[0].price);
    EXPECT_TRUE(grid.commits.isEmpty());

    // A saved row: the next row's first input after the code.
    grid.navigation.stepCell(+1);
    EXPECT_EQ(grid.commits, (QList<int>{0}));
    EXPECT_EQ(grid.focused, &grid.rows[1].quantity);

    // The last saved row goes on in the blank row, after its code.
    grid.rows[1].price.requestFocus();
    grid.navigation.stepCell(+1);
    EXPECT_EQ(grid.focused, &grid.rows[2].quantity);

    // The new line: back to the blank row's first input.
    grid.rows[2].price.requestFocus();
    grid.navigation.stepCell(+1);
    EXPECT_EQ(grid.commits, (QList<int>{0, 1, 2}));
    EXPECT_EQ(grid.focused, &grid.rows[2].code);
}

TEST(FastGridNavigation, EscapeInTheFirstInputLeavesForTheGridWhereArrowsDoNothing)
{
    KitGrid grid({true, false});
    grid.rows[0].price.requestFocus();
    // A saved row starts at its quantity, so one step back from the price reaches the first input
    // and the second leaves the row.
    grid.navigation.stepCell(-1);
    EXPECT_EQ(grid.focused, &grid.rows[0].quantity);
    grid.navigation.stepCell(-1);
    EXPECT_TRUE(grid.gridFocused);
    EXPECT_FALSE(grid.navigation.stepFocus(+1).result());
    EXPECT_TRUE(grid.commits.isEmpty());
}

TEST(FastGridNavigation, ArrowsCommitAndKeepTheColumnButNotPastTheEnds)
{
    KitGrid grid({true, true, false});
    grid.rows[0].price.requestFocus();
    EXPECT_FALSE(grid.navigation.stepFocus(-1).result()); // Up on the first row
    EXPECT_TRUE(grid.commits.isEmpty());

    EXPECT_TRUE(grid.navigation.stepFocus(+1).result());
    // The row left is the one saved, not the row entered.
    EXPECT_EQ(grid.commits, (QList<int>{0}));
    EXPECT_EQ(grid.focused, &grid.rows[1].price);

    // Column 1 of a saved row is the price; in the blank row it is the quantity.
    EXPECT_TRUE(grid.navigation.stepFocus(+1).result());
    EXPECT_EQ(grid.focused, &grid.rows[2].quantity);

    EXPECT_FALSE(grid.navigation.stepFocus(+1).result()); // Down on the blank row
    // The refused step added nothing: the log holds just the two rows that were left.
    EXPECT_EQ(grid.commits, (QList<int>{0, 1}));
}

TEST(FastGridNavigation, TabRunsAcrossRowsWithoutSaving)
{
    KitGrid grid({true, false});
    grid.rows[0].price.requestFocus();
    // The price ends row 0, so the next stop is the code, which only the unsaved row 1 offers.
    EXPECT_TRUE(grid.navigation.tabCell(true));
    EXPECT_EQ(grid.focused, &grid.rows[1].code);
    EXPECT_TRUE(grid.navigation.tabCell(false));
    EXPECT_EQ(grid.focused, &grid.rows[0].price);
    EXPECT_TRUE(grid.commits.isEmpty());
}

TEST(FastGridNavigation, CellToFocusClampsTheColumnAndSkipsTheCode)
{
    KitGrid grid({false});
    EXPECT_EQ(grid.navigation.cellToFocus(0), &grid.rows[0].code);
    EXPECT_EQ(grid.navigation.cellToFocus(0, std::nullopt, true), &grid.rows[0].quantity);
    // The only row has columns 0 to 2, so 9 is brought down to 2, the price.
    EXPECT_EQ(grid.navigation.cellToFocus(0, 9), &grid.rows[0].price);
    // Row 4 does not exist; its list of cells is empty and no field comes back.
    EXPECT_EQ(grid.navigation.cellToFocus(4), nullptr);
}

} // namespace
} // namespace zavo
