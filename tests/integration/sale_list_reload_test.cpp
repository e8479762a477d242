// The sales list shows what the editor stored: an order created with F2 opens
// in the editor, is filled and delivered there, and the list, reloaded only
// once the editor is left, shows it delivered with its amount.
//
// With ZAVO_SCREENSHOT_DIR set, the list on return is saved in both themes.
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list.h"
#include "components/top_bar/top_bar_widget.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "models/sale/sale_detail_bodies.h"
#include "pages/customer/customer_list_modal.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_list_modal.h"
#include "pages/sale/sale_new_view.h"
#include "sales_list_shown.h"
#include "services/sale/sale_service.h"
#include "widgets/theme_toggler.h"

#include <QApplication>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// The fixture counts the sales list's search requests through a listener on the API helper. The
// test compares that count before, during and after the time spent in the editor, which shows when
// the list reloaded and not merely what it ends up showing.
class SaleListReload : public SignedInShellTest
{
protected:
    void SetUp() override
    {
        SignedInShellTest::SetUp();
        if (IsSkipped())
            return;
        ApiHelpers::setRequestListener(
            [this](const QByteArray &verb, const QUrl &uri, const QByteArray &, int) {
                // Matches the list's search by verb and path, so that the editor's and the
                // customer list's other requests do not disturb the count.
                if (verb == "POST" && uri.path() == QLatin1String("/Sale/Search"))
                    ++searches;
            });
    }
    void TearDown() override
    {
        // The listener captures this fixture, so it is taken out first: a request made during the
        // base tear-down would otherwise still call into it.
        ApiHelpers::setRequestListener({});
        SignedInShellTest::TearDown();
    }

    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }

    // Looks in the page the shell currently shows. Comparing it with the list found at the start
    // tells that the same list is back, not a new one.
    SaleListModal *shownList() const { return salesListIn(router()->currentShellPage()); }

    int searches = 0;
};

TEST_F(SaleListReload, AnOrderCreatedWithF2ShowsWhatItsEditorStoredOnceTheEditorIsLeft)
{
    router()->go(QStringLiteral("/sale/list"));
    SaleListModal *list = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        list = shownList();
        return list && list->dataList() && list->dataList()->isInitialized() && !list->dataList()->isLoading()
               && !list->dataList()->getPageItems().isEmpty();
    }, 10s));

    QLineEdit *search = list->dataList()->searchBox()->lineEdit();
    search->setFocus();
    QTest::keyClick(search, Qt::Key_F2);
    SaleNewView *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialog = topDialog() ? topDialog()->findChild<SaleNewView *>() : nullptr;
        return dialog && dialog->customerList()->dataList()
               && !dialog->customerList()->dataList()->items().isEmpty();
    }, 10s));
    EXPECT_EQ(dialog->saleDocument().state, "O");
    // Taken right before the customer is picked, so that a reload set off by the creation itself
    // would count as too early.
    const int before = searches;
    dialog->onCustomerPressed(dialog->customerList()->dataList()->items().first().item);

    SaleDetailPage *editor = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        editor = window->findChild<SaleDetailPage *>();
        return editor && editor->isVisible() && !editor->isLoading() && editor->provider().object();
    }, 10s));
    const qint64 created = editor->provider().object()->id;
    EXPECT_EQ(editor->provider().object()->status, "O");
    // The absence of a request cannot be waited for, so events run for a while to give a premature
    // search the chance to show up.
    zavo::test::processEventsFor(300ms);
    EXPECT_EQ(searches, before) << "the list waits for the editor to be left";

    // What the editor stores meanwhile: a line, then the delivery.
    NewSaleDetail line;
    // Stored through the service, so the list gets no hint of it from the editor's own widgets. 10
    // at a price of 2 makes the 20.0 expected at the end.
    line.headerId = created;
    line.productId = 25;
    line.status = QStringLiteral("N");
    line.box = 1;
    line.weight = 10;
    line.priceEntry = 2;
    line.entryMode = QStringLiteral("UNIT");
    ASSERT_TRUE(awaited(SaleService::createSaleDetail(line)).response.has_value());
    ASSERT_EQ(awaited(SaleService::confirmSale(created)).response, std::optional<bool>(true));

    // Leaving the editor as a user does: Escape, and Enter if it asks how to leave.
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Escape);
    // The editor may leave at once or ask first, so either outcome ends the wait, and Return is
    // sent only if a dialog is up.
    EXPECT_TRUE(waitUntil([&] { return topDialog() != nullptr || shownList() == list; }, 5s))
        << "not so within 5 s";
    if (topDialog())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return shownList() == list && list->isVisible(); }, 10s));
    // A count above the earlier one proves a new search; waiting for the loading flag alone could
    // pass before the reload had begun.
    ASSERT_TRUE(waitUntil([&] { return searches > before && !list->dataList()->isLoading(); }, 10s));

    std::optional<SaleHeader> row;
    ASSERT_TRUE(waitUntil([&] {
        // The row is copied, as a reload may replace the items, and it is read again on each poll
        // until its status has gone from "O" to "C".
        for (const SaleHeader &header : list->dataList()->getPageItems())
            if (header.id == created)
                row = header;
        return row.has_value() && row->status == "C";
    }, 10s)) << "the new document is listed as the editor left it";
    // Half a cent of tolerance absorbs floating-point error; a missing amount counts as 0 and
    // fails.
    EXPECT_NEAR(row->totalAmountLines.value_or(0), 20.0, 0.005);
    screenshot(QStringLiteral("sale_list_after_editor_light.png"));
    click(topBar()->themeToggler());
    screenshot(QStringLiteral("sale_list_after_editor_dark.png"));
}

} // namespace
} // namespace zavo::testing
