// The customer, supplier and product tax profile pages against the local
// server, as the administrator works them: a customer profile created,
// given a regime of CSS and renamed, and then offered by the customers'
// value list, then let go when a reload fails and deleted; a supplier regime's "included" switch; a used product profile
// kept after the question; the operator's refused writes; the history.
// With ZAVO_SCREENSHOT_DIR set, each page and dialog is saved in both themes.
#include "components/audit/audit_view.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "pages/tax/tax_tax_profile_page.h"
#include "pages/tax/tax_tax_view/tax_profile_view.h"
#include "services/tax/tax_service.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/theme_toggler.h"

#include <QPushButton>
#include <QTest>

#include <functional>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Drives one page class, TaxTaxProfilePage, through the customer, supplier and product routes in
// four tests that share the helpers below. Each test opens a page with an exact profile count,
// selects a profile by its code, then changes it through buttons, dialogs or the page's own
// methods. The outcome is awaited on the page, because replies arrive later, and the stored state
// is often read back through TaxService. The counts and codes rely on the server's starting data,
// such as 3 customer, 2 supplier and 4 product profiles.
class TaxProfilePagesWalk : public SignedInModulesShellTest
{
protected:
    // The page of `path` with its taxes and profiles loaded.
    TaxTaxProfilePage *openProfiles(const QString &path, int profiles)
    {
        router()->go(path);
        TaxTaxProfilePage *page = nullptr;
        // A non-fatal check, since ASSERT_TRUE cannot be used in a function that returns a value.
        // Callers therefore test the returned pointer themselves; after a timeout it holds
        // whatever the last poll found, which may be null.
        EXPECT_TRUE(waitUntil([&] {
            // The page may be the shell page itself or sit somewhere inside it, so both are tried
            // on each poll.
            QWidget *shown = router()->currentShellPage();
            page = shown ? (qobject_cast<TaxTaxProfilePage *>(shown)
                                ? qobject_cast<TaxTaxProfilePage *>(shown)
                                : shown->findChild<TaxTaxProfilePage *>())
                         : nullptr;
            // Taxes must be there too, because tests compare the offered taxes with them. The
            // count must match exactly, so a list that is still empty or holds another number of
            // profiles does not pass.
            return page && !page->taxes().isEmpty() && !page->profileList()->isLoading()
                   && page->profileList()->items().size() == profiles;
        })) << path.toStdString();
        return page;
    }
    // Returns a copy of the first listed profile with this code, or nullopt when none has it, so
    // the result stays valid when the list reloads.
    static std::optional<TaxProfile> byCode(TaxTaxProfilePage *page, const QString &code)
    {
        for (const auto &item : page->profileList()->items())
            if (item.item.code == code)
                return item.item;
        return std::nullopt;
    }
    // Selects the profile coded `code` and waits for its regimes.
    void select(TaxTaxProfilePage *page, const QString &code)
    {
        const auto profile = byCode(page, code);
        ASSERT_TRUE(profile) << code.toStdString();
        page->selectProfile(*profile);
        ASSERT_TRUE(waitUntil([&] {
            // The expected number of regimes comes from the profile as listed. A new profile has
            // none, so 0 rows match 0 regimes and the visible, settled list is what tells that the
            // selection took effect.
            return page->applianceList()->isVisible() && !page->applianceList()->isLoading()
                   && page->applianceList()->items().size() == profile->appliances.size();
        }));
    }
    // Index of the first entry with exactly this label, or -1 when there is none.
    static int entryOf(ZavoDropdownButton *box, const QString &label)
    {
        for (int i = 0; i < box->entries().size(); ++i)
            if (box->entries()[i].label == label)
                return i;
        return -1;
    }
};

TEST_F(TaxProfilePagesWalk, ACustomerProfileIsCreatedGivenARegimeRenamedAndOffered)
{
    TaxTaxProfilePage *page = openProfiles("/tax/customer-profile", 3);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->applianceList()->isVisible()) << "no regimes before a selection";
    EXPECT_FALSE(page->addApplianceButton()->isVisible());
    EXPECT_EQ(page->applianceList()->config().columns.size(), 2);
    screenshots("tax_profile_customer");

    click(page->addProfileButton());
    TaxProfileView *view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = dialog<TaxProfileView>()) != nullptr; }));
    ASSERT_NE(view->includedSwitch(), nullptr) << "customer profiles switch taxes included";
    typeInto(view->codeField(), "horeca");
    // The field turns the code into capitals while it is typed, and the later lookups use
    // "HORECA".
    EXPECT_EQ(view->codeField()->text(), "HORECA");
    click(view->saveButton());
    // The same dialog object must still be open, which shows that the save without a name did not
    // close it.
    EXPECT_EQ(dialog<TaxProfileView>(), view) << "no name, nothing sent";
    typeInto(view->nameField(), "Hôtels restaurants");
    screenshots("tax_profile_dialog");
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([&] { return dialog<TaxProfileView>() == nullptr; }));
    // The three profiles from the start plus the new one.
    ASSERT_TRUE(waitUntil([&] { return page->profileList()->items().size() == 4; }));

    // A regime of CSS: the offered taxes leave none out yet; another tax
    // clears the chosen regime.
    select(page, "HORECA");
    ASSERT_TRUE(page->addApplianceButton()->isVisible());
    click(page->addApplianceButton());
    TaxProfileAddApplianceView *add = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (add = dialog<TaxProfileAddApplianceView>()) != nullptr; }));
    EXPECT_EQ(add->taxBox()->entries().size(), page->taxes().size());
    EXPECT_FALSE(add->addButton()->isEnabled());
    // Taken first only to have a regime chosen, so that the change of tax below has something to
    // clear.
    ASSERT_TRUE(add->taxBox()->choose(entryOf(add->taxBox(), "Droits d'accise vins")));
    // This tax has 3 regimes and the next has 2. The different sizes let each wait tell the new
    // tax's regimes from the ones loaded before.
    ASSERT_TRUE(waitUntil([&] { return add->regimes().size() == 3; }));
    ASSERT_TRUE(add->regimeBox()->choose(0));
    EXPECT_TRUE(add->addButton()->isEnabled());
    ASSERT_TRUE(add->taxBox()->choose(entryOf(add->taxBox(), "Cotisation sécurité sociale")));
    // Checked straight after the change of tax, before the new regimes are awaited: a regime of
    // the former tax must not be addable under the new one.
    EXPECT_FALSE(add->addButton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return add->regimes().size() == 2; }));
    ASSERT_TRUE(add->regimeBox()->choose(entryOf(add->regimeBox(), "Redevable")));
    screenshots("tax_profile_add_regime");
    click(add->addButton());
    ASSERT_TRUE(waitUntil([&] { return dialog<TaxProfileAddApplianceView>() == nullptr; }));
    ASSERT_TRUE(waitUntil([&] {
        return page->selectedProfile() && page->selectedProfile()->appliances.size() == 1
               && page->applianceList()->items().size() == 1;
    }));
    // The row is built by the list's own row builder, so the texts checked are those the list
    // gives to its cells.
    const ZavoDataRow shown = page->applianceList()->config().rowBuilder(
        page->applianceList()->items()[0], 0);
    EXPECT_EQ(shown.row.cells[0].text, "Cotisation sécurité sociale");
    EXPECT_EQ(shown.row.cells[1].text, "Redevable");
    // A tax that already has a regime in the profile is no longer offered, hence one fewer than
    // all taxes.
    EXPECT_EQ(page->offeredTaxes().size(), page->taxes().size() - 1);

    // Renamed: the regime stays and the list offers the new name.
    page->openProfile(*page->selectedProfile());
    ASSERT_TRUE(waitUntil([&] { return (view = dialog<TaxProfileView>()) != nullptr; }));
    EXPECT_FALSE(view->codeField()->isEnabled());
    typeInto(view->nameField(), "HORECA France");
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([&] {
        // The selection is tested before its name is read, as it is an optional that may be empty
        // during the poll.
        return dialog<TaxProfileView>() == nullptr && page->selectedProfile()
               && page->selectedProfile()->name == "HORECA France";
    }));
    // Saving the name must not drop the regime added before.
    EXPECT_EQ(page->selectedProfile()->appliances.size(), 1);
    screenshots("tax_profile_customer_selected");

    const auto items = awaited(ValueListService::getValueList("TAX_CUSTOMER_PROFILE"));
    ASSERT_TRUE(items.response);
    bool offered = false;
    // Name and id must match on the same item, so an entry still under the old name does not
    // count.
    for (const ValueItem &item : *items.response)
        offered = offered || (item.name == "HORECA France" && item.id == page->selectedProfile()->id);
    EXPECT_TRUE(offered);
    const auto stored = awaited(TaxService::getCustomerProfileById(page->selectedProfile()->id));
    ASSERT_TRUE(stored.response);
    EXPECT_EQ(stored.response->appliances.value(0).tax->code, "CSS");

    // A failed reload lets the selection go: no entries the server may not hold.
    admin("/_Test/Fault", R"({"path": "/Tax/Profile/Customer/GetAll", "status": 500, "count": 1})");
    page->toggleApplianceIncluded(page->selectedProfile()->appliances[0], false);
    ASSERT_TRUE(waitUntil([&] { return topLayer() != nullptr; }));
    answerQuestion(true);
    ASSERT_FALSE(HasFatalFailure());
    // Both go together: a list left visible would show regimes of a profile that is no longer
    // selected.
    ASSERT_TRUE(waitUntil([&] { return !page->selectedProfile() && !page->applianceList()->isVisible(); }));
    EXPECT_FALSE(page->addApplianceButton()->isVisible());
    deleteFaults();

    // Deleted once asked, the selected profile leaves the page.
    ASSERT_TRUE(waitUntil([&] { return topLayer() == nullptr; }));
    // Leaving and coming back loads the profiles again. The page pointer is fetched anew, and the
    // count of 4 shows that the created profile was stored.
    router()->go("/tax/tax");
    page = openProfiles("/tax/customer-profile", 4);
    ASSERT_NE(page, nullptr);
    select(page, "HORECA");
    page->deleteProfile(*page->selectedProfile());
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] {
        return page->profileList()->items().size() == 3 && !page->selectedProfile()
               && !page->applianceList()->isVisible();
    }));
}

TEST_F(TaxProfilePagesWalk, TheSupplierSwitchSendsTheFlagAndShowsWhatWasStored)
{
    TaxTaxProfilePage *page = openProfiles("/tax/supplier-profile", 2);
    ASSERT_NE(page, nullptr);
    // One column more than the customer page, for the "included" switch.
    EXPECT_EQ(page->applianceList()->config().columns.size(), 3);
    select(page, "DOMESTIC");
    const auto rows = page->applianceList()->items();
    ASSERT_EQ(rows.size(), 2);
    // The flags start as on, off. The mouse click makes them on, on; the direct call makes them
    // off, on; the Space key brings them back to on, on.
    EXPECT_TRUE(rows[0].item.included);
    EXPECT_FALSE(rows[1].item.included);
    screenshots("tax_profile_supplier");

    // A click on the switch of the second regime turns it on, once stored.
    ZavoDataListView *table = page->applianceList()->table();
    const int switchColumn = table->model()->columnCount() - 2; // before the actions
    // The click goes to the viewport because visualRect() gives viewport coordinates. Row 1 is the
    // second regime.
    QTest::mouseClick(table->viewport(),
                      Qt::LeftButton,
                      {},
                      table->visualRect(table->model()->index(1, switchColumn)).center());
    ASSERT_TRUE(waitUntil([&] {
        const auto now = page->applianceList()->items();
        // The size is tested before the index, so a poll during a reload cannot read past the end
        // of the list.
        return now.size() == 2 && now[1].item.included;
    }));
    EXPECT_TRUE(page->applianceList()->items()[0].item.included);
    // Read back from the server, so the switch is known to be stored and not merely drawn.
    const auto stored = awaited(TaxService::getSupplierProfileById(page->selectedProfile()->id));
    ASSERT_TRUE(stored.response);
    EXPECT_TRUE(stored.response->appliances.value(1).included);

    page->toggleApplianceIncluded(page->applianceList()->items()[0].item, false);
    ASSERT_TRUE(waitUntil([&] {
        const auto now = page->applianceList()->items();
        return now.size() == 2 && !now[0].item.included;
    }));

    // From the keyboard: the row clicked is the current one, so Up highlights
    // the first regime, and Space turns its switch.
    table->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(page->applianceList()->highlightedIndex(), 1) << "the row clicked";
    // Keys are sent to the table, which holds the focus, and not to its viewport as the click was.
    QTest::keyClick(table, Qt::Key_Up);
    ASSERT_EQ(page->applianceList()->highlightedIndex(), 0);
    QTest::keyClick(table, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] {
        const auto now = page->applianceList()->items();
        return now.size() == 2 && now[0].item.included;
    }));
    EXPECT_TRUE(page->applianceList()->items()[1].item.included) << "only the highlighted one";
}

TEST_F(TaxProfilePagesWalk, AUsedProfileStaysARemovedRegimeIsAskedAndTheOperatorIsRefused)
{
    TaxTaxProfilePage *page = openProfiles("/tax/product-profile", 4);
    ASSERT_NE(page, nullptr);
    select(page, "VINS");
    // VINS has regimes for two taxes, and both are left out of the offer.
    EXPECT_EQ(page->offeredTaxes().size(), page->taxes().size() - 2);
    screenshots("tax_profile_product");

    // The Muscadet carries VINS: asked, refused with the server's message, kept.
    page->deleteProfile(*page->selectedProfile());
    answerQuestion(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] {
        return topLayer() && topLayer()->findChild<QPushButton *>("zavoDialogFilledButton");
    }));
    screenshots("tax_profile_delete_refused");
    answerQuestion(true);
    // The list must have settled as well, so that the count below is not read in the middle of a
    // load.
    ASSERT_TRUE(waitUntil([&] { return topLayer() == nullptr && !page->profileList()->isLoading(); }));
    EXPECT_EQ(page->profileList()->items().size(), 4);
    ASSERT_TRUE(page->selectedProfile());

    // Removing a regime asks first; "no" sends nothing.
    page->deleteAppliance(page->selectedProfile()->appliances[1]);
    answerQuestion(false);
    ASSERT_TRUE(waitUntil([&] { return topLayer() == nullptr; }));
    // Asked of the server, since the page alone could not show whether a removal was sent. VINS is
    // the third product profile, index 2, and still has both regimes.
    EXPECT_EQ(awaited(TaxService::getProductProfiles()).response->dataList.value(2).appliances.size(),
              2);
    page->deleteAppliance(page->selectedProfile()->appliances[1]);
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] {
        return page->selectedProfile() && page->selectedProfile()->appliances.size() == 1
               && page->applianceList()->items().size() == 1;
    }));

    click(page->historyButton());
    AuditView *audit = nullptr;
    // The pointer is assigned inside the condition, so the loading state is read only once the
    // dialog exists.
    ASSERT_TRUE(waitUntil([&] { return (audit = dialog<AuditView>()) && !audit->isLoading(); }));
    EXPECT_EQ(audit->filter().region, QString("tax"));
    EXPECT_TRUE(waitUntil([&] { return audit->entries().size() >= 1; }));
    screenshots("tax_profile_history");
    closeTopDialog();

    // The operator lacks the settings right: the dialog keeps its input.
    ASSERT_TRUE(signIn("operator", "operator"));
    click(page->addProfileButton());
    TaxProfileView *view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = dialog<TaxProfileView>()) != nullptr; }));
    // Product profiles have no such switch, and the body to be sent then carries the flag as
    // false.
    EXPECT_EQ(view->includedSwitch(), nullptr);
    typeInto(view->codeField(), "OPS");
    typeInto(view->nameField(), "Operator profile");
    EXPECT_FALSE(view->createBody().included);
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([&] { return toastCount() == 1; }));
    // The refusal comes as a toast over the dialog, which must be the same object with its text
    // kept, so the operator loses no typing.
    EXPECT_EQ(dialog<TaxProfileView>(), view);
    EXPECT_EQ(view->nameField()->text(), "Operator profile");
    closeTopDialog();
    ASSERT_TRUE(waitUntil([&] { return !page->profileList()->isLoading(); }));
    EXPECT_EQ(page->profileList()->items().size(), 4);
}

// A profile's deletion answered false, or a regime's removal answered with no
// profile, changed nothing: the error dialog says so, and the profile and its
// regimes are still listed and stored.
TEST_F(TaxProfilePagesWalk, AChangeTheServerDidNotMakeIsToldInADialogAndNothingMoves)
{
    TaxTaxProfilePage *page = openProfiles("/tax/product-profile", 4);
    ASSERT_NE(page, nullptr);
    select(page, "VINS");
    // A fatal failure inside select() only returns from select(). This stops the test before the
    // selection is dereferenced below.
    ASSERT_FALSE(HasFatalFailure());
    // A copy, because the page's selection may be replaced by a reload while both cases still
    // compare with the state from before.
    const TaxProfile profile = *page->selectedProfile();
    ASSERT_FALSE(profile.appliances.isEmpty());
    // Counts the regimes the server holds for this profile. No response or a missing profile gives
    // -1, which cannot equal the real count, as that is at least 1.
    const auto storedRegimes = [&] {
        const auto stored = awaited(TaxService::getProductProfiles());
        for (const TaxProfile &p : stored.response ? stored.response->dataList : QList<TaxProductProfile>())
            if (p.id == profile.id)
                return p.appliances.size();
        return qsizetype(-1);
    };
    // One change with the path whose reply is replaced and the raw JSON body sent in its place.
    // Removing a regime goes out as an update of the whole profile, so its path is Update.
    struct Case
    {
        const char *what;
        const char *path;
        const char *response;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"profile deletion", "/Tax/Profile/Product/Delete", "false",
         [&] { page->deleteProfile(profile); }},
        {"regime removal", "/Tax/Profile/Product/Update", "null",
         [&] { page->deleteAppliance(profile.appliances.first()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the change, so that the replaced answer is waiting when the request is
        // sent.
        answerUnmadeOnce(c.path, c.response);
        c.change();
        // The change only opens the question; the request follows once it is confirmed.
        answerQuestion(true);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(toldNotMade(true));
        closeTopDialog();
        ASSERT_TRUE(waitUntil([&] {
            return !page->profileList()->isLoading() && page->selectedProfile()
                   && page->applianceList()->items().size() == profile.appliances.size();
        }));
        EXPECT_EQ(page->profileList()->items().size(), 4);
        // The page and the server are checked separately, so neither a stale page nor a silent
        // write can pass.
        EXPECT_EQ(storedRegimes(), profile.appliances.size());
        // Clears the server's faults so that nothing set for this case can reach the next one.
        deleteFaults();
    }
}

} // namespace
} // namespace zavo::testing
