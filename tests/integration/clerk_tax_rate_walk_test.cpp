// The rate dialogs of the wine excise and of the VAT typed into by a clerk,
// keys only, with the units, the value lists and the save answering late:
// Enter on the card's "Ajouter", the two regimes by their own keys, the start
// date, the value with a comma, the excise's unit and VAT regime, both
// accounts by their codes, and Enter on the save; a stored rate opened from
// its row's actions and changed; a customer tax profile given a regime by its
// two drop-downs; a new tax, excise regime, VAT regime and tax profile. What
// is stored is read back from the server as typed.
#include "clerk_pages_walk.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "pages/tax/tax_tax_detail_page.h"
#include "pages/tax/tax_tax_list_page.h"
#include "pages/tax/tax_tax_profile_page.h"
#include "pages/tax/tax_tax_view/tax_appliance_view.h"
#include "pages/tax/tax_tax_view/tax_profile_view.h"
#include "pages/tax/tax_tax_view/tax_rate_view.h"
#include "pages/tax/tax_tax_view/tax_tax_view.h"
#include "pages/tax/tax_vat_view/vat_appliance_view.h"
#include "pages/tax/tax_vat_view/vat_rate_view.h"
#include "pages/tax/vat_page.h"
#include "services/tax/tax_service.h"
#include "services/tax/vat_service.h"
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

    // The VAT page shown, its three lists read, the keys on the page as it
    // takes them when it opens.
    VatPage *showVatPage()
    {
        router()->push(QStringLiteral("/tax/tva"));
        VatPage *page = nullptr;
        const bool shown = waitUntil(
            [&] {
                page = current<VatPage>();
                return page && page->rateList()->items().size() >= 3
                       && page->thirdPartyList()->items().size() >= 3
                       && page->productList()->items().size() >= 2 && page->hasFocus() && atRest();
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

// A stored rate of the wine excise changed by keys alone: Tab from
// "Ajouter" into the rates, Down to its row, Enter on its actions and on
// "Modifier", then the value, a unit chosen while the units are still on
// their way, the VAT regime and both accounts, and Enter on the save.
TEST_F(ClerkTaxRateWalk, AStoredRateEditedAtAClerksSpeedIsStoredAsTyped)
{
    TaxTaxDetailPage *page = focusAddRate();
    ASSERT_NE(page, nullptr);
    const QList<SelectionItem<TaxRate>> rates = page->rateList()->items();
    int row = 0;
    while (row < rates.size() && !(rates[row].item.unit && rates[row].item.unit->id == 1))
        ++row;
    ASSERT_LT(row, rates.size()) << "no rate in hectolitres";
    const TaxRate before = rates[row].item;
    slowDown();
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Tab).keys(Qt::Key_Down, row + 1).pause();
    clerk.key(Qt::Key_Return).pause().key(Qt::Key_Return).pause();
    clerk.key(Qt::Key_A, Qt::ControlModifier).type(QStringLiteral("4,35")).key(Qt::Key_Tab).pause();
    clerk.key(Qt::Key_Space).keys(Qt::Key_Down, 2).key(Qt::Key_Return).pause(); // "Kilogramme"
    typeCode(clerk, "NORMAL");
    typeCode(clerk, "607000");
    typeCode(clerk, "707000");
    clerk.keys(Qt::Key_Tab, 2).key(Qt::Key_Return).pause();
    expectClosed(clerk);
    ASSERT_FALSE(HasFatalFailure());
    expectStoredAsTyped(storedRate(before.thirdPartyApplianceId,
                                   before.productApplianceId,
                                   before.startDate.toQDateTime().date()),
                        {before.thirdPartyApplianceId,
                         before.productApplianceId,
                         before.startDate.toQDateTime().date(),
                         4.35,
                         3,
                         87,
                         45,
                         44});
}

// Units that cannot be read are not none: a stored rate keeps its own unit,
// shown and saved with the value typed, and the unit field says they are unread.
TEST_F(ClerkTaxRateWalk, AStoredRateWhoseUnitsCannotBeReadKeepsItsUnit)
{
    TaxTaxDetailPage *page = focusAddRate();
    ASSERT_NE(page, nullptr);
    std::optional<TaxRate> before;
    for (const SelectionItem<TaxRate> &row : page->rateList()->items())
        if (row.item.unit && !before)
            before = row.item;
    ASSERT_TRUE(before) << "no rate with a unit";
    const QDate start = before->startDate.toQDateTime().date();
    const QString unread = tx("The tax units could not be read.",
                              "Les unités de taxe n'ont pas pu être lues.");
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Tax/Unit/List", failure);
        page->openRate(before);
        TaxRateView *view = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] { return (view = window->findChild<TaxRateView *>()) && view->unitsLoaded(); }, 10s));
        ASSERT_TRUE(waitUntil([&] { return topLayer() && !dialog<TaxRateView>(); }, 10s))
            << "the failure is told";
        closeTopDialog();
        deleteFaults();
        EXPECT_EQ(view->unitBox()->value(), QVariant(before->unit->id));
        auto *said = view->findChild<QLabel *>("taxChoiceError");
        bool told = false;
        for (QLabel *label : view->findChildren<QLabel *>("taxChoiceError"))
            told = told || (label->isVisible() && label->text() == unread);
        EXPECT_TRUE(told) << "the unit field says: " << (said ? said->text().toStdString() : "");
        const double typed = 4.1 + int(failure) / 10.0;
        view->valueField()->lineEdit()->setFocus();
        view->valueField()->lineEdit()->selectAll();
        view->valueField()->lineEdit()->insert(QString::number(typed).replace('.', ','));
        click(view->saveButton());
        EXPECT_TRUE(waitUntil([&] { return dialog<TaxRateView>() == nullptr; }, 10s))
            << dialogText().toStdString();
        if (dialog<TaxRateView>())
            closeTopDialog();
        const std::optional<TaxRate> stored = storedRate(before->thirdPartyApplianceId,
                                                         before->productApplianceId,
                                                         start);
        ASSERT_TRUE(stored);
        EXPECT_DOUBLE_EQ(stored->value, typed);
        EXPECT_EQ(stored->unit ? stored->unit->id : 0, before->unit->id);
    }
}

// Tab from the page to the rate card's "Ajouter" past "Historique TVA",
// Enter, and the new rate's form typed from its first regime on.
TEST_F(ClerkTaxRateWalk, ANewVatRateTypedAtAClerksSpeedIsStoredAsTyped)
{
    VatPage *page = showVatPage();
    ASSERT_NE(page, nullptr);
    const qint64 thirdParty = page->thirdPartyList()->items()[2].item.id;
    const qint64 product = page->productList()->items()[1].item.id;
    slowDown();
    ClerkTypist clerk(*window);
    clerk.keys(Qt::Key_Tab, 2).key(Qt::Key_Return).pause();
    clerk.key(Qt::Key_Space).keys(Qt::Key_Down, 2).key(Qt::Key_Return).key(Qt::Key_Tab).pause();
    clerk.key(Qt::Key_Space).key(Qt::Key_Down).key(Qt::Key_Return).key(Qt::Key_Tab).pause();
    clerk.type(QStringLiteral("150327")).key(Qt::Key_Tab).pause();
    clerk.key(Qt::Key_A, Qt::ControlModifier).type(QStringLiteral("8,5")).pause();
    typeCode(clerk, "607000");
    typeCode(clerk, "707000");
    clerk.key(Qt::Key_Tab).key(Qt::Key_Return).pause();
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);
    EXPECT_EQ(dialog<VatRateView>(), nullptr) << dialogText().toStdString() << "\n" << story(clerk);

    VatRateFilter filter;
    filter.take = -1;
    filter.productApplianceId = product;
    std::optional<VatRate> stored;
    for (const VatRate &rate :
         awaited(VatService::getVATRates(filter)).response.value_or(ZavoList<VatRate>()).dataList)
        if (rate.startDate.toQDateTime().date() == QDate(2027, 3, 15))
            stored = rate;
    ASSERT_TRUE(stored) << story(clerk);
    EXPECT_EQ(stored->thirdPartyApplianceId, thirdParty);
    EXPECT_EQ(stored->productApplianceId, product);
    EXPECT_DOUBLE_EQ(stored->rate, 8.5);
    EXPECT_EQ(stored->arrivalsAccountingId, 45);
    EXPECT_EQ(stored->salesAccountingId, 44);
}

// The customer profile "Client UE" given the social security levy's
// "Redevable" by keys alone: Enter on the regime card's "Ajouter", the tax
// chosen by its drop-down, Tab to the regimes, which come late for that tax,
// the regime chosen, and Enter on "Ajouter le régime".
TEST_F(ClerkTaxRateWalk, ARegimeAddedToAProfileAtAClerksSpeedIsStoredAsChosen)
{
    constexpr qint64 kEuCustomers = 78;
    constexpr qint64 kSocialSecurityLevy = 4;
    router()->push(QStringLiteral("/tax/customer-profile"));
    TaxTaxProfilePage *page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (page = current<TaxTaxProfilePage>()) && !page->taxes().isEmpty()
               && !page->profileList()->isLoading() && page->profileList()->items().size() >= 3;
    }));
    for (const auto &item : page->profileList()->items())
        if (item.item.id == kEuCustomers)
            page->selectProfile(item.item);
    ASSERT_TRUE(waitUntil([&] {
        if (!page->addApplianceButton()->isVisible() || page->applianceList()->isLoading())
            return false;
        page->addApplianceButton()->setFocus(Qt::TabFocusReason);
        zavo::test::processEventsFor(200ms);
        return page->addApplianceButton()->hasFocus() && atRest();
    }));
    int tax = 0;
    while (tax < page->offeredTaxes().size() && page->offeredTaxes()[tax].id != kSocialSecurityLevy)
        ++tax;
    ASSERT_LT(tax, page->offeredTaxes().size());
    const auto regimes = awaited(TaxService::getThirdPartyAppliances(kSocialSecurityLevy));
    ASSERT_TRUE(regimes.response);
    int regime = 0;
    while (regime < regimes.response->dataList.size()
           && regimes.response->dataList[regime].name != QLatin1String("Redevable"))
        ++regime;
    ASSERT_LT(regime, regimes.response->dataList.size());
    slowDown();
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause();
    clerk.key(Qt::Key_Space).keys(Qt::Key_Down, tax).key(Qt::Key_Return).key(Qt::Key_Tab).pause();
    clerk.key(Qt::Key_Space).keys(Qt::Key_Down, regime).key(Qt::Key_Return).key(Qt::Key_Tab).pause();
    clerk.key(Qt::Key_Return).pause();
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);
    EXPECT_EQ(dialog<TaxProfileAddApplianceView>(), nullptr) << dialogText().toStdString() << "\n"
                                                             << story(clerk);
    const auto stored = awaited(TaxService::getCustomerProfileById(kEuCustomers));
    ASSERT_TRUE(stored.response);
    ASSERT_EQ(stored.response->appliances.size(), 1) << story(clerk);
    EXPECT_EQ(stored.response->appliances[0].id, regimes.response->dataList[regime].id);
}

// A new tax typed from the list's "Ajouter": its code in lower case, Enter,
// its name, Enter, and Enter on the save (a customs folder's type is left as
// it comes, Tab past it).
TEST_F(ClerkTaxRateWalk, ANewTaxTypedAtAClerksSpeedIsStoredAsTyped)
{
    router()->push(QStringLiteral("/tax/tax"));
    TaxTaxPage *page = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            if (!(page = current<TaxTaxPage>()) || page->list()->isLoading()
                || page->list()->items().isEmpty())
                return false;
            page->addButton()->setFocus(Qt::TabFocusReason);
            zavo::test::processEventsFor(200ms);
            return page->addButton()->hasFocus() && atRest();
        },
        10s));
    slowDown();
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("tgap")).key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("Taxe générale")).key(Qt::Key_Return).pause();
    if (page->customs())
        clerk.key(Qt::Key_Tab);
    clerk.key(Qt::Key_Return).pause();
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);
    EXPECT_EQ(dialog<TaxTaxView>(), nullptr) << dialogText().toStdString() << "\n" << story(clerk);
    std::optional<TaxTax> stored;
    for (const TaxTax &tax :
         awaited(TaxService::getTaxes()).response.value_or(ZavoList<TaxTax>()).dataList)
        if (tax.code == QLatin1String("TGAP"))
            stored = tax;
    ASSERT_TRUE(stored) << story(clerk);
    EXPECT_EQ(stored->name, QStringLiteral("Taxe générale"));
}

// A new product VAT regime typed from the page: Tab on to its card's
// "Ajouter", Enter, the code, Tab, the name, Tab and Enter on the save.
TEST_F(ClerkTaxRateWalk, ANewVatRegimeTypedAtAClerksSpeedIsStoredAsTyped)
{
    ASSERT_NE(showVatPage(), nullptr);
    slowDown();
    ClerkTypist clerk(*window);
    clerk.keys(Qt::Key_Tab, 6).key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("bio")).key(Qt::Key_Tab).type(QStringLiteral("Produits bio"));
    clerk.key(Qt::Key_Tab).key(Qt::Key_Return).pause();
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);
    EXPECT_EQ(dialog<VatProductApplianceView>(), nullptr) << dialogText().toStdString() << "\n"
                                                          << story(clerk);
    std::optional<VatProductAppliance> stored;
    for (const VatProductAppliance &regime : awaited(VatService::getVATProductAppliances())
                                                 .response.value_or(ZavoList<VatProductAppliance>())
                                                 .dataList)
        if (regime.code == QLatin1String("BIO"))
            stored = regime;
    ASSERT_TRUE(stored) << story(clerk);
    EXPECT_EQ(stored->name, QStringLiteral("Produits bio"));
}

// A third-party regime of the wine excise typed from its card's "Ajouter":
// the code in lower case, Enter, the name, Enter, the complements, Enter and
// Enter on the save.
TEST_F(ClerkTaxRateWalk, ANewExciseRegimeTypedAtAClerksSpeedIsStoredAsTyped)
{
    TaxTaxDetailPage *page = focusAddRate();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        page->addThirdPartyButton()->setFocus(Qt::TabFocusReason);
        zavo::test::processEventsFor(200ms);
        return page->addThirdPartyButton()->hasFocus() && atRest();
    }));
    slowDown();
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("ent")).key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("Entrepositaire agréé")).key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("Sous douane")).key(Qt::Key_Return).key(Qt::Key_Return).pause();
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);
    EXPECT_EQ(dialog<TaxApplianceView>(), nullptr) << dialogText().toStdString() << "\n"
                                                   << story(clerk);
    std::optional<TaxThirdPartyAppliance> stored;
    for (const TaxThirdPartyAppliance &regime :
         awaited(TaxService::getThirdPartyAppliances(kWineExcise))
             .response.value_or(ZavoList<TaxThirdPartyAppliance>())
             .dataList)
        if (regime.code == QLatin1String("ENT"))
            stored = regime;
    ASSERT_TRUE(stored) << story(clerk);
    EXPECT_EQ(stored->name, QStringLiteral("Entrepositaire agréé"));
    EXPECT_EQ(stored->complements, QStringLiteral("Sous douane"));
}

// A customer tax profile typed from the profiles' "Ajouter": the code in
// lower case, Enter, the name, Enter and Enter on the save.
TEST_F(ClerkTaxRateWalk, ANewTaxProfileTypedAtAClerksSpeedIsStoredAsTyped)
{
    router()->push(QStringLiteral("/tax/customer-profile"));
    TaxTaxProfilePage *page = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            if (!(page = current<TaxTaxProfilePage>()) || page->taxes().isEmpty()
                || page->profileList()->isLoading() || page->profileList()->items().isEmpty())
                return false;
            page->addProfileButton()->setFocus(Qt::TabFocusReason);
            zavo::test::processEventsFor(200ms);
            return page->addProfileButton()->hasFocus() && atRest();
        },
        10s));
    slowDown();
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("gms")).key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("Grande distribution")).key(Qt::Key_Return).key(Qt::Key_Return).pause();
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);
    EXPECT_EQ(dialog<TaxProfileView>(), nullptr) << dialogText().toStdString() << "\n"
                                                 << story(clerk);
    std::optional<TaxCustomerProfile> stored;
    for (const TaxCustomerProfile &profile : awaited(TaxService::getCustomerProfiles())
                                                 .response.value_or(ZavoList<TaxCustomerProfile>())
                                                 .dataList)
        if (profile.code == QLatin1String("GMS"))
            stored = profile;
    ASSERT_TRUE(stored) << story(clerk);
    EXPECT_EQ(stored->name, QStringLiteral("Grande distribution"));
}

} // namespace
} // namespace zavo::testing
