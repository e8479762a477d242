// The customers dashboard, the creation wizard with its registry look-up and
// the customer tariff dialog, driven with keys and clicks against the local
// server.
//
// With ZAVO_SCREENSHOT_DIR set, each page, step and dialog is also saved as
// a picture in both themes.
#include "app_customer_pages.h"
#include "app_routes.h"
#include "components/small/read_failure_panel.h"
#include "components/stepper/zavo_stepper.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "demo_folder_test.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "l10n/ui_language.h"
#include "notifier/app_context.h"
#include "notifier/customer/customer_new_change_notifier.h"
#include "pages/common/select_company_page.h"
#include "pages/customer/customer_dashboard_page.h"
#include "pages/customer/customer_detail_view/sub_page/customer_tariff_print.h"
#include "pages/customer/customer_detail_view/sub_page/customer_tariff_print_view.h"
#include "pages/customer/customer_new_page.h"
#include "pages/customer/customer_new_view/customer_new_administrative_view.h"
#include "pages/customer/customer_new_view/customer_new_commercial_view.h"
#include "pages/customer/customer_new_view/customer_new_general_view.h"
#include "router/router.h"
#include "services/app_config.h"
#include "services/customer/customer_service.h"
#include "services/dashboard/dashboard_service.h"
#include "theme/components/pdf/zavo_pdf_preview.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "widgets/charts/overview_card_widget.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

// Drives the customer pages through a real window and then checks what the server stored, so a
// test covers the path from key press to saved record. The fixture opens the window, registers the
// pages that tiles open, and puts both away in the reverse order. Tests host a dashboard or a bare
// page, open a dialog over it, and reach its widgets through helpers that look in the topmost
// modal layer alone. Answers arrive through the event loop, so steps that depend on one poll with
// waitUntil, and signal spies are set up before the click they watch.
class CustomerCreationWalkTest : public DemoFolderTest
{
protected:
    void SetUp() override
    {
        DemoFolderTest::SetUp();
        // A skip raised in the base SetUp ends that function but not this one, so it is tested
        // here before anything touches the window. The fatal failure check that follows is there
        // for the same reason.
        if (IsSkipped())
            return;
        ASSERT_FALSE(HasFatalFailure());
        makeWindow();
        // The customer pages and the wizard behind "New customer", as the
        // application registers them, whatever ran before in this process.
        pagesContext = std::make_unique<AppContext>(window.get());
        // The context was built on the window, so makeWindow() has to come first. Without this
        // registration the "New customer" tile would depend on another test having registered the
        // wizard.
        registerCustomerPages(*pagesContext);
    }
    void TearDown() override
    {
        // The context holds on to the window it was built with, so it goes before the base class
        // takes the rest down. GoogleTest calls TearDown even after a skipped SetUp; the pointer
        // is then still null and reset() does nothing.
        pagesContext.reset();
        DemoFolderTest::TearDown();
        // Language and theme belong to the process, not to the window, so both are put back here
        // or the next test would start with whatever this one left.
        applyUiLocale(std::nullopt);
        ZavoTheme::apply(ThemeMode::light);
    }

    std::unique_ptr<AppContext> pagesContext;

    // Looked up anew at each call, because a message or a chooser opened over the wizard becomes
    // the top layer and the wizard comes back when it closes. Null means that no dialog is open,
    // which is how tests see that one has closed.
    ModalLayer *dialog() const { return ModalLayer::topLayer(window.get()); }
    template<class T>
    T *inDialog() const
    {
        // Gives the first T at any depth of the top layer, hidden ones included, or null when
        // there is no dialog or no such child. Null rather than a failure lets it be polled while
        // a dialog is still opening.
        return dialog() ? dialog()->findChild<T *>() : nullptr;
    }
    QPushButton *dialogButton(const QString &text) const
    {
        if (!dialog())
            return nullptr;
        // The text must match exactly, in the language shown, and hidden buttons are passed over,
        // so a result can be clicked at once. A button of a dialog lying underneath is not found.
        for (QPushButton *button : dialog()->findChildren<QPushButton *>())
            if (button->text() == text && button->isVisible())
                return button;
        return nullptr;
    }

    // Both themes of what the window shows now.
    void bothThemes(const QString &name)
    {
        screenshot(name + "_light.png", 600);
        ZavoTheme::apply(ThemeMode::dark);
        // The theme change is given a turn of the event loop before the picture is taken, so the
        // widgets can restyle and repaint. The light theme is put back at the end, which lets
        // callers carry on as if nothing had happened.
        QApplication::processEvents();
        screenshot(name + "_dark.png", 600);
        ZavoTheme::apply(ThemeMode::light);
        QApplication::processEvents();
    }

    static QWidget *focused() { return QApplication::focusWidget(); }
    // Text fields and selectors are wrappers whose inner editor holds the focus, hence the
    // ancestor test. isAncestorOf() is false for the widget itself and when nothing has the focus,
    // so buttons are checked with hasFocus() instead.
    static bool focusIn(QWidget *widget) { return widget && widget->isAncestorOf(focused()); }
    // The widget, label included, shows whole in the wizard's step area.
    static bool wholeInView(CustomerNewPage *page, QWidget *widget)
    {
        auto *area = page->stepper()->findChild<QScrollArea *>();
        if (!area || !widget)
            return false;
        // The widget's rectangle is moved into viewport coordinates, where the visible part starts
        // at 0,0. In a viewport 600 high, a field 60 high at y 550 would end at 609 and count as
        // cut off; one at y -1 would too.
        const QRect shown(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
        return area->viewport()->rect().contains(shown);
    }

    CustomerNewPage *openWizard(CustomerDashboardPage &dashboard)
    {
        OverviewTileWidget *tile = dashboard.tile("New customer");
        // EXPECT and an explicit return, because GoogleTest's ASSERT macros cannot be used in a
        // function that returns a value. Callers must therefore test the result for null
        // themselves.
        EXPECT_NE(tile, nullptr);
        if (!tile)
            return nullptr;
        click(tile);
        CustomerNewPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = inDialog<CustomerNewPage>();
                // Both views load their own data, and the second step is filled in later without
                // another wait for it, so the wizard counts as open once the two of them are
                // initialized.
                return page && page->generalView()->isInitialized()
                       && page->administrativeView()->isInitialized();
            },
            10s));
        return page;
    }

    CustomerDashboardPage *hostDashboard()
    {
        auto *dashboard = new CustomerDashboardPage;
        hostPage(dashboard);
        // Waiting for the figures here lets callers dereference figures() straight away. A timeout
        // is recorded as a failure but does not stop the test.
        EXPECT_TRUE(waitUntil([dashboard] { return dashboard->figures().has_value(); }, 10s));
        return dashboard;
    }
};

TEST_F(CustomerCreationWalkTest, TheDashboardCountsTheCustomersAndItsTilesOpenTheirPages)
{
    // Context, session and user are locals that the router's configuration refers to; session.user
    // hands out the address of the user above, so they have to stay in scope while the router is
    // in use.
    AppContext context(window.get());
    RouteSession session;
    User user;
    user.id = 1;
    user.username = QStringLiteral("admin");
    session.user = [&user]() -> const User * { return &user; };
    session.preferences = [] { return UserPreferences{}; };
    auto *router = new Router(AppRoutes::config(context, session));
    hostPage(router);
    router->go(QStringLiteral("/customer/dashboard"));
    // Taken after go(), since the router creates the page itself. The cast gives null if the route
    // still shows something other than the real dashboard.
    auto *page = dynamic_cast<CustomerDashboardPage *>(router->currentPage());
    ASSERT_NE(page, nullptr) << "the dashboard replaces its placeholder";
    ASSERT_TRUE(waitUntil([page] { return page->figures().has_value(); }, 10s));

    // The expected figures are asked from the same service instead of being written down, so the
    // test does not break when the demo folder gains or loses customers.
    const auto expected = awaited(DashboardService::getDashboardCustomer());
    ASSERT_TRUE(expected.response);
    EXPECT_EQ(*page->figures(), *expected.response);
    ASSERT_EQ(page->cards().size(), 3);
    EXPECT_EQ(page->cards()[0]->valueText(),
              QString::number(expected.response->customerActifNumber));
    EXPECT_EQ(page->cards()[1]->valueText(), page->cards()[2]->valueText())
        << "both order cards show the customers placing orders";
    EXPECT_TRUE(page->cards()[1]->thisMonthText().endsWith("over 7 days (rolling)"));
    EXPECT_TRUE(page->cards()[2]->thisMonthText().endsWith("over 1 month (rolling)"));
    bothThemes("customer_dashboard");

    // A disabled tile does nothing, by click or by key.
    OverviewTileWidget *prospects = page->tile("Prospects");
    ASSERT_NE(prospects, nullptr);
    click(prospects);
    EXPECT_EQ(router->currentPage(), page);

    OverviewTileWidget *list = page->tile("Customer list");
    list->setFocus();
    // Opened by keyboard this time: the tile must take the focus and react to Space. pop() then
    // has to lead back to the dashboard and not to an empty history.
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return router->location() == "/customer/list"; }));
    router->pop();
    ASSERT_TRUE(waitUntil([&] { return router->location() == "/customer/dashboard"; }));
}

TEST_F(CustomerCreationWalkTest, AUserCreatesACustomerFromARegistrationNumberInThreeSteps)
{
    CustomerDashboardPage *dashboard = hostDashboard();
    // A copy taken before the creation, compared with the dashboard's figures at the very end.
    const DashboardCustomer before = *dashboard->figures();
    CustomerNewPage *page = openWizard(*dashboard);
    ASSERT_NE(page, nullptr);
    CustomerNewGeneralView *general = page->generalView();
    EXPECT_TRUE(focusIn(general->textField("code"))) << "the code field starts with the focus";

    // Pressing Next on an empty step holds the wizard and shows where.
    click(page->nextButton());
    EXPECT_EQ(page->currentStep(), 0);
    EXPECT_TRUE(general->textField("code")->hasError());
    EXPECT_TRUE(focusIn(general->textField("code")));

    // The registry fills identity and address from the SIRET.
    typeAndEnter(general->textField("siret"), "41234567800012");
    // Set up before the search is clicked, so the count starts from zero and an early signal is
    // not missed. The signal comes after the user has answered the question, not when the registry
    // replies.
    QSignalSpy lookups(general, &CustomerNewGeneralView::lookupFinished);
    click(general->siretSearchButton());
    // The question opens in a layer above the wizard. While it is up, dialog() means the question,
    // so the wizard has to be reached through the page pointer kept earlier.
    ASSERT_TRUE(waitUntil([&] { return dialogButton("Yes") != nullptr; }, 10s));
    bothThemes("customer_new_company_found");
    click(dialogButton("Yes"));
    ASSERT_TRUE(waitUntil([&] { return lookups.count() == 1; }, 10s));
    const CustomerCreate filled = *page->notifier().object();
    EXPECT_EQ(filled.companyName, "LA MAREE DU PORT");
    EXPECT_EQ(filled.address1, "BATIMENT B");
    EXPECT_EQ(filled.address2, "12 RUE DES LILAS");
    EXPECT_EQ(filled.zipcode, "44000");
    EXPECT_EQ(filled.city, "NANTES");
    EXPECT_EQ(filled.countryId, 1) << "France";
    EXPECT_EQ(filled.legalFormId, 6) << "SARL";
    // The id is in the customer at once, but the selector shows its item after finding it, so this
    // is polled where the ids above were compared directly.
    ASSERT_TRUE(waitUntil([&] {
        auto *form = general->selector("legalFormId");
        return form->currentItem() && form->currentItem()->code == "SARL";
    }));

    // A code already taken is refused; a free one passes.
    typeAndEnter(general->textField("code"), "C0001");
    // Whether a code is taken is asked from the server after Enter, so the flag changes later.
    // Waiting for true here and for false below proves that two separate answers were taken in.
    ASSERT_TRUE(waitUntil([&] { return general->isCodeInUse(); }, 10s));
    EXPECT_TRUE(general->textField("code")->hasError());
    typeAndEnter(general->textField("code"), "MAREE44");
    ASSERT_TRUE(waitUntil([&] { return !general->isCodeInUse(); }, 10s));
    EXPECT_TRUE(focusIn(general->selector("legalFormId"))) << "Enter goes on to the legal form";

    pick(general->selector("countryId"), "FR");
    pick(general->selector("vatApplianceId"), "FR");
    EXPECT_TRUE(focusIn(general->textField("contact.firstname")));
    typeAndEnter(general->textField("contact.firstname"), "Anne");
    EXPECT_TRUE(focusIn(general->textField("contact.lastname")));
    typeAndEnter(general->textField("contact.lastname"), "Leroy");
    typeAndEnter(general->textField("contact.phone"), "02 40 00 00 01");
    typeAndEnter(general->textField("contact.email"), "anne@maree.fr");
    EXPECT_TRUE(page->nextButton()->hasFocus()) << "the e-mail's Enter leads to Next";
    bothThemes("customer_new_general");
    QTest::keyClick(page->nextButton(), Qt::Key_Return);
    ASSERT_EQ(page->currentStep(), 1);

    // Second step: the SIRET's parts, the account length, the IBAN.
    CustomerNewAdministrativeView *administrative = page->administrativeView();
    ASSERT_TRUE(waitUntil([&] { return focusIn(administrative->selector("paymentConditionId")); }));
    EXPECT_TRUE(wholeInView(page, administrative->selector("paymentConditionId")))
        << "the step opens with its first required field in view, label included";
    // A SIRET is fourteen digits: the nine of the SIREN and five for the establishment.
    // 41234567800012 thus splits into 412345678 and 00012, without the user typing either.
    EXPECT_EQ(administrative->textField("_siren")->text(), "412345678");
    EXPECT_EQ(administrative->textField("_establishment")->text(), "00012");
    EXPECT_EQ(administrative->textField("accountingAccount")->text(), "<AUTO>");
    page->nextButton()->setFocus();
    QTest::keyClick(page->nextButton(), Qt::Key_Return);
    EXPECT_EQ(page->currentStep(), 1) << "the terms of payment are required";
    EXPECT_TRUE(focusIn(administrative->selector("paymentConditionId")));
    pick(administrative->selector("paymentConditionId"), "30");
    ASSERT_EQ(administrative->accountingAccountSize(), 8);
    // Four characters against a required length of eight, so the field goes back to "<AUTO>" and
    // the customer's stored value, checked below, never becomes "4110".
    typeAndEnter(administrative->textField("accountingAccount"), "4110");
    EXPECT_EQ(administrative->textField("accountingAccount")->text(), "<AUTO>")
        << "an account of the wrong length is not taken";
    EXPECT_EQ(page->notifier().getText("accountingAccount"), "<AUTO>");
    // Counted after the refusal and before the next field is entered, so a second warning caused
    // by merely leaving the restored field would show as a difference.
    const int warnings = toastCount();
    typeAndEnter(administrative->textField("bank"), "12345");
    EXPECT_EQ(toastCount(), warnings) << "leaving the \"<AUTO>\" shown again refuses nothing";
    typeAndEnter(administrative->textField("bankCounter"), "67890");
    typeAndEnter(administrative->textField("bankAccount"), "00001234567");
    typeAndEnter(administrative->textField("bankKey"), "53");
    // The bank, counter, account and key are joined to 12345678900000123456753. With the country
    // code and 00 appended as 152700, the remainder by 97 is 40, and 98 - 40 gives the check
    // digits 58. The field groups the result by four.
    EXPECT_EQ(administrative->textField("bankIban")->text(), "FR58 1234 5678 9000 0012 3456 753");
    EXPECT_EQ(page->notifier().getText("bankIban"), "") << "only the IBAN field itself writes it";
    administrative->textField("bankIban")->lineEdit()->setFocus();
    // Enter in the IBAN field itself is what stores the computed value; until then it is displayed
    // but the notifier's text stays empty.
    QTest::keyClick(administrative->textField("bankIban")->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(page->notifier().getText("bankIban"), "FR58 1234 5678 9000 0012 3456 753");
    // Emptied on purpose: the record read back at the end must have no value at all for this
    // limit, which is different from zero.
    typeAndEnter(administrative->textField("accountingMaxBalance"), "");
    bothThemes("customer_new_administrative");
    page->nextButton()->setFocus();
    QTest::keyClick(page->nextButton(), Qt::Key_Return);
    ASSERT_EQ(page->currentStep(), 2);

    // Back and forth keeps every value.
    click(page->previousButton());
    click(page->previousButton());
    EXPECT_EQ(page->currentStep(), 0);
    EXPECT_EQ(general->textField("companyName")->text(), "LA MAREE DU PORT");
    // Two more presses of Return, one for each step, must pass without retyping, so the checks of
    // both steps run again on the values kept.
    page->nextButton()->setFocus();
    QTest::keyClick(page->nextButton(), Qt::Key_Return);
    page->nextButton()->setFocus();
    QTest::keyClick(page->nextButton(), Qt::Key_Return);
    ASSERT_EQ(page->currentStep(), 2);

    // Last step: the family, then Next creates the customer, once.
    CustomerNewCommercialView *commercial = page->commercialView();
    ASSERT_TRUE(waitUntil([&] { return focusIn(commercial->selector("familyId")); }));
    EXPECT_TRUE(wholeInView(page, commercial->selector("familyId")));
    pick(commercial->selector("familyId"), "RETAIL");
    EXPECT_TRUE(page->nextButton()->hasFocus());
    bothThemes("customer_new_commercial");
    QSignalSpy creations(page, &CustomerNewPage::creationFinished);
    QTest::keyClick(page->nextButton(), Qt::Key_Return);
    // Checked right after the key press, before any wait, because the creation is still under way
    // at this moment. Processing events first could let the answer arrive and the button come
    // back.
    EXPECT_TRUE(page->isCreating());
    EXPECT_FALSE(page->nextButton()->isEnabled()) << "no second creation while one runs";
    ASSERT_TRUE(waitUntil([&] { return creations.count() == 1; }, 10s));
    EXPECT_TRUE(creations.first().first().toBool());
    ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }, 5s));

    // Reopened: everything is there.
    const auto created = awaited(CustomerService::getCustomerByCode("MAREE44"));
    ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    const Customer &customer = *created.response;
    EXPECT_EQ(customer.companyName, "LA MAREE DU PORT");
    EXPECT_EQ(customer.siret, "41234567800012");
    EXPECT_EQ(customer.legalFormId, 6);
    // The wizard was given the code "FR"; the record holds the id that this choice stands for in
    // the demo data.
    EXPECT_EQ(customer.vatApplianceId, 83);
    EXPECT_EQ(customer.bankIban, "FR58 1234 5678 9000 0012 3456 753");
    EXPECT_FALSE(customer.accountingMaxBalance.has_value()) << "no limit, not a limit of 0";
    EXPECT_FALSE(customer.accountingAccount.isEmpty()) << "the server made the account";
    ASSERT_TRUE(customer.contacts && customer.contacts->size() == 1);
    EXPECT_EQ(customer.contacts->first().lastname, "Leroy");
    EXPECT_TRUE(customer.contacts->first().mainContact);
    ASSERT_TRUE(customer.addresses && customer.addresses->size() == 1);
    EXPECT_EQ(customer.addresses->first().name, "LA MAREE DU PORT");
    EXPECT_TRUE(customer.addresses->first().mainAddress);
    EXPECT_EQ(*dashboard->figures(), before) << "the counters are not reloaded";
}

// A numbering that cannot be read offers no code to type by hand, only
// "Réessayer"; an account typed while its length cannot be read is not taken
// but told, and is judged by the length once it is read.
TEST_F(CustomerCreationWalkTest, AWizardWhoseSettingsCannotBeReadTakesNoCodeNorAccount)
{
    const QString lengthUnread = tx("The length of accounting accounts could not be read.",
                                    "La longueur des comptes comptables n'a pas pu être lue.");
    // Looks for one particular message among the error toasts, so another error does not count.
    // The text is compared in the language of the interface, which is why both wordings are given
    // above.
    const auto toldUnread = [&] {
        const QList<ZavoToast *> shown = toasts(ToastKind::error);
        return std::any_of(shown.cbegin(), shown.cend(), [&](ZavoToast *toast) {
            return toast->subtitle() == lengthUnread;
        });
    };
    // Held until the test ends, so a toast is still there when the polling below gets round to
    // looking for it.
    const auto kept = keepToastsUp();
    CustomerDashboardPage *dashboard = hostDashboard();
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        // Set before the tile is clicked, since the wizard reads its settings while opening.
        // openWizard() is no use here: it waits for an initialized form, which does not come until
        // the retry.
        failReads("/Configuration/GetByKey", failure);
        click(dashboard->tile("New customer"));
        CustomerNewPage *page = nullptr;
        ReadFailurePanel *unread = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                page = inDialog<CustomerNewPage>();
                // Page and panel are looked up again at each poll, as neither exists at first. If
                // time runs out, the message tells a wizard that opened its form regardless from
                // one that did not open.
                unread = page ? page->generalView()->findChild<ReadFailurePanel *>(
                             "partnerNumberingUnread")
                              : nullptr;
                return unread && unread->isVisible();
            },
            10s))
            << (page && page->generalView()->isInitialized()
                    ? "the form asks for a code typed by hand"
                    : "no wizard");
        CustomerNewGeneralView *general = page->generalView();
        EXPECT_FALSE(general->textField("code")->isVisible()) << "no code to type by hand";
        // The fault has to be lifted before the retry is clicked, or the second read would fail
        // like the first and the form would stay hidden.
        deleteFaults();
        click(unread->retryButton());
        ASSERT_TRUE(waitUntil([&] { return general->isInitialized(); }, 10s));
        EXPECT_FALSE(unread->isVisible());
        EXPECT_TRUE(general->textField("code")->isVisible());

        typeAndEnter(general->textField("siret"), "41234567800012");
        QSignalSpy lookups(general, &CustomerNewGeneralView::lookupFinished);
        click(general->siretSearchButton());
        ASSERT_TRUE(waitUntil([&] { return dialogButton("Yes") != nullptr; }, 10s));
        click(dialogButton("Yes"));
        ASSERT_TRUE(waitUntil([&] { return lookups.count() == 1; }, 10s));
        typeAndEnter(general->textField("code"), "MAREE45");
        ASSERT_TRUE(waitUntil([&] { return !general->isCodeInUse(); }, 10s));
        pick(general->selector("countryId"), "FR");
        pick(general->selector("vatApplianceId"), "FR");
        click(page->nextButton());
        ASSERT_EQ(page->currentStep(), 1);

        CustomerNewAdministrativeView *administrative = page->administrativeView();
        // The same setting address is made to fail again once the second step is showing, so it is
        // now the reading of the account length that fails and not that of the numbering.
        failReads("/Configuration/GetByKey", failure);
        typeAndEnter(administrative->textField("accountingAccount"), "411MAREE");
        EXPECT_TRUE(waitUntil(toldUnread, 10s));
        EXPECT_EQ(administrative->textField("accountingAccount")->text(), "<AUTO>");
        EXPECT_EQ(page->notifier().getText("accountingAccount"), "<AUTO>");
        deleteFaults();
        // The account is typed a second time because the first was put back to "<AUTO>".
        // "411MAREE" has eight characters, the length then read, so this time it is kept.
        typeAndEnter(administrative->textField("accountingAccount"), "411MAREE");
        EXPECT_TRUE(
            waitUntil([&] { return page->notifier().getText("accountingAccount") == "411MAREE"; },
                      10s));
        EXPECT_EQ(administrative->accountingAccountSize(), 8);

        // The wizard is left without creating anything, so "MAREE45" is still free in the next
        // round. The toasts are cleared too, otherwise the next round would find the old message
        // and pass without a new one.
        click(page->previousButton());
        general->textField("code")->lineEdit()->setFocus();
        QTest::keyClick(general->textField("code")->lineEdit(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }, 5s));
        dismissToasts();
    }
}

TEST_F(CustomerCreationWalkTest, ASirenWithSeveralEstablishmentsLetsTheUserChooseOne)
{
    CustomerDashboardPage *dashboard = hostDashboard();
    CustomerNewPage *page = openWizard(*dashboard);
    ASSERT_NE(page, nullptr);
    CustomerNewGeneralView *general = page->generalView();
    typeAndEnter(general->textField("siret"), "523456789");
    EXPECT_FALSE(general->textField("siret")->hasError())
        << "a SIREN is looked up, so the field does not mark it";
    QSignalSpy lookups(general, &CustomerNewGeneralView::lookupFinished);
    click(general->siretSearchButton());
    SelectCompanyPage *choice = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (choice = inDialog<SelectCompanyPage>()) != nullptr; }, 10s));
    ASSERT_EQ(choice->cards().size(), 2);
    // The second card is taken, not the first, so a page that ignored the choice and used the
    // first establishment would be caught by the SIRET and city checked below.
    click(choice->cards()[1]);
    ASSERT_TRUE(choice->selection().has_value());
    // The "Yes" button is waited for after a card has been chosen; clicking it while hidden would
    // not confirm anything.
    ASSERT_TRUE(waitUntil([&] { return choice->yesButton()->isVisible(); }))
        << choice->isVisible() << choice->yesButton()->isVisibleTo(choice);
    bothThemes("customer_new_select_company");
    click(choice->yesButton());
    ASSERT_TRUE(waitUntil([&] { return lookups.count() == 1; }, 10s));
    // The nine digits typed, followed by 00031 for the chosen establishment.
    EXPECT_EQ(page->notifier().object()->siret, "52345678900031");
    EXPECT_EQ(page->notifier().object()->city, "MARSEILLE");
    EXPECT_EQ(page->notifier().object()->legalFormId, 7) << "SAS";

    // Escape in the code field closes the wizard without creating anything.
    general->textField("code")->lineEdit()->setFocus();
    QTest::keyClick(general->textField("code")->lineEdit(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return dialog() == nullptr; }, 5s));
}

TEST_F(CustomerCreationWalkTest, ASirenOffersEveryEstablishmentAndAShortNumberIsRefused)
{
    CustomerDashboardPage *dashboard = hostDashboard();
    CustomerNewPage *page = openWizard(*dashboard);
    ASSERT_NE(page, nullptr);
    CustomerNewGeneralView *general = page->generalView();
    // Kept to tell the layers apart: a different top layer means that the message has opened, and
    // this one on top again means that it has closed with the wizard still there.
    ModalLayer *wizard = dialog();

    // Letters never reach the field; five digits are neither a SIRET nor a SIREN.
    typeAndEnter(general->textField("siret"), "41234A");
    QSignalSpy lookups(general, &CustomerNewGeneralView::lookupFinished);
    click(general->siretSearchButton());
    ASSERT_TRUE(waitUntil([&] { return dialog() != wizard; }, 10s));
    QStringList texts;
    for (QLabel *label : dialog()->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.join('|').contains("SIRET") && texts.join('|').contains("SIREN"))
        << texts.join('|').toStdString();
    EXPECT_EQ(inDialog<SelectCompanyPage>(), nullptr);
    const QList<QPushButton *> buttons = dialog()->findChildren<QPushButton *>();
    ASSERT_FALSE(buttons.isEmpty());
    click(buttons.last());
    // A refused number finishes the look-up as well, so the signal is counted here too. The same
    // spy goes on to count 2 for the search that follows.
    ASSERT_TRUE(waitUntil([&] { return lookups.count() == 1 && dialog() == wizard; }, 10s));

    typeAndEnter(general->textField("siret"), "300123456");
    click(general->siretSearchButton());
    SelectCompanyPage *choice = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (choice = inDialog<SelectCompanyPage>()) != nullptr; }, 10s));
    // Three establishments are offered and the last is chosen, so the SIRET must end in 00043.
    ASSERT_EQ(choice->cards().size(), 3);
    click(choice->cards()[2]);
    ASSERT_TRUE(waitUntil([&] { return choice->yesButton()->isVisible(); }));
    click(choice->yesButton());
    ASSERT_TRUE(waitUntil([&] { return lookups.count() == 2; }, 10s));
    EXPECT_EQ(page->notifier().object()->siret, "30012345600043");
    EXPECT_EQ(page->notifier().object()->city, "ROUBAIX");
}

TEST_F(CustomerCreationWalkTest, TheTariffIsPreviewedAndMailedWithTheCustomersPrices)
{
    // The tariff dialog needs a window to open over but nothing from the page beneath, so an empty
    // widget will do.
    hostPage(new QWidget);
    const auto read = awaited(CustomerService::getCustomerByCode("C0001"));
    ASSERT_TRUE(read.response);
    const Customer customer = *read.response;

    openCustomerTariffPrint(window.get(), customer);
    CustomerTariffPrintView *view = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            view = inDialog<CustomerTariffPrintView>();
            return view && !view->isLoading();
        },
        10s));
    ASSERT_TRUE(view->tariff()) << "the customer's tariff card";
    bothThemes("customer_tariff_print");
    click(view->actionButton());
    ZavoPdfPreview *preview = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (preview = inDialog<ZavoPdfPreview>()) != nullptr; }, 15s));
    DialogHelper::close(preview);
    // The preview lies over the tariff dialog and goes away a little later than the call. Its
    // absence is awaited before the cancel button underneath is clicked.
    ASSERT_TRUE(waitUntil([&] { return inDialog<ZavoPdfPreview>() == nullptr; }));
    click(view->cancelButton());
    ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }));

    const auto outbox = [&] {
        const HttpAnswer answer = finished(
            ApiHelpers::get(url("/_Test/Outbox"), ApiHelpers::kDefaultTimeoutSeconds, false));
        return envelope(answer)["response"];
    };
    // Mails are counted from here and not from zero, as the outbox may already hold some.
    const std::size_t sentBefore = outbox().size();
    // With the last argument true the dialog mails the tariff instead of showing it. It then also
    // has to load its mail parameters, so the wait below covers those as well as the tariff.
    openCustomerTariffPrint(window.get(), customer, true);
    ASSERT_TRUE(waitUntil(
        [&] {
            view = inDialog<CustomerTariffPrintView>();
            return view && view->mailParameter().has_value() && !view->isLoading();
        },
        10s));
    EXPECT_TRUE(view->actionButton()->isEnabled());
    typeAndEnter(view->emailField(), "not an address");
    // The address is judged when the action is clicked: the button is enabled with a wrong address
    // in the field, and the click marks the field instead of sending.
    click(view->actionButton());
    EXPECT_TRUE(view->emailField()->hasError());
    typeAndEnter(view->emailField(), "buyer@client.fr");
    click(view->excelChoice());
    bothThemes("customer_tariff_mail");
    QSignalSpy done(view, &CustomerTariffPrintView::actionFinished);
    // A mail the server answers false, or without its result, was not sent: told, the dialog stays.
    for (const char *unmade : {"false", "null"}) {
        SCOPED_TRACE(unmade);
        answerUnmadeOnce("/Mail/SendMail", unmade);
        click(view->actionButton());
        ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }, 15s));
        // takeFirst() also empties the spy, so count() == 1 means a new result in the next round
        // and again for the real sending after the loop.
        EXPECT_FALSE(done.takeFirst().first().toBool());
        EXPECT_TRUE(toldNotMade());
        EXPECT_EQ(inDialog<CustomerTariffPrintView>(), view);
        EXPECT_TRUE(view->actionButton()->isEnabled());
        EXPECT_EQ(outbox().size(), sentBefore);
    }
    // The fault held for one answer, so this click, in the same dialog and with the same address,
    // reaches the server and is the one that adds a mail.
    click(view->actionButton());
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }, 15s));
    EXPECT_TRUE(done.first().first().toBool());
    ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
    const json sent = outbox();
    ASSERT_EQ(sent.size(), sentBefore + 1);
    const json &content = sent.back()["content"];
    // No name was typed, so the address serves as the name too.
    EXPECT_EQ(content["to"],
              json::parse(R"([{"name":"buyer@client.fr","address":"buyer@client.fr"}])"));
    ASSERT_EQ(content["attachments"].size(), 1u);
    // The ending shows that the Excel choice reached the attachment.
    EXPECT_TRUE(content["attachments"][0]["fileName"].get<std::string>().ends_with(".xlsx"));
}

// A tariff answered as an empty workbook is no attachment: told, no mail
// sent, the dialog kept for another try.
TEST_F(CustomerCreationWalkTest, AnEmptyTariffIsToldAndNotMailed)
{
    hostPage(new QWidget);
    const auto read = awaited(CustomerService::getCustomerByCode("C0001"));
    ASSERT_TRUE(read.response);
    const auto keep = keepToastsUp();
    const auto outboxSize = [&] {
        const HttpAnswer answer = finished(
            ApiHelpers::get(url("/_Test/Outbox"), ApiHelpers::kDefaultTimeoutSeconds, false));
        return envelope(answer)["response"].size();
    };
    // Taken before the dialog opens, to show at the end that the count has not moved.
    const std::size_t sentBefore = outboxSize();
    openCustomerTariffPrint(window.get(), *read.response, true);
    CustomerTariffPrintView *view = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            view = inDialog<CustomerTariffPrintView>();
            return view && view->mailParameter().has_value() && !view->isLoading();
        },
        10s));
    typeAndEnter(view->emailField(), "buyer@client.fr");
    click(view->excelChoice());
    QSignalSpy done(view, &CustomerTariffPrintView::actionFinished);
    // The fault is placed on the tariff's own request, a step earlier than the mail: the server
    // does answer, but with a workbook that has no content.
    answerUnmadeOnce(
        "/Print/Tariff/Customer/XLSX",
        R"({\"filename\":\"tarif.xlsx\",\"contentType\":\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet\",\"content\":\"\"})");
    click(view->actionButton());
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }, 15s));
    // The action reports its end even when it fails. The wait above is therefore on the signal,
    // and its argument tells whether the mail went.
    EXPECT_FALSE(done.first().first().toBool());
    EXPECT_TRUE(toldNoDocument());
    EXPECT_TRUE(toasts(ToastKind::success).isEmpty()) << "nothing said sent";
    EXPECT_EQ(outboxSize(), sentBefore);
    EXPECT_EQ(inDialog<CustomerTariffPrintView>(), view);
    EXPECT_TRUE(view->actionButton()->isEnabled());
}

} // namespace
} // namespace zavo::testing
