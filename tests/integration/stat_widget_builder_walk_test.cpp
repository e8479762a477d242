// The widget builder against the local server: opened from an empty
// dashboard in edit mode, its preview queried on the dashboard's period, the
// kind and the title changed, and the finished widget added to the grid,
// where it is queried in turn; then reopened by its pencil and turned into a
// table of raw rows.
#include "hosted_app_fixture.h"
#include "notifier/stat/stat_dashboard_notifier.h"
#include "pages/stat/stat_dashboard_grid.h"
#include "pages/stat/stat_dashboard_page.h"
#include "pages/stat/stat_widget_card.h"
#include "pages/stat/stat_dashboards/widget_builder_dialog.h"
#include "pages/stat/stat_dashboards/widget_pickers.h"
#include "theme/components/zavo_elevated_button.h"
#include "components/zavo_text_form.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

class StatWidgetBuilderWalk : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell();
    }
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
        Picker *shown = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (shown = window->findChild<Picker *>()) != nullptr && shown->isVisible(); }, 5s));
        return shown;
    }
    static void tap(QListWidget *list, const QString &entryText)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == entryText || list->item(i)->data(Qt::UserRole + 1).toString() == entryText) {
                emit list->itemClicked(list->item(i));
                return;
            }
        ADD_FAILURE() << "no entry " << entryText.toStdString();
    }
    static bool previewSettled(WidgetBuilderDialog *builder)
    {
        return waitUntil([&] {
            const auto state = builder->previewState();
            return state && !state->loading;
        }, 15s);
    }
};

TEST_F(StatWidgetBuilderWalk, ANewWidgetIsPreviewedAddedThenReopenedAsARawTable)
{
    router()->push("/stat/view", nlohmann::json{{"initialFolderId", "12"}, {"initialWidgets", "none"}});
    StatDashboardPage *page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        page = window->findChild<StatDashboardPage *>();
        return page && page->isVisible();
    }, 10s));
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
    builder->loadPreview();
    ASSERT_TRUE(previewSettled(builder));
    EXPECT_TRUE(builder->previewState()->data) << "a key figure previews one value";
    builder->titleField()->setText(QStringLiteral("CA de la période"));
    builder->state().title = QStringLiteral("CA de la période");

    click(builder->mainButton());
    ASSERT_TRUE(waitUntil([&] { return page->notifier()->widgets().size() == 1; }, 5s));
    EXPECT_TRUE(waitUntil([&] { return dialog<WidgetBuilderDialog>() == nullptr; }, 5s))
        << "the builder closes once the widget is handed over";
    const StatWidget added = page->notifier()->widgets().first();
    EXPECT_EQ(added.widgetType, "kpi");
    EXPECT_EQ(added.title, "CA de la période");
    EXPECT_LT(added.id, 0) << "not yet stored";
    EXPECT_TRUE(waitUntil([&] {
        const auto states = page->notifier()->widgetStates();
        return states.size() == 1 && !states.begin().value().loading && states.begin().value() != WidgetDataState::idle();
    }, 15s));
    EXPECT_FALSE(page->notifier()->widgetStates().begin().value().error);

    // A preview the server refuses shows why, and the widget can still be added.
    click(page->addWidgetButton());
    ASSERT_TRUE(waitUntil([&] { return (builder = dialog<WidgetBuilderDialog>()) != nullptr; }, 5s));
    ASSERT_TRUE(previewSettled(builder));
    builder->state().groupBy = {QStringLiteral("no_such_field")};
    builder->changed(true);
    ASSERT_TRUE(previewSettled(builder));
    ASSERT_TRUE(builder->previewState()->error);
    auto *message = qobject_cast<QLabel *>(builder->preview());
    ASSERT_NE(message, nullptr) << "the message takes the preview's place";
    EXPECT_EQ(message->text(), *builder->previewState()->error);
    EXPECT_TRUE(message->text().contains("no_such_field")) << "the server's own message";
    EXPECT_TRUE(builder->mainButton()->isEnabled());
    click(builder->mainButton());
    ASSERT_TRUE(waitUntil([&] { return page->notifier()->widgets().size() == 2; }, 5s));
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
    ASSERT_TRUE(waitUntil([&] { return page->notifier()->widgets().first().title == "Lignes"; }, 5s));
    const StatWidget edited = page->notifier()->widgets().first();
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
    const int lines = source->findData(QStringLiteral("sal_detail"));
    ASSERT_GE(lines, 0);
    source->setCurrentIndex(lines);
    emit source->activated(lines);
    EXPECT_EQ(builder->state().source, "sal_detail");
    ASSERT_TRUE(previewSettled(builder));
    const QStringList grouped = builder->state().groupBy;
    ASSERT_EQ(grouped.size(), 1);

    click(builder->findChild<QToolButton *>(QStringLiteral("widgetBuilderAdd_Regroupement")));
    auto *fields = picker<WidgetFieldPicker>();
    ASSERT_NE(fields, nullptr);
    EXPECT_FALSE(fields->entries().contains("field:" + grouped.first())) << "a chosen grouping is not offered twice";
    ASSERT_TRUE(fields->entries().contains("join:lot")) << "sale lines reach their lot";
    fields->enterJoin("lot");
    ASSERT_TRUE(fields->entries().contains("join:product"));
    fields->enterJoin("product");
    EXPECT_EQ(fields->joinPath(), (QStringList{"lot", "product"}));
    screenshots("stat_widget_field_picker_two_joins");
    QString joined;
    for (const QString &entry : fields->entries())
        if (entry.startsWith("field:") && joined.isEmpty())
            joined = entry;
    ASSERT_TRUE(joined.startsWith("field:lot.product."));
    tap(fields->list(), joined);
    ASSERT_TRUE(waitUntil([&] { return builder->state().groupBy.size() == 2; }, 5s));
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
    tap(fields->list(), "field:" + grouped.first());
    ASSERT_TRUE(waitUntil([&] { return builder->state().filters.size() == 1; }, 5s));
    EXPECT_EQ(builder->state().filters.first().field, grouped.first());
    EXPECT_FALSE(builder->state().activeFilters()) << "a filter without values filters nothing";

    QPushButton *values = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QPushButton *button : builder->findChildren<QPushButton *>())
            if (button->text() == "Choisir les valeurs…")
                values = button;
        return values != nullptr;
    }, 5s));
    click(values);
    auto *distinct = picker<WidgetDistinctValuesPicker>();
    ASSERT_NE(distinct, nullptr);
    ASSERT_TRUE(waitUntil([&] { return distinct->list()->count() > 1; }, 10s));
    const QString first = distinct->list()->item(0)->text();
    distinct->toggle(first);
    EXPECT_EQ(distinct->selected(), QStringList{first});
    screenshots("stat_widget_builder_values");
    click(distinct->findChild<ZavoElevatedButton *>(QStringLiteral("widgetDistinctConfirm")));
    ASSERT_TRUE(waitUntil([&] { return builder->state().filters.first().values == QStringList{first}; }, 5s));
    ASSERT_TRUE(builder->state().activeFilters());
    ASSERT_TRUE(previewSettled(builder));
    EXPECT_FALSE(builder->previewState()->error) << builder->previewState()->error.value_or(QString()).toStdString();
    ASSERT_TRUE(builder->previewState()->multiData);
    EXPECT_FALSE(builder->previewState()->multiData->isEmpty());
}

} // namespace
} // namespace zavo::testing
