// The customer and supplier sheets typed by a clerk who updates an address
// from a letter: the partner found from the dashboard's list tile by his code
// and Down and Enter, the sheet typed into as it opens, the address lines,
// the postcode, the city and the country's code each written over with
// Ctrl+A and Tab to the next, the code before the value lists have come, then Shift+Tab back to "Sauvegarder", Enter, and Enter on the
// question. Every field typed is read back from the server as typed, and
// the fields around them as they were.
#include "clerk_pages_walk.h"
#include "components/zavo_text_form.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_detail_view/customer_general_view.h"
#include "services/customer/customer_service.h"
#include "shell_ways_out.h"
#include "services/supplier/supplier_service.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kBelgium = 2;

// The address as stored, whichever partner it is.
struct StoredAddress
{
    QString companyName, address1, address2, address3, zipcode, city;
    std::optional<qint64> countryId;
};

StoredAddress storedCustomerAddress(const QString &code)
{
    const auto found = awaited(CustomerService::getCustomerByCode(code));
    EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
    const Customer c = found.response.value_or(Customer());
    return {c.companyName, c.address1, c.address2, c.address3, c.zipcode, c.city, c.countryId};
}

StoredAddress storedSupplierAddress(const QString &code)
{
    const auto found = awaited(SupplierService::getSupplierByCode(code));
    EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
    const Supplier s = found.response.value_or(Supplier());
    return {s.companyName, s.address1, s.address2, s.address3, s.zipcode, s.city, s.countryId};
}

struct PartnerSheet
{
    const char *name;
    const char *dashboard;
    const char *listTile;
    const char *code;
    int tabsToAddress1; // from where the sheet opens with the keys
    int shiftTabsToSave; // from the country
    std::function<StoredAddress(const QString &)> stored;
};

class ClerkPartnerSheetWalk : public AdminClerkWalkTest
{};

TEST_F(ClerkPartnerSheetWalk, AnAddressTypedAtAClerksSpeedIsStoredAsTyped)
{
    const QList<PartnerSheet> sheets{
        {"customer", "/customer/dashboard", "Customer list", "C0004", 8, 7, storedCustomerAddress},
        {"supplier", "/supplier/dashboard", "Supplier list", "F0002", 5, 6, storedSupplierAddress},
    };
    for (const PartnerSheet &sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        const QString code = QLatin1String(sheet.code);
        const StoredAddress before = sheet.stored(code);
        const StoredAddress typed{before.companyName,          QStringLiteral("Zone portuaire, quai 4"),
                                  QStringLiteral("Bâtiment B"), QStringLiteral("Porte 12"),
                                  QStringLiteral("7700"),       QStringLiteral("Mouscron"),
                                  kBelgium};
        focusTile(QLatin1String(sheet.dashboard), QLatin1String(sheet.listTile));
        ASSERT_FALSE(HasFatalFailure());
        // The value lists answer late: the country is typed and left before its list has come.
        admin("/_Test/Fault", R"({"path": "/ValueList/*", "delayMs": 600})");
        admin("/_Test/Fault", R"({"path": "*", "delayMs": 150})");
        ClerkTypist clerk(*window);
        clerk.key(Qt::Key_Return).pause().type(code).pause().key(Qt::Key_Down).key(Qt::Key_Return);
        clerk.pause().keys(Qt::Key_Tab, sheet.tabsToAddress1).pause();
        const QStringList fields{typed.address1, typed.address2, typed.address3,
                                 typed.zipcode,  typed.city,     QStringLiteral("BE")};
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0)
                clerk.key(Qt::Key_Tab).pause();
            clerk.key(Qt::Key_A, Qt::ControlModifier).type(fields[i]).pause();
        }
        for (int i = 0; i < sheet.shiftTabsToSave; ++i)
            clerk.key(Qt::Key_Backtab, Qt::ShiftModifier);
        clerk.pause().key(Qt::Key_Return).pause(600ms).key(Qt::Key_Return).pause();
        const ::testing::AssertionResult played_ = played(clerk);
        deleteFaults();
        ASSERT_TRUE(played_) << story(clerk);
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
