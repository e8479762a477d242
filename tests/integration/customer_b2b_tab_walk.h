/*
 * Signs in on the demo folder, loads its modules and writes fixed portal settings for C0001 before
 * a walk starts. The opening helpers build on each other, from the customer's sheet to its portal
 * tab to a cart line's form, and each waits for its step to finish before the next one uses it. A
 * tab that cannot be reached comes back as null, so walks must check what they get. Toasts are
 * judged by difference: a walk notes those on screen, acts, then counts the new ones.
 */
#pragma once

// The customer sheet's order-portal tab walks' shell, signed in on the demo folder.
#include "clerk_typist.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/toast.h"
#include "components/zavo_text_form.h"
#include "log_capture.h"
#include "recording_client.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "hosted_app_fixture.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_detail_view/customer_b2b_accounts_card.h"
#include "pages/customer/customer_detail_view/customer_b2b_password_form.h"
#include "pages/customer/customer_detail_view/customer_b2b_view.h"
#include "pages/customer/customer_detail_view/sub_page/b2b_account_page.h"
#include "pages/customer/customer_detail_view/sub_page/b2b_cart_content_page.h"
#include "pages/customer/customer_detail_view/sub_page/b2b_cart_line_page.h"
#include "pages/customer/customer_detail_view/customer_b2b_carts_card.h"
#include "components/selectors/zavo_product_selector.h"
#include "theme/components/zavo_multi_select.h"
#include "extensions/zavo_string_extension.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "services/b2b/b2b_admin_service.h"
#include "services/module/module_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSet>
#include <QSignalSpy>

#include <functional>

#include <cmath>
#include <QTest>

namespace zavo::testing {


using namespace std::chrono_literals;
using zavo::test::waitUntil;

// The index the sheet's frame must report once the portal tab is open. If the order of the sheet's
// tabs changes, this has to follow, or openB2bTab() times out and returns null.
inline constexpr int kB2bTab = 7;

class CustomerB2bTabWalk : public SignedInShellTest
{
protected:
    void SetUp() override
    {
        SignedInShellTest::SetUp();
        if (IsSkipped())
            return;
        loadFolderModules(); // the demo folder has the B2B module enabled
        // A failed ASSERT in here counts as a fatal failure of SetUp, and googletest then does not
        // run the test body.
        restoreDemoAccess();
    }
    void TearDown() override
    {
        // The scale is set through a static call, so a walk that changed it would otherwise pass
        // its timeouts on to the next test.
        if (!IsSkipped())
            ApiHelpers::setTimeoutScale(1.0);
        SignedInShellTest::TearDown();
    }

    CustomerDetailPage *openSheet(const QString &code)
    {
        return openRecordSheet<CustomerDetailPage>(QStringLiteral("/customer/detail"), code);
    }

    // The portal tab of the demo's first customer, loaded.
    CustomerB2bView *openFirstCustomersTab() { return openB2bTab(openSheet("C0001")); }

    // Whether the tab has loaded again after `again` (a reload, a click on a retry).
    bool loadedAfter(CustomerB2bView *view, const std::function<void()> &again)
    {
        // The spy exists before `again` runs, so a load that finishes inside that call is counted
        // too. The isLoading() check covers a further load begun meanwhile.
        QSignalSpy loaded(view, &CustomerB2bView::loadFinished);
        again();
        return waitUntil([&] { return loaded.count() >= 1 && !view->isLoading(); }, 10s);
    }

    // The sheet on its portal tab, once the tab has loaded.
    CustomerB2bView *openB2bTab(CustomerDetailPage *sheet)
    {
        // Null is accepted, so openSheet() can be passed straight in without a check between.
        if (!sheet || !sheet->b2bView())
            return nullptr;
        if (!shell() || !shell()->sideBar()->activate("B2B order site")
            || !waitUntil([sheet] { return sheet->frame()->currentTab() == kB2bTab; }))
            return nullptr;
        CustomerB2bView *view = sheet->b2bView();
        // Loading that ends without access settings does not count as open, so callers may read
        // access() on the view they get.
        if (!waitUntil([view] { return !view->isLoading() && view->access(); }, 10s))
            return nullptr;
        return view;
    }

    // The first line of C0001's first cart, opened in its form from the cart.
    struct CartLineForm
    {
        B2bCart draft;
        B2bCartContentPage *content = nullptr;
        B2bCartLinePage *line = nullptr;
    };
    // Fills a struct instead of returning one because ASSERT needs a void function. When a step
    // fails, `form.line` stays null and the caller has to check it.
    void openFirstCartLine(CartLineForm &form)
    {
        CustomerDetailPage *sheet = openSheet("C0001");
        CustomerB2bView *view = openB2bTab(sheet);
        ASSERT_NE(view, nullptr);
        // Relies on the demo folder holding at least one cart for C0001, with at least one line:
        // first() needs a list that is not empty.
        form.draft = view->cartsCard()->carts().first();
        view->showCartContent(form.draft);
        ASSERT_TRUE(waitUntil([&] { return (form.content = dialog<B2bCartContentPage>()) != nullptr; }));
        // The first line in the content page's own order, which need not be the first one stored
        // in the cart.
        form.content->showLineForm(B2bCartContentPage::sortedLines(form.draft).first());
        ASSERT_TRUE(waitUntil([&] { return (form.line = dialog<B2bCartLinePage>()) != nullptr; }));
    }

    void leaveSheet()
    {
        router()->go("/home");
        // Waits until the page is really gone, so a later search by type cannot find the old
        // sheet.
        ASSERT_TRUE(waitUntil([this] { return window->findChild<CustomerDetailPage *>() == nullptr; }));
    }

    QSet<ZavoToast *> shownToasts() const
    {
        ToastHost *host = ToastHost::existing(window.get());
        const QList<ZavoToast *> all = host ? host->toasts() : QList<ZavoToast *>();
        return QSet<ZavoToast *>(all.begin(), all.end());
    }
    // Takes the set shownToasts() gave before the action. With two toasts seen, then one of `kind`
    // and one of another kind added, the answer is 1; a toast that has already left the screen is
    // not counted.
    int newToasts(const QSet<ZavoToast *> &seen, ToastKind kind) const
    {
        int count = 0;
        for (ZavoToast *toast : shownToasts())
            count += !seen.contains(toast) && toast->kind() == kind;
        return count;
    }

    // Chooses the entry shown as `label`.
    static void choose(QWidget *root, const char *name, const QString &label)
    {
        auto *field = root->findChild<ZavoDropdownButtonFormField *>(name);
        ASSERT_NE(field, nullptr) << name;
        const auto &entries = field->button()->entries();
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].label == label) {
                // The entry is chosen by its index in the list; if two entries share a label, the
                // first is taken.
                field->button()->choose(i);
                return;
            }
        ADD_FAILURE() << "no entry " << label.toStdString();
    }

    // A failed read is recorded and gives default settings, so the caller goes on and must not
    // take them for the stored ones.
    static B2bCustomerAccess storedAccess(qint64 customerId)
    {
        const auto answer = awaited(B2bAdminService::getAccessByCustomer(customerId));
        EXPECT_TRUE(answer.response.has_value()) << answer.getErrorMessage().toStdString();
        return answer.response.value_or(B2bCustomerAccess());
    }

    // C0001's portal settings as the demo folder holds them: the walks share
    // the suite's server, and each reads the settings it starts from.
    static void restoreDemoAccess()
    {
        // Starts from the stored settings, so whatever is not set below is sent back as it was
        // read.
        B2bCustomerAccessSet demo = B2bCustomerAccessSet::fromAccess(storedAccess(1));
        demo.enabled = true;
        demo.showPrices = true;
        // Left without a value, which is not the same as false.
        demo.allowQuote.reset();
        demo.tariffId = 89;
        demo.minDeliveryLeadDays = 2;
        demo.defaultAddressId = 1;
        demo.hideOutOfStock = false;
        demo.welcomeText = QStringLiteral("Bienvenue sur votre portail de commande.");
        const auto answer = awaited(B2bAdminService::setAccess(demo));
        ASSERT_TRUE(answer.response.has_value()) << answer.getErrorMessage().toStdString();
    }
};

} // namespace zavo::testing
