// The widget builder against the local server: on the demo dashboard in
// edit mode a bar of sales lines grouped through a join, averaged, named and
// filtered on two of the server's values is previewed, added to the first
// free place with the preview's figures, then turned raw and back. From an
// empty dashboard: the preview queried on the dashboard's period, the kind
// and the title changed, a refused preview, and a table of raw rows.
#include "components/small/zavo_switch.h"
#include "components/zavo_text_form.h"
#include "pages/stat/stat_dashboard_grid.h"
#include "pages/stat/stat_dashboards/widget_builder_dialog.h"
#include "pages/stat/stat_dashboards/widget_pickers.h"
#include "pages/stat/stat_widget_card.h"
#include "stat_walk_fixture.h"
#include "theme/components/zavo_elevated_button.h"
#include "translations/zavo_stat_labels.h"

#include <QComboBox>

#include <array>
#include <QRegularExpression>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Drives the widget builder dialog as a user would, with clicks, list entries and combo choices,
// and checks its state, its preview and the widget it hands to the dashboard. Choices go into the
// builder's state, a preview is queried from the server, and the main button passes the widget to
// the page's notifier. Answers arrive through the event loop, so the steps wait for a condition
// before reading a result. The dialog rebuilds parts of itself as the state changes, so a child
// pointer should be fetched again after a change rather than kept.
class StatWidgetBuilderWalk : public SignedInStatWalkTest
{
protected:
    // Opens an empty dashboard and then the builder on it. Returns null if the page or the dialog
    // does not appear in time, with the failure already recorded, so callers must check the
    // pointer first.
    WidgetBuilderDialog *openBuilder()
    {
        router()->push("/stat/view", nlohmann::json{{"initialFolderId", "12"}, {"initialWidgets", "none"}});
        StatDashboardPage *page = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            page = window->findChild<StatDashboardPage *>();
            return page && page->isVisible();
        }, 10s));
        if (!page)
            return nullptr;
        click(page->addWidgetButton());
        WidgetBuilderDialog *builder = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (builder = dialog<WidgetBuilderDialog>()) != nullptr; }, 5s));
        return builder;
    }
    template<class Picker>
    Picker *picker()
    {
        // Waits for visibility as well as existence, since a picker can be found among the
        // window's children before it is shown. On a timeout the result may be null or a hidden
        // picker, and the failed EXPECT marks the test.
        Picker *shown = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (shown = window->findChild<Picker *>()) != nullptr && shown->isVisible(); }, 5s));
        return shown;
    }
    static void tap(QListWidget *list, const QString &entryText)
    {
        // An entry matches by its visible text or by the key stored beside it, such as "join:lot"
        // or "field:product_code". The signal is emitted directly, so the entry need not be
        // scrolled into view, and the function returns at once because the handler may rebuild the
        // list.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == entryText || list->item(i)->data(Qt::UserRole + 1).toString() == entryText) {
                emit list->itemClicked(list->item(i));
                return;
            }
        ADD_FAILURE() << "no entry " << entryText.toStdString();
    }
    // The child named `name` as the last redraw made it (the replaced ones gone).
    template<class Widget>
    static Widget *current(QWidget *root, const QString &name)
    {
        // Widgets given to deleteLater stay in the tree until their deletion event is handled.
        // Flushing those events first keeps findChild from returning a replaced widget with the
        // same name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return root->findChild<Widget *>(name);
    }
    static QStringList fieldButtons(QWidget *builder)
    {
        // Pending deletions are flushed here too; otherwise the buttons from before the last
        // redraw would be listed beside the new ones and the count would be too high.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList texts;
        for (QPushButton *button : builder->findChildren<QPushButton *>(QStringLiteral("widgetBuilderField")))
            texts.append(button->text());
        return texts;
    }
    // Each group's key and first figure, whichever form the answer took.
    static QList<StatGroupValue> figuresOf(const WidgetDataState &state)
    {
        QList<StatGroupValue> figures = state.data.value_or(QList<StatGroupValue>{});
        // A group with several figures is cut down to its first, so key "A" with 3 and 7 becomes
        // "A" with 3. A group without figures gets a default value instead of reading past the
        // end.
        for (const StatGroupValues &group : state.multiData.value_or(QList<StatGroupValues>{}))
            figures.append({group.first, group.second.value(0)});
        return figures;
    }
    // Settled means that a state exists and is not loading. A refused query settles as well, so
    // callers check the error or the data separately. It would also accept an earlier answer, so
    // the change must have started its query before this is called.
    static bool previewSettled(WidgetBuilderDialog *builder)
    {
        return waitUntil([&] {
            const auto state = builder->previewState();
            return state && !state->loading;
        }, 15s);
    }
};

TEST_F(StatWidgetBuilderWalk, OnTheDemoDashboardABarOfSalesLinesIsBuiltAddedAndTurnedRawAndBack)
{
    StatDashboardPage *page = openDemoDashboard("Ventes", "Ventes de la semaine");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page, 2));
    // The notifier holds the page's widgets and their answers; it is read throughout to compare
    // what the dialog showed with what the dashboard received.
    StatDashboardNotifier *n = page->notifier();
    click(page->editButton());
    ASSERT_TRUE(waitUntil([&] { return n->editMode() && page->addWidgetButton()->isVisible(); }));

    // A bar counting the orders by their first dimension, drawn at once.
    click(page->addWidgetButton());
    WidgetBuilderDialog *builder = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (builder = dialog<WidgetBuilderDialog>()) != nullptr; }, 5s));
    EXPECT_EQ(builder->state().type, WidgetType::bar);
    EXPECT_EQ(builder->sourceSelector()->currentText(), stat_fields::sourceLabel("sal_header"));
    EXPECT_EQ(builder->state().groupBy, QStringList{"header"});
    EXPECT_EQ(builder->state().measures, QList<WidgetMeasureConfig>{WidgetMeasureConfig{}}) << "the row count";
    EXPECT_EQ(builder->mainButton()->text(), "Ajouter au tableau");
    ASSERT_TRUE(previewSettled(builder));
    ASSERT_FALSE(builder->previewState()->error) << builder->previewState()->error->toStdString();
    ASSERT_TRUE(builder->previewState()->multiData);
    EXPECT_FALSE(builder->previewState()->multiData->isEmpty()) << "the demo folder has orders this month";
    EXPECT_TRUE(builder->preview()->inherits("zavo::ZavoBarChart"));

    // "Lignes (vente)", its first dimension grouped.
    QComboBox *source = builder->sourceSelector();
    const int lines = source->findText(stat_fields::sourceLabel("sal_detail"));
    ASSERT_GE(lines, 0);
    source->setCurrentIndex(lines);
    // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so the
    // signal is sent by hand for the dialog to react.
    emit source->activated(lines);
    EXPECT_EQ(builder->state().source, "sal_detail");
    EXPECT_EQ(builder->state().groupBy, QStringList{"product_code"});
    ASSERT_TRUE(previewSettled(builder));

    // A grouping through lot › product › code, the breadcrumb following the walk.
    click(current<QToolButton>(builder, "widgetBuilderAdd_Regroupement"));
    auto *fields = picker<WidgetFieldPicker>();
    ASSERT_NE(fields, nullptr);
    // Entering a join changes the list and lengthens the path but chooses nothing yet; the
    // grouping is only taken when a field is tapped.
    tap(fields->list(), "join:lot");
    EXPECT_EQ(fields->breadcrumb()->text(), "lot");
    tap(fields->list(), "join:product");
    EXPECT_EQ(fields->joinPath(), (QStringList{"lot", "product"}));
    // Earlier steps of the breadcrumb are links and the last is plain text, hence the closing tag
    // after lot and none after product.
    EXPECT_TRUE(fields->breadcrumb()->text().contains(QRegularExpression(">lot</a> › product$")))
        << fields->breadcrumb()->text().toStdString();
    // The link carries the index of the step to return to: from lot › product, index 0 keeps lot
    // and drops product.
    emit fields->breadcrumb()->linkActivated("0");
    EXPECT_EQ(fields->joinPath(), QStringList{"lot"}) << "a tap on lot goes back to it";
    tap(fields->list(), "join:product");
    screenshots("stat_widget_field_picker_lot_product");
    tap(fields->list(), "field:lot.product.code");
    // The picker's choice reaches the builder later, through the event loop, so the size is
    // awaited before the contents are compared.
    ASSERT_TRUE(waitUntil([&] { return builder->state().groupBy.size() == 2; }, 5s));
    EXPECT_EQ(builder->state().groupBy, (QStringList{"product_code", "lot.product.code"}));
    EXPECT_EQ(fieldButtons(builder).last(), "lot › product › " + statDimensionLabel("code"));
    ASSERT_TRUE(previewSettled(builder));

    // The measure "Montant HT", averaged, its column named.
    click(current<QPushButton>(builder, "widgetMeasureField"));
    fields = picker<WidgetFieldPicker>();
    ASSERT_NE(fields, nullptr);
    tap(fields->list(), "field:total_excl_tax");
    ASSERT_TRUE(waitUntil([&] { return builder->state().measures.first().path == "total_excl_tax"; }, 5s));
    EXPECT_EQ(current<QPushButton>(builder, "widgetMeasureField")->text(), statMeasureLabel("total_excl_tax"));
    QComboBox *aggregator = current<QComboBox>(builder, "widgetMeasureAggregator");
    // The entry is found by its French label while the state keeps the code "avg", so both sides
    // of the mapping are covered.
    const int average = aggregator->findText("Moyenne");
    ASSERT_GE(average, 0);
    aggregator->setCurrentIndex(average);
    emit aggregator->activated(average);
    EXPECT_EQ(builder->state().measures.first().aggregator, "avg");
    click(current<QToolButton>(builder, "widgetMeasureName"));
    auto *naming = picker<WidgetColumnNameDialog>();
    ASSERT_NE(naming, nullptr);
    naming->nameField()->setText(QStringLiteral("Montant moyen"));
    click(naming->findChild<ZavoElevatedButton *>(QStringLiteral("widgetColumnNameConfirm")));
    ASSERT_TRUE(waitUntil([&] { return builder->state().measures.first().label == "Montant moyen"; }, 5s));
    EXPECT_EQ(builder->state().measures.first(), (WidgetMeasureConfig{"total_excl_tax", "avg", "Montant moyen"}));
    // The button shows the column name on a second line, in quotes, below the field's own label.
    EXPECT_TRUE(current<QPushButton>(builder, "widgetMeasureField")->text().endsWith("\n\"Montant moyen\""));

    // A filter on the product code, two of the server's values ticked.
    click(current<QToolButton>(builder, "widgetBuilderAdd_Filtres"));
    fields = picker<WidgetFieldPicker>();
    ASSERT_NE(fields, nullptr);
    EXPECT_FALSE(fields->entries().contains("MESURES")) << "only dimensions are filtered";
    tap(fields->list(), "field:product_code");
    ASSERT_TRUE(waitUntil([&] { return builder->state().filters.size() == 1; }, 5s));
    // The filter row exists from now on but counts in the pills only once it has values, so an
    // unfinished filter leaves the preview unrestricted.
    EXPECT_FALSE(builder->pills().contains("1 filtre")) << "no value, no filter";
    QPushButton *values = current<QPushButton>(builder, "widgetFilterValues");
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->text(), "Choisir les valeurs…");
    click(values);
    auto *distinct = picker<WidgetDistinctValuesPicker>();
    ASSERT_NE(distinct, nullptr);
    ASSERT_TRUE(waitUntil([&] { return distinct->list()->count() >= 2; }, 10s));
    // Row 1 is put before row 0 on purpose for the comparison: ticking against the list's order
    // shows that the selection keeps the order of the taps and is not sorted by row.
    const QStringList ticked{distinct->list()->item(1)->text(), distinct->list()->item(0)->text()};
    emit distinct->list()->itemClicked(distinct->list()->item(1));
    emit distinct->list()->itemClicked(distinct->list()->item(0));
    EXPECT_EQ(distinct->selected(), ticked) << "in the order ticked";
    EXPECT_EQ(distinct->countLabel()->text(), "2 sélectionné(s)");
    click(distinct->findChild<ZavoElevatedButton *>(QStringLiteral("widgetDistinctConfirm")));
    ASSERT_TRUE(waitUntil([&] { return builder->state().filters.first().values == ticked; }, 5s));
    EXPECT_TRUE(builder->pills().contains("1 filtre")) << builder->pills().join(", ").toStdString();
    EXPECT_EQ(current<QPushButton>(builder, "widgetFilterValues")->text(), "2 valeurs sélectionnées");
    ASSERT_TRUE(previewSettled(builder));
    ASSERT_FALSE(builder->previewState()->error) << builder->previewState()->error->toStdString();
    ASSERT_TRUE(builder->previewState()->multiData);
    // Kept for comparison with the card's own query further down; the ASSERTs above ensure there
    // is a state and data to read.
    const QList<StatGroupValue> previewed = figuresOf(*builder->previewState());
    EXPECT_FALSE(previewed.isEmpty()) << "the two products were sold this month";
    EXPECT_TRUE(builder->preview()->inherits("zavo::ZavoBarChart"));
    screenshots("stat_widget_builder_bar");

    // Added at the first free place (under the two demo widgets), with the preview's figures.
    click(builder->mainButton());
    ASSERT_TRUE(waitUntil([&] { return n->widgets().size() == 3; }, 5s));
    EXPECT_TRUE(waitUntil([&] { return dialog<WidgetBuilderDialog>() == nullptr; }, 5s));
    // A copy is taken, so the id and definition stay readable while the notifier's list changes.
    const StatWidget added = n->widgets().last();
    EXPECT_EQ(added.widgetType, "bar");
    EXPECT_EQ(added.tableSlug, "sal_detail");
    EXPECT_EQ(added.groupBy, (QStringList{"product_code", "lot.product.code"}));
    ASSERT_TRUE(added.valueFields && added.valueFields->size() == 1);
    EXPECT_EQ(added.valueFields->first().path, "total_excl_tax");
    EXPECT_EQ(added.valueFields->first().aggregator, "avg");
    EXPECT_EQ(added.valueFields->first().name, "Montant moyen");
    ASSERT_TRUE(added.filters && added.filters->size() == 1);
    EXPECT_EQ(added.filters->first().values, ticked);
    // No title was typed, so the widget gets one made of the type's label and the source's label.
    EXPECT_EQ(added.title, widgetTypeLabel(WidgetType::bar) + " — " + stat_fields::sourceLabel("sal_detail"));
    // The four numbers are column, row, width and height: the new widget starts at column 0 of row
    // 3, four columns wide and two rows high.
    EXPECT_EQ((std::array<qint64, 4>{added.gridX, added.gridY, added.colSpan, added.rowSpan}), (std::array<qint64, 4>{0, 3, 4, 2}));
    ASSERT_TRUE(loaded(page, 3));
    // The card runs its own query, so equal keys and first figures show that grouping, average and
    // filter all survived the conversion from builder state to widget.
    EXPECT_EQ(figuresOf(n->widgetStates().value(added.id)), previewed) << "the card shows the preview's figures";
    StatWidgetCard *card = page->grid()->card(added.id);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->content()->inherits("zavo::ZavoBarChart"));

    // Edited: raw mode on makes the grouping and the measure raw fields...
    click(card->editButton());
    // The same pointer is reused for a new dialog; the first one was awaited to be gone, so this
    // cannot pick it up again.
    ASSERT_TRUE(waitUntil([&] { return (builder = dialog<WidgetBuilderDialog>()) != nullptr; }, 5s));
    EXPECT_EQ(builder->mainButton()->text(), "Enregistrer");
    ASSERT_TRUE(previewSettled(builder));
    click(current<ZavoSwitch>(builder, "widgetBuilderRaw"));
    ASSERT_TRUE(waitUntil([&] { return builder->state().rawMode; }, 5s));
    EXPECT_EQ(builder->state().type, WidgetType::table) << "raw rows are a table";
    // Raw fields are built from the two groupings followed by the measure's path. The aggregator
    // and the column name have no place in that list.
    EXPECT_EQ(builder->state().rawFields, (QStringList{"product_code", "lot.product.code", "total_excl_tax"}));
    EXPECT_EQ(fieldButtons(builder).size(), 3);
    // A chart cannot be drawn from raw rows, so its type button is disabled until raw mode is
    // switched off again.
    EXPECT_FALSE(current<QToolButton>(builder, "widgetType_bar")->isEnabled());
    ASSERT_TRUE(previewSettled(builder));
    ASSERT_TRUE(builder->previewState()->rawRows) << builder->previewState()->error.value_or(QString()).toStdString();
    EXPECT_FALSE(builder->previewState()->rawRows->isEmpty());
    EXPECT_TRUE(builder->pills().contains("1 filtre"));
    screenshots("stat_widget_builder_raw_filters");

    // ... and off again they split back: the measure field is a measure once more.
    click(current<ZavoSwitch>(builder, "widgetBuilderRaw"));
    ASSERT_TRUE(waitUntil([&] { return !builder->state().rawMode; }, 5s));
    EXPECT_EQ(builder->state().groupBy, (QStringList{"product_code", "lot.product.code"}));
    // The way back rebuilds the measure from the path alone: "avg" and "Montant moyen" are gone,
    // replaced by "sum" and an empty label.
    EXPECT_EQ(builder->state().measures, (QList<WidgetMeasureConfig>{WidgetMeasureConfig{"total_excl_tax", "sum", ""}}));
    // The type does not return to bar by itself; the table stays selected and the bar merely
    // becomes available again.
    EXPECT_EQ(builder->state().type, WidgetType::table);
    EXPECT_TRUE(current<QToolButton>(builder, "widgetType_bar")->isEnabled());
    ASSERT_TRUE(previewSettled(builder));
    EXPECT_FALSE(builder->previewState()->error) << builder->previewState()->error->toStdString();
    click(current<QPushButton>(builder, "widgetBuilderCancel"));
    ASSERT_TRUE(waitUntil([&] { return dialog<WidgetBuilderDialog>() == nullptr; }, 5s));
    // The dialog works on its own state, so the raw and aggregator changes are dropped on cancel
    // and the notifier still holds the bar.
    EXPECT_EQ(n->widget(added.id)->widgetType, "bar") << "cancelled: the widget as it was";
}

TEST_F(StatWidgetBuilderWalk, ANewWidgetIsPreviewedAddedThenReopenedAsARawTable)
{
    router()->push("/stat/view", nlohmann::json{{"initialFolderId", "12"}, {"initialWidgets", "none"}});
    StatDashboardPage *page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        page = window->findChild<StatDashboardPage *>();
        return page && page->isVisible();
    }, 10s));
    // A dashboard opened without widgets starts in edit mode, so the add button can be used
    // without pressing edit first.
    ASSERT_TRUE(page->notifier()->editMode());
    click(page->addWidgetButton());
    WidgetBuilderDialog *builder = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (builder = dialog<WidgetBuilderDialog>()) != nullptr; }, 5s));
    ASSERT_TRUE(previewSettled(builder));
    EXPECT_FALSE(builder->previewState()->error) << builder->previewState()->error.value_or(QString()).toStdString();
    EXPECT_TRUE(builder->previewState()->multiData) << "a bar chart previews every measure";
    EXPECT_TRUE(builder->isValid());
    EXPECT_FALSE(builder->pills().isEmpty());
    screenshots("stat_widget_builder_new");

    auto *kpiTile = builder->findChild<QToolButton *>(QStringLiteral("widgetType_kpi"));
    ASSERT_NE(kpiTile, nullptr);
    click(kpiTile);
    EXPECT_EQ(builder->state().type, WidgetType::kpi);
    // The preview is requested directly so that the wait below has a query for the new type to
    // follow, rather than the bar's earlier answer.
    builder->loadPreview();
    ASSERT_TRUE(previewSettled(builder));
    // The answer's form depends on the type: a key figure fills data, while the bar above filled
    // multiData.
    EXPECT_TRUE(builder->previewState()->data) << "a key figure previews one value";
    builder->titleField()->setText(QStringLiteral("CA de la période"));
    // The state is written as well as the field, so the title used below does not depend on which
    // text signal the dialog listens to.
    builder->state().title = QStringLiteral("CA de la période");

    click(builder->mainButton());
    ASSERT_TRUE(waitUntil([&] { return page->notifier()->widgets().size() == 1; }, 5s));
    EXPECT_TRUE(waitUntil([&] { return dialog<WidgetBuilderDialog>() == nullptr; }, 5s))
        << "the builder closes once the widget is handed over";
    const StatWidget added = page->notifier()->widgets().first();
    EXPECT_EQ(added.widgetType, "kpi");
    EXPECT_EQ(added.title, "CA de la période");
    // Widgets not yet saved carry a negative id, which keeps them apart from stored ones while
    // still letting the card and the state be looked up by it.
    EXPECT_LT(added.id, 0) << "not yet stored";
    EXPECT_TRUE(waitUntil([&] {
        const auto states = page->notifier()->widgetStates();
        // The size is tested first, since reading begin() of an empty map would be invalid. The
        // idle state is excluded because it is not loading either, although no answer has come.
        return states.size() == 1 && !states.begin().value().loading && states.begin().value() != WidgetDataState::idle();
    }, 15s));
    EXPECT_FALSE(page->notifier()->widgetStates().begin().value().error);

    // A preview the server refuses shows why, and the widget can still be added.
    click(page->addWidgetButton());
    ASSERT_TRUE(waitUntil([&] { return (builder = dialog<WidgetBuilderDialog>()) != nullptr; }, 5s));
    ASSERT_TRUE(previewSettled(builder));
    builder->state().groupBy = {QStringLiteral("no_such_field")};
    // Writing to the state goes round the dialog's controls, so changed(true) is called by hand to
    // make it take the new grouping into account.
    builder->changed(true);
    ASSERT_TRUE(previewSettled(builder));
    ASSERT_TRUE(builder->previewState()->error);
    // The cast gives null for anything but a label, so a chart left in place after the refusal
    // would fail the next check.
    auto *message = qobject_cast<QLabel *>(builder->preview());
    ASSERT_NE(message, nullptr) << "the message takes the preview's place";
    EXPECT_EQ(message->text(), *builder->previewState()->error);
    EXPECT_TRUE(message->text().contains("no_such_field")) << "the server's own message";
    EXPECT_TRUE(builder->mainButton()->isEnabled());
    click(builder->mainButton());
    ASSERT_TRUE(waitUntil([&] { return page->notifier()->widgets().size() == 2; }, 5s));
    // The refused widget was added last and is removed again, which leaves the key figure alone
    // and lets first() below stand for it.
    page->notifier()->removeWidget(page->notifier()->widgets().last().id);
    ASSERT_EQ(page->notifier()->widgets().size(), 1);

    // The pencil reopens it on the stored definition; a raw table previews rows.
    StatWidgetCard *card = page->grid()->card(added.id);
    ASSERT_NE(card, nullptr);
    click(card->editButton());
    ASSERT_TRUE(waitUntil([&] { return (builder = dialog<WidgetBuilderDialog>()) != nullptr; }, 5s));
    EXPECT_EQ(builder->state().type, WidgetType::kpi);
    EXPECT_EQ(builder->state().title, "CA de la période");
    EXPECT_EQ(builder->mainButton()->text(), "Enregistrer");
    ASSERT_TRUE(previewSettled(builder));
    builder->chooseType(WidgetType::table);
    builder->state().setRawMode(true);
    builder->changed(true);
    // A copy of the raw fields is kept because the list is emptied next to reach the invalid
    // state, then restored from it.
    const QStringList carried = builder->state().rawFields;
    EXPECT_FALSE(carried.isEmpty()) << "the grouping becomes the raw fields";
    builder->state().rawFields.clear();
    builder->changed(true);
    EXPECT_FALSE(builder->isValid()) << "no raw field";
    builder->state().rawFields = carried;
    builder->changed(true);
    ASSERT_TRUE(previewSettled(builder));
    EXPECT_TRUE(builder->previewState()->rawRows)
        << builder->previewState()->error.value_or(QString()).toStdString();
    EXPECT_TRUE(builder->isValid());
    screenshots("stat_widget_builder_raw");
    builder->state().title = QStringLiteral("Lignes");
    click(builder->mainButton());
    // The title is the sign that the edit has arrived. It differs from the former "CA de la
    // période", so the wait cannot end on the old definition.
    ASSERT_TRUE(waitUntil([&] { return page->notifier()->widgets().first().title == "Lignes"; }, 5s));
    const StatWidget edited = page->notifier()->widgets().first();
    // Saving an edit replaces the widget under its id instead of adding another, which the count
    // of one at the end confirms.
    EXPECT_EQ(edited.id, added.id);
    EXPECT_EQ(edited.widgetType, "table");
    EXPECT_TRUE(edited.rawMode);
    EXPECT_EQ(page->notifier()->widgets().size(), 1);
}

TEST_F(StatWidgetBuilderWalk, AGroupingThroughAJoinAndAFilterOnChosenValues)
{
    WidgetBuilderDialog *builder = openBuilder();
    ASSERT_NE(builder, nullptr);
    ASSERT_TRUE(previewSettled(builder));
    QComboBox *source = builder->sourceSelector();
    // The source is found here by the table name stored with the entry, so this test does not
    // depend on the translated label.
    const int lines = source->findData(QStringLiteral("sal_detail"));
    ASSERT_GE(lines, 0);
    source->setCurrentIndex(lines);
    emit source->activated(lines);
    EXPECT_EQ(builder->state().source, "sal_detail");
    ASSERT_TRUE(previewSettled(builder));
    // The default grouping is copied before more are added; it serves below as the field that must
    // not be offered again and later as the field to filter on.
    const QStringList grouped = builder->state().groupBy;
    ASSERT_EQ(grouped.size(), 1);

    click(builder->findChild<QToolButton *>(QStringLiteral("widgetBuilderAdd_Regroupement")));
    auto *fields = picker<WidgetFieldPicker>();
    ASSERT_NE(fields, nullptr);
    EXPECT_FALSE(fields->entries().contains("field:" + grouped.first())) << "a chosen grouping is not offered twice";
    ASSERT_TRUE(fields->entries().contains("join:lot")) << "sale lines reach their lot";
    // enterJoin takes the bare join name, whereas the entries list it with its "join:" prefix.
    // Each step is first checked to be on offer.
    fields->enterJoin("lot");
    ASSERT_TRUE(fields->entries().contains("join:product"));
    fields->enterJoin("product");
    EXPECT_EQ(fields->joinPath(), (QStringList{"lot", "product"}));
    screenshots("stat_widget_field_picker_two_joins");
    QString joined;
    // The list mixes headings, joins and fields. The first entry with the "field:" prefix is kept,
    // and the isEmpty test stops later ones from replacing it.
    for (const QString &entry : fields->entries())
        if (entry.startsWith("field:") && joined.isEmpty())
            joined = entry;
    ASSERT_TRUE(joined.startsWith("field:lot.product."));
    tap(fields->list(), joined);
    ASSERT_TRUE(waitUntil([&] { return builder->state().groupBy.size() == 2; }, 5s));
    // mid(6) drops the six characters of "field:", so "field:lot.product.code" would leave
    // "lot.product.code", the path the state stores.
    EXPECT_EQ(builder->state().groupBy.last(), joined.mid(6));
    ASSERT_TRUE(previewSettled(builder));
    EXPECT_FALSE(builder->previewState()->error) << builder->previewState()->error.value_or(QString()).toStdString();

    click(builder->findChild<QToolButton *>(QStringLiteral("widgetMeasureName")));
    auto *naming = picker<WidgetColumnNameDialog>();
    ASSERT_NE(naming, nullptr);
    naming->nameField()->setText(QStringLiteral("Lignes vendues"));
    click(naming->findChild<ZavoElevatedButton *>(QStringLiteral("widgetColumnNameConfirm")));
    ASSERT_TRUE(waitUntil([&] { return builder->state().measures.first().label == "Lignes vendues"; }, 5s));
    ASSERT_TRUE(previewSettled(builder));

    click(builder->findChild<QToolButton *>(QStringLiteral("widgetBuilderAdd_Filtres")));
    fields = picker<WidgetFieldPicker>();
    ASSERT_NE(fields, nullptr);
    // Filtering on a field that is already grouped is allowed, although the grouping picker no
    // longer offers it.
    tap(fields->list(), "field:" + grouped.first());
    ASSERT_TRUE(waitUntil([&] { return builder->state().filters.size() == 1; }, 5s));
    EXPECT_EQ(builder->state().filters.first().field, grouped.first());
    EXPECT_FALSE(builder->state().activeFilters()) << "a filter without values filters nothing";

    QPushButton *values = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The button is found by its prompt, which it shows while no value is chosen. The search
        // is repeated until the new filter row has been drawn.
        for (QPushButton *button : builder->findChildren<QPushButton *>())
            if (button->text() == "Choisir les valeurs…")
                values = button;
        return values != nullptr;
    }, 5s));
    click(values);
    auto *distinct = picker<WidgetDistinctValuesPicker>();
    ASSERT_NE(distinct, nullptr);
    // The values come from the server, so the list starts without them; reading item 0 before this
    // wait could dereference a null entry.
    ASSERT_TRUE(waitUntil([&] { return distinct->list()->count() > 1; }, 10s));
    const QString first = distinct->list()->item(0)->text();
    distinct->toggle(first);
    EXPECT_EQ(distinct->selected(), QStringList{first});
    screenshots("stat_widget_builder_values");
    click(distinct->findChild<ZavoElevatedButton *>(QStringLiteral("widgetDistinctConfirm")));
    // The choice reaches the filter only after the confirm button, so the state is awaited before
    // the active filters and the new preview are checked.
    ASSERT_TRUE(waitUntil([&] { return builder->state().filters.first().values == QStringList{first}; }, 5s));
    ASSERT_TRUE(builder->state().activeFilters());
    ASSERT_TRUE(previewSettled(builder));
    EXPECT_FALSE(builder->previewState()->error) << builder->previewState()->error.value_or(QString()).toStdString();
    // The chosen value came from the server's own list, yet the filtered query must still return
    // at least one group, not merely succeed.
    ASSERT_TRUE(builder->previewState()->multiData);
    EXPECT_FALSE(builder->previewState()->multiData->isEmpty());
}

} // namespace
} // namespace zavo::testing
