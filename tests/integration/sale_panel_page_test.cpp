// The sale panel against the local server, as a user reaches it: the newest
// document is loaded into the lower part as soon as the list shows; a typed
// search selects its first document, whose summary, VAT breakdown and lines
// are those the server computed; a search finding nothing empties the lower
// part; Enter/double click and the "Open order" button open the editor.
//
// With ZAVO_SCREENSHOT_DIR set, the panel is saved in both themes.
#include "pages/sale/sale_dashboard_page.h"
#include "widgets/charts/overview_tile_widget.h"
#include "pages/sale/sale_panel/sale_panel_page.h"

#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/loading_overlay.h"
#include "components/top_bar/top_bar_widget.h"
#include "hosted_app_fixture.h"
#include "pages/common/document_list_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_panel/sale_panel_synthesis_card.h"
#include "router/placeholder_page.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

class SalePanelPageTest : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell("operator", "operator");
        ASSERT_FALSE(HasFatalFailure());
        ApiHelpers::setRequestListener(
            [this](const QByteArray &verb, const QUrl &url, const QByteArray &, int) {
                if (url.path().startsWith(QLatin1String("/Sale/")))
                    requests << QString::fromLatin1(verb) + u' ' + url.path();
            });
    }
    void TearDown() override
    {
        ApiHelpers::setRequestListener({});
        HostedAppTest::TearDown();
    }

    SalePanelPage *panel() const { return window->findChild<SalePanelPage *>(); }
    ZavoDataList<SaleHeader> *sales() const { return panel()->salesView()->dataList(); }

    // The document `code` is in the lower part with its summary and lines.
    bool shows(const QString &code) const
    {
        SalePanelPage *page = panel();
        return page && !page->isBusy() && page->selectedSale()
               && page->selectedSale()->header == code && !page->synthesisCard()->isLoading()
               && page->linesList()->isInitialized() && !page->linesList()->isLoading();
    }

    void search(const QString &text)
    {
        QLineEdit *edit = sales()->searchBox()->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QStringList requests;
};

TEST_F(SalePanelPageTest, ShowsTheVatCardAndTotalsOfTheDocumentFoundAndOpensIt)
{
    router()->push("/sale/panel");
    ASSERT_TRUE(waitUntil([this] { return panel() && panel()->salesView()->dataList(); }, 10s));
    // The search box takes the keys as soon as the filters are there.
    ASSERT_TRUE(waitUntil([this] { return sales()->searchBox()->lineEdit()->hasFocus(); }));
    EXPECT_FALSE(panel()->salesView()->filterFields().isEmpty()) << "the sale search fields";

    // The newest document is loaded at once; the focus stays in the search box.
    ASSERT_TRUE(waitUntil([this] { return shows("VE000276"); }, 15s));
    EXPECT_TRUE(sales()->searchBox()->lineEdit()->hasFocus());
    EXPECT_EQ(sales()->items().size(), SalePanelPage::kSalesPerPage);
    EXPECT_EQ(panel()->synthesisCard()->customerName(), "Traiteur Delacroix");
    EXPECT_FALSE(LoadingOverlay::isShown());

    requests.clear();
    search("VE000267");
    ASSERT_TRUE(waitUntil([this] { return shows("VE000267"); }, 15s));
    EXPECT_EQ(requests,
              (QStringList{"POST /Sale/Search",
                           "GET /Sale/GetSynthesisById",
                           "POST /Sale/Detail/Search"}));
    SalePanelSynthesisCard *card = panel()->synthesisCard();
    EXPECT_EQ(card->title(), "Summary — VE000267");
    EXPECT_EQ(card->customerName(), "Pizzeria Da Marco");
    EXPECT_EQ(card->vatRows(),
              (QList<QStringList>{{"Taux normal", "20.00 %", "100.80 €", "20.16 €"},
                                  {"Taux réduit", "5.50 %", "29.80 €", "1.64 €"}}));
    // 12 pieces of olive oil at 8.40 and two 25 kg sacks of flour at 14.90.
    const std::pair<const char *, const char *> figures[] = {
        {"Products", "2"},
        {"Lines", "2"},
        {"Box", "5"},
        {"Pieces", "14"},
        {"Weight", "50.0 KG"},
        {"Gross total ex tax", "130.60 €"},
        {"Footer discount", "0.00 €"},
        {"Net total ex tax", "130.60 €"},
        {"Total fees", "0.00 €"},
        {"Total VAT", "21.80 €"},
        {"Total including tax", "152.40 €"},
    };
    for (const auto &[label, text] : figures)
        EXPECT_EQ(card->figureText(label), text) << label;
    EXPECT_EQ(panel()->linesTitle(), "Lines — 2 lines");
    QStringList codes;
    for (const SaleDetail &line : panel()->linesList()->getPageItems())
        codes << line.productCode;
    EXPECT_EQ(codes, (QStringList{"EPIC01", "EPIC03"}));

    screenshot("sale_panel_light.png");
    click(topBar()->themeToggler());
    screenshot("sale_panel_dark.png");
    click(topBar()->themeToggler());

    // Nothing found: the lower part goes and nothing can be opened.
    search("ZZZNOTHING");
    ASSERT_TRUE(waitUntil([this] { return !panel()->selectedSale(); }, 10s));
    EXPECT_FALSE(panel()->findChild<QWidget *>("salePanelLower")->isVisible());
    EXPECT_FALSE(panel()->openButton()->isEnabled());
    EXPECT_EQ(panel()->linesTitle(), "Lines — 0 lines");

    // Found again, the button opens the editor on it.
    search("VE000267");
    ASSERT_TRUE(waitUntil([this] { return shows("VE000267"); }, 15s));
    ASSERT_TRUE(panel()->openButton()->isEnabled());
    click(panel()->openButton());
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/sale/detail"; }, 10s));
    ASSERT_TRUE(waitUntil([this] { return window->findChild<SaleDetailPage *>() != nullptr; }));
}

TEST_F(SalePanelPageTest, TheArrowKeysLoadTheHighlightedDocumentAndADoubleClickOpensIt)
{
    router()->push("/sale/panel");
    ASSERT_TRUE(waitUntil([this] { return panel() && shows("VE000276"); }, 15s));
    QTableView *table = sales()->table();
    table->setFocus();
    for (const char *next : {"VE000275", "VE000274", "VE000273", "VE000272", "VE000271", "VE000270"}) {
        QTest::keyClick(table, Qt::Key_Down);
        ASSERT_TRUE(waitUntil([this, next] { return shows(next); }, 15s)) << next;
    }
    // The Belgian customer's note, its Muscadet billed by the bottle, with no French VAT.
    EXPECT_EQ(panel()->synthesisCard()->figureText("Total including tax"), "215.00 €");
    QTest::keyClick(table, Qt::Key_Down);
    ASSERT_TRUE(waitUntil([this] { return shows("VE000269"); }, 15s));
    EXPECT_EQ(panel()->synthesisCard()->vatRows().size(), 2);

    // Another page selects its first document.
    panel()->salesController().goToPage(2);
    ASSERT_TRUE(waitUntil(
        [this] {
            return sales()->currentPage() == 2 && !sales()->isLoading()
                   && !sales()->items().isEmpty() && shows(sales()->items().first().item.header);
        },
        15s));
    EXPECT_NE(panel()->selectedSale()->header, "VE000276");
    panel()->salesController().goToPage(1);
    ASSERT_TRUE(waitUntil([this] { return shows("VE000276"); }, 15s));
    for (const char *next : {"VE000275", "VE000274"}) {
        QTest::keyClick(table, Qt::Key_Down);
        ASSERT_TRUE(waitUntil([this, next] { return shows(next); }, 15s)) << next;
    }

    const QRect row = table->visualRect(sales()->model()->index(2, 0));
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/sale/detail"; }, 10s));
}

TEST_F(SalePanelPageTest, TheSalesHomeLeadsToThePanelAndEscapeLeavesIt)
{
    router()->go("/sale/dashboard");
    SaleDashboardPage *home = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        home = window->findChild<SaleDashboardPage *>();
        return router()->location() == "/sale/dashboard" && home && home->isVisible();
    }));
    OverviewTileWidget *link = home->tile(QStringLiteral("Dashboard"));
    ASSERT_NE(link, nullptr);
    click(link);
    ASSERT_TRUE(waitUntil([this] { return panel() && shows("VE000276"); }, 15s));
    QTableView *table = sales()->table();
    table->setFocus();
    // The first Escape clears the highlight (the sale stays shown), the next ones leave.
    for (int press = 0; press < 4 && router()->location() == "/sale/panel"; ++press) {
        QWidget *focused = QApplication::focusWidget() ? QApplication::focusWidget() : table;
        QTest::keyClick(focused, Qt::Key_Escape);
        const bool left = waitUntil([this] { return router()->location() != "/sale/panel"; }, 500ms);
        if (press == 0 && !left)
            EXPECT_TRUE(panel()->selectedSale().has_value())
                << "clearing the highlight keeps the sale";
    }
    EXPECT_EQ(router()->location(), "/sale/dashboard");
}

TEST_F(SalePanelPageTest, AFailedSummaryKeepsItsLoaderWhileTheLinesStillLoad)
{
    admin("/_Test/Fault", R"({"path": "/Sale/GetSynthesisById", "status": 500})");
    router()->push("/sale/panel");
    ASSERT_TRUE(waitUntil(
        [this] {
            SalePanelPage *page = panel();
            return page && page->selectedSale() && !page->isBusy()
                   && page->linesList()->isInitialized() && !page->linesList()->isLoading()
                   && !page->linesList()->items().isEmpty();
        },
        15s));
    deleteFaults();
    EXPECT_EQ(panel()->selectedSale()->header, "VE000276");
    EXPECT_TRUE(panel()->synthesisCard()->isLoading()) << "no figures without a summary";
    EXPECT_EQ(panel()->linesTitle(), "Lines — 0 lines");
    EXPECT_FALSE(LoadingOverlay::isShown());
    EXPECT_TRUE(panel()->openButton()->isEnabled());
}

} // namespace
} // namespace zavo::testing
