// The manager home as the administrator meets it: a demo delivery note
// invoiced in the sale editor raises, once back on the home, the amount
// invoiced, this month's figure and this month's column by the invoice's
// amount excluding VAT; and each customer family is painted in the same
// colour on the home's pie as on the sales-by-family report.
//
// With ZAVO_SCREENSHOT_DIR set, the home after the invoice is saved in both themes.
#include "app_routes.h"
#include "pages/home/home_page.h"
#include "pages/stat/reports/stat_report_parts.h"
#include "pages/stat/reports/stat_sells_pages.h"
#include "sale_editor_walk.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "components/dropdown/filter_dropdown_button.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "widgets/charts/numeric_axis_chart.h"
#include "widgets/charts/overview_card_widget.h"
#include "widgets/charts/zavo_pie_chart.h"

#include <QDate>
#include <QMap>
#include <QScrollArea>

#include <cmath>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kConfirmedNote = 6; // a confirmed delivery note of the demo folder, not invoiced

class HomeInvoicingWalk : public SaleEditorWalkTest
{
protected:
    static void SetUpTestSuite() { startServerAt(demoDay()); }

    void SetUp() override
    {
        SaleEditorWalkTest::SetUp();
        if (IsSkipped())
            return;
        ZavoAnimatedDigit::setRollDuration(1);
        startSignedInShell(); // the administrator
        // This walk is about the real homes.
        AppRoutes::registerPage("HomePage", nullptr);
        AppRoutes::registerPage("HomeOperatorPage", nullptr);
    }
    void TearDown() override
    {
        ZavoAnimatedDigit::setRollDuration(300);
        SaleEditorWalkTest::TearDown();
    }

    // The home as the side bar opens it, once its figures are shown.
    HomePage *shownHome()
    {
        router()->go("/dashboard/home");
        HomePage *home = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            home = current<HomePage>();
            return home && home->isVisible() && home->home().has_value();
        }, 10s));
        return home;
    }

    // The colour each part of `pie` is painted in while the pointer rests on
    // it (full opacity), by name; "Autre" left out.
    static QMap<QString, QColor> paintedColours(ZavoPieChart *pie)
    {
        QMap<QString, QColor> colours;
        QTest::qWait(250); // the sweep
        QWidget *donut = pie->donut();
        // A pointer only reaches what the page shows: scroll the pie into view.
        for (QWidget *up = pie->parentWidget(); up; up = up->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(up))
                scroll->ensureWidgetVisible(donut, 0, 0);
        for (int i = 0; i < pie->slices().size(); ++i) {
            const QString name = pie->slices()[i].name;
            const QPointF at = pie->sectionPoint(i);
            if (name == ZavoPieChart::otherName() || at.isNull())
                continue;
            QTest::mouseMove(donut, at.toPoint());
            if (!waitUntil([&] { return pie->highlighted() == std::optional<int>(i); }, 2s)) {
                ADD_FAILURE() << "no highlight over " << name.toStdString();
                continue;
            }
            colours.insert(name, donut->grab().toImage().pixelColor(at.toPoint()));
        }
        QTest::mouseMove(donut, QPoint(donut->width() / 2, donut->height() / 2));
        return colours;
    }
};

TEST_F(HomeInvoicingWalk, ANoteInvoicedInTheSaleEditorRaisesTheHomesFiguresAndFamiliesKeepTheirColours)
{
    HomePage *home = shownHome();
    ASSERT_NE(home, nullptr);
    const DashboardHome before = *home->home();
    const SaleHeader note = stored(kConfirmedNote);
    ASSERT_FALSE(note.invoiceId.has_value()) << "the demo note waits for its invoice";
    const double excluding = std::round((note.totalAmount.value_or(0) - note.totalAmountVat.value_or(0)) * 100) / 100;
    ASSERT_GT(excluding, 0);

    // Invoiced today from the editor's "Actions" menu.
    SaleDetailPage *editor = open(kConfirmedNote);
    ASSERT_NE(editor, nullptr);
    choose(editor, "Invoice the order");
    enterDialogDate();
    ASSERT_TRUE(waitUntil([this] { return dialogText().contains("successfully invoiced"); }, 10s)) << dialogText().toStdString();
    acknowledge();
    ASSERT_TRUE(stored(kConfirmedNote).invoiceId.has_value());

    // Back on the home: every invoiced figure grew by the invoice's amount excluding VAT.
    home = shownHome();
    ASSERT_NE(home, nullptr);
    const DashboardHome after = *home->home();
    const QDate today = ClientClock::today();
    const auto month = static_cast<qsizetype>(today.month() - 1);
    EXPECT_NEAR(after.invoicedAmount, before.invoicedAmount + excluding, 0.011);
    EXPECT_NEAR(after.invoicedAmountThisMonth, before.invoicedAmountThisMonth + excluding, 0.011);
    ASSERT_EQ(after.monthlyIncome.size(), 12);
    EXPECT_NEAR(after.monthlyIncome[month], before.monthlyIncome[month] + excluding, 0.011);
    EXPECT_EQ(after.saleInvoiceNumber, before.saleInvoiceNumber + 1);
    ASSERT_FALSE(home->cards().isEmpty());
    EXPECT_EQ(home->cards()[0]->valueText(), QLocale().toString(after.invoicedAmount, 'f', 2) + QStringLiteral(" $"));
    EXPECT_TRUE(waitUntil([&] { return home->cards()[0]->shownValueText() == home->cards()[0]->valueText(); }, 5s))
        << "the card rolls to the new amount";
    emit home->performanceFilter()->button()->chosen(1); // the year, month by month
    const QList<ChartData> columns = home->performanceChart()->data();
    ASSERT_EQ(columns.size(), 12);
    EXPECT_EQ(columns[month].label, QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')));
    EXPECT_NEAR(columns[month].value, before.monthlyIncome[month] + excluding, 0.011);
    screenshots("home_manager_after_invoice");

    // The family pie and the report paint each family in the colour of its name.
    emit home->familyFilter()->button()->chosen(1); // the year's families
    ZavoPieChart *homePie = home->familyChart();
    ASSERT_FALSE(homePie->isPlaceholderShown()) << "the demo folder delivered customers of several families";
    const QMap<QString, QColor> onHome = paintedColours(homePie);
    router()->go("/customer/stat/sells_by_family");
    CustomerSellsByFamilyPage *report = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        report = current<CustomerSellsByFamilyPage>();
        return report && report->isVisible() && report->report().has_value();
    }, 10s));
    const QMap<QString, QColor> onReport = paintedColours(report->body()->pie());
    int shared = 0;
    for (auto it = onHome.cbegin(); it != onHome.cend(); ++it) {
        const QColor own = ZavoPieChart::colorFromName(it.key());
        EXPECT_EQ(it.value().rgb(), own.rgb()) << "home: " << it.key().toStdString();
        if (!onReport.contains(it.key()))
            continue;
        ++shared;
        EXPECT_EQ(onReport.value(it.key()).rgb(), it.value().rgb()) << it.key().toStdString();
    }
    EXPECT_GE(shared, 1) << "families on both pies: " << QStringList(onHome.keys()).join(", ").toStdString()
                         << " / " << QStringList(onReport.keys()).join(", ").toStdString();
}

} // namespace
} // namespace zavo::testing
