// As a new user checks the homes against a widget of their own: the manager
// home's margin amount read on its card, then a table "margin by customer"
// built in the widget builder over the year's delivered documents, added to
// a dashboard: its customers add up to the home's margin.
#include "pages/home/home_page.h"
#include "pages/stat/stat_dashboards/widget_builder_dialog.h"
#include "pages/stat/stat_dashboards/widget_pickers.h"
#include "stat_walk_fixture.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/charts/overview_card_widget.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <memory>

namespace zavo::testing::margin_widget {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

class StatMarginWidgetWalk : public SignedInStatWalkTest
{
protected:
    static bool previewSettled(WidgetBuilderDialog *builder)
    {
        return waitUntil([&] {
            const auto state = builder->previewState();
            return state && !state->loading;
        }, 15s);
    }
    static double total(const WidgetDataState &state)
    {
        double sum = 0;
        for (const StatGroupValue &group : state.data.value_or(QList<StatGroupValue>{}))
            sum += group.second;
        for (const StatGroupValues &group : state.multiData.value_or(QList<StatGroupValues>{}))
            sum += group.second.value(0);
        return sum;
    }
};

TEST_F(StatMarginWidgetWalk, AMarginByCustomerAddsUpToTheManagerHomesMargin)
{
    // The manager home as it loads its figures (the shell here opens on a stand-in).
    auto home = std::make_unique<HomePage>();
    home->resize(1600, 900);
    home->show();
    ASSERT_TRUE(waitUntil([&] { return home->home().has_value(); }, 15s));
    ASSERT_TRUE(waitUntil([&] { return !home->cards().isEmpty(); }, 5s));
    const OverviewCardWidget *marginCard = nullptr;
    for (const OverviewCardWidget *card : home->cards())
        if (QStringList{"Marge montant", "Margin amount"}.contains(card->titleLabel()->text()))
            marginCard = card;
    ASSERT_NE(marginCard, nullptr);
    const double homeMargin = home->home()->marginAmount;
    const std::string shownMargin = marginCard->valueText().toStdString();
    ASSERT_GT(homeMargin, 0);
    home.reset();

    // An empty dashboard over the calendar year the home counts.
    router()->push("/stat/view", nlohmann::json{{"initialFolderId", "12"}, {"initialWidgets", "none"}});
    StatDashboardPage *page = dashboardPage();
    ASSERT_NE(page, nullptr);
    page->notifier()->setPeriod(StatPeriod::custom);
    page->notifier()->setCustomRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
    click(page->addWidgetButton());
    WidgetBuilderDialog *builder = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (builder = dialog<WidgetBuilderDialog>()) != nullptr; }, 5s));
    ASSERT_TRUE(previewSettled(builder));

    // The documents, as a table of their margin by customer.
    QComboBox *source = builder->sourceSelector();
    const int documents = source->findData(QStringLiteral("sal_header"));
    ASSERT_GE(documents, 0);
    source->setCurrentIndex(documents);
    emit source->activated(documents);
    builder->chooseType(WidgetType::table);
    click(builder->findChild<QPushButton *>(QStringLiteral("widgetMeasureField")));
    WidgetFieldPicker *fields = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (fields = window->findChild<WidgetFieldPicker *>()) && fields->isVisible(); }, 5s));
    QListWidget *list = fields->list();
    bool tapped = false;
    for (int i = 0; i < list->count() && !tapped; ++i)
        if (list->item(i)->data(Qt::UserRole + 1).toString() == "field:margin_gross_amount") {
            emit list->itemClicked(list->item(i));
            tapped = true;
        }
    ASSERT_TRUE(tapped) << "the documents offer their margin";
    ASSERT_TRUE(waitUntil([&] { return builder->state().measures.value(0).path == "margin_gross_amount"; }, 5s));
    // Grouped by customer, over the delivered documents (no quote nor open order).
    builder->state().groupBy = {QStringLiteral("customer_company_name")};
    builder->state().filters = {WidgetFilterConfig{QStringLiteral("order_status"), QStringLiteral("in"),
                                                   {QStringLiteral("C"), QStringLiteral("V"), QStringLiteral("F")}}};
    builder->state().title = QStringLiteral("Marge par client");
    builder->changed(true);
    ASSERT_TRUE(previewSettled(builder));
    ASSERT_FALSE(builder->previewState()->error) << builder->previewState()->error->toStdString();
    EXPECT_NEAR(total(*builder->previewState()), homeMargin, 0.01) << shownMargin;

    click(builder->mainButton());
    ASSERT_TRUE(waitUntil([&] { return page->notifier()->widgets().size() == 1; }, 5s));
    ASSERT_TRUE(loaded(page, 1));
    const WidgetDataState shown = page->notifier()->widgetStates().begin().value();
    EXPECT_GE(shown.multiData.value_or(QList<StatGroupValues>{}).size() + shown.data.value_or(QList<StatGroupValue>{}).size(),
              10)
        << "one row per customer";
    EXPECT_NEAR(total(shown), homeMargin, 0.01) << "the card shows " << shownMargin;
}

} // namespace
} // namespace zavo::testing::margin_widget
