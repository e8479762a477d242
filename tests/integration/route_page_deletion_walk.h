// The fixture of the route pages deletion walk: each record made for its
// test and shown on its page, deleted from it and confirmed, then left by a
// way out while the server answers the deletion late.
#pragma once

#include "components/record_sheet/record_sheet_frame.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/top_bar/user_profile_avatar.h"
#include "hosted_app_fixture.h"
#include "late_save_walk.h"
#include "models/user/password_rules.h"
#include "pages/accounting/vat_line_accounting_breakdown_list_page.h"
#include "pages/cost/cost_list_modal.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/delivery/delivery_page_parts.h"
#include "pages/delivery/vehicle_detail_page.h"
#include "pages/deposit/deposit_product_list_page.h"
#include "pages/deposit/deposit_return_list_page.h"
#include "pages/manufacturing/manufacturing_production_detail_page.h"
#include "pages/product/product_detail_page.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "pages/settings/users/profile_settings_sub_view.h"
#include "pages/settings/users/user_settings_sub_view.h"
#include "pages/settings/users/user_settings_view.h"
#include "pages/supplier/supplier_detail_page.h"
#include "pages/tariff/tariff_detail_page.h"
#include "pages/tax/tax_profile_calls.h"
#include "pages/tax/tax_tax_detail_page.h"
#include "pages/tax/tax_tax_profile_page.h"
#include "pages/tax/vat_page.h"
#include "services/accounting/accounting_service.h"
#include "services/accounting/cost_service.h"
#include "services/customer/customer_service.h"
#include "services/delivery/delivery_service.h"
#include "services/deposit/deposit_service.h"
#include "services/manufacturing/manufacturing_service.h"
#include "services/product/product_service.h"
#include "services/supplier/supplier_service.h"
#include "services/tariff/tariff_service.h"
#include "services/tax/tax_service.h"
#include "services/tax/vat_service.h"
#include "services/user/user_profile_service.h"
#include "services/user/user_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <any>
#include <functional>

namespace zavo::testing {
namespace route_page_deletion_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

enum class Way { backArrow, escape, signingOut, secondPress };

// The page showing the record to delete.
struct ShownRecord
{
    QPointer<QWidget> page;
    // What the record's row "Supprimer" runs.
    std::function<void()> pressDelete;
    QString question;
    std::function<bool()> stored;
    // The route the page was opened over, where it goes back, one page, once
    // the deletion is answered: none when it was opened over the home page.
    QString openedOver = {};
    // A refused deletion still goes back there, the way out taken meanwhile dropped.
    bool leavesWhenRefused = false;
};

class RoutePagesDeleting;

struct DeletedOnPage
{
    const char *what;
    const char *route;
    std::function<ShownRecord(RoutePagesDeleting &)> open;
};

class RoutePagesDeleting
    : public LateSaveWalk<SignedInShellTest>
    , public ::testing::WithParamInterface<std::tuple<DeletedOnPage, Way, SaveAnswer>>
{
public:
    // The page at `route`, opened over the home page (Escape closes it), its
    // list `of` it read.
    template<class Page, class Owner, class List>
    Page *listed(const QString &route, List *(Owner::*of)() const, std::any extra = {})
    {
        router()->push(route, std::move(extra));
        Page *page = nullptr;
        const bool read = waitUntil(
            [&] {
                page = current<Page>();
                return page && page->isVisible() && !(page->*of)()->isLoading();
            },
            10s);
        EXPECT_TRUE(read) << route.toStdString() << ": no " << Page::staticMetaObject.className()
                          << " shown with its list read within 10 s";
        return read ? page : nullptr;
    }

    ShownRecord cost()
    {
        static int runs = 0;
        CostCreate body;
        body.code = QStringLiteral("RDEL%1").arg(++runs);
        body.name = QStringLiteral("Frais à supprimer");
        body.costType = QStringLiteral("FEE");
        body.costScope = QStringLiteral("SALE");
        body.costMethod = QStringLiteral("UNIT");
        body.unitId = 9101;
        body.value = 0.02;
        const auto made = awaited(CostService::createCost(body));
        if (!made.response)
            return {};
        const Cost cost = *made.response;
        QPointer<CostListModal> list = listed<CostListModal>(QStringLiteral("/cost/list"),
                                                             &CostListModal::list);
        if (!list)
            return {};
        return {list.data(),
                [list, cost] {
                    if (list)
                        list->deleteCost(cost);
                },
                tx("Delete the cost « %1 »?",
                   "Êtes-vous sûr(e) de vouloir supprimer le coût « %1 » ?")
                    .arg(cost.code),
                [cost] {
                    return awaited(CostService::getCost(costKeyOf(cost))).response.has_value();
                }};
    }

    ShownRecord depositProduct()
    {
        const auto all = awaited(DepositService::getDepositProducts({}));
        if (!all.response || all.response->dataList.isEmpty())
            return {};
        const DepositProduct model = all.response->dataList.first();
        static int runs = 0;
        DepositProductCreate body;
        body.code = QStringLiteral("RDEL%1").arg(++runs);
        body.name = QStringLiteral("Consigne à supprimer");
        body.unitPrice = 0.1;
        body.unitId = model.unitId;
        body.vatApplianceId = model.vatApplianceId;
        const auto made = awaited(DepositService::createDepositProduct(body));
        if (!made.response)
            return {};
        const DepositProduct product = *made.response;
        QPointer<DepositProductListPage> list
            = listed<DepositProductListPage>(QStringLiteral("/deposit/product/list"),
                                             &DepositProductListPage::list);
        if (!list)
            return {};
        return {list.data(),
                [list, product] {
                    if (list)
                        list->deleteProduct(product);
                },
                QStringLiteral(
                    "Êtes-vous sûr(e) de vouloir supprimer le produit de consigne « %1 » ?")
                    .arg(product.code),
                [id = product.id] {
                    return awaited(DepositService::getDepositProductById(id)).response.has_value();
                }};
    }

    // A customer return of its own, a draft, on the deposit returns' page.
    ShownRecord saleDepositReturn()
    {
        DepositSaleReturnCreate body;
        body.partnerId = 3;
        const auto made = awaited(DepositService::createSaleReturn(body));
        if (!made.response)
            return {};
        const DepositSaleReturn stored = *made.response;
        QPointer<DepositReturnListPage> page
            = listed<DepositReturnListPage>(QStringLiteral("/deposit/return/list"),
                                            &DepositReturnListPage::saleList);
        if (!page)
            return {};
        return {page.data(),
                [page, stored] {
                    if (page)
                        page->deleteSaleReturn(stored);
                },
                QStringLiteral("Êtes-vous sûr(e) de vouloir supprimer le retour client « %1 » ?")
                    .arg(stored.code),
                [id = stored.id] {
                    return awaited(DepositService::getSaleReturnById(id)).response.has_value();
                }};
    }

    // A rate of an existing pair of regimes, dated in 2040 so that no document uses it.
    ShownRecord vatRate()
    {
        const auto all = awaited(VatService::getVATRates({}));
        if (!all.response || all.response->dataList.isEmpty())
            return {};
        const VatRate model = all.response->dataList.first();
        static int runs = 0;
        VatRateCreate body;
        body.thirdPartyApplianceId = model.thirdPartyApplianceId;
        body.productApplianceId = model.productApplianceId;
        body.rate = 7.5;
        body.startDate = ZavoDateTime::local(2040, 1, ++runs);
        const auto made = awaited(VatService::createRate(body));
        if (!made.response)
            return {};
        const VatRate rate = *made.response;
        QPointer<VatPage> vat = listed<VatPage>(QStringLiteral("/tax/tva"), &VatPage::rateList);
        if (!vat)
            return {};
        const auto stored = [id = rate.id] {
            const auto rates = awaited(VatService::getVATRates({})).response->dataList;
            return std::any_of(rates.cbegin(), rates.cend(), [id](const VatRate &r) {
                return r.id == id;
            });
        };
        return {vat.data(),
                [vat, rate] {
                    if (vat)
                        vat->deleteRate(rate);
                },
                tx("Do you really want to delete %1?", "Voulez-vous vraiment supprimer %1 ?")
                    .arg(tx("this rate", "ce taux")),
                stored};
    }

    // A sales breakdown of a pair of VAT regimes no other breakdown covers
    // (the one a refused run kept), on the sales breakdowns' page.
    ShownRecord vatLineBreakdown()
    {
        static std::optional<VatLineAccountingBreakdown> kept;
        const auto stored = [](qint64 id) {
            const auto all
                = awaited(AccountingService::getVatLineAccountingBreakdowns({})).response->dataList;
            return std::any_of(all.cbegin(), all.cend(), [id](const auto &r) { return r.id == id; });
        };
        if (!kept || !stored(kept->id)) {
            const std::optional<VatLineAccountingBreakdownCreate> body = uncoveredPair();
            if (!body)
                return {};
            kept = awaited(AccountingService::createVatLineAccountingBreakdown(*body)).response;
            if (!kept)
                return {};
        }
        const VatLineAccountingBreakdown record = *kept;
        QPointer<VatLineAccountingBreakdownListPage> page
            = listed<VatLineAccountingBreakdownListPage>(QStringLiteral(
                                                             "/accounting/breakdown/list"),
                                                         &VatLineAccountingBreakdownListPage::list,
                                                         std::any(QStringLiteral("sales")));
        if (!page)
            return {};
        return {page.data(),
                [page, record] {
                    if (page)
                        page->onDeleteRecord(record);
                },
                tx("Do you want to delete this accounting breakdown?",
                   "Voulez-vous supprimer la ventilation comptable ?"),
                [stored, id = record.id] { return stored(id); }};
    }

    // A rate of the wine excise like its first one, dated in 2040, on the tax's sheet.
    ShownRecord taxRate()
    {
        const auto taxes = awaited(TaxService::getTaxes()).response;
        if (!taxes)
            return {};
        const auto tax = std::find_if(taxes->dataList.cbegin(),
                                      taxes->dataList.cend(),
                                      [](const TaxTax &t) { return t.id == kWineExcise; });
        if (tax == taxes->dataList.cend())
            return {};
        QPointer<TaxTaxDetailPage> page = listed<TaxTaxDetailPage>(QStringLiteral("/tax/detail"),
                                                                   &TaxTaxDetailPage::rateList,
                                                                   std::any(*tax));
        if (!page || page->rateList()->items().isEmpty())
            return {};
        const TaxRate model = page->rateList()->items().first().item;
        static int runs = 0;
        TaxRateCreate body;
        body.thirdPartyApplianceId = model.thirdPartyApplianceId;
        body.productApplianceId = model.productApplianceId;
        body.unitId = model.unitId;
        body.value = 1.5;
        body.startDate = ZavoDateTime::local(2040, 2, ++runs);
        body.vatApplianceId = model.vatApplianceId;
        const auto made = awaited(TaxService::createRate(body));
        if (!made.response)
            return {};
        const TaxRate rate = *made.response;
        return {page.data(),
                [page, rate] {
                    if (page)
                        page->deleteRate(rate);
                },
                tx("Delete this rate?", "Supprimer ce taux ?"),
                [id = rate.id] {
                    TaxRateFilter filter;
                    filter.taxId = kWineExcise;
                    const auto all = awaited(TaxService::getRates(filter)).response->dataList;
                    return std::any_of(all.cbegin(), all.cend(), [id](const TaxRate &r) {
                        return r.id == id;
                    });
                }};
    }

    // A customer regime of its own on the wine excise's sheet.
    ShownRecord taxRegime()
    {
        static int runs = 0;
        TaxApplianceCreate body;
        body.code = QStringLiteral("RDEL%1").arg(++runs);
        body.name = QStringLiteral("Régime à supprimer %1").arg(runs);
        body.taxId = kWineExcise;
        const auto made = awaited(TaxService::createThirdPartyAppliance(body));
        const auto taxes = awaited(TaxService::getTaxes()).response;
        if (!made.response || !taxes)
            return {};
        const auto tax = std::find_if(taxes->dataList.cbegin(),
                                      taxes->dataList.cend(),
                                      [](const TaxTax &t) { return t.id == kWineExcise; });
        if (tax == taxes->dataList.cend())
            return {};
        QPointer<TaxTaxDetailPage> page = listed<TaxTaxDetailPage>(QStringLiteral("/tax/detail"),
                                                                   &TaxTaxDetailPage::thirdPartyList,
                                                                   std::any(*tax));
        if (!page)
            return {};
        const TaxAppliance regime = *made.response;
        return {page.data(),
                [page, regime] {
                    if (page)
                        page->deleteAppliance(QString::fromLatin1(kThirdPartyApplianceKind), regime);
                },
                tx("Delete the regime %1?", "Supprimer le régime %1 ?").arg(regime.name),
                [id = regime.id] {
                    const auto all = awaited(TaxService::getThirdPartyAppliances(kWineExcise))
                                         .response->dataList;
                    return std::any_of(all.cbegin(), all.cend(), [id](const TaxAppliance &a) {
                        return a.id == id;
                    });
                }};
    }

    // A customer, a supplier or a product of its own, just made through its
    // service (`made`), on its sheet, whose "Supprimer" asks `question`;
    // `read` reads it back by its id.
    template<class Sheet, class Made, class Record>
    ShownRecord onSheet(const Made &made,
                        const QString &route,
                        const QString &question,
                        QFuture<ZavoResponseDTO<Record>> (*read)(qint64))
    {
        if (!made.response)
            return {};
        QPointer<Sheet> sheet = openRecordSheet<Sheet>(route, made.response->code);
        if (!sheet)
            return {};
        return {sheet.data(),
                [sheet] {
                    if (sheet)
                        click(sheet->frame()->deleteButton());
                },
                question,
                [read, id = made.response->id] { return awaited(read(id)).response.has_value(); }};
    }

    ShownRecord customerSheet()
    {
        static int runs = 0;
        CustomerCreate body;
        body.code = QStringLiteral("RDELC%1").arg(++runs);
        body.companyName = QStringLiteral("Client à supprimer");
        body.vatApplianceId = kVatAppliance;
        return onSheet<CustomerDetailPage>(awaited(CustomerService::createCustomer(body)),
                                           QStringLiteral("/customer/detail"),
                                           tx("Delete customer ?", "Supprimer le client ?"),
                                           &CustomerService::getCustomerById);
    }

    ShownRecord supplierSheet()
    {
        static int runs = 0;
        SupplierCreate body = SupplierCreate::create();
        body.code = QStringLiteral("RDELS%1").arg(++runs);
        body.accountingAccount = QStringLiteral("<AUTO>");
        body.depositAccountingAccount = QStringLiteral("<AUTO>");
        body.companyName = QStringLiteral("Fournisseur à supprimer");
        body.vatApplianceId = kVatAppliance;
        return onSheet<SupplierDetailPage>(awaited(SupplierService::createSupplier(body)),
                                           QStringLiteral("/supplier/detail"),
                                           tx("Delete supplier ?", "Supprimer le fournisseur ?"),
                                           &SupplierService::getSupplierById);
    }

    ShownRecord productSheet()
    {
        ProductCreate body = ProductCreate::create();
        body.code = QStringLiteral("<AUTO>");
        body.label1 = QStringLiteral("Article à supprimer");
        body.categoryId = 65;
        body.defaultSellUnitId = 1;
        body.defaultOrderUnitId = 4;
        body.defaultBuyUnitId = 1;
        body.vatApplianceId = 86;
        body.weightPerBox = 4;
        return onSheet<ProductDetailPage>(awaited(ProductService::createProduct(body)),
                                          QStringLiteral("/product/detail"),
                                          tx("Delete product ?", "Supprimer l'article ?"),
                                          &ProductService::getProductById);
    }

    // A coefficient tariff of its own, on its page.
    ShownRecord tariffPage()
    {
        static int runs = 0;
        TariffCreate create = TariffCreate::create();
        create.code = QStringLiteral("RDELT%1").arg(++runs);
        create.name = QStringLiteral("Tarif à supprimer");
        create.type = QStringLiteral("COEF");
        create.coefficient = 1.1;
        create.reference = QStringLiteral("BASE");
        const auto made = awaited(TariffService::createTariff(create));
        if (!made.response)
            return {};
        const qint64 id = made.response->id;
        QPointer<TariffDetailPage> page
            = pushAndWait<TariffDetailPage>(QStringLiteral("/tariff/detail"),
                                            std::any(id),
                                            [](TariffDetailPage *shown) {
                                                return shown->isLoaded();
                                            });
        if (!page)
            return {};
        return {page.data(),
                [page] {
                    if (page)
                        click(page->deleteButton());
                },
                tx("Are you sure you want to delete this rate?",
                   "Êtes-vous sûr(e) de vouloir supprimer ce tarif ?"),
                [id] { return awaited(TariffService::getTariff(id)).response.has_value(); }};
    }

    // A draft production order of its own, on its page.
    ShownRecord productionOrder()
    {
        auto body = ManufacturingProductionCreate::create();
        body.manufacturingBomId = kSmokedSalmon;
        body.plannedDate = ZavoDateTime::currentLocal();
        const auto made = awaited(ManufacturingService::createProduction(body));
        if (!made.response)
            return {};
        const ManufacturingProduction order = *made.response;
        QPointer<ManufacturingProductionDetailPage> page = pushAndWait<
            ManufacturingProductionDetailPage>(QStringLiteral("/manufacturing/detail"),
                                               order,
                                               [](ManufacturingProductionDetailPage *shown) {
                                                   return shown->isLoaded();
                                               });
        if (!page)
            return {};
        return {page.data(),
                [page] {
                    if (page)
                        click(page->deleteButton());
                },
                tx("Do you want to delete the transformation ?",
                   "Voulez-vous supprimer la transformation ?"),
                [id = order.id] {
                    return awaited(ManufacturingService::getProduction(id)).response.has_value();
                }};
    }

    // A vehicle of its own, on its sheet opened from the vehicles' list.
    ShownRecord vehicleSheet()
    {
        static int runs = 0;
        const VehicleCreate body{QStringLiteral("RDELV%1").arg(++runs),
                                 QStringLiteral("Fourgon à supprimer"),
                                 QString(),
                                 std::nullopt};
        const auto made = awaited(DeliveryService::createVehicle(body));
        if (!made.response)
            return {};
        const Vehicle vehicle = *made.response;
        const QString list = QStringLiteral("/delivery/vehicles/list");
        router()->push(list);
        if (!waitUntil([&] { return router()->location() == list; }))
            return {};
        QPointer<VehicleDetailPage> sheet
            = pushAndWait<VehicleDetailPage>(QStringLiteral("/delivery/vehicles/detail"),
                                             std::any(vehicle.id),
                                             [code = vehicle.code](VehicleDetailPage *shown) {
                                                 return shown->codeField()->text() == code;
                                             });
        if (!sheet)
            return {};
        return {sheet.data(),
                [sheet] {
                    if (sheet)
                        click(sheet->actionBar()->deleteButton());
                },
                tx("Are you sure you want to delete this vehicle?",
                   "Êtes-vous sûr de vouloir supprimer ce véhicule ?"),
                [id = vehicle.id] {
                    return awaited(DeliveryService::getVehicleById(id)).response.has_value();
                },
                list,
                true};
    }

    // A customer tax profile of its own, on the customer profiles' page.
    ShownRecord customerTaxProfile()
    {
        const QString kind = QStringLiteral("CUSTOMER");
        static int runs = 0;
        TaxProfileCreate body;
        body.code = QStringLiteral("RDEL%1").arg(++runs);
        body.name = QStringLiteral("Profil à supprimer %1").arg(runs);
        const auto made = awaited(createTaxProfile(kind, body));
        if (!made.response)
            return {};
        const TaxProfile profile = *made.response;
        QPointer<TaxTaxProfilePage> page
            = listed<TaxTaxProfilePage>(QStringLiteral("/tax/customer-profile"),
                                        &TaxTaxProfilePage::profileList);
        if (!page)
            return {};
        return {page.data(),
                [page, profile] {
                    if (page)
                        page->deleteProfile(profile);
                },
                tx("Delete the tax profile %1?", "Supprimer le profil de taxe %1 ?")
                    .arg(profile.name),
                [kind, id = profile.id] {
                    const auto all = awaited(getTaxProfiles(kind)).response->dataList;
                    return std::any_of(all.cbegin(), all.cend(), [id](const auto &p) {
                        return p.id == id;
                    });
                }};
    }

    // The settings' users section at its tab `index`, its list read.
    template<class View>
    View *usersTab(int index, GeneralSettingsPage *&settings)
    {
        router()->push(QStringLiteral("/settings/dashboard"));
        settings = page<GeneralSettingsPage>();
        if (!settings)
            return nullptr;
        click(settings->tabs()->tabHeader(1));
        UserSettingsView *users = nullptr;
        if (!waitUntil([&] {
                return (users = qobject_cast<UserSettingsView *>(settings->tabs()->currentView()))
                       != nullptr;
            })) {
            ADD_FAILURE() << "the settings' users section, not shown within 5 s";
            return nullptr;
        }
        click(users->tabs()->tabHeader(index));
        View *view = nullptr;
        const bool read = waitUntil([&] {
            view = qobject_cast<View *>(users->tabs()->currentView());
            return view && view->loadCount() > 0 && !view->list()->isLoading();
        });
        EXPECT_TRUE(read) << "the users section's tab " << index
                          << ", not shown with its list read";
        return read ? view : nullptr;
    }

    // A user of its own, on the settings' users tab.
    ShownRecord settingsUser()
    {
        static int runs = 0;
        UserCreate body;
        body.username = QStringLiteral("rdel%1").arg(++runs);
        body.profileId = 2;
        body.firstname = QStringLiteral("Léa");
        body.lastname = QStringLiteral("Supprimée");
        body.password = passwordDigest(QStringLiteral("Route-Nord-2026"));
        const auto made = awaited(UserService::createUser(body));
        if (!made.response)
            return {};
        const User user = *made.response;
        return onUsersTab(0,
                          user,
                          &UserSettingsSubView::deleteUser,
                          tx("Are you sure you want to delete the user",
                             "Êtes-vous sûr(e) de vouloir supprimer l'utilisateur ?")
                              + QLatin1Char(' ') + user.username + QStringLiteral(" ?"),
                          [login = user.username] {
                              return awaited(UserService::getUser(login)).response.has_value();
                          });
    }

    // A user profile of its own, on the settings' profiles tab.
    ShownRecord userProfile()
    {
        static int runs = 0;
        UserProfileCreate body;
        body.code = QStringLiteral("RDEL%1").arg(++runs);
        body.name = QStringLiteral("Profil à supprimer %1").arg(runs);
        const auto made = awaited(UserProfileService::createProfile(body));
        if (!made.response)
            return {};
        const UserProfile profile = *made.response;
        return onUsersTab(1,
                          profile,
                          &ProfileSettingsSubView::deleteProfile,
                          tx("Are you sure you want to delete the profile",
                             "Êtes-vous sûr(e) de vouloir supprimer le profil")
                              + QLatin1Char(' ') + profile.code + QStringLiteral(" ?"),
                          [id = profile.id] {
                              const auto all
                                  = awaited(UserProfileService::getProfiles({})).response->dataList;
                              return std::any_of(all.cbegin(),
                                                 all.cend(),
                                                 [id](const UserProfile &p) { return p.id == id; });
                          });
    }

    // The record `made`, shown on the users section's tab `index`, whose row's
    // "Supprimer" runs `remove` of that tab on it.
    template<class View, class Record>
    ShownRecord onUsersTab(int index,
                           const Record &made,
                           void (View::*remove)(const Record &),
                           const QString &question,
                           std::function<bool()> stored)
    {
        GeneralSettingsPage *settings = nullptr;
        QPointer<View> view = usersTab<View>(index, settings);
        if (!view)
            return {};
        return {settings,
                [view, made, remove] {
                    if (view)
                        (view.data()->*remove)(made);
                },
                question,
                std::move(stored)};
    }

    static std::optional<VatLineAccountingBreakdownCreate> uncoveredPair()
    {
        const auto thirdParties = awaited(VatService::getVATThirdPartyAppliances()).response;
        const auto products = awaited(VatService::getVATProductAppliances()).response;
        const auto covered = awaited(AccountingService::getVatLineAccountingBreakdowns({})).response;
        if (!thirdParties || !products || !covered)
            return std::nullopt;
        for (const auto &thirdParty : thirdParties->dataList)
            for (const auto &product : products->dataList) {
                const auto &all = covered->dataList;
                if (std::none_of(all.cbegin(), all.cend(), [&](const auto &r) {
                        return r.thirdPartyApplianceId == thirdParty.id
                               && r.productApplianceId == product.id;
                    })) {
                    VatLineAccountingBreakdownCreate body;
                    body.thirdPartyApplianceId = thirdParty.id;
                    body.productApplianceId = product.id;
                    body.salesAccountingId = kSalesAccount;
                    return body;
                }
            }
        return std::nullopt;
    }

    static constexpr qint64 kSalesAccount = 4481; // 707100
    static constexpr qint64 kVatAppliance = 83;
    static constexpr qint64 kSmokedSalmon = 92; // the recipe of a draft order
    static constexpr qint64 kWineExcise = 3;

protected:
    // The page went back to `route`, and no further.
    void expectBackOn(const QString &route)
    {
        EXPECT_TRUE(waitUntil([&] { return router()->location() == route; }, 10s))
            << "the page did not go back to " << route.toStdString();
        zavo::test::processEventsFor(300ms);
        EXPECT_EQ(router()->location().toStdString(), route.toStdString())
            << "closed more than the page";
    }

    void take(Way way, const ShownRecord &shown)
    {
        switch (way) {
        case Way::backArrow:
            click(window->findChild<TopBarWidget *>()->backButton());
            break;
        case Way::escape:
            ASSERT_TRUE(waitUntil([] { return QApplication::focusWidget() != nullptr; }));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            break;
        case Way::signingOut: {
            UserProfileAvatar *avatar = window->findChild<TopBarWidget *>()->avatar();
            click(avatar);
            ASSERT_TRUE(avatar->isMenuOpen());
            click(avatar->menu()->findChild<QWidget *>("avatarMenuItem"));
            break;
        }
        case Way::secondPress:
            shown.pressDelete();
            break;
        }
    }
};

} // namespace route_page_deletion_walk
} // namespace zavo::testing
