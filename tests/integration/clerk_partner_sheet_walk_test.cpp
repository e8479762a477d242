// The customer and supplier sheets typed by a clerk who updates an address
// from a letter: the partner found from the dashboard's list tile by his code
// and Down and Enter, the sheet typed into as it opens, the address lines,
// the postcode, the city and the country's code each written over with
// Ctrl+A and Tab to the next, the code before the value lists have come, then Shift+Tab back to "Sauvegarder", Enter, and Enter on the
// question. Every field typed is read back from the server as typed, and
// the fields around them as they were. Their commercial profile typed field
// after field the same way: the family picked in its list (F4, the start of
// its code over the chosen one, Down and Enter) before the list has come,
// the sub-family, whose list follows the new family, by its code, the group's
// code written over with Ctrl+A, the language picked in its list, and the
// order language picked on its drop-down by its first letters.
#include "clerk_pages_walk.h"
#include "components/zavo_text_form.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_detail_view/customer_general_view.h"
#include "services/app_config.h"
#include "services/configuration/configuration_service.h"
#include "services/customer/customer_service.h"
#include "services/supplier/supplier_service.h"
#include "shell_ways_out.h"

#include <QScopeGuard>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kBelgium = 2;

constexpr qint64 kEnglish = 53;

// The address and the commercial profile as stored, whichever partner it is.
struct StoredAddress
{
    QString companyName, address1, address2, address3, zipcode, city;
    std::optional<qint64> countryId;
};

struct StoredProfile
{
    std::optional<qint64> familyId, subFamilyId, groupId, languageId;
};

std::string shown(const StoredProfile &profile)
{
    const auto id = [](const std::optional<qint64> &value) {
        return value ? std::to_string(*value) : std::string("none");
    };
    return "family " + id(profile.familyId) + ", sub-family " + id(profile.subFamilyId) + ", group "
           + id(profile.groupId) + ", language " + id(profile.languageId);
}

template<class Partner>
StoredAddress addressOf(const Partner &p)
{
    return {p.companyName, p.address1, p.address2, p.address3, p.zipcode, p.city, p.countryId};
}

template<class Partner>
StoredProfile profileOf(const Partner &p)
{
    return {p.familyId, p.subFamilyId, p.groupId, p.languageId};
}

template<class Partner, class Found>
Partner storedOrNone(const Found &found)
{
    EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
    return found.response.value_or(Partner());
}

Customer storedCustomer(const QString &code)
{
    return storedOrNone<Customer>(awaited(CustomerService::getCustomerByCode(code)));
}

Supplier storedSupplier(const QString &code)
{
    return storedOrNone<Supplier>(awaited(SupplierService::getSupplierByCode(code)));
}

StoredAddress storedCustomerAddress(const QString &code)
{
    return addressOf(storedCustomer(code));
}

// The way to a partner's sheet: his dashboard's list tile and his code.
struct PartnerOpening
{
    const char *name;
    const char *dashboard;
    const char *listTile;
    const char *code;
};

struct PartnerSheet
{
    PartnerOpening opening;
    int tabsToAddress1;  // from where the sheet opens with the keys
    int shiftTabsToSave; // from the country
    std::function<StoredAddress(const QString &)> stored;
};

struct PartnerProfile
{
    PartnerOpening opening;
    int tabsToFamily;    // from where the sheet opens with the keys
    int shiftTabsToSave; // from the language
    const char *familySearch, *subFamily, *group;
    StoredProfile typed;
    std::function<StoredProfile(const QString &)> stored;
};

class ClerkPartnerSheetWalk : public AdminClerkWalkTest
{
protected:
    // The sheet found from the dashboard's list tile by the code, Down and
    // Enter, with the value lists answering late from the first key.
    void openSheet(ClerkTypist &clerk, const PartnerOpening &opening)
    {
        focusTile(QLatin1String(opening.dashboard), QLatin1String(opening.listTile));
        ASSERT_FALSE(HasFatalFailure());
        admin("/_Test/Fault", R"({"path": "/ValueList/*", "delayMs": 600})");
        admin("/_Test/Fault", R"({"path": "*", "delayMs": 150})");
        clerk.key(Qt::Key_Return).pause().type(QLatin1String(opening.code)).pause();
        clerk.key(Qt::Key_Down).key(Qt::Key_Return).pause();
    }
    // Back on "Sauvegarder", Enter, and Enter on the question; the clerk done.
    ::testing::AssertionResult saved(ClerkTypist &clerk, int shiftTabsToSave)
    {
        for (int i = 0; i < shiftTabsToSave; ++i)
            clerk.key(Qt::Key_Backtab, Qt::ShiftModifier);
        clerk.pause().key(Qt::Key_Return).pause(600ms).key(Qt::Key_Return).pause();
        const ::testing::AssertionResult played_ = played(clerk);
        deleteFaults();
        return played_;
    }
};

TEST_F(ClerkPartnerSheetWalk, AnAddressTypedAtAClerksSpeedIsStoredAsTyped)
{
    const QList<PartnerSheet> sheets{
        {{"customer", "/customer/dashboard", "Customer list", "C0004"}, 8, 7, storedCustomerAddress},
        {{"supplier", "/supplier/dashboard", "Supplier list", "F0002"},
         5,
         6,
         [](const QString &code) { return addressOf(storedSupplier(code)); }},
    };
    for (const PartnerSheet &sheet : sheets) {
        SCOPED_TRACE(sheet.opening.name);
        const QString code = QLatin1String(sheet.opening.code);
        const StoredAddress before = sheet.stored(code);
        const StoredAddress typed{before.companyName,
                                  QStringLiteral("Zone portuaire, quai 4"),
                                  QStringLiteral("Bâtiment B"),
                                  QStringLiteral("Porte 12"),
                                  QStringLiteral("7700"),
                                  QStringLiteral("Mouscron"),
                                  kBelgium};
        // The country is typed and left before its list has come.
        ClerkTypist clerk(*window);
        openSheet(clerk, sheet.opening);
        ASSERT_FALSE(HasFatalFailure());
        clerk.keys(Qt::Key_Tab, sheet.tabsToAddress1).pause();
        const QStringList fields{typed.address1,
                                 typed.address2,
                                 typed.address3,
                                 typed.zipcode,
                                 typed.city,
                                 QStringLiteral("BE")};
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0)
                clerk.key(Qt::Key_Tab).pause();
            clerk.key(Qt::Key_A, Qt::ControlModifier).type(fields[i]).pause();
        }
        ASSERT_TRUE(saved(clerk, sheet.shiftTabsToSave)) << story(clerk);
        const StoredAddress after = sheet.stored(code);
        EXPECT_EQ(after.companyName, before.companyName) << story(clerk);
        EXPECT_EQ(after.address1, typed.address1);
        EXPECT_EQ(after.address2, typed.address2);
        EXPECT_EQ(after.address3, typed.address3);
        EXPECT_EQ(after.zipcode, typed.zipcode);
        EXPECT_EQ(after.city, typed.city);
        EXPECT_EQ(after.countryId, typed.countryId) << "Belgium, typed BE";
        if (HasFailure())
            FAIL() << story(clerk);
        router()->go("/dashboard/home");
        ASSERT_TRUE(waitNoDialog());
    }
}

// A profile's value lists picked in their lists and typed before they have
// come: the family's list opens searching the chosen family's code selected,
// so the start of the new one typed replaces it.
TEST_F(ClerkPartnerSheetWalk, AProfileTypedAndPickedAheadOfItsListsIsStoredAsTyped)
{
    const QList<PartnerProfile> sheets{
        {{"customer", "/customer/dashboard", "Customer list", "C0004"},
         14,
         11,
         "WHOL",
         "IMPORTER",
         "GMS",
         {18, 21, 15, kEnglish},
         [](const QString &code) { return profileOf(storedCustomer(code)); }},
        {{"supplier", "/supplier/dashboard", "Supplier list", "F0002"},
         18,
         17,
         "FARM",
         "CATTLE",
         "COOP",
         {31, 34, 28, kEnglish},
         [](const QString &code) { return profileOf(storedSupplier(code)); }},
    };
    for (const PartnerProfile &sheet : sheets) {
        SCOPED_TRACE(sheet.opening.name);
        ClerkTypist clerk(*window);
        openSheet(clerk, sheet.opening);
        ASSERT_FALSE(HasFatalFailure());
        clerk.keys(Qt::Key_Tab, sheet.tabsToFamily).pause();
        clerk.key(Qt::Key_F4).type(QLatin1String(sheet.familySearch));
        clerk.key(Qt::Key_Down).key(Qt::Key_Return).pause();
        clerk.key(Qt::Key_Tab).type(QLatin1String(sheet.subFamily)).pause();
        clerk.key(Qt::Key_Tab).key(Qt::Key_A, Qt::ControlModifier).type(QLatin1String(sheet.group));
        clerk.pause().key(Qt::Key_Tab).key(Qt::Key_F4).type(QStringLiteral("EN"));
        clerk.key(Qt::Key_Down).key(Qt::Key_Return).pause();
        ASSERT_TRUE(saved(clerk, sheet.shiftTabsToSave)) << story(clerk);
        EXPECT_EQ(shown(sheet.stored(QLatin1String(sheet.opening.code))), shown(sheet.typed))
            << story(clerk);
        router()->go("/dashboard/home");
        ASSERT_TRUE(waitNoDialog());
    }
}

// The order language picked by its first letters on the closed drop-down,
// right after the language picked in its list, then Tab and the main tariff
// written over: each is stored, none of the letters falling into the next.
TEST_F(ClerkPartnerSheetWalk, AnOrderLanguagePickedByItsLettersIsStoredWithTheFieldAfterIt)
{
    // The folder's languages, as the sign-in reads them.
    const auto languages = awaited(ConfigurationService::getLanguages());
    ASSERT_TRUE(languages.response) << languages.getErrorMessage().toStdString();
    AppConfig::availableLanguages() = languages.response->dataList;
    const auto forget = qScopeGuard([] { AppConfig::availableLanguages().clear(); });
    constexpr qint64 kDeutsch = 3;
    constexpr qint64 kWholesale = 89;
    ClerkTypist clerk(*window);
    openSheet(clerk, {"customer", "/customer/dashboard", "Customer list", "C0004"});
    ASSERT_FALSE(HasFatalFailure());
    clerk.keys(Qt::Key_Tab, 17).pause();
    clerk.key(Qt::Key_F4).type(QStringLiteral("EN")).key(Qt::Key_Down).key(Qt::Key_Return).pause();
    clerk.key(Qt::Key_Tab).type(QStringLiteral("De")).key(Qt::Key_Tab);
    clerk.key(Qt::Key_A, Qt::ControlModifier).type(QStringLiteral("WHOLESALE")).pause();
    ASSERT_TRUE(saved(clerk, 13)) << story(clerk);
    const Customer stored = storedCustomer(QStringLiteral("C0004"));
    EXPECT_EQ(stored.languageId, kEnglish) << story(clerk);
    EXPECT_EQ(stored.orderLanguageIdentifier, kDeutsch) << story(clerk);
    EXPECT_EQ(stored.tariffId, kWholesale) << story(clerk);
}

// The clerk types the new address line while the sheet is still reading the
// customer, then leaves at once for the list's search: Escape, Escape, the
// next customer's code. The sheet finds the line not saved and asks
// "Quitter sans sauvegarder ?": the keys typed before it showed were meant
// for the list, so they neither dismiss the question nor go into the sheet
// kept open; they are dropped and the clerk told. Nothing is stored.
TEST_F(ClerkPartnerSheetWalk, KeysTypedBehindALeaveTheSheetQuestionsAreDroppedNotTypedIntoIt)
{
    const auto keepToasts = keepToastsUp();
    const QString code = QStringLiteral("C0004");
    const StoredAddress before = storedCustomerAddress(code);
    focusTile(QStringLiteral("/customer/dashboard"), QStringLiteral("Customer list"));
    ASSERT_FALSE(HasFatalFailure());
    admin("/_Test/Fault", R"({"path": "/Customer/GetBy*", "delayMs": 2500, "count": 1})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 150})");
    const QString typed = QStringLiteral("Quai des Brumes 12");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause().type(code).pause().key(Qt::Key_Down).key(Qt::Key_Return);
    clerk.keys(Qt::Key_Tab, 8).key(Qt::Key_A, Qt::ControlModifier).type(typed);
    clerk.keys(Qt::Key_Escape, 2).type(QStringLiteral("C0005"));
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);

    auto *sheet = window->findChild<CustomerDetailPage *>();
    ASSERT_NE(sheet, nullptr) << router()->location().toStdString() << "\n" << story(clerk);
    EXPECT_TRUE(askedToQuitWithoutSaving(*window)) << story(clerk);
    auto *address1 = sheet->generalView()->findChild<ZavoTextForm *>("address1");
    ASSERT_NE(address1, nullptr);
    EXPECT_EQ(address1->text().toStdString(), typed.toStdString()) << story(clerk);
    const QList<ZavoToast *> shown = toasts();
    EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [](const ZavoToast *toast) {
        return toast->kind() == ToastKind::warning;
    })) << "the clerk is told the keys were not taken";

    answerQuitQuestion(*window, true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitUntil([this] { return window->findChild<CustomerDetailPage *>() == nullptr; }))
        << router()->location().toStdString();
    EXPECT_EQ(storedCustomerAddress(code).address1, before.address1) << "left without saving";
}

} // namespace
} // namespace zavo::testing
