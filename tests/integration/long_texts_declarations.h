#pragma once
// The declarations and the order portal of the long records, made through
// the server: a supplier of a long name in another member state whose
// receipt of the long product (its EU nomenclature code set) the month's
// goods-trade introductions declare; the alcohol module installed and the
// month's excise declaration opened with long notes; the portal section of
// the long product's category named at length, the long customer's portal
// access and account of long names, and the long product in a draft cart;
// then all the long records, made in a walk's set-up.
#include "long_texts_records.h"
#include "models/b2b/b2b_access.h"
#include "models/b2b/b2b_cart.h"
#include "models/b2b/b2b_catalogue.h"
#include "models/drm/drm_bodies.h"
#include "models/intrastat/intrastat_requests.h"
#include "models/supplier/supplier.h"
#include "models/user/password_rules.h"
#include "services/b2b/b2b_admin_service.h"
#include "services/customer/customer_service.h"
#include "services/drm/drm_service.h"
#include "services/intrastat/intrastat_service.h"
#include "services/module/module_service.h"
#include "services/supplier/supplier_service.h"

#include <QString>

namespace zavo::testing::long_texts {

// The demo's month: what its receipts and sales are declared in.
inline constexpr int kDeclaredYear = 2026;
inline constexpr int kDeclaredMonth = 12;

inline const QString kEuSupplierName = QStringLiteral(
    "Nordsee Fischverarbeitung und Tiefkühllogistik Cuxhaven GmbH & Co. KG");
inline const QString kDeclarationNotes = QStringLiteral(
    "Déclaration du mois établie d'après les réceptions et les ventes de la plateforme logistique "
    "Nord");
inline const QString kSectionName = QStringLiteral(
    "Produits de la mer surgelés pour la restauration collective");
inline const QString kPortalEmail = QStringLiteral(
    "commandes.restauration@maraichers-reunis-haute-vallee.example");

constexpr qint64 kGermany = 4;            // the COUNTRY value item "DE"
constexpr qint64 kIntraCommunityVat = 84; // the VAT regime of an EU partner
constexpr qint64 kFishCategory = 65;      // the long product's category
constexpr qint64 kFirstCustomerId = 1;    // C0001, whose draft cart the demo holds
constexpr qint64 kPortalSegments = 118;   // a sale segment the demo's accounts order in

// A supplier in Germany, with its intra-community VAT number.
inline qint64 euSupplier()
{
    auto wizard = partnerWizard<SupplierCreate>(kEuSupplierName,
                                                QStringLiteral("Am Fischereihafen 12"),
                                                QStringLiteral("27472"),
                                                QStringLiteral("Cuxhaven"),
                                                QStringLiteral("Jens Petersen"));
    wizard.vatApplianceId = kIntraCommunityVat;
    wizard.vatIntracom = QStringLiteral("DE811234567");
    wizard.countryId = kGermany;
    return createdSupplier(wizard).id;
}

// The month's introductions, the German receipt of the product among them.
inline void introductions(qint64 productId, qint64 warehouseId)
{
    const qint64 supplierId = euSupplier();
    if (!supplierId)
        return;
    EXPECT_NE(goods_receipts::received(supplierId,
                                       {goods_receipts::ReceivedLine{.productId = productId,
                                                                     .box = 6,
                                                                     .weight = 30,
                                                                     .price = 9.80,
                                                                     .warehouseId = warehouseId}}),
              0);
    const auto created = awaited(IntrastatService::createIntrastat(
        {kDeclaredYear, kDeclaredMonth, QStringLiteral("A"), true, true, kDeclarationNotes}));
    EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
}

// The alcohol module installed, the month's excise declaration opened.
inline void exciseDeclaration()
{
    const auto installed = awaited(ModuleService::installModule(QStringLiteral("ALCOHOL")));
    EXPECT_TRUE(installed.response.value_or(false)) << installed.getErrorMessage().toStdString();
    const auto created = awaited(
        DRMService::createDRM({kDeclaredMonth, kDeclaredYear, kDeclarationNotes}));
    EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
}

// The portal's section of the product's category, named at length; its id.
inline qint64 portalSection()
{
    const auto sections = awaited(B2bAdminService::listCategories());
    EXPECT_TRUE(sections.response) << sections.getErrorMessage().toStdString();
    for (const B2bCategoryAdmin &held : sections.response.value_or(QList<B2bCategoryAdmin>{})) {
        QList<qint64> categories;
        for (const B2bMappedItem &category : held.productCategories)
            categories << category.id;
        if (!categories.contains(kFishCategory))
            continue;
        B2bCategorySet section;
        section.id = held.id;
        section.code = held.code;
        section.name = kSectionName;
        section.complements = QStringLiteral(
            "Filets, pavés et portions surgelés à bord, en cartons de 5 kg");
        section.actif = held.actif;
        section.position = held.position;
        section.productCategoryIds = categories;
        const auto saved = awaited(B2bAdminService::setCategory(section));
        EXPECT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
        return held.id;
    }
    ADD_FAILURE() << "no section of the portal holds the product's category";
    return 0;
}

// The customer's portal access and account, of long names.
inline void portalAccount(const QString &customerCode)
{
    const auto buyer = awaited(CustomerService::getCustomerByCode(customerCode));
    EXPECT_TRUE(buyer.response) << buyer.getErrorMessage().toStdString();
    if (!buyer.response)
        return;
    B2bCustomerAccessSet access;
    access.customerId = buyer.response->id;
    access.enabled = true;
    access.showPrices = true;
    access.welcomeText = QStringLiteral(
        "Bienvenue sur le site de commande de la plateforme logistique Nord : commandez avant 14 h "
        "pour une livraison de nuit");
    const auto opened = awaited(B2bAdminService::setAccess(access));
    EXPECT_TRUE(opened.response) << opened.getErrorMessage().toStdString();
    B2bAccountCreate account;
    account.customerId = buyer.response->id;
    account.email = kPortalEmail;
    account.password = passwordDigest(QStringLiteral("Commandes-Nord-2026"));
    account.firstname = kUserFirstname;
    account.lastname = kUserLastname;
    account.segmentIds = {kPortalSegments};
    account.defaultSegmentId = kPortalSegments;
    const auto made = awaited(B2bAdminService::createAccount(account));
    EXPECT_TRUE(made.response) << made.getErrorMessage().toStdString();
}

// The product put into the first demo customer's draft cart; the cart's id.
inline qint64 cartOfTheProduct(qint64 productId)
{
    const auto drafts = awaited(
        B2bAdminService::searchCarts(B2bCartFilter::draftsOf(kFirstCustomerId)));
    EXPECT_TRUE(drafts.response && !drafts.response->dataList.isEmpty()) << "a draft cart of C0001";
    if (!drafts.response || drafts.response->dataList.isEmpty())
        return 0;
    const qint64 cartId = drafts.response->dataList.first().id;
    const auto line = awaited(B2bAdminService::newCartLine({cartId, productId, 12, std::nullopt}));
    EXPECT_TRUE(line.response) << line.getErrorMessage().toStdString();
    return cartId;
}

inline Records made()
{
    Records records;
    records.customerCode = customer();
    const Supplier seller = supplier();
    records.supplierCode = seller.code;
    const Product goods = product();
    records.productCode = goods.code;
    records.productId = goods.id;
    records.warehouseId = warehouse();
    std::tie(records.arrivalId, records.lotId) = receivedLot(seller.id,
                                                             goods.id,
                                                             records.warehouseId);
    records.tariffId = tariff();
    records.saleId = sale(records.customerCode, goods.id);
    records.vehicleId = vehicle();
    records.roundId = round(records.vehicleId, records.customerCode);
    records.inventoryId = inventory(records.warehouseId, goods.id);
    records.productionId = production(goods.id, records.lotId, records.warehouseId);
    records.userLogin = user();
    std::tie(records.depositId, records.depositReturnId) = depositReturned(records.customerCode);
    records.dashboardId = dashboard();
    introductions(goods.id, records.warehouseId);
    exciseDeclaration();
    records.sectionId = portalSection();
    portalAccount(records.customerCode);
    records.cartId = cartOfTheProduct(goods.id);
    return records;
}

} // namespace zavo::testing::long_texts
