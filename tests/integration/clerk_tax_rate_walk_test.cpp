// The rate dialog of the wine excise typed into by a clerk, keys only, with
// the units, the value lists and the save answering late: Enter on the
// sheet's "Ajouter", the two regimes by their own keys, the start date, the
// value with a comma, the unit, the VAT regime and both accounts by their
// codes, and Enter on the save. The rate is read back from the server as
// typed.
#include "clerk_pages_walk.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "pages/tax/tax_tax_detail_page.h"
#include "pages/tax/tax_tax_list_page.h"
#include "pages/tax/tax_tax_view/tax_rate_view.h"
#include "services/tax/tax_service.h"
#include "theme/components/zavo_elevated_button.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kWineExcise = 3;

// The ids the demo gives what the clerk types.
struct Typed
{
    qint64 thirdParty;
    qint64 product;
    QDate start;
    double value;
    qint64 unit;
    std::optional<qint64> vat;
    std::optional<qint64> purchase;
    std::optional<qint64> sales;
};

class ClerkTaxRateWalk : public AdminClerkWalkTest
{
protected:
    // The wine excise's sheet shown, its rates read, the keys on "Ajouter".
    TaxTaxDetailPage *focusAddRate()
    {
        router()->push(QStringLiteral("/tax/tax"));
        TaxTaxPage *list = nullptr;
        if (!waitUntil([&] {
                return (list = current<TaxTaxPage>()) && !list->list()->isLoading()
                       && list->list()->items().size() >= 6;
            }))
            return nullptr;
        for (int row = 0; row < list->list()->items().size(); ++row)
            if (list->list()->items()[row].item.id == kWineExcise)
                list->list()->config().onTap(list->list()->items()[row].item, row);
        TaxTaxDetailPage *page = nullptr;
        const bool shown = waitUntil(
            [&] {
                page = current<TaxTaxDetailPage>();
                if (!page || page->rateList()->isLoading() || page->rateList()->items().isEmpty())
                    return false;
                page->addRateButton()->setFocus(Qt::TabFocusReason);
                zavo::test::processEventsFor(200ms);
                return page->addRateButton()->hasFocus() && atRest();
            },
            10s);
        return shown ? page : nullptr;
    }

    // Every read and write answering 600 to 900 ms late.
    void slowDown()
    {
        admin("/_Test/Fault", R"({"path": "/Tax/Rate/*", "delayMs": 900})");
        admin("/_Test/Fault", R"({"path": "/Tax/Unit/*", "delayMs": 800})");
        admin("/_Test/Fault", R"({"path": "/ValueList/*", "delayMs": 700})");
        admin("/_Test/Fault", R"({"path": "*", "delayMs": 600})");
    }

    // A code typed into a selector reached by Tab, then Tab on.
    static void typeCode(ClerkTypist &clerk, const char *code)
    {
        clerk.key(Qt::Key_Tab).key(Qt::Key_A, Qt::ControlModifier).type(QLatin1String(code)).pause();
    }

    static std::optional<TaxRate> storedRate(qint64 thirdParty, qint64 product, const QDate &start)
    {
        TaxRateFilter filter;
        filter.page = 1;
        filter.taxId = kWineExcise;
        filter.thirdPartyApplianceId = thirdParty;
        filter.productApplianceId = product;
        const auto answer = awaited(TaxService::getRates(filter));
        for (const TaxRate &rate : answer.response ? answer.response->dataList : QList<TaxRate>())
            if (rate.startDate.toQDateTime().date() == start)
                return rate;
        return std::nullopt;
    }

    static void expectStoredAsTyped(const std::optional<TaxRate> &stored, const Typed &typed)
    {
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->thirdPartyApplianceId, typed.thirdParty);
        EXPECT_EQ(stored->productApplianceId, typed.product);
        EXPECT_EQ(stored->startDate.toQDateTime().date(), typed.start);
        EXPECT_DOUBLE_EQ(stored->value, typed.value);
        EXPECT_EQ(stored->unit ? stored->unit->id : 0, typed.unit);
        EXPECT_EQ(stored->vatApplianceId, typed.vat);
        EXPECT_EQ(stored->arrivalsAccountingId, typed.purchase);
        EXPECT_EQ(stored->salesAccountingId, typed.sales);
    }

    void expectClosed(ClerkTypist &clerk)
    {
        const ::testing::AssertionResult played_ = played(clerk);
        deleteFaults();
        ASSERT_TRUE(played_) << story(clerk);
        EXPECT_EQ(dialog<TaxRateView>(), nullptr) << dialogText().toStdString() << "\n"
                                                  << story(clerk);
    }
};

TEST_F(ClerkTaxRateWalk, ANewRateTypedAtAClerksSpeedIsStoredAsTyped)
{
    TaxTaxDetailPage *page = focusAddRate();
    ASSERT_NE(page, nullptr);
    slowDown();
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause();
    // "Destinataire enregistré", then "Vins doux naturels".
    clerk.key(Qt::Key_Space).key(Qt::Key_Down).key(Qt::Key_Return).key(Qt::Key_Tab).pause();
    clerk.key(Qt::Key_Space).keys(Qt::Key_Down, 2).key(Qt::Key_Return).key(Qt::Key_Tab).pause();
    clerk.type(QStringLiteral("010227")).key(Qt::Key_Tab).pause();
    clerk.key(Qt::Key_A, Qt::ControlModifier).type(QStringLiteral("3,75")).key(Qt::Key_Tab).pause();
    clerk.key(Qt::Key_Space).key(Qt::Key_Down).key(Qt::Key_Return).pause(); // "Hectolitre d'alcool pur"
    typeCode(clerk, "NORMAL");
    typeCode(clerk, "607000");
    typeCode(clerk, "707000");
    clerk.key(Qt::Key_Tab).key(Qt::Key_Return).pause();
    expectClosed(clerk);
    ASSERT_FALSE(HasFatalFailure());
    expectStoredAsTyped(storedRate(2, 3, QDate(2027, 2, 1)),
                        {2, 3, QDate(2027, 2, 1), 3.75, 2, 87, 45, 44});
}

} // namespace
} // namespace zavo::testing
