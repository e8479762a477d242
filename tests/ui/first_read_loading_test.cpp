// Pages and views whose read is asked on the next turn of the event loop
// count as loading from the moment it is asked: a walk that waits for them to
// be loaded must not go on in between and type while the read then hides or
// replaces what they show. A queued step that finds nothing to read leaves
// them not loading.
#include "components/audit/audit_view.h"
#include "models/json/json_fwd.h"
#include "notifier/customer/customer_detail_change_notifier.h"
#include "notifier/import_task_settings_change_notifier.h"
#include "notifier/remote_volume_settings_change_notifier.h"
#include "page_window_fixture.h"
#include "pages/customer/customer_detail_view/customer_b2b_view.h"
#include "pages/inventory/views/inventory_details_view.h"
#include "pages/sale/sale_remainder_generation_page.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/company_and_documents/document_settings_view.h"
#include "pages/settings/company_and_documents/settings_error_panel.h"
#include "pages/settings/edi_and_volumes/import_edi/import_edi_settings_view.h"
#include "pages/settings/edi_and_volumes/remote_volumes/remote_volumes_settings_view.h"
#include "pages/settings/mail/mail_settings_sub_view.h"
#include "pages/stat/reports/product_history_page.h"
#include "pages/stat/reports/product_palmares_page.h"
#include "theme/components/zavo_elevated_button.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace zavo::test {
namespace {

// A page opened as the shell opens one: placed in a shown window, then shown.
class FirstReadLoadingTest : public PageWindowTest
{
public:
    template<class W>
    std::pair<QWidget *, std::function<bool()>> open(W *widget)
    {
        place(widget);
        return {widget, [widget] { return widget->isLoading(); }};
    }
    // A settings view whose list its notifier loads.
    template<class W>
    std::pair<QWidget *, std::function<bool()>> openWithNotifier(W *widget)
    {
        place(widget);
        return {widget, [widget] { return widget->notifier().isLoading(); }};
    }

    CustomerDetailChangeNotifier notifier;
    SettingProvider provider;
};

TEST_F(FirstReadLoadingTest, LoadingFromTheTurnTheyOpenUntilTheirFirstReadIsAnsweredOrNotNeeded)
{
    using Opened = std::pair<QWidget *, std::function<bool()>>;
    const struct
    {
        const char *name;
        std::function<Opened(FirstReadLoadingTest &)> open;
        bool asksServer;
    } cases[] = {
        {"sales history", [](auto &t) { return t.open(new ProductSalesHistoryPage); }, true},
        {"sales history with an incomplete period",
         [](auto &t) {
             auto *page = new ProductSalesHistoryPage;
             page->onStartDateSelected(std::nullopt);
             return t.open(page);
         },
         false},
        {"arrivals history", [](auto &t) { return t.open(new ProductArrivalsHistoryPage); }, true},
        {"a fixed report", [](auto &t) { return t.open(new ProductPalmaresPage); }, true},
        {"inventory lines",
         [](auto &t) {
             Inventory inventory;
             inventory.id = 4;
             return t.open(new InventoryDetailsView(inventory));
         },
         true},
        {"back-order generation",
         [](auto &t) { return t.open(new SaleRemainderGenerationPage); },
         true},
        {"import tasks",
         [](auto &t) { return t.openWithNotifier(new ImportEdiSettingsView); },
         true},
        {"remote volumes",
         [](auto &t) { return t.openWithNotifier(new RemoteVolumesSettingsView); },
         true},
        {"mail accounts", [](auto &t) { return t.open(new MailSettingsSubView(t.provider)); }, true},
        {"change history",
         [](auto &t) {
             auto search = [](const AuditFilter &) {
                 return QtFuture::makeReadyFuture(AuditService::Page{});
             };
             return t.open(new AuditView(7, std::nullopt, QString(), {}, search, t.window.get()));
         },
         false},
        {"change history without a search",
         [](auto &t) {
             return t.open(new AuditView(7, std::nullopt, QString(), {}, nullptr, t.window.get()));
         },
         false},
        {"portal access of a saved customer",
         [](auto &t) {
             Customer customer;
             customer.id = 12;
             t.notifier.updateBaseObject(customer);
             return t.open(new CustomerB2bView(t.notifier));
         },
         true},
        {"portal access of a customer not yet saved",
         [](auto &t) {
             t.notifier.updateBaseObject(Customer());
             return t.open(new CustomerB2bView(t.notifier));
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = server.requests().size();
        auto [widget, loading] = c.open(*this);
        EXPECT_TRUE(loading()) << "its first read is asked on the next turn";
        EXPECT_TRUE(waitUntil([&] { return !loading(); }, 10s)) << "it never stops loading";
        EXPECT_EQ(server.requests().size() > before, c.asksServer);
        delete widget;
    }
}

QByteArray companyEnvelope(const QString &notice)
{
    CompanyInfo company;
    company.id = 1;
    company.companyName = QStringLiteral("Marée du Nord SARL");
    company.legalNotice1 = notice;
    return QByteArray::fromStdString("{\"response\":" + json::encode(company).dump() + "}");
}

// The reads the document settings ask after their opening, on the next turn
// too: after "Refresh" on a failed read, and after a save (which rewrites
// the notices being typed).
TEST_F(FirstReadLoadingTest, DocumentSettingsCountAsLoadingUntilTheReadAskedAfterRefreshOrASave)
{
    server.enqueueJson(500, "{}");
    auto *view = new DocumentSettingsView;
    place(view);
    ASSERT_TRUE(waitUntil([view] { return view->loadCount() == 1 && !view->isLoading(); }));
    ASSERT_FALSE(view->record());

    server.enqueueJson(200, companyEnvelope(QStringLiteral("Stored")));
    view->errorPanel()->refreshButton()->click();
    EXPECT_TRUE(view->isLoading()) << "the read asked by Refresh";
    ASSERT_TRUE(waitUntil([view] { return view->loadCount() == 2 && !view->isLoading(); }));
    ASSERT_TRUE(view->record());

    view->noticeField(1)->setPlainText(QStringLiteral("Typed"));
    ASSERT_TRUE(view->saveButton()->isEnabled());
    server.enqueueJson(200, companyEnvelope(QStringLiteral("Typed")));
    server.enqueueJson(200, companyEnvelope(QStringLiteral("Typed")));
    std::optional<bool> loadingAfterSave;
    // Queued: the check runs once the save's answer has been handled.
    QObject::connect(
        view,
        &DocumentSettingsView::saved,
        view,
        [&] { loadingAfterSave = view->isLoading(); },
        Qt::QueuedConnection);
    view->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return loadingAfterSave.has_value(); }));
    EXPECT_TRUE(*loadingAfterSave) << "the read asked after the save";
    ASSERT_TRUE(waitUntil([view] { return view->loadCount() == 3 && !view->isLoading(); }));
    EXPECT_EQ(view->noticeField(1)->toPlainText(), QStringLiteral("Typed"));
}

} // namespace
} // namespace zavo::test
