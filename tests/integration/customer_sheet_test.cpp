// The customer sheet as a user meets it against the local server's demo
// folder: opened by code, a contact and a delivery address with its round
// days added, saved in one request and found again on reopening; a deletion
// alone asks before leaving; the outstanding state follows the balances the
// server computes.
//
// With ZAVO_SCREENSHOT_DIR set, each tab and editor is saved in both themes.
#include "app_routes.h"
#include "clerk_typist.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/small/read_failure_panel.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/customer_attribute_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "models/app_config_file.h"
#include "notifier/app_context.h"
#include "notifier/locale_provider.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_detail_view/customer_accounting_view.h"
#include "pages/customer/customer_detail_view/customer_contact_view.h"
#include "pages/customer/customer_detail_view/customer_delivery_view.h"
#include "pages/customer/customer_detail_view/customer_general_view.h"
#include "pages/customer/customer_detail_view/sub_page/address_page.h"
#include "pages/customer/customer_detail_view/sub_page/contact_page.h"
#include "services/app_config.h"
#include "services/configuration/configuration_service.h"
#include "services/customer/customer_service.h"
#include "services/settings_service.h"
#include "shell_ways_out.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "widgets/theme_toggler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

// Works the customer sheet through its widgets in the hosted application and checks three states
// against each other: what a field shows, the record held by the sheet's notifier, and what the
// server has stored. A test opens a sheet by code, reaches a tab through the side bar, edits, then
// saves or leaves. Tabs, dialogs and reads settle later than the click that starts them, so a step
// waits for its effect before the next one. An ASSERT inside a helper ends that helper only, which
// is why tests check HasFatalFailure after a save.
class CustomerSheetWalk : public SignedInShellTest
{
protected:
    CustomerDetailPage *openSheet(const QString &code)
    {
        return openRecordSheet<CustomerDetailPage>(QStringLiteral("/customer/detail"), code);
    }

    // Null when no dialog is open. The layer is looked up at each call, so after a dialog has
    // closed the result is the one below it, or null.
    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }

    bool waitDialog()
    {
        return waitUntil([this] { return topDialog() != nullptr; });
    }

    // Presses the confirming button of the top message dialog.
    void answerYes()
    {
        // Serves questions and plain messages alike, as both are confirmed by the button of this
        // name. It presses once and does not wait for the dialog to go, so callers wait for the
        // effect they need.
        ASSERT_TRUE(waitDialog());
        auto *button = topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton");
        ASSERT_NE(button, nullptr);
        click(button);
    }

    template<class T>
    T *dialogPage()
    {
        // The page is searched anew at each poll, since the dialog may not exist yet. After a
        // timeout the failure is recorded and null returned, so callers assert the pointer before
        // using it.
        T *page = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            page = topDialog() ? topDialog()->findChild<T *>() : nullptr;
            return page != nullptr;
        })) << "not so within 5 s";
        return page;
    }

    static void pressNamed(QWidget *root, const char *name)
    {
        // Finds the button by object name below the root, whatever language its label is in. The
        // root itself must not be null.
        auto *button = root->findChild<QAbstractButton *>(name);
        ASSERT_NE(button, nullptr) << name;
        click(button);
    }

    // The window in the light theme, then in the dark one.
    void bothThemes(const QString &name)
    {
        // Toggles twice, so the window ends in the theme it started with. The file names are right
        // only if that theme is the light one.
        screenshot(QStringLiteral("customer_%1_light.png").arg(name));
        click(topBar()->themeToggler());
        screenshot(QStringLiteral("customer_%1_dark.png").arg(name));
        click(topBar()->themeToggler());
    }

    // Saves the sheet, answering its question, and waits until it has closed.
    void saveAndClose(CustomerDetailPage *sheet)
    {
        click(sheet->frame()->saveButton());
        // Answers a single question. If a second one followed, the sheet would stay open and the
        // wait below would run out.
        answerYes();
        // Once this holds, the caller's sheet pointer is no longer usable; a test that goes on
        // takes a new one from openSheet.
        ASSERT_TRUE(waitUntil([this] { return window->findChild<CustomerDetailPage *>() == nullptr; },
                              std::chrono::seconds(10)));
    }

    static Customer fetch(const QString &code)
    {
        // Asks the server and not the open sheet, so edits that are not saved yet do not appear
        // here. A failed read is recorded and gives an empty customer.
        const auto answer = awaited(CustomerService::getCustomerByCode(code));
        EXPECT_TRUE(answer.response.has_value()) << answer.getErrorMessage().toStdString();
        return answer.response.value_or(Customer());
    }
};

TEST_F(CustomerSheetWalk, AContactAndAnAddressWithItsDaysAreSavedInOneRequest)
{
    CustomerDetailPage *sheet = openSheet("C0002");
    ASSERT_NE(sheet, nullptr);
    // The server's state before any edit. Later counts are compared with it, so the test does not
    // depend on how many contacts or addresses C0002 starts with.
    const Customer before = fetch("C0002");
    EXPECT_EQ(sheet->frame()->tabCount(), 7);
    EXPECT_FALSE(sheet->notifier().isModified()); // opening changes nothing
    EXPECT_FALSE(sheet->frame()->saveButton()->isEnabled());
    bothThemes("sheet_general");

    // A second contact, through the contacts tab's add button.
    ASSERT_TRUE(sideBar()->activate("Contact"));
    // The side bar goes by title and the frame by index: General 0, Round 1, Contact 2, Specific
    // attr. 4, Documents 5, Miscellaneous 6. The switch is awaited before the tab's buttons are
    // pressed.
    ASSERT_TRUE(waitUntil([sheet] { return sheet->frame()->currentTab() == 2; }));
    bothThemes("sheet_contacts");
    pressNamed(sheet->contactView(), "contactAdd");
    auto *contact = dialogPage<ContactPage>();
    ASSERT_NE(contact, nullptr);
    EXPECT_FALSE(contact->isMain()); // the customer already has its main contact
    type(contact, "firstname", "Hélène");
    type(contact, "lastname", "Durand");
    // The search goes through the outer "phone" widget because the mobile number has an inner
    // field of the same name, "phoneNumber". A search from the page could return either.
    auto *phone = contact->findChild<QWidget *>("phone")->findChild<ZavoTextForm *>("phoneNumber");
    ASSERT_NE(phone, nullptr);
    phone->lineEdit()->setFocus();
    QTest::keyClicks(phone->lineEdit(), "0601020304");
    EXPECT_EQ(phone->text(), "06 01 02 03 04"); // grouped as typed
    bothThemes("sheet_contact_editor");
    click(contact->okButton());
    ASSERT_TRUE(waitUntil([this] { return topDialog() == nullptr; }));
    // "Ok" hands the contact to the sheet only. The sheet counts as modified, and the server
    // learns of the contact with the save further down.
    EXPECT_TRUE(sheet->notifier().isModified());
    EXPECT_TRUE(sheet->frame()->saveButton()->isEnabled());

    // A delivery address closed on Sundays, not delivered on Mondays.
    ASSERT_TRUE(sideBar()->activate("Round"));
    ASSERT_TRUE(waitUntil([sheet] { return sheet->frame()->currentTab() == 1; }));
    bothThemes("sheet_delivery");
    pressNamed(sheet->deliveryView(), "addressAdd");
    auto *address = dialogPage<AddressPage>();
    ASSERT_NE(address, nullptr);
    type(address, "name", "Entrepôt Nord");
    type(address, "address1", "12 rue des Docks");
    type(address, "city", "Évreux");
    auto *monday = address->findChild<QComboBox *>("dayRule1");
    ASSERT_NE(monday, nullptr);
    monday->setCurrentIndex(monday->findData(CustomerDeliveryDay::kNotDeliver));
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is sent by hand to have the page react as it would to a click.
    emit monday->activated(monday->currentIndex());
    // The order matters: Monday's rule is set, then copied to the other days, and day 0 is closed
    // last so that the copy cannot overwrite it. The result is day 0 closed and days 1 to 6 not
    // delivered.
    pressNamed(address, "dayDuplicate");
    address->setDayRule(0, CustomerDeliveryDay::kClosed);
    bothThemes("sheet_address_editor");
    pressNamed(address, "addressOk");
    ASSERT_TRUE(waitUntil([this] { return topDialog() == nullptr; }));

    // One save: no accounting change, so only the save question.
    saveAndClose(sheet);
    ASSERT_FALSE(HasFatalFailure());

    const Customer after = fetch("C0002");
    ASSERT_TRUE(after.contacts && before.contacts);
    ASSERT_EQ(after.contacts->size(), before.contacts->size() + 1);
    // Relies on the server listing the new contact last; the same goes for the new address below.
    const CustomerContact &added = after.contacts->last();
    EXPECT_EQ(added.firstname, "Hélène");
    // The number typed as 0601020304 is stored in international form: the leading 0 gives way to
    // +33 and the grouping stays.
    EXPECT_EQ(added.phone, "+33 6 01 02 03 04");
    EXPECT_FALSE(added.mainContact);
    ASSERT_TRUE(after.addresses && before.addresses);
    ASSERT_EQ(after.addresses->size(), before.addresses->size() + 1);
    const CustomerAddress &depot = after.addresses->last();
    EXPECT_EQ(depot.city, "Évreux");
    ASSERT_EQ(depot.deliveryDays.size(), 7);
    // The expected value follows the entry's own day number and not its place in the list, so the
    // order of the seven days does not matter.
    for (const CustomerDeliveryDay &day : depot.deliveryDays)
        EXPECT_EQ(day.value,
                  day.day == 0 ? CustomerDeliveryDay::kClosed : CustomerDeliveryDay::kNotDeliver)
            << day.day;

    // Reopened: the new contact is there; deleting it alone makes the sheet
    // modified, and leaving asks first.
    sheet = openSheet("C0002");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sideBar()->activate("Contact"));
    const qsizetype shown = sheet->contactView()->shownIndexes().size();
    EXPECT_EQ(shown, after.contacts->size());
    // Emptying a phone number stores it empty instead of keeping the old one.
    sheet->contactView()->addOrUpdateContact(0, 0);
    auto *edited = dialogPage<ContactPage>();
    ASSERT_NE(edited, nullptr);
    auto *mobile
        = edited->findChild<QWidget *>("mobilePhone")->findChild<ZavoTextForm *>("phoneNumber");
    ASSERT_NE(mobile, nullptr);
    // The number must be there at first, or finding it empty later would prove nothing.
    EXPECT_FALSE(mobile->text().isEmpty());
    mobile->lineEdit()->setFocus();
    mobile->lineEdit()->selectAll();
    QTest::keyClick(mobile->lineEdit(), Qt::Key_Backspace);
    click(edited->okButton());
    ASSERT_TRUE(waitUntil([this] { return topDialog() == nullptr; }));
    EXPECT_TRUE((*sheet->notifier().object()->contacts)[0].mobilePhone.isEmpty());
    // Only the emptied number may go; the contact's other number has to survive the same "Ok".
    EXPECT_FALSE((*sheet->notifier().object()->contacts)[0].phone.isEmpty());

    // Asks for confirmation before it deletes. The index is that of the last contact, the one
    // added in the first half of the test.
    sheet->contactView()->deleteContact(after.contacts->size() - 1);
    answerYes();
    ASSERT_TRUE(waitUntil([sheet] { return sheet->notifier().isModified(); }));
    EXPECT_EQ(sheet->contactView()->shownIndexes().size(), shown - 1);
    // Escape means "leave" only when the frame has the focus. Inside a field of the general tab it
    // steps back to the previous field instead.
    sheet->frame()->setFocus();
    QTest::keyClick(sheet->frame(), Qt::Key_Escape);
    ASSERT_TRUE(waitDialog());
    auto *title = topDialog()->findChild<QLabel *>("zavoDialogTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Editing in progress");
    // Here "yes" means leaving without saving. Both the emptied mobile number and the deletion are
    // dropped, so the server still has all its contacts.
    answerYes();
    ASSERT_TRUE(waitUntil([this] { return window->findChild<CustomerDetailPage *>() == nullptr; }));
    EXPECT_EQ(fetch("C0002").contacts->size(), after.contacts->size()); // nothing was sent
}

TEST_F(CustomerSheetWalk, TheOutstandingStateFollowsTheServersBalances)
{
    CustomerDetailPage *sheet = openSheet("C0004"); // over its limit in the demo data
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sideBar()->activate("Accounting"));
    // The tab reads the required account length from the server. Waiting here keeps the checks on
    // accounts below from running before that read has ended.
    ASSERT_TRUE(waitUntil([sheet] { return sheet->accountingView()->isSettingLoaded(); }));
    auto *blocked = sheet->accountingView()->findChild<QLabel *>("outstandingStateB");
    ASSERT_NE(blocked, nullptr);
    // The labels outstandingStateA and outstandingStateB carry a dynamic property "active", which
    // tells which state is shown. The test reads that and not colours or text.
    EXPECT_TRUE(blocked->property("active").toBool());
    auto *limit = sheet->accountingView()->findChild<ZavoTextForm *>("accountingMaxBalance");
    ASSERT_NE(limit, nullptr);
    EXPECT_TRUE(limit->property("overLimit").toBool());
    bothThemes("sheet_accounting");

    // An account of the wrong length is refused: the stored one comes back.
    EXPECT_EQ(sheet->accountingView()->accountLength(), 8);
    // "411" has three characters where eight are required. The field falls back to "411C0004",
    // which has eight, and since the record never took the short value the sheet stays unmodified.
    type(sheet->accountingView(), "accountingAccount", "411");
    auto *account = sheet->accountingView()->findChild<ZavoTextForm *>("accountingAccount");
    ASSERT_TRUE(waitUntil([account] { return account->text() == "411C0004"; }));
    EXPECT_FALSE(sheet->notifier().isModified());

    // Emptying the limit removes it: the customer is no longer blocked.
    type(sheet->accountingView(), "accountingMaxBalance", "");
    // An emptied limit is stored as no value at all, not as 0. The blocked state is worked out
    // again at once, before any save.
    ASSERT_TRUE(waitUntil([sheet] { return !sheet->notifier().object()->accountingMaxBalance; }));
    EXPECT_FALSE(blocked->property("active").toBool());
    EXPECT_TRUE(sheet->notifier().isModified());

    // A customer without any limit is never blocked, whatever it owes.
    sheet->frame()->requestLeave();
    ASSERT_TRUE(waitDialog()); // the leave rule asks first
    answerYes();
    ASSERT_TRUE(waitUntil([this] { return window->findChild<CustomerDetailPage *>() == nullptr; }));
    sheet = openSheet("C0022");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sideBar()->activate("Accounting"));
    ASSERT_TRUE(waitUntil([sheet] { return sheet->accountingView()->isSettingLoaded(); }));
    // The customer has to owe something, or state A would say nothing about the missing limit.
    EXPECT_GT(sheet->notifier().object()->accountingBalance.value_or(0), 0.0);
    EXPECT_TRUE(sheet->accountingView()
                    ->findChild<QLabel *>("outstandingStateA")
                    ->property("active")
                    .toBool());
}

// An account length that cannot be read takes no account typed, for one of
// any length could be stored: the stored account comes back and the clerk is
// told. The next account typed reads the length again and is judged by it.
TEST_F(CustomerSheetWalk, AnAccountTypedWhileItsLengthCannotBeReadIsNotTaken)
{
    const QString unread = tx("The length of accounting accounts could not be read.",
                              "La longueur des comptes comptables n'a pas pu être lue.");
    const auto kept = keepToastsUp();
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        // Set before the sheet opens, so that the tab's first read of the length is already the
        // failing one.
        failReads("/Configuration/GetByKey", failure);
        CustomerDetailPage *sheet = openSheet("C0004");
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sideBar()->activate("Accounting"));
        CustomerAccountingView *accounting = sheet->accountingView();
        // Becomes true when the read has ended, also when it ended in failure; it does not say
        // that a length is known.
        ASSERT_TRUE(waitUntil([accounting] { return accounting->isSettingLoaded(); }));
        auto *account = accounting->findChild<ZavoTextForm *>("accountingAccount");
        ASSERT_NE(account, nullptr);
        type(accounting, "accountingAccount", "411");
        EXPECT_TRUE(waitUntil([account] { return account->text() == "411C0004"; }))
            << account->text().toStdString();
        EXPECT_FALSE(sheet->notifier().isModified());
        // Looks through all error toasts for the wanted text, since the failed read may raise
        // others beside it.
        EXPECT_TRUE(waitUntil([&] {
            const QList<ZavoToast *> shown = toasts(ToastKind::error);
            return std::any_of(shown.cbegin(), shown.cend(), [&](ZavoToast *toast) {
                return toast->subtitle() == unread;
            });
        })) <<
            [&] {
                // Evaluated only when the expectation fails. It then lists each toast on show, so
                // the log tells what the clerk was told instead.
                std::string all;
                for (ZavoToast *toast : toasts())
                    all += toast->title().toStdString() + " / "
                           + toast->subtitle().value_or("").toStdString() + "\n";
                return all;
            }();

        deleteFaults();
        // With the fault gone, the account typed triggers a new read of the length. "411C0099" has
        // eight characters and is taken, so the wait covers both the read and the judgement.
        type(accounting, "accountingAccount", "411C0099");
        EXPECT_TRUE(waitUntil([sheet] {
            return sheet->notifier().object()->accountingAccount == QStringLiteral("411C0099");
        }));
        EXPECT_EQ(accounting->accountLength(), 8);
        sheet->frame()->requestLeave();
        // Leaving asks only when something was modified. The condition lets the sheet close even
        // if the account above was not taken. Nothing is saved, so the next round finds 411C0004
        // again.
        if (sheet->notifier().isModified())
            answerYes();
        ASSERT_TRUE(
            waitUntil([this] { return window->findChild<CustomerDetailPage *>() == nullptr; }));
    }
}

// Languages the sign-in could not read are not a folder without languages:
// the order language says they could not be read and shows the customer's
// own as stored, not as one the folder no longer offers, and "Réessayer"
// reads them and offers them, the customer's still chosen and nothing to save.
TEST_F(CustomerSheetWalk, OrderLanguagesTheSignInCouldNotReadAreToldAndReadAgain)
{
    const auto read = awaited(ConfigurationService::getLanguages());
    ASSERT_TRUE(read.response);
    // The server's own list, read before any fault is set, to compare with what the box offers in
    // the end.
    const QList<Language> declared = read.response->dataList;
    ASSERT_FALSE(declared.isEmpty());
    const auto kept = keepToastsUp();
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        // Puts the application-wide list in the state a failed sign-in read leaves: empty and
        // flagged as unread. It is done in each round and before the sheet opens, because the
        // round before ended with a successful read.
        AppConfig::availableLanguages().clear();
        AppConfig::availableLanguagesUnread() = true;
        failReads("/Configuration/Language/GetAll", failure);
        CustomerDetailPage *sheet = openSheet("C0004");
        ASSERT_NE(sheet, nullptr);
        CustomerGeneralView *general = sheet->generalView();
        auto *box = general->findChild<QComboBox *>("orderLanguage");
        ASSERT_NE(box, nullptr);
        // Returns the panel only while it is visible, and searches again at each call, so a hidden
        // panel and a missing one both count as "no longer told".
        const auto unread = [general] {
            auto *panel = general->findChild<ReadFailurePanel *>("orderLanguagesUnread");
            return panel && panel->isVisible() ? panel : nullptr;
        };
        ASSERT_NE(unread(), nullptr) << "the box offers only \"Par défaut\" without a word";
        EXPECT_EQ(unread()->message(),
                  tx("The translation languages could not be read.",
                     "Les langues de traduction n'ont pas pu être lues."));
        // The box still holds the customer's stored language id. With the list unread, nobody can
        // tell whether that language is offered, so the label must not claim that it is not.
        EXPECT_EQ(box->currentData().toLongLong(), 1);
        EXPECT_FALSE(box->currentText().contains(tx("not offered", "non proposé")))
            << box->currentText().toStdString();

        // The count before the retry, so that a new toast can be told from those already up. This
        // works only while the earlier ones stay on show.
        const qsizetype errors = toasts(ToastKind::error).size();
        click(unread()->retryButton());
        ASSERT_TRUE(waitUntil([&] { return toasts(ToastKind::error).size() > errors; }));
        ASSERT_NE(unread(), nullptr) << "read again and failed again";
        deleteFaults();
        // The first retry ran with the fault still in place and had to leave the panel up; this
        // one can succeed and must take it away.
        click(unread()->retryButton());
        ASSERT_TRUE(waitUntil([&] { return unread() == nullptr; }));
        // The declared languages plus one entry for the default: three languages would give four
        // entries.
        EXPECT_EQ(box->count(), declared.size() + 1);
        EXPECT_EQ(box->currentData().toLongLong(), 1);
        EXPECT_EQ(box->currentText(), QStringLiteral("Français"));
        EXPECT_FALSE(sheet->notifier().isModified());
        // Nothing was modified, so no question is answered here. If one came up, the wait below
        // would run out.
        sheet->frame()->requestLeave();
        ASSERT_TRUE(
            waitUntil([this] { return window->findChild<CustomerDetailPage *>() == nullptr; }));
    }
}

// An order language the folder no longer offers is named as stored, and
// the words saying so follow a change of the interface's language.
TEST_F(CustomerSheetWalk, AnOrderLanguageNoLongerOfferedSaysSoInTheLanguageShown)
{
    const auto read = awaited(ConfigurationService::getLanguages());
    ASSERT_TRUE(read.response);
    QList<Language> offered = read.response->dataList;
    // The check on exactly one removal makes sure French was declared under id 1. Otherwise the
    // box would lack the language for another reason than the one tested.
    ASSERT_EQ(offered.removeIf([](const Language &language) { return language.identifier == 1; }), 1)
        << "the demo folder declares French";
    AppConfig::availableLanguages() = offered;
    // The difference from a failed read: the list counts as read, so a language missing from it
    // really is no longer offered.
    AppConfig::availableLanguagesUnread() = false;
    CustomerDetailPage *sheet = openSheet("C0004");
    ASSERT_NE(sheet, nullptr);
    auto *box = sheet->generalView()->findChild<QComboBox *>("orderLanguage");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->currentData().toLongLong(), 1);
    EXPECT_EQ(box->currentText(), QString::fromUtf8("Français (not offered)"));
    const auto speak = [this](const QLocale &locale) { app()->context().locale().setLocale(locale); };
    // French comes first because the box already showed the English words; that way each step is a
    // real change and not a repetition.
    for (const auto &[locale, shown] :
         {std::pair{QLocale(QLocale::French, QLocale::France), "Français (non proposé)"},
          std::pair{QLocale(QLocale::English, QLocale::UnitedStates), "Français (not offered)"}}) {
        speak(locale);
        EXPECT_TRUE(waitUntil([box, shown] { return box->currentText() == QString::fromUtf8(shown); }))
            << box->currentText().toStdString() << " for " << shown;
    }
    EXPECT_EQ(box->currentData().toLongLong(), 1);
    EXPECT_FALSE(sheet->notifier().isModified()) << "a change of language edits nothing";
}

// A French clerk's limit: "1 234,50" typed with the no-break space of the
// keyboard is the limit 1234.50, stored and found again, not "no limit".
TEST_F(CustomerSheetWalk, ALimitTypedWithANoBreakSpaceIsStoredAsTyped)
{
    CustomerDetailPage *sheet = openSheet("C0022");
    ASSERT_NE(sheet, nullptr);
    // The stored limit must be absent at the start, so that the amount found after the save can
    // only come from the typing.
    ASSERT_FALSE(fetch("C0022").accountingMaxBalance.has_value());
    ASSERT_TRUE(sideBar()->activate("Accounting"));
    ASSERT_TRUE(waitUntil([sheet] { return sheet->accountingView()->isSettingLoaded(); }));
    auto *limit = sheet->accountingView()->findChild<ZavoTextForm *>("accountingMaxBalance");
    auto *insured = sheet->accountingView()->findChild<ZavoTextForm *>("factorInsuredAmount");
    ASSERT_TRUE(limit && insured);
    zavo::test::ClerkTypist clerk(*window);
    // With the Tab focus reason a QLineEdit selects its content, so the typing replaces what was
    // there. The Tab key at the end leaves the field, as a clerk would.
    clerk.act("limit", [limit] { limit->lineEdit()->setFocus(Qt::TabFocusReason); })
        .type(QString::fromUtf8("1\u00a0234,50"))
        .key(Qt::Key_Tab)
        .pause()
        .act("insured", [insured] { insured->lineEdit()->setFocus(Qt::TabFocusReason); })
        .type(QString::fromUtf8("25\u00a0000"))
        .key(Qt::Key_Tab);
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([sheet] {
        // Both amounts are exact in binary, so comparing with == is sound. An empty optional is
        // unequal to either number, which covers the case where the text was read as "no limit".
        return sheet->notifier().object()->accountingMaxBalance == 1234.5
               && sheet->notifier().object()->factorInsuredAmount == 25000.0;
    })) << limit->text().toStdString() << " / " << insured->text().toStdString();
    // Once read, the field is written anew without the grouping space and with two decimals: "25
    // 000" becomes "25000,00".
    EXPECT_EQ(limit->text(), "1234,50");
    EXPECT_EQ(insured->text(), "25000,00");

    saveAndClose(sheet);
    ASSERT_FALSE(HasFatalFailure());
    const Customer after = fetch("C0022");
    EXPECT_EQ(after.accountingMaxBalance, 1234.5);
    EXPECT_EQ(after.factorInsuredAmount, 25000.0);
}

// Under the manual blocking, the read-only key field and its button: a
// status pressed by hand empties the key, except "In alert"; nothing issues
// a key, so the button says so.
TEST_F(CustomerSheetWalk, TheManualBlockingEmptiesTheUnblockingKeyExceptOnAlert)
{
    CustomerDetailPage *sheet = openSheet("C0003");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sideBar()->activate("Accounting"));
    ASSERT_TRUE(waitUntil([sheet] { return sheet->accountingView()->isSettingLoaded(); }));
    CustomerAccountingView *view = sheet->accountingView();
    ZavoTextForm *key = view->unblockingKeyField();
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->isVisible());
    EXPECT_TRUE(key->isReadOnly());
    EXPECT_TRUE(key->text().isEmpty());
    // The table below starts from this status, and each of its steps starts from the status the
    // previous one left, so its rows cannot be reordered freely.
    ASSERT_EQ(sheet->notifier().object()->accountingStatus, "A");

    const QString typed = QStringLiteral("K-2026-0417");
    // In the last four rows, the second "A" presses the status already set and keeps the key, "W"
    // keeps it as the alert does, and "B" empties it.
    const struct
    {
        const char *press;
        bool keeps;
    } steps[] = {
        {"B", false}, // active -> blocked
        {"W", true},  // blocked -> in alert
        {"W", true},  // the current status: nothing happens
        {"A", false}, // in alert -> active
        {"A", true},
        {"W", true},
        {"B", false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.press);
        // The key is put back before each step, as the one before may have emptied it. setText
        // works on the field although it is read-only for the user.
        key->setText(typed);
        auto *button = view->findChild<QPushButton *>(QStringLiteral("accountingStatus")
                                                      + step.press);
        ASSERT_NE(button, nullptr);
        click(button);
        EXPECT_EQ(sheet->notifier().object()->accountingStatus, step.press);
        EXPECT_EQ(key->text(), step.keeps ? typed : QString());
    }

    click(view->unblockingKeyButton());
    ASSERT_TRUE(waitDialog());
    auto *message = topDialog()->findChild<QLabel *>("zavoDialogMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text().startsWith(tx("No temporary unblocking key is issued",
                                              "Aucune clé de déblocage temporaire n'est émise")))
        << message->text().toStdString();
    // Qualified because this class has a bothThemes of its own, which hides the inherited one.
    HostedAppTest::bothThemes(QStringLiteral("customer_sheet_accounting_unblocking_key"));
    answerYes();
    ASSERT_TRUE(waitUntil([this] { return topDialog() == nullptr; }));
    // The last step pressed "B" and left the key empty, so any text here could only have come from
    // the button or its message.
    EXPECT_TRUE(key->text().isEmpty()) << "the message fills nothing";

    // The status went from A to B and was not saved, so the sheet is modified and leaving asks
    // first.
    sheet->frame()->requestLeave();
    answerYes();
    ASSERT_TRUE(waitUntil([this] { return window->findChild<CustomerDetailPage *>() == nullptr; }));
}

TEST_F(CustomerSheetWalk, AnInvalidFieldOfAnyTabStopsTheSaveAndIsShown)
{
    CustomerDetailPage *sheet = openSheet("C0003");
    ASSERT_NE(sheet, nullptr);
    // The focus sits on an inner line edit while the name belongs to the form around it, so the
    // search climbs from the focused widget through its parents.
    const auto focusedIn = [](const char *name) {
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w->objectName() == QLatin1String(name))
                return true;
        return false;
    };
    // Enter walks the general tab's chain, Escape walks it back.
    auto *address1 = sheet->generalView()->findChild<ZavoTextForm *>("address1");
    ASSERT_NE(address1, nullptr);
    address1->lineEdit()->setFocus();
    QTest::keyClick(address1->lineEdit(), Qt::Key_Return);
    // The next key goes to whichever widget has the focus. Without the wait it could still reach
    // the field before.
    ASSERT_TRUE(waitUntil([&] { return focusedIn("zipcode"); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return focusedIn("city"); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return focusedIn("zipcode"); }));
    EXPECT_NE(window->findChild<CustomerDetailPage *>(), nullptr); // Escape in a field stays

    // Empty the city of the general tab, then try to save from another tab.
    type(sheet->generalView(), "city", "");
    ASSERT_TRUE(waitUntil([sheet] { return sheet->notifier().isModified(); }));
    // The save is tried from tab 6 so that the invalid field lies on a tab that is not shown,
    // which proves that the check covers the other tabs too.
    ASSERT_TRUE(sideBar()->activate("Miscellaneous"));
    ASSERT_TRUE(waitUntil([sheet] { return sheet->frame()->currentTab() == 6; }));
    bothThemes("sheet_miscellaneous");
    click(sheet->frame()->saveButton());
    ASSERT_TRUE(waitDialog());
    EXPECT_EQ(topDialog()->findChild<QLabel *>("zavoDialogMessage")->text().toStdString(),
              "Required fields are missing or invalid.\nCity");
    // Closes the message. After that the sheet turns to tab 0 by itself and puts the focus in the
    // empty city, which the two waits check.
    answerYes();
    ASSERT_TRUE(waitUntil([sheet] { return sheet->frame()->currentTab() == 0; }));
    ASSERT_TRUE(waitUntil([&] { return focusedIn("city"); }));
}

// The contact and address editors hold what is typed until "Ok": Escape asks
// first, with no answer focused; "no" keeps the editor with the text, and
// "Ok" then hands it to the sheet, whose save stores it.
TEST_F(CustomerSheetWalk, TheContactAndAddressEditorsAskBeforeEscapeDropsWhatWasTyped)
{
    CustomerDetailPage *sheet = openSheet("C0002");
    ASSERT_NE(sheet, nullptr);
    const Customer before = fetch("C0002");
    // One row per editor: the side bar title and index of its tab, the view with the add button,
    // the object names of the fields with their text, and the name of the confirming button.
    struct Editor
    {
        const char *tab;
        int index;
        QWidget *view;
        const char *add;
        QList<std::pair<const char *, QString>> typed;
        const char *ok;
    };
    const QList<Editor> editors = {
        {"Contact", 2, sheet->contactView(), "contactAdd",
         {{"firstname", "Helene"}, {"lastname", "Durand"}}, "contactOk"},
        {"Round", 1, sheet->deliveryView(), "addressAdd",
         {{"name", "Entrepot Nord"}, {"address1", "12 rue des Docks"}, {"city", "Evreux"}},
         "addressOk"},
    };
    for (const Editor &editor : editors) {
        SCOPED_TRACE(editor.tab);
        ASSERT_TRUE(sideBar()->activate(editor.tab));
        ASSERT_TRUE(waitUntil([&] { return sheet->frame()->currentTab() == editor.index; }));
        pressNamed(editor.view, editor.add);
        ASSERT_TRUE(waitDialog());
        // A QPointer turns null when the dialog is destroyed, where a plain pointer would dangle.
        // It is used again after the question to check that the same editor is on top.
        QPointer<ModalLayer> dialog = topDialog();
        zavo::test::ClerkTypist clerk(*window);
        for (const auto &[field, text] : editor.typed) {
            auto *form = dialog->findChild<ZavoTextForm *>(field);
            ASSERT_NE(form, nullptr) << field;
            clerk.act(field, [form] { form->lineEdit()->setFocus(Qt::TabFocusReason); }).type(text).pause();
        }
        clerk.key(Qt::Key_Escape);
        ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
        // The question comes up above the editor. Answering "no" must close the question alone and
        // leave the typed text in place.
        ASSERT_TRUE(askedToQuitWithoutSaving(*window));
        answerQuitQuestion(*window, false);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(topDialog(), dialog.data()) << "the editor stays";
        for (const auto &[field, text] : editor.typed)
            EXPECT_EQ(dialog->findChild<ZavoTextForm *>(field)->text(), text) << field;
        pressNamed(dialog, editor.ok);
        ASSERT_TRUE(waitUntil([this] { return topDialog() == nullptr; }));
    }

    // Both editors fed the same sheet, so one save carries the new contact and the new address
    // together.
    saveAndClose(sheet);
    ASSERT_FALSE(HasFatalFailure());
    const Customer after = fetch("C0002");
    ASSERT_TRUE(after.contacts && before.contacts && after.addresses && before.addresses);
    // Exactly one more: the Escape that was turned down must neither lose the entry nor add it
    // twice.
    ASSERT_EQ(after.contacts->size(), before.contacts->size() + 1);
    EXPECT_EQ(after.contacts->last().lastname, "Durand");
    ASSERT_EQ(after.addresses->size(), before.addresses->size() + 1);
    EXPECT_EQ(after.addresses->last().address1, "12 rue des Docks");
}

} // namespace
} // namespace zavo::testing

namespace zavo::testing {
namespace {

TEST_F(CustomerSheetWalk, AttributesAreEditedInPlaceAndARequiredOneStopsTheSave)
{
    CustomerDetailPage *sheet = openSheet("C0001");
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->notifier().isModified()); // empty values made for editing change nothing
    ASSERT_TRUE(sideBar()->activate("Documents"));
    ASSERT_TRUE(waitUntil([sheet] { return sheet->frame()->currentTab() == 5; }));
    bothThemes("sheet_documents");
    ASSERT_TRUE(sideBar()->activate("Specific attr."));
    ASSERT_TRUE(waitUntil([sheet] { return sheet->frame()->currentTab() == 4; }));
    QWidget *attributes = sheet->frame()->tabView(4);
    auto *margin = attributes->findChild<ZavoTextForm *>("attribute_BUY_MARGIN");
    ASSERT_NE(margin, nullptr);
    // Compared as a number, so the way the field formats its decimals does not matter.
    EXPECT_EQ(CustomerAttributeHelper::numberValue(margin->text()), 12.5);
    bothThemes("sheet_attributes");

    type(attributes, "attribute_BUY_MARGIN", "15.25");
    ASSERT_TRUE(waitUntil([sheet] { return sheet->notifier().isModified(); }));
    // A reference into the sheet's own record. The check below expects BUY_MARGIN to be the first
    // attribute of the first model, and a missing value counts as 0, which fails against 15.25.
    const auto &models = *sheet->notifier().object()->customerAttributeModels;
    EXPECT_DOUBLE_EQ(models[0].customerAttributes->at(0).customerAttributeValue->valueDecimal.value_or(
                         0),
                     15.25);

    // The demo's excise number is filled in; emptied, the required field stops
    // the save on its tab.
    auto *excise = attributes->findChild<ZavoTextForm *>("attribute_EXCISE_NUMBER");
    ASSERT_NE(excise, nullptr);
    EXPECT_EQ(excise->text(), "FR013800E0042");
    type(attributes, "attribute_EXCISE_NUMBER", QString());
    EXPECT_TRUE(excise->text().isEmpty());
    // The frame hands out plain widgets, and static_cast checks nothing at run time, so the tabs
    // used here must be CustomerSheetTab objects. Tab 4 fails and tab 0 passes, which pins the
    // coming refusal on the attributes.
    EXPECT_FALSE(static_cast<CustomerSheetTab *>(attributes)->validateTab());
    EXPECT_TRUE(static_cast<CustomerSheetTab *>(sheet->frame()->tabView(0))->validateTab());
    // Saving from the general tab makes the jump back to tab 4 visible; pressed on the attributes
    // tab, the last check would hold without any jump.
    ASSERT_TRUE(sideBar()->activate("General"));
    click(sheet->frame()->saveButton());
    ASSERT_TRUE(waitDialog());
    // The refusal names the field that is missing.
    EXPECT_EQ(topDialog()->findChild<QLabel *>("zavoDialogMessage")->text().toStdString(),
              "Required fields are missing or invalid.\nExcise number");
    answerYes(); // the error dialog
    ASSERT_TRUE(waitUntil([sheet] { return sheet->frame()->currentTab() == 4; }))
        << "shown: " << sheet->frame()->currentTab() << " focus: "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "");
}

} // namespace
} // namespace zavo::testing
