// The settings page as the administrator meets it against the local server:
// the ten tabs, the configuration tab's security, sale, purchase and
// accounting areas, the question before leaving unsaved edits, the history of
// the settings, the session length a saved setting gives the next sign-in,
// and the faults of a load and of a save. The operator reaches none of it.
//
// With ZAVO_SCREENSHOT_DIR set, the page, the question and each area are
// saved in both themes.
#include "components/audit/audit_view.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/zavo_number_form.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/company_and_documents/company_settings_sub_view.h"
#include "pages/settings/company_and_documents/settings_error_panel.h"
#include "pages/settings/configuration/accounting_configuration_settings_view.h"
#include "pages/settings/configuration/ai_configuration_settings_view.h"
#include "pages/settings/configuration/arrival_configuration_settings_view.h"
#include "pages/settings/configuration/configuration_settings_view.h"
#include "pages/settings/configuration/crm_configuration_settings_view.h"
#include "pages/settings/configuration/delivery_configuration_settings_view.h"
#include "pages/settings/configuration/sale_configuration_settings_view.h"
#include "pages/settings/configuration/security_configuration_settings_view.h"
#include "pages/settings/configuration/translation_language_card.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "services/configuration/configuration_service.h"
#include "services/sale/sale_service.h"
#include "services/user/user_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolButton>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

// The helpers shared by the walks reach a tab or sub-tab by its position, counted from 0. They
// return a value, so they can only use EXPECT, not ASSERT: on a timeout they report the failure
// and may return null, which is why the walks check the pointer before using it.
class SettingsConfigurationWalk : public HostedAppTest
{
protected:
    GeneralSettingsPage *openSettings()
    {
        auto *shell = window->findChild<ShellRouteWrapper *>();
        EXPECT_TRUE(shell->sideBar()->activate(tx("Settings", "Paramètres")));
        return page<GeneralSettingsPage>();
    }

    ConfigurationSettingsView *openConfiguration(GeneralSettingsPage *settings)
    {
        // The configuration is the fifth of the page's tabs. The cast gives null while another
        // tab's view is still current, so the wait ends only once the switch has happened.
        click(settings->tabs()->tabHeader(4));
        ConfigurationSettingsView *view = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            view = qobject_cast<ConfigurationSettingsView *>(settings->tabs()->currentView());
            return view != nullptr;
        })) << "not so within 5 s";
        return view;
    }

    // The sub-tab `index` clicked, its view once it has loaded.
    template<class View>
    View *area(ConfigurationSettingsView *configuration, int index)
    {
        // The wait needs the right type of view, at least one load counted and none running. A
        // load that failed counts too: the walk with a refused load gets its view back from here
        // and then finds its error. A click that raises the unsaved-edits question cannot go
        // through here, since nothing would answer the question during the wait.
        click(configuration->tabs()->tabHeader(index));
        View *view = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            view = qobject_cast<View *>(configuration->tabs()->currentView());
            return view && view->loadCount() > 0 && !view->isLoading();
        })) << "not so within 5 s";
        return view;
    }


    // Types the text, then leaves the field with Tab. What the field reads afterwards is the value
    // it settled on, which can differ from the keys: 150 typed as a number of copies reads 99.
    static void leaveWith(ZavoTextForm *field, const QString &keys)
    {
        typeInto(field, keys);
        QTest::keyClick(field->lineEdit(), Qt::Key_Tab);
    }
};

// One long walk whose steps depend on each other: the 45 typed first survives three refused
// departures, is saved, sets the length of the next sign-in and is then looked for in the history.
// The steps cannot be reordered.
TEST_F(SettingsConfigurationWalk, TheAdministratorSetsTheSessionLengthAndMeetsTheGuardAndTheHistory)
{
    startSignedInShell();
    // A failed ASSERT inside a helper leaves only that helper, so the walk has to ask for it and
    // stop by itself.
    ASSERT_FALSE(HasFatalFailure());
    GeneralSettingsPage *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->tabs()->count(), 10);
    ASSERT_NE(settings->tabs()->currentView()->findChild<CompanySettingsSubView *>(), nullptr)
        << "the firm's form";
    screenshots(QStringLiteral("settings_page"));

    ConfigurationSettingsView *configuration = openConfiguration(settings);
    ASSERT_NE(configuration, nullptr);
    auto *security = area<SecurityConfigurationSettingsView>(configuration, 2);
    ASSERT_NE(security, nullptr);
    EXPECT_EQ(security->sessionField()->text(), QStringLiteral("480"));
    // Save is off while the fields hold what was loaded; the edit below is what turns it on.
    EXPECT_FALSE(security->saveButton()->isEnabled());

    leaveWith(security->sessionField(), QStringLiteral("45"));
    EXPECT_TRUE(security->saveButton()->isEnabled());
    // The question is expected only over unsaved edits, so the walk waits until the page's
    // provider knows of this one before it tries to leave.
    ASSERT_TRUE(waitUntil([settings] { return settings->provider().hasUnsavedChanges(); }));

    click(configuration->tabs()->tabHeader(4));
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
    const QString question = tx("Changes are being made to the current page.\nDo you want to "
                                "continue without saving ?",
                                "Des changements sont en cours dans la page actuelle.\nVoulez-vous "
                                "continuer sans sauvegarder ?");
    // The dialog may hold other labels, so each one is looked at and the exact text must be on at
    // least one of them.
    bool asked = false;
    for (QLabel *label : topLayer()->findChildren<QLabel *>())
        asked = asked || label->text() == question;
    EXPECT_TRUE(asked);
    screenshots(QStringLiteral("settings_unsaved_question"));
    answerQuestion(false);
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
    // The pointers are compared, so the very same view must still be current. A view built again
    // would have loaded 480 from the server and lost the 45.
    EXPECT_EQ(configuration->tabs()->currentView(), security) << "Cancel keeps the tab";
    EXPECT_EQ(security->sessionField()->text(), QStringLiteral("45"));
    EXPECT_TRUE(security->saveButton()->isEnabled());

    // Leaving the page asks the same, whichever way: "no" keeps the edit.
    const std::vector<std::pair<const char *, std::function<void()>>> roads{
        {"another section", [shell = window->findChild<ShellRouteWrapper *>()] {
             EXPECT_TRUE(shell->sideBar()->activate(tx("Customers", "Clients")));
         }},
        {"signing out", [this] { topBar()->onLogoutPressed(); }},
    };
    // Each road is tried with the same edit still pending, which works only because the answer
    // "no" of the round before kept it.
    for (const auto &[road, leave] : roads) {
        security->sessionField()->lineEdit()->setFocus();
        leave();
        ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; })) << road << " asks nothing";
        bool askedAgain = false;
        for (QLabel *label : topLayer()->findChildren<QLabel *>())
            askedAgain = askedAgain || label->text() == question;
        EXPECT_TRUE(askedAgain) << road;
        answerQuestion(false);
        ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; })) << road;
        // Leaves time for a navigation that would wrongly start after the dialog has closed.
        // Checked at once, the page would still be there and the test would pass for nothing.
        QTest::qWait(50);
        EXPECT_EQ(current<GeneralSettingsPage>(), settings) << road << " left the page";
        EXPECT_EQ(security->sessionField()->text(), QStringLiteral("45")) << road;
    }

    EXPECT_EQ(security->editedValues(), (EditedValues{{"user.token.timeout", "45"}}))
        << "the bulk body: the edited key only";
    click(security->saveButton());
    const QString saved = tx("Security configuration updated successfully.",
                             "Configuration de sécurité modifiée avec succès.");
    // The list is tested for being empty first, since last() may not be called on an empty list.
    ASSERT_TRUE(waitUntil([&] {
        const auto shown = toasts(ToastKind::success);
        return !shown.isEmpty() && shown.last()->subtitle() == saved;
    }));
    // The first load is the one waited for when the tab was opened, the second follows the save.
    // Only after it does the 45 read below come from the server rather than from the keyboard.
    ASSERT_TRUE(waitUntil([security] { return security->loadCount() == 2 && !security->isLoading(); }));
    EXPECT_EQ(security->sessionField()->text(), QStringLiteral("45"));
    EXPECT_FALSE(security->saveButton()->isEnabled());
    ASSERT_TRUE(waitUntil([settings] { return !settings->provider().hasUnsavedChanges(); }));
    screenshots(QStringLiteral("settings_security"));

    // The next sign-in lasts 45 minutes.
    keepSession(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_FALSE(HasFatalFailure());
    UserTokenFilter filter;
    // Limits the sessions to those of the signed-in user, so that no other user's session is
    // measured.
    filter.userId = AppConfig::user()->id;
    const auto sessions = awaited(UserService::getTokens(filter));
    ASSERT_TRUE(sessions.response) << sessions.getErrorMessage().toStdString();
    // Of the sessions listed, the last one that carries a token is kept. The name hides the
    // fixture's current<>() for the rest of this test, so that helper can only be called above
    // this line.
    std::optional<UserToken> current;
    for (const UserToken &token : sessions.response->dataList)
        if (!token.token.isEmpty())
            current = token;
    ASSERT_TRUE(current);
    // The session runs from its first connection to its expiration: 45 minutes are 2700 seconds,
    // where the 480 read at the start would have given 28800.
    EXPECT_EQ(current->firstConnectionDate.toQDateTime().secsTo(current->expirationDate.toQDateTime()),
              45 * 60);

    click(configuration->historyButton());
    AuditView *history = nullptr;
    // The dialog has to exist, have finished loading and hold an entry before first() is called
    // below. The pointer is tested first because the dialog may not be open yet on the early turns
    // of the wait.
    ASSERT_TRUE(waitUntil([&] {
        history = dialog<AuditView>();
        return history && !history->isLoading() && !history->entries().isEmpty();
    }, 10s));
    const AuditEntry &latest = history->entries().first();
    EXPECT_EQ(latest.userId, AppConfig::user()->id) << "the change names its author";
    EXPECT_FALSE(latest.userName.isEmpty());
    // Only the session length was edited and the bulk body held that key alone, so a second table
    // entry here would mean that untouched settings were written as well.
    ASSERT_EQ(latest.tables.size(), 1) << "one setting was written";
    EXPECT_EQ(latest.tables.first().tableName, QStringLiteral("cfg_setting"));
    EXPECT_EQ(latest.tables.first().entityId, 52) << "the row of user.token.timeout";
    screenshots(QStringLiteral("settings_configuration_history"));
    // The dialog lies over the page and has to go before the sub-tabs under it are clicked again.
    closeTopDialog();

    // Sale: the copies and the history depth are held in range.
    auto *sale = area<SaleConfigurationSettingsView>(configuration, 4);
    ASSERT_NE(sale, nullptr) << "no edits: no question";
    // Out-of-range numbers are brought to the nearest bound when the field is left, not refused:
    // 150 copies become 99, and a history depth of 0 becomes 1.
    leaveWith(sale->copyFields().at(0), QStringLiteral("150"));
    EXPECT_EQ(sale->copyFields().at(0)->text(), QStringLiteral("99"));
    leaveWith(sale->historyField(), QStringLiteral("0"));
    EXPECT_EQ(sale->historyField()->text(), QStringLiteral("1"));
    EXPECT_TRUE(sale->saveButton()->isEnabled());
    // A layout short of room could squeeze the switches below the height they ask for. The check
    // holds each of them to at least its size hint.
    for (ZavoSwitch *control : {sale->freeLineSwitch(), sale->lastPriceSwitch()})
        EXPECT_GE(control->height(), control->sizeHint().height()) << "the long form keeps its switches";
    screenshots(QStringLiteral("settings_sale"));
    ASSERT_TRUE(waitUntil([settings] { return settings->provider().hasUnsavedChanges(); }));

    // Clicked by hand and not through area(), because the sale edits raise the question first and
    // the accounting view only comes once it is answered. Here "yes" drops the 99 and the 1, which
    // are never saved.
    click(configuration->tabs()->tabHeader(1));
    answerQuestion(true);
    AccountingConfigurationSettingsView *accounting = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        accounting = qobject_cast<AccountingConfigurationSettingsView *>(
            configuration->tabs()->currentView());
        return accounting && accounting->loadCount() > 0 && !accounting->isLoading();
    }));
    ZavoTextForm *size = accounting->field(QStringLiteral("accounting.account.size"));
    EXPECT_EQ(size->text(), QStringLiteral("8"));
    // The same rule with an upper bound of 15: 20 typed is held at 15, and the result still counts
    // as an edit of the stored 8.
    leaveWith(size, QStringLiteral("20"));
    EXPECT_EQ(size->text(), QStringLiteral("15"));
    EXPECT_TRUE(accounting->saveButton()->isEnabled());
    screenshots(QStringLiteral("settings_accounting"));
}

// Covers a setting the server has no row for: the view must show a default, and an edit of it must
// still count although there is no stored value to compare it with. Nothing is saved in this walk.
TEST_F(SettingsConfigurationWalk, APurchaseSwitchWithoutItsRowCanBeSaved)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    // A folder whose purchase area lacks the lot-label row.
    admin("/_Test/Fault",
          R"({"path": "/Configuration/Get/Arrival", "status": 200, "count": 1, "body": )"
          R"("{\"response\":[{\"id\":28,\"key\":\"arrival.input_change_base_tariff\",)"
          R"(\"value\":\"false\",\"defaultValue\":\"false\"}],\"information\":null,\"error\":null}"})");
    GeneralSettingsPage *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    ConfigurationSettingsView *configuration = openConfiguration(settings);
    auto *purchase = area<ArrivalConfigurationSettingsView>(configuration, 5);
    ASSERT_NE(purchase, nullptr);
    EXPECT_TRUE(purchase->lotLabelSwitch()->value()) << "no row: on";
    // The click is aimed at the middle of the track. Two clicks take the switch from on to off and
    // back to on, so it ends at the value it first showed.
    QTest::mouseClick(purchase->lotLabelSwitch(), Qt::LeftButton, {},
                      purchase->lotLabelSwitch()->trackRect().center().toPoint());
    QTest::mouseClick(purchase->lotLabelSwitch(), Qt::LeftButton, {},
                      purchase->lotLabelSwitch()->trackRect().center().toPoint());
    // The switch shows its first value again, yet Save is on. With a row, a value equal to the
    // stored one would be no edit; without a row, the key itself is what there is to save.
    EXPECT_TRUE(purchase->saveButton()->isEnabled()) << "an edited key without its row counts";
    // Removed before the area is opened again, so that the next load gets the real rows.
    deleteFaults();
    ASSERT_TRUE(waitUntil([settings] { return settings->provider().hasUnsavedChanges(); }));
    // Goes to the sale sub-tab and back, giving up the edit on the way, so that the purchase area
    // loads anew.
    click(configuration->tabs()->tabHeader(5 - 1));
    answerQuestion(true);
    click(configuration->tabs()->tabHeader(5));
    ASSERT_TRUE(waitUntil([&] {
        // The view is looked up again on each turn of the wait, since the pointer held from before
        // the departure may not be that of the view now shown.
        purchase = qobject_cast<ArrivalConfigurationSettingsView *>(configuration->tabs()->currentView());
        return purchase && purchase->loadCount() > 0 && !purchase->isLoading();
    }));
    // Off here, while the missing row gave on: the two differ, so this value can only have been
    // read from the stored row and not from the default.
    EXPECT_FALSE(purchase->lotLabelSwitch()->value()) << "the demo folder's own row";
    screenshots(QStringLiteral("settings_purchase"));
}

TEST_F(SettingsConfigurationWalk, AFailedLoadOffersRefreshAndAFailedSaveKeepsTheEdit)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    GeneralSettingsPage *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    ConfigurationSettingsView *configuration = openConfiguration(settings);
    // Set once the configuration is open and before the security sub-tab is clicked, so that the
    // single faulty answer meets that area's first load.
    admin("/_Test/Fault", R"({"path": "/Configuration/Get/Security", "status": 500, "count": 1})");
    auto *security = area<SecurityConfigurationSettingsView>(configuration, 2);
    ASSERT_NE(security, nullptr);
    EXPECT_TRUE(security->hasError());
    ASSERT_TRUE(waitUntil([security] { return security->refreshButton()->isVisible(); }));
    screenshots(QStringLiteral("settings_load_error"));
    click(security->refreshButton());
    // The failed load was the first, the refresh is the second. The fault was good for one
    // request, so this one gets the real answer.
    ASSERT_TRUE(waitUntil([security] { return security->loadCount() == 2 && !security->isLoading(); }));
    EXPECT_FALSE(security->hasError());
    // Kept as read, not written as a number, so that the comparison at the end holds whatever
    // length the server has stored.
    const QString stored = security->sessionField()->text();

    // One way for the save to go wrong. The middle member is a piece of JSON without its braces,
    // put after the path below; the last one says that the client must give up before the delayed
    // answer arrives.
    struct Fault
    {
        const char *name;
        const char *rest;
        bool timeOut;
    };
    const Fault faults[] = {
        {"refused", R"("status": 500, "count": 1)", false},
        {"timed out", R"("delayMs": 1500, "status": 503, "count": 1)", true},
        {"answered without its rows", R"("status": 200, "count": 1, "body": "{\"response\":null}")", false},
    };
    // The three faults run on the same view, one after the other. After each, the 33 stays in the
    // field and Save stays on, which is also what lets the next round begin.
    for (const Fault &fault : faults) {
        SCOPED_TRACE(fault.name);
        leaveWith(security->sessionField(), QStringLiteral("33"));
        ASSERT_TRUE(security->saveButton()->isEnabled());
        // The pieces join into one object, for the first fault {"path":
        // "/Configuration/Update/Bulk", "status": 500, "count": 1}.
        admin("/_Test/Fault",
              QByteArray(R"({"path": "/Configuration/Update/Bulk", )") + fault.rest + "}");
        // Cuts the client's timeouts to a fiftieth so that they end before the 1500 ms delay. It
        // is set just before the save and put back once the notice is up, so that later requests
        // get their full time.
        if (fault.timeOut)
            ApiHelpers::setTimeoutScale(0.02);
        // Notices of the earlier rounds may still be up, so each round counts how many were added
        // and not how many there are.
        const int before = int(toasts(ToastKind::error).size());
        click(security->saveButton());
        ASSERT_TRUE(waitUntil([&] { return int(toasts(ToastKind::error).size()) == before + 1; }, 10s));
        ApiHelpers::setTimeoutScale(1.0);
        ASSERT_TRUE(waitUntil([security] { return !security->isLoading(); }));
        // Gives a second notice for the same failure the time to appear, as the count below must
        // be exactly one more.
        QTest::qWait(100);
        EXPECT_EQ(int(toasts(ToastKind::error).size()), before + 1) << "one red notice";
        EXPECT_TRUE(toasts(ToastKind::success).isEmpty());
        EXPECT_EQ(security->sessionField()->text(), QStringLiteral("33")) << "the edit stays";
        EXPECT_TRUE(security->saveButton()->isEnabled());
        // Outlasts the 1500 ms delay, so that the late answer is over before the faults are
        // removed and the next round starts.
        if (fault.timeOut)
            QTest::qWait(1600);
        deleteFaults();
    }
    // Asks the service directly, past the view: the field still shows 33, so only the server can
    // tell that none of the three saves was written.
    const auto rows = awaited(ConfigurationService::getSecurityConfigs());
    ASSERT_TRUE(rows.response);
    EXPECT_EQ(Configuration::get(*rows.response, QStringLiteral("user.token.timeout"))->value, stored)
        << "the server kept its value";
}

// The order carries the test: assigning is refused while no round is stored, then R2 is stored,
// then the assignment is tried with an empty answer and at last for real.
TEST_F(SettingsConfigurationWalk, TheStoredDefaultRoundGoesToOrdersWithoutARound)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    GeneralSettingsPage *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    ConfigurationSettingsView *configuration = openConfiguration(settings);
    auto *delivery = area<DeliveryConfigurationSettingsView>(configuration, 6);
    ASSERT_NE(delivery, nullptr);
    EXPECT_FALSE(delivery->allRoundsSwitch()->value()) << "the demo folder stores \"false\"";

    // Without a stored round the server refuses.
    click(delivery->assignButton());
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return toasts(ToastKind::error).size() == 1; }, 10s));
    // The button comes back when the call has ended. Clicked earlier, it would do nothing.
    ASSERT_TRUE(waitUntil([delivery] { return delivery->assignButton()->isEnabled(); }));

    pick(delivery->roundSelector(), QStringLiteral("R2"));
    ASSERT_FALSE(HasFatalFailure());
    // The selector shows the round's code while the setting holds its id as text: picking R2 has
    // to give "25".
    EXPECT_EQ(delivery->editedValues().value(QStringLiteral("delivery.default_round_id")),
              QStringLiteral("25"));
    EXPECT_TRUE(delivery->saveButton()->isEnabled());
    click(delivery->saveButton());
    ASSERT_TRUE(waitUntil([delivery] { return delivery->loadCount() == 2 && !delivery->isLoading(); }));
    EXPECT_EQ(delivery->roundSelector()->codeText(), QStringLiteral("R2"));
    EXPECT_FALSE(delivery->saveButton()->isEnabled());
    screenshots(QStringLiteral("settings_delivery"));

    // The number of orders depends on the demo data, so only the form of the sentence is checked:
    // "3 order(s) updated." matches, while a sentence without its number does not.
    const QRegularExpression updated(
        tx("^\\d+ order\\(s\\) updated\\.$", "^\\d+ commande\\(s\\) mise\\(s\\) à jour\\.$"));
    // Looks through all the success notices, since others can be up at the same time. A notice
    // without a subtitle is read as an empty text, which cannot match.
    const auto toldUpdated = [&] {
        for (ZavoToast *toast : toasts(ToastKind::success))
            if (updated.match(toast->subtitle().value_or(QString())).hasMatch())
                return true;
        return false;
    };
    // Answered without the number of orders it updated, it updated none that it says.
    answerUnmadeOnce("/Sale/DeliveryRound/AssignDefaultToOpenOrders", "null");
    click(delivery->assignButton());
    answerQuestion(true);
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([delivery] { return delivery->assignButton()->isEnabled(); }));
    // Checked only once the button is back, when the call has ended; before that, a missing notice
    // would prove nothing.
    EXPECT_FALSE(toldUpdated());

    click(delivery->assignButton());
    answerQuestion(true);
    ASSERT_TRUE(waitUntil(toldUpdated, 10s));
    // A second assignment finds nothing left to do. An answer without a number would fail here as
    // well, since it does not equal 0.
    const auto again = awaited(SaleService::assignDefaultDeliveryRoundToOpenOrders());
    EXPECT_EQ(again.response, 0) << "every open order has the stored round or its own";
}

// This area is saved as one record and not key by key, so the walk checks the fields it leaves
// alone as well as the one it flips.
TEST_F(SettingsConfigurationWalk, TheCrmRecordIsEditedAndSavedWhole)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    GeneralSettingsPage *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    ConfigurationSettingsView *configuration = openConfiguration(settings);
    auto *crm = area<CrmConfigurationSettingsView>(configuration, 7);
    ASSERT_NE(crm, nullptr);
    ASSERT_TRUE(crm->record());
    ZavoSwitch *taxes = crm->switchOf(QStringLiteral("displayTaxDetails"));
    ZavoSwitch *price = crm->switchOf(QStringLiteral("canChangePrice"));
    EXPECT_TRUE(taxes->value());
    EXPECT_FALSE(price->value());
    EXPECT_EQ(crm->deliveryDateDropdown()->value().toString(), QStringLiteral("WARNING"));
    // Clicks the middle of the track, which turns the switch to its other value.
    const auto flip = [](ZavoSwitch *control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, control->trackRect().center().toPoint());
    };
    flip(price);
    EXPECT_TRUE(crm->saveButton()->isEnabled());
    // Edits are judged against the stored record and not by whether a switch was touched: price
    // goes from false to true and back to false, and Save turns off again.
    flip(price);
    EXPECT_FALSE(crm->saveButton()->isEnabled()) << "back to the stored record";
    flip(taxes);
    screenshots(QStringLiteral("settings_crm"));
    click(crm->saveButton());
    ASSERT_TRUE(waitUntil([crm] { return crm->loadCount() == 2 && !crm->isLoading(); }));
    EXPECT_FALSE(crm->saveButton()->isEnabled());
    const auto stored = awaited(ConfigurationService::getCrmConfiguration());
    ASSERT_TRUE(stored.response);
    // Only the tax details were flipped, from true to false. The other two must come back as
    // loaded, or saving the whole record would have overwritten them.
    EXPECT_FALSE(stored.response->displayTaxDetails);
    EXPECT_EQ(stored.response->limitDeliveryDate, QStringLiteral("WARNING"));
    EXPECT_FALSE(stored.response->canChangePrice);

    // A switch flipped while a slow save runs stays flipped, to be saved next.
    admin("/_Test/Fault", R"({"path": "/Configuration/Crm/Update", "delayMs": 800, "count": 1})");
    flip(taxes);
    // The tax details are back to true in this save, which the fault holds for 800 ms.
    click(crm->saveButton());
    // Read straight after the click, with no wait: the save must still be running for the next
    // flip to fall inside it.
    ASSERT_TRUE(crm->isLoading());
    flip(price);
    ASSERT_TRUE(waitUntil([crm] { return !crm->isLoading(); }, 10s));
    // Leaves time for a late refill from the saved record to put the price switch back, which the
    // checks below would then show.
    QTest::qWait(200);
    EXPECT_TRUE(price->value());
    EXPECT_TRUE(crm->edited().canChangePrice);
    ASSERT_TRUE(crm->saveButton()->isEnabled()) << "the later switch is still to save";
    click(crm->saveButton());
    // Both conditions are needed: Save is also off while nothing has been taken up yet, and a
    // finished load alone does not say that the later switch was stored.
    ASSERT_TRUE(waitUntil([crm] { return !crm->isLoading() && !crm->saveButton()->isEnabled(); }, 10s));
    const auto both = awaited(ConfigurationService::getCrmConfiguration());
    ASSERT_TRUE(both.response);
    // The first is true through the slow save, the second through the one after it, so neither
    // save undid the other.
    EXPECT_TRUE(both.response->displayTaxDetails);
    EXPECT_TRUE(both.response->canChangePrice);
    // The record as the walk above left it, for the walks after this one.
    ASSERT_TRUE(awaited(ConfigurationService::updateCrmConfiguration(
                            CRMConfigurationUpdate::fromConfiguration(*stored.response)))
                    .response);
}

// Saves twice: the first offer is accepted but answered without a number, the second is accepted
// for real. The second edit is needed because the offer comes with newly saved instructions.
TEST_F(SettingsConfigurationWalk, NewAiInstructionsOfferToReadTheWaitingInvoicesAgain)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    GeneralSettingsPage *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    ConfigurationSettingsView *configuration = openConfiguration(settings);
    auto *ai = area<AiConfigurationSettingsView>(configuration, 8);
    ASSERT_NE(ai, nullptr);
    EXPECT_TRUE(ai->switchOf(QStringLiteral("ai.invoice.confirm_order_creation"))->value());
    ai->instructionsField()->setFocus();
    QTest::keyClicks(ai->instructionsField(), QStringLiteral("Lire la DLC."));
    // The text is compared exactly further down, so Tab has to move on from this field and not be
    // typed into it, as a QPlainTextEdit does by default.
    QTest::keyClick(ai->instructionsField(), Qt::Key_Tab);
    ASSERT_TRUE(ai->saveButton()->isEnabled());
    screenshots(QStringLiteral("settings_ai"));
    click(ai->saveButton());

    // The demo folder holds invoices that have not led to an order.
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }, 10s));
    const QString offer = tx(" invoice(s) have not been turned into an order yet.",
                             " facture(s) n'ont pas encore abouti à une commande.");
    bool offered = false;
    // The sentence starts with a number that depends on the demo data, so only the part after it
    // is looked for.
    for (QLabel *label : topLayer()->findChildren<QLabel *>())
        offered = offered || label->text().contains(offer);
    EXPECT_TRUE(offered);
    EXPECT_FALSE(ai->saveButton()->isEnabled()) << "Save waits for the offer";
    screenshots(QStringLiteral("settings_ai_reprocess_offer"));
    const QString queued = tx(" invoice(s) queued again, processed on the next run",
                              " facture(s) remise(s) en file, traitement au prochain passage");
    // The number stands at the front of this notice too, hence the comparison of the ending. Here
    // the text is in the title, where other notices of these walks have it in the subtitle.
    const auto toldQueued = [&] {
        for (ZavoToast *toast : toasts(ToastKind::success))
            if (toast->title().endsWith(queued))
                return true;
        return false;
    };
    // Answered without the number of invoices queued, it queued none that it says.
    answerUnmadeOnce("/Ai/PurchaseInvoice/Reprocess/Unconverted", "null");
    answerQuestion(true);
    EXPECT_TRUE(toldNotMade());
    EXPECT_FALSE(toldQueued());
    // The area loads again even though the queuing was not made: the instructions were saved
    // before the offer and must read back as typed.
    ASSERT_TRUE(waitUntil([ai] { return ai->loadCount() == 2 && !ai->isLoading(); }, 10s));
    EXPECT_EQ(ai->instructionsField()->toPlainText(), QStringLiteral("Lire la DLC."));

    ai->instructionsField()->setFocus();
    // Puts the caret at the end of the text, so that the second sentence is added after the first
    // wherever the reload left it.
    QTest::keyClick(ai->instructionsField(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(ai->instructionsField(), QStringLiteral(" Et le lot."));
    QTest::keyClick(ai->instructionsField(), Qt::Key_Tab);
    ASSERT_TRUE(ai->saveButton()->isEnabled());
    click(ai->saveButton());
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }, 10s));
    answerQuestion(true);
    ASSERT_TRUE(waitUntil(toldQueued, 10s));
    // The third load: one on opening the area and one after each of the two saves.
    ASSERT_TRUE(waitUntil([ai] { return ai->loadCount() == 3 && !ai->isLoading(); }, 10s));
    EXPECT_EQ(ai->instructionsField()->toPlainText(), QStringLiteral("Lire la DLC. Et le lot."));
    EXPECT_FALSE(ai->saveButton()->isEnabled());
}

// New instructions saved while the waiting invoices cannot be counted: the
// instructions are stored, no offer is made as if none were waiting, and the
// user is told they could not be counted.
TEST_F(SettingsConfigurationWalk, NewAiInstructionsWhoseWaitingInvoicesCannotBeCountedSaySo)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    // Read before anything is typed, to be written back at the end so that the later walks find
    // the instructions as they were.
    const auto kept = awaited(ConfigurationService::getConfigurationByKey("ai.invoice.extraction_instructions"));
    GeneralSettingsPage *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    ConfigurationSettingsView *configuration = openConfiguration(settings);
    auto *ai = area<AiConfigurationSettingsView>(configuration, 8);
    ASSERT_NE(ai, nullptr);
    const QString notCounted = tx("The invoices waiting for an order could not be counted.",
                                  "Les factures en attente de commande n'ont pas pu être comptées.");
    // Counts the notices with this very title, so that other errors on screen do not enter into
    // it.
    const auto told = [&] {
        int count = 0;
        for (ZavoToast *toast : toasts(ToastKind::error))
            count += toast->title() == notCounted;
        return count;
    };
    int loads = ai->loadCount();
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        // Only the search for invoices is made to fail. The save itself goes through, which is
        // what the read of the stored instructions checks at the end of the round.
        failReads("/Ai/PurchaseInvoice/Search", failure);
        // The number of the failure makes the text differ from round to round. The same text twice
        // would be no edit, Save would stay off, and the stored value could be that of the round
        // before.
        const QString typed = QStringLiteral("Lire le lot %1.").arg(int(failure));
        ai->instructionsField()->setFocus();
        // Selects everything, so that the typed text replaces the instructions of the round before
        // and is not added to them.
        QTest::keyClick(ai->instructionsField(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ai->instructionsField(), typed);
        QTest::keyClick(ai->instructionsField(), Qt::Key_Tab);
        ASSERT_TRUE(ai->saveButton()->isEnabled());
        const int before = told();
        click(ai->saveButton());
        ASSERT_TRUE(waitUntil([&] { return told() == before + 1; }, 10s)) << "the count is not told as none";
        EXPECT_EQ(topLayer(), nullptr) << "no offer without a count";
        // Waits for a load beyond those already counted, then takes the new count for the next
        // round. Without it the next text could be typed into a field about to be refilled.
        ASSERT_TRUE(waitUntil([&] { return ai->loadCount() > loads && !ai->isLoading(); }, 10s));
        loads = ai->loadCount();
        EXPECT_EQ(awaited(ConfigurationService::getConfigurationByKey("ai.invoice.extraction_instructions"))
                      .response->value.value_or(QString()),
                  typed);
        deleteFaults();
    }
    ASSERT_TRUE(kept.response);
    ASSERT_TRUE(awaited(ConfigurationService::updateConfiguration(
                            "ai.invoice.extraction_instructions", kept.response->value.value_or(QString())))
                    .response);
}

// The languages' read failing in each way in turn (the first read, then each
// "Rafraîchir"): the card says it could not read them, never "No language
// declared", and reads again once the server answers.
TEST_F(SettingsConfigurationWalk, TranslationLanguagesWhoseReadFailsAreToldAndReadAgainOnRefresh)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    GeneralSettingsPage *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    const char *route = "/Configuration/Language/GetAll";
    const QList<ReadFailure> failures{ReadFailure::serverError, ReadFailure::cutOff,
                                      ReadFailure::notJson, ReadFailure::refused};
    // Set before the configuration is opened, because the card reads its languages as soon as the
    // first sub-tab shows.
    failReads(route, failures.first());
    ConfigurationSettingsView *configuration = openConfiguration(settings);
    TranslationLanguageCard *card = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        card = configuration->tabs()->currentView()->findChild<TranslationLanguageCard *>();
        return card && card->loadCount() > 0 && !card->isLoading();
    }));
    // The label is found by its object name even while hidden, so its visibility can be asked in
    // either state.
    const auto empty = [card] { return card->findChild<QLabel *>(QStringLiteral("translationLanguageEmpty")); };
    // Each turn checks the failure already met, then prepares the next one before the click. With
    // four failures, the first comes from opening the tab, the other three from a refresh each,
    // and the fourth refresh gets the real answer.
    for (int i = 0; i < failures.size(); ++i) {
        const std::string what = failureName(failures[i]).toStdString();
        ASSERT_TRUE(waitUntil([card] { return !card->isLoading(); }, 10s)) << what;
        EXPECT_FALSE(empty()->isVisible()) << what << ": " << empty()->text().toStdString();
        auto *panel = card->findChild<SettingsErrorPanel *>();
        ASSERT_TRUE(panel && panel->isVisible()) << what << ": no panel says the languages were not read";
        if (i + 1 < failures.size())
            failReads(route, failures[i + 1]);
        else
            deleteFaults();
        // Counted before the click, so that a read which ends quickly is not missed.
        const int loads = card->loadCount();
        click(panel->refreshButton());
        ASSERT_TRUE(waitUntil([card, loads] { return card->loadCount() > loads; })) << what;
    }
    ASSERT_TRUE(waitUntil([card] { return !card->isLoading(); }, 10s));
    EXPECT_EQ(card->languages().size(), 3);
    EXPECT_FALSE(card->findChild<SettingsErrorPanel *>()->isVisible());
    EXPECT_FALSE(empty()->isVisible());
}

// The card reads its list again after each attempt, made or not, and the load count climbs from 1
// to 5 along the walk. A step added in between would shift every count after it.
TEST_F(SettingsConfigurationWalk, TranslationLanguagesAreAddedTrimmedAndAUsedOneStays)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    GeneralSettingsPage *settings = openSettings();
    ASSERT_NE(settings, nullptr);
    ConfigurationSettingsView *configuration = openConfiguration(settings);
    TranslationLanguageCard *card = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        card = configuration->tabs()->currentView()->findChild<TranslationLanguageCard *>();
        return card && !card->isLoading();
    }));
    ASSERT_EQ(card->languages().size(), 3);

    click(card->addButton());
    LanguageNameForm *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = dialog<LanguageNameForm>()) != nullptr; }));
    typeInto(form->field(), QStringLiteral(" Italiano "));
    // The field keeps the spaces as typed. They are gone from the name in the list below, so the
    // trimming happens on the way out and not while typing.
    EXPECT_EQ(form->field()->text(), QStringLiteral(" Italiano "));
    screenshots(QStringLiteral("settings_language_dialog"));
    QTest::keyClick(form->field()->lineEdit(), Qt::Key_Return);
    const QString added = tx("Language added successfully.", "Langue ajoutée avec succès.");
    ASSERT_TRUE(waitUntil([&] {
        const auto shown = toasts(ToastKind::success);
        return !shown.isEmpty() && shown.last()->subtitle() == added;
    }, 10s));
    ASSERT_TRUE(waitUntil([card] { return card->loadCount() == 2 && !card->isLoading(); }));
    ASSERT_EQ(card->languages().size(), 4);
    EXPECT_EQ(card->languages().last().name, QStringLiteral("Italiano")) << "sent trimmed";
    // The list held for the session has to grow with the card's, from 3 to 4, without signing in
    // again.
    EXPECT_EQ(AppConfig::availableLanguages().size(), 4) << "offered at once in the session";
    screenshots(QStringLiteral("settings_translation_languages"));

    // English translates the demo products: the server refuses to delete it.
    QList<QToolButton *> bins = card->findChildren<QToolButton *>("translationLanguageDelete");
    ASSERT_EQ(bins.size(), 4);
    // The buttons are taken in the order of the rows: 1 is English, and 3 is the language just
    // added.
    click(bins.at(1));
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return toasts(ToastKind::error).size() == 1; }, 10s));
    ASSERT_TRUE(waitUntil([card] { return card->loadCount() == 3 && !card->isLoading(); }));
    EXPECT_EQ(card->languages().size(), 4);

    // Italian answered false, without an error: told, no success, still listed.
    answerUnmadeOnce("/Configuration/Language/Delete");
    // Looked up again, because the list has been read anew since the first lookup and the old
    // buttons may be gone.
    bins = card->findChildren<QToolButton *>("translationLanguageDelete");
    click(bins.at(3));
    answerQuestion(true);
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([card] { return card->loadCount() == 4 && !card->isLoading(); }));
    EXPECT_EQ(card->languages().size(), 4);
    // The notice of the addition may still be up, so the walk looks for the deletion's own text
    // and does not ask for an empty list.
    for (ZavoToast *toast : toasts(ToastKind::success))
        EXPECT_NE(toast->subtitle(), tx("Language deleted successfully.", "Langue supprimée avec succès."));

    // An addition answered without its language: told, no success, not listed.
    const auto toastsKept = keepToastsUp();
    // Both counts are taken before the attempt, as notices from the steps above may still be up:
    // one more must appear among the first, none among the second.
    const int told = notMadeNoticesOver(window.get());
    const qsizetype successes = toasts(ToastKind::success).size();
    answerUnmadeOnce("/Configuration/Language/New", "null");
    click(card->addButton());
    ASSERT_TRUE(waitUntil([&] { return (form = dialog<LanguageNameForm>()) != nullptr; }));
    typeInto(form->field(), QStringLiteral("Deutsch"));
    QTest::keyClick(form->field()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return notMadeNoticesOver(window.get()) == told + 1; }, 10s));
    ASSERT_TRUE(waitUntil([card] { return card->loadCount() == 5 && !card->isLoading(); }));
    EXPECT_EQ(card->languages().size(), 4);
    EXPECT_EQ(toasts(ToastKind::success).size(), successes) << "no success notice";
}

// The refusal is checked on both sides: the route does not open the page, and the server turns
// down the same write when it is sent without any page.
TEST_F(SettingsConfigurationWalk, TheOperatorReachesNoSettingsAndCannotWriteThem)
{
    startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
    ASSERT_FALSE(HasFatalFailure());
    router()->go("/settings");
    // Leaves time for the router to settle, so that the location read next is where the operator
    // ends up and not where the request began.
    QTest::qWait(200);
    EXPECT_FALSE(router()->location().startsWith(QStringLiteral("/settings")));
    EXPECT_EQ(current<GeneralSettingsPage>(), nullptr);
    // Calls the service directly, so the refusal has to come from the server and cannot be owed to
    // a hidden button. The cause code tells it from a write that failed for another reason.
    const auto refused = awaited(
        ConfigurationService::updateConfigurations({{QStringLiteral("user.token.timeout"),
                                                     QStringLiteral("1")}}));
    EXPECT_FALSE(refused.response);
    EXPECT_EQ(causeCode(refused), QStringLiteral("ACCESS_DENIED"));
}

} // namespace
} // namespace zavo::testing
