/*
 * Checks the helper that turns column configs into header cells, plain, selectable and editable
 * rows, and a filter field read from the server. Sorting state lives in one shared map, or in the
 * request map of the page, and a click changes that map before the page's callback runs; headers
 * are then built again from it. Row tests use one set of columns with a hidden one in the middle,
 * so positions among cells differ from positions among columns. The filter tests queue the
 * server's answer first, start the read and then wait for it to finish.
 */
#include "api_test_fixture.h"
#include "columns_fixture.h"
#include "components/data_list/columns/sortable_column_text.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "models/value_list/e_type_list.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::columns;
using Helper = ZavoDataListFunctionHelper;

// The third column is hidden, so four configs give three cells: cell 2 is Weight, which is column
// 3. The tests rely on this difference when they index cells and columns.
QList<ZavoTableColumnConfig<Fish>> fishColumns()
{
    auto code = column(
        "fish-code", "Code", [](const Fish &f) { return f.code; }, "code");
    code.size = ZavoColumnSize::small;
    code.fixedWidth = 110;
    auto label = column("fish-label", "Label", [](const Fish &f) { return f.label; });
    label.alignment = Qt::AlignRight;
    label.isVisible = [](QWidget *) { return std::optional<bool>(); }; // no answer: shown
    auto hidden = column("fish-secret", "Secret", [](const Fish &) { return QString("x"); });
    // Only an explicit false hides a column; true and no answer both show it.
    hidden.isVisible = [](QWidget *) { return std::optional<bool>(false); };
    auto weight = column(
        "fish-weight", "Weight", [](const Fish &f) { return QString::number(f.weight); }, "weight");
    weight.isVisible = [](QWidget *) { return std::optional<bool>(true); };
    return {code, label, hidden, weight};
}

QStringList texts(const ZavoDataTableRow &row)
{
    QStringList out;
    for (const auto &cell : row.cells)
        out << cell.text;
    return out;
}

TEST(ColumnsHeader, HeaderCellsOfTheVisibleColumns)
{
    // The map names "weight" alone, so Code can be sorted but shows no direction, while Weight
    // shows descending.
    auto sortBy = std::make_shared<SortMap>(SortMap{{"weight", "DESC"}});
    const auto cells
        = Helper::buildColumns<Fish>(nullptr, fishColumns(), sortBy, [](const QString &) {});
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0].label, "Code");
    EXPECT_EQ(cells[0].size, ZavoColumnSize::small);
    EXPECT_EQ(cells[0].fixedWidth, 110.0);
    EXPECT_EQ(cells[0].sortKey, QString("code"));
    EXPECT_EQ(cells[0].sortState, ZavoSortState::none); // key absent from the map
    EXPECT_TRUE(bool(cells[0].onSort));
    // A plain header: medium by default, no sort, its own alignment.
    EXPECT_EQ(cells[1].label, "Label");
    EXPECT_EQ(cells[1].size, ZavoColumnSize::medium);
    EXPECT_EQ(cells[1].fixedWidth, std::nullopt);
    EXPECT_EQ(cells[1].alignment, Qt::Alignment(Qt::AlignRight));
    EXPECT_EQ(cells[1].sortKey, std::nullopt);
    EXPECT_FALSE(bool(cells[1].onSort));
    EXPECT_EQ(cells[2].label, "Weight");
    EXPECT_EQ(cells[2].sortState, ZavoSortState::descending);
    for (const auto &cell : cells)
        EXPECT_FALSE(cell.numeric);
}

TEST(ColumnsHeader, ClicksCycleOneColumnAtATimeThroughTheSharedMap)
{
    auto sortBy = std::make_shared<SortMap>();
    QStringList sorted;
    QList<ZavoSortState> shownAfterClick;
    const auto columns = fishColumns();
    // Builds the header anew for each click, as a page would. Nothing is carried over but the
    // shared map, so the cycle has to come from there. The index counts visible cells.
    const auto click = [&](int index) {
        const auto cells = Helper::buildColumns<Fish>(nullptr,
                                                      columns,
                                                      sortBy,
                                                      [&](const QString &k) { sorted << k; });
        cells[index].onSort(*cells[index].sortKey);
        // The page rebuilds its header after the reload: it shows the new state.
        shownAfterClick << Helper::buildColumns<Fish>(nullptr, columns, sortBy, {})[index].sortState;
    };
    // A key absent from the map becomes "ASC", then "DESC", then is removed; the fourth click
    // starts over. The callback runs for each click, also for the one that clears the sort.
    click(0);
    EXPECT_EQ(*sortBy, (SortMap{{"code", "ASC"}}));
    click(0);
    EXPECT_EQ(*sortBy, (SortMap{{"code", "DESC"}}));
    click(0);
    EXPECT_TRUE(sortBy->isEmpty());
    click(0);
    click(2); // another column starts at "ASC" and clears the first
    EXPECT_EQ(*sortBy, (SortMap{{"weight", "ASC"}}));
    EXPECT_EQ(sorted, (QStringList{"code", "code", "code", "code", "weight"}));
    EXPECT_EQ(shownAfterClick,
              (QList<ZavoSortState>{ZavoSortState::ascending,
                                    ZavoSortState::descending,
                                    ZavoSortState::none,
                                    ZavoSortState::ascending,
                                    ZavoSortState::ascending}));
}

TEST(ColumnsHeader, SortInTheRequestMapReachesTheNextLoad)
{
    // Here the sort is kept inside the page's own request map, under "_SortBy", next to the page
    // size and the search text.
    auto filters = makeFilterMap(20, {{"search", "cod"}});
    QStringList sorted;
    auto cells = Helper::buildColumns<Fish>(nullptr, fishColumns(), filters, [&](const QString &k) {
        // The map is written before the page reloads.
        sorted << k + "=" + Helper::sortMapOf(filters).value(k);
    });
    EXPECT_EQ(cells[2].sortState, ZavoSortState::none);
    cells[2].onSort("weight");
    EXPECT_EQ(filters->value("_SortBy").toMap(), (QVariantMap{{"weight", "ASC"}}));
    // The callback alone does not refresh cells already built, so they are built again to show the
    // ascending state.
    cells = Helper::buildColumns<Fish>(nullptr, fishColumns(), filters, [&](const QString &k) {
        sorted << k;
    });
    EXPECT_EQ(cells[2].sortState, ZavoSortState::ascending);
    cells[0].onSort("code");
    EXPECT_EQ(filters->value("_SortBy").toMap(), (QVariantMap{{"code", "ASC"}}));
    // Sorting replaces only its own entry: page size and search stay as they were.
    EXPECT_EQ(filters->value("_Take"), 20);
    EXPECT_EQ(filters->value("search"), "cod");
    EXPECT_EQ(sorted, (QStringList{"weight=ASC", "code"}));
}

TEST(ColumnsHeader, SortableColumnTextCyclesOnClick)
{
    auto sortBy = std::make_shared<SortMap>();
    QStringList sorted;
    QWidget window;
    // Comes back as a plain QWidget, so the cast below is needed to read the sort state.
    QWidget *header = Utils::getSortableColumnText(&window,
                                                   "Code",
                                                   "code",
                                                   sortBy,
                                                   [&](const QString &k) { sorted << k; });
    window.resize(400, 100);
    window.show();
    auto *text = qobject_cast<SortableColumnText *>(header);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(header->cursor().shape(), Qt::PointingHandCursor);
    // The label, a gap and the icon: wider than the label alone.
    EXPECT_GT(header->sizeHint().width(), QFontMetrics(header->font()).horizontalAdvance("Code"));
    EXPECT_EQ(text->sortState(), ZavoSortState::none);
    QTest::mouseClick(header, Qt::LeftButton);
    EXPECT_EQ(text->sortState(), ZavoSortState::ascending);
    QTest::mouseClick(header, Qt::LeftButton);
    EXPECT_EQ(text->sortState(), ZavoSortState::descending);
    // A sort chosen elsewhere (another header) shows at once.
    (*sortBy) = {{"label", "ASC"}};
    // The map was changed through the shared pointer, without a click or a rebuild. The text reads
    // "none" because its own key is no longer in the map, and the page's callback was not run for
    // that change.
    EXPECT_EQ(text->sortState(), ZavoSortState::none);
    EXPECT_EQ(sorted, (QStringList{"code", "code"}));
}

TEST(ColumnsHeader, APageMayReplaceItsHeaderInOnSort)
{
    auto sortBy = std::make_shared<SortMap>();
    QWidget window;
    // Becomes null when the widget is deleted, so the check after the click tells a replacement
    // from a dangling pointer.
    QPointer<QWidget> header;
    QStringList sorted;
    // A lambda held in an auto variable cannot name itself in its own initializer, so it receives
    // itself as an argument and passes itself on to the next header.
    const auto rebuild = [&](auto &self) -> void {
        header = Utils::getSortableColumnText(
            &window, "Code", "code", sortBy, [&, self](const QString &key) {
                // The old header is deleted while its own click is still being handled. The map
                // must hold the new direction before this runs, because the replacement is built
                // from it.
                sorted << key;
                delete header.data(); // the page rebuilds its header row
                self(self);
            });
        // A widget added to a window already shown stays hidden until it is shown itself, and the
        // second click needs a visible target.
        header->show();
    };
    rebuild(rebuild);
    window.show();
    QTest::mouseClick(header, Qt::LeftButton);
    ASSERT_FALSE(header.isNull()); // the replacement
    EXPECT_EQ(*sortBy, (SortMap{{"code", "ASC"}}));
    // This click reaches the replacement, which finds "ASC" in the shared map and moves on to
    // "DESC". A header that kept its own state would start at "ASC" again.
    QTest::mouseClick(header, Qt::LeftButton);
    EXPECT_EQ(*sortBy, (SortMap{{"code", "DESC"}}));
    EXPECT_EQ(sorted, (QStringList{"code", "code"}));
}

TEST(ColumnsRows, PlainRowCellsSelectionAndColour)
{
    int colourCalls = 0;
    // The inner braces are the record, the flag after them says that it is selected.
    const SelectionItem<Fish> item{{"COD", "Cod", 12}, true};
    const auto row = Helper::buildRow<Fish>(nullptr,
                                            item,
                                            fishColumns(),
                                            [&](QWidget *, const SelectionItem<Fish> &) {
                                                ++colourCalls;
                                                return std::optional<QColor>(QColor(0xFFFFE0E0));
                                            });
    // The hidden column's "x" is missing: hidden columns give no cell, which keeps the row in line
    // with the header.
    EXPECT_EQ(texts(row.row), (QStringList{"COD", "Cod", "12"}));
    EXPECT_TRUE(row.row.selected);
    EXPECT_EQ(row.row.color, QColor(0xFFFFE0E0));
    // A plain row carries its colour in color and has no decoration; selectable and editable rows
    // carry theirs in the decoration.
    EXPECT_EQ(row.row.decoration, std::nullopt);
    EXPECT_EQ(row.subRows, std::nullopt);
    // One call per row, not one per cell.
    EXPECT_EQ(colourCalls, 1);

    // A colour function without an answer, or none at all: the table's own colours.
    const auto plain = Helper::buildRow<Fish>(nullptr,
                                              {{"HAD", "", 0}, false},
                                              fishColumns(),
                                              [](QWidget *, const SelectionItem<Fish> &) {
                                                  return std::optional<QColor>();
                                              });
    EXPECT_EQ(plain.row.color, std::nullopt);
    EXPECT_FALSE(plain.row.selected);
    EXPECT_EQ(Helper::buildRow<Fish>(nullptr, {{"HAD", "", 0}, false}, fishColumns()).row.color,
              std::nullopt);
}

// The border depends on highlighted alone. Selection is varied beside it to show that it has no
// influence: a selected line without highlight has no border, an unselected one with highlight has
// it.
TEST(ColumnsRows, SelectableRowsBorderOnlyTheHighlightedLine)
{
    const auto grey = [](QWidget *, const SelectionItem<Fish> &) {
        // fromRgba keeps the alpha byte of the constant, which the QColor constructor taking a
        // QRgb would ignore.
        return std::optional<QColor>(QColor::fromRgba(Helper::kSelectableRowGrey));
    };
    struct Case
    {
        bool selected, highlighted, border;
    };
    for (const Case c : {Case{false, true, true},
                         Case{true, true, true},
                         Case{true, false, false},
                         Case{false, false, false}}) {
        const auto row = Helper::buildSelectableRow<Fish>(nullptr,
                                                          {{"COD", "", 0}, c.selected},
                                                          fishColumns(),
                                                          c.highlighted,
                                                          grey);
        // The decoration is there even without a border, since it also holds the background.
        ASSERT_TRUE(row.row.decoration.has_value());
        EXPECT_EQ(row.row.selected, c.selected);
        EXPECT_EQ(row.row.decoration->background, QColor(0xFFF5F5F5));
        EXPECT_EQ(row.row.decoration->borderColor.has_value(), c.border)
            << c.selected << c.highlighted;
        if (c.border) {
            EXPECT_EQ(*row.row.decoration->borderColor, QColor(0xFF5E81A2));
            EXPECT_EQ(row.row.decoration->borderWidth, 2.0);
        }
        // The colour function's answer went into the decoration, so the row's own colour stays
        // empty.
        EXPECT_EQ(row.row.color, std::nullopt);
        EXPECT_EQ(texts(row.row).size(), 3);
    }
}

// Reaches the editor as std::any, like the callbacks below: std::any_cast must name exactly the
// type given to buildEditableRow, or it throws.
struct LineState
{
    QString draft;
};
struct RowCallbacks
{
    std::function<void()> onSubmit;
};

TEST(ColumnsRows, EditableRowsNumberVisibleCellsAndCarryTheirEditors)
{
    auto columns = fishColumns();
    // One editor serves two columns, so both cells follow the same rule and write to the same two
    // variables when built.
    auto editor = std::make_shared<ZavoColumnEditor<Fish>>();
    std::any seenState, seenCallbacks;
    // Decided per record: the cod with weight 5 can be edited, the haddock with weight 0 cannot.
    editor->editable = [](QWidget *, const Fish &f) { return f.weight > 0; };
    editor->build = [&](QWidget *parent, const std::any &state, const std::any &callbacks) {
        seenState = state;
        seenCallbacks = callbacks;
        return new QWidget(parent);
    };
    // The second visible column (after a hidden one would not count) is the editable one.
    columns[1].editor = editor;
    // Puts a payload of its own in the cell, to show that adding an editor does not overwrite it.
    columns[1].cellBuilder = [](QWidget *, const SelectionItem<Fish> &item) {
        ZavoDataCell cell(item.item.label);
        cell.payload = 42;
        return cell;
    };
    // Column 3 lies behind the hidden column 2, so its focus number shows whether hidden columns
    // are counted.
    columns[3].editor = editor;
    int submitted = 0;
    const RowCallbacks callbacks{[&] { ++submitted; }};
    // The base of 300 plus the position among visible cells gives the focus order: Code would be
    // 300, Label is 301 and Weight 302. Code uses up its number although it has no editor.
    const auto row
        = Helper::buildEditableRow<Fish, LineState, RowCallbacks>(nullptr,
                                                                  {{"COD", "Cod", 5}, false},
                                                                  columns,
                                                                  LineState{"draft"},
                                                                  300,
                                                                  callbacks,
                                                                  [](QWidget *,
                                                                     const SelectionItem<Fish> &) {
                                                                      return std::optional<QColor>(
                                                                          Qt::yellow);
                                                                  });

    ASSERT_EQ(row.row.cells.size(), 3);
    EXPECT_EQ(texts(row.row), (QStringList{"COD", "Cod", "5"}));
    EXPECT_EQ(cellEditorOf(row.row.cells[0]), std::nullopt); // no editor: read-only
    const auto label = cellEditorOf(row.row.cells[1]);
    const auto weight = cellEditorOf(row.row.cells[2]);
    ASSERT_TRUE(label && weight);
    EXPECT_EQ(label->focusOrder, 301);
    EXPECT_EQ(weight->focusOrder, 302);      // the hidden column took no number
    EXPECT_EQ(label->payload, QVariant(42)); // the cell's own payload survives
    EXPECT_EQ(row.row.decoration->background, QColor(Qt::yellow));

    QWidget parent;
    // The build function runs here with the given parent, and so fills seenState and
    // seenCallbacks; they must not be read before this call.
    QWidget *input = label->createEditor(&parent);
    EXPECT_EQ(input->parentWidget(), &parent);
    EXPECT_EQ(std::any_cast<LineState>(seenState).draft, "draft");
    // The callbacks were copied on the way, but the copied lambda still refers to the local
    // counter, so the call is counted there.
    std::any_cast<RowCallbacks>(seenCallbacks).onSubmit();
    EXPECT_EQ(submitted, 1);

    // An editor that refuses the record, and no line state: read-only cells.
    const auto refused = Helper::buildEditableRow<Fish, LineState, RowCallbacks>(
        nullptr, {{"HAD", "Haddock", 0}, false}, columns, std::nullopt, 0, callbacks, {});
    // Two reasons for read-only apply at once here: weight 0 fails the rule, and no line state is
    // passed.
    for (const auto &cell : refused.row.cells)
        EXPECT_EQ(cellEditorOf(cell), std::nullopt);
    // The payload does not depend on the editor and stays in a read-only cell.
    EXPECT_EQ(refused.row.cells[1].payload, QVariant(42));
}

class ColumnsValueListFilter : public ApiTestFixture
{};

TEST_F(ColumnsValueListFilter, AppendsOneMultiValueFieldFromTheValueList)
{
    // The second value has a null name, which must become an empty label and not drop the value.
    server.enqueueJson(200,
                       R"({"response": [{"id": 1, "code": "FR", "name": "France", "actif": true},
                                              {"id": 2, "code": "NO", "name": null, "actif": true}]})");
    QWidget page;
    // The list is shared because the field is appended later, when the answer comes. It starts
    // with one field to show that the new one goes after it.
    auto fields = std::make_shared<QList<SearchFilterField>>(
        QList<SearchFilterField>{{"code", "Code", {}, std::nullopt, false}});
    EXPECT_TRUE(waitFor(
        Helper::addValueListFilter(&page, fields, "Origine", "origin", ETypeList::productOrigin)));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].path, "/ValueList/GetListByCode");
    EXPECT_EQ(server.requests()[0].queryValue("list_identifier"), QString("PRODUCT_ORIGIN"));
    ASSERT_EQ(fields->size(), 2);
    const SearchFilterField &origin = fields->at(1);
    EXPECT_EQ(origin.fieldName, "origin");
    EXPECT_EQ(origin.displayName, "Origine");
    EXPECT_TRUE(origin.multiField);
    EXPECT_EQ(origin.type, std::nullopt);
    EXPECT_EQ(origin.values, (QList<SearchFilterValue>{{"FR", "France"}, {"NO", ""}}));
}

TEST_F(ColumnsValueListFilter, AFailedReadShowsTheRedNoticeAndStillAppendsTheField)
{
    // The HTTP status is 200 and the failure is told only in the body, with a null response and an
    // error object.
    server.enqueueJson(200,
                       R"({"response": null, "error": {"error": {"errorCode": "VALUE_LIST_UNKNOWN",
        "errorMessage": "Unknown list", "errorDescription": "", "errorDebugMessage": ""},
        "errorCause": {"errorCode": "VALUE_LIST_UNKNOWN", "errorMessage": "Unknown list", "errorDescription": "",
        "errorDebugMessage": ""}, "errorDebugMessage": ""}})");
    QWidget page;
    auto fields = std::make_shared<QList<SearchFilterField>>();
    EXPECT_TRUE(waitFor(
        Helper::addValueListFilter(&page, fields, "Famille", "family", ETypeList::supplierFamily)));
    // The field is kept with no values, so the page still has its filter after a failed read.
    ASSERT_EQ(fields->size(), 1);
    EXPECT_EQ(fields->at(0).fieldName, "family");
    EXPECT_TRUE(fields->at(0).values.isEmpty());
    ASSERT_EQ(spy.notifications.size(), 1);
    // The notice is tied to the page that asked, and no dialog opens beside it.
    EXPECT_EQ(spy.notifications[0].context, &page);
    EXPECT_TRUE(spy.dialogs.isEmpty());
}

TEST_F(ColumnsValueListFilter, APageGoneBeforeTheAnswerGetsNothing)
{
    // The delay of 100 ms leaves time to destroy the page before the answer comes.
    server.enqueueJson(200,
                       R"({"response": [{"id": 1, "code": "FR", "name": "France", "actif": true}]})",
                       std::chrono::milliseconds(100));
    auto page = std::make_unique<QWidget>();
    // The test holds its own share of the list, so it can still look at it after the page is gone.
    auto fields = std::make_shared<QList<SearchFilterField>>();
    auto done = Helper::addValueListFilter(page.get(),
                                           fields,
                                           "Origine",
                                           "origin",
                                           ETypeList::productOrigin);
    page.reset();
    // The read must finish even without its page, or a caller waiting for it would hang.
    EXPECT_TRUE(waitFor(done)) << "the answer, not come within 5 s";
    // Runs events a little longer, so that a field or notice arriving late would still be caught
    // by the checks below.
    processEventsFor(std::chrono::milliseconds(150));
    EXPECT_TRUE(fields->isEmpty());
    EXPECT_TRUE(spy.notifications.isEmpty());
}

} // namespace
