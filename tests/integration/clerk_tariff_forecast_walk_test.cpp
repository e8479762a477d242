// The products' forecast base prices typed by a clerk from the supplier's new
// price list, keys only, with the reads answering late: Enter on the tariffs'
// "Bases" tile, the products' code typed into the search as the list comes,
// Tab on to the rows and Enter, each forecast typed and left by Enter for the
// next row's, then Tab on to "Enregistrer" (as many as the clerk learnt), Enter,
// Enter on the question, and Enter on the message once saved. Each forecast is
// read back from the server for its own product.
#include "clerk_pages_walk.h"
#include "components/zavo_number_form.h"
#include "pages/tariff/tariff_base_list_modal.h"
#include "services/product/product_service.h"
#include "theme/components/zavo_elevated_button.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kSaum01 = 1;
constexpr qint64 kSaum02 = 2;

class ClerkTariffForecastWalk : public AdminClerkWalkTest
{
protected:
    static std::optional<double> storedForecast(qint64 product)
    {
        const auto found = awaited(ProductService::getProductById(product));
        EXPECT_TRUE(found.response) << product;
        return found.response && found.response->tariffBase
                   ? std::optional(found.response->tariffBase->tariffForecast)
                   : std::nullopt;
    }
};

TEST_F(ClerkTariffForecastWalk, ForecastsTypedDownTheRowsAreSavedForTheirProducts)
{
    focusTile(QStringLiteral("/tariff/dashboard"), QStringLiteral("Bases"));
    ASSERT_FALSE(HasFatalFailure());
    admin("/_Test/Fault", R"({"path": "/Product/*", "delayMs": 700})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 150})");
    ClerkTypist searching(*window);
    searching.key(Qt::Key_Return).pause().type(QStringLiteral("SAUM")).key(Qt::Key_Return).pause();
    ::testing::AssertionResult played_ = played(searching);
    ASSERT_TRUE(played_) << story(searching);
    auto *bases = current<TariffBaseListModal>();
    ASSERT_NE(bases, nullptr) << story(searching);
    ASSERT_EQ(bases->list()->getPageItems().size(), 2) << "SAUM01 and SAUM02";
    const int tabsToRows = zavo::test::tabStopsTo(bases->list()->table());
    ASSERT_GT(tabsToRows, 0);

    ClerkTypist clerk(*window);
    clerk.keys(Qt::Key_Tab, tabsToRows).key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("14,5")).key(Qt::Key_Return).pause().type(QStringLiteral("9,75")).key(Qt::Key_Return);
    clerk.pause();
    played_ = played(clerk);
    ASSERT_TRUE(played_) << story(clerk);
    ASSERT_EQ(bases->pendingForecasts().size(), 2) << story(clerk);
    const int tabs = zavo::test::tabStopsTo(bases->saveButton());
    ASSERT_GT(tabs, 0);

    ClerkTypist saving(*window);
    saving.keys(Qt::Key_Tab, tabs).key(Qt::Key_Return).pause().key(Qt::Key_Return).pause().key(Qt::Key_Return);
    saving.pause();
    // Saved in a second or two: the keys are not kept from the message for long.
    played_ = played(saving, 30s);
    deleteFaults();
    ASSERT_TRUE(played_) << story(saving);
    EXPECT_TRUE(bases->pendingForecasts().isEmpty()) << story(saving);
    EXPECT_EQ(topDialog(), nullptr) << "a dialog is left open\n" << story(saving);
    EXPECT_EQ(storedForecast(kSaum01), 14.5);
    EXPECT_EQ(storedForecast(kSaum02), 9.75);
    if (HasFailure())
        ADD_FAILURE() << story(clerk) << "\n" << story(saving);
}

} // namespace
} // namespace zavo::testing
