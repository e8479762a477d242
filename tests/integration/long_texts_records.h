#pragma once
// Records of the longest texts a clerk types, made through the server in a
// walk's set-up: a customer of a 60-character name on a three-line address,
// a product of a 120-character label, a supplier of a long name, a warehouse,
// an aisle and a location of long names, a lot of a long supplier number
// received there, a tariff of a long name and a sale of the product to the
// customer.
#include "goods_receipts.h"
#include "integration_fixture.h"
#include "models/customer/customer.h"
#include "models/product/product_bodies.h"
#include "models/product/product.h"
#include "models/sale/sale_detail_bodies.h"
#include "models/sale/sale_header_bodies.h"
#include "models/stock/warehouse.h"
#include "models/supplier/supplier.h"
#include "models/tariff/tariff.h"
#include "services/customer/customer_service.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"
#include "services/stock/stock_service.h"
#include "services/supplier/supplier_service.h"
#include "services/tariff/tariff_service.h"
#include "services/value_list/value_list_service.h"

#include <QString>

namespace zavo::testing::long_texts {

// Each text as long as the field that keeps it lets a clerk type.
inline const QString kCustomerName = QStringLiteral(
    "Société Coopérative des Maraîchers Réunis de la Haute Vallée");
inline const QString kAddress1 = QStringLiteral("Marché d'intérêt national, bâtiment des fruits");
inline const QString kAddress2 = QStringLiteral("Quai de déchargement numéro 14, porte C");
inline const QString kAddress3 = QStringLiteral("Zone logistique des Grandes Halles Nord");
inline const QString kProductLabel = QStringLiteral(
    "Filet de cabillaud sauvage de l'Atlantique Nord-Est sans peau ni arêtes, "
    "calibre 400-600 g, surgelé à bord, carton 5 kg.");
inline const QString kSupplierName = QStringLiteral(
    "Compagnie Armoricaine des Pêcheries Industrielles et Mareyeurs du Finistère");
inline const QString kSupplierLot = QStringLiteral("FAO27-ARM-2612-000123456789-CONCARNEAU");
inline const QString kWarehouseName = QStringLiteral(
    "Entrepôt frigorifique négatif de la plateforme logistique Nord");
inline const QString kAisleName = QStringLiteral("Allée des produits de la mer surgelés");
inline const QString kLocationName = QStringLiteral(
    "Emplacement palettisé niveau haut, travée 12, côté quai");
inline const QString kTariffName = QStringLiteral(
    "Tarif grossistes restauration collective et commerces de bouche");

struct Records
{
    QString customerCode;
    QString supplierCode;
    QString productCode;
    qint64 productId = 0;
    qint64 warehouseId = 0;
    qint64 arrivalId = 0;
    qint64 lotId = 0;
    qint64 tariffId = 0;
    qint64 saleId = 0;
};

// A creation wizard of a customer or a supplier (the same fields), its codes
// and accounts numbered by the server, in France.
template<class Wizard>
Wizard partnerWizard(const QString &name,
                     const QString &address1,
                     const QString &zipcode,
                     const QString &city,
                     const QString &contactName)
{
    Wizard wizard = Wizard::create();
    wizard.code = QStringLiteral("<AUTO>");
    wizard.accountingAccount = QStringLiteral("<AUTO>");
    wizard.depositAccountingAccount = QStringLiteral("<AUTO>");
    wizard.vatApplianceId = 83;
    wizard.companyName = name;
    wizard.address1 = address1;
    wizard.zipcode = zipcode;
    wizard.city = city;
    wizard.countryId = 1;
    wizard.contact.firstname = contactName.section(QLatin1Char(' '), 0, 0);
    wizard.contact.lastname = contactName.section(QLatin1Char(' '), 1);
    wizard.contact.phone = QStringLiteral("0145000000");
    return wizard;
}

inline QString customer()
{
    auto wizard = partnerWizard<CustomerCreate>(kCustomerName,
                                                kAddress1,
                                                QStringLiteral("94150"),
                                                QStringLiteral("Rungis"),
                                                QStringLiteral("Marie-Bernadette de La Tour-Dubreuil"));
    wizard.address2 = kAddress2;
    wizard.address3 = kAddress3;
    const auto created = awaited(CustomerService::createCustomer(wizard.forCreation()));
    EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
    return created.response ? created.response->code : QString();
}

inline Supplier supplier()
{
    auto wizard = partnerWizard<SupplierCreate>(kSupplierName,
                                                QStringLiteral("Port de pêche"),
                                                QStringLiteral("29900"),
                                                QStringLiteral("Concarneau"),
                                                QStringLiteral("Yann Le Gall"));
    wizard.familyId = 30;
    const auto created = awaited(SupplierService::createSupplier(wizard.forCreation()));
    EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
    return created.response.value_or(Supplier{});
}

inline Product product()
{
    ProductCreate create = ProductCreate::create();
    create.code = QStringLiteral("<AUTO>");
    create.label1 = kProductLabel;
    create.categoryId = 65;
    create.defaultSellUnitId = 1;
    create.defaultOrderUnitId = 4;
    create.defaultBuyUnitId = 1;
    create.vatApplianceId = 86;
    create.weightPerBox = 5;
    create.batchManagement = true;
    const auto created = awaited(ProductService::createProduct(create));
    EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
    return created.response.value_or(Product{});
}

// A warehouse with one aisle of one location, each of a long name.
inline qint64 warehouse()
{
    WarehouseCreate create;
    create.code = QStringLiteral("NEGNORD");
    create.name = kWarehouseName;
    create.warehouseType = QStringLiteral("STANDARD");
    const auto created = awaited(StockService::createWarehouse(create));
    EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
    if (!created.response)
        return 0;
    const auto aisle = awaited(ValueListService::createValueItem(
        {QStringLiteral("SURG"), kAisleName, QString(), created.response->id, true, {}},
        QStringLiteral("STOCK_AISLE")));
    EXPECT_TRUE(aisle.response) << aisle.getErrorMessage().toStdString();
    if (aisle.response) {
        const auto location = awaited(ValueListService::createValueItem(
            {QStringLiteral("SURG-12-H"), kLocationName, QString(), aisle.response->id, true, {}},
            QStringLiteral("STOCK_LOCATION")));
        EXPECT_TRUE(location.response) << location.getErrorMessage().toStdString();
    }
    return created.response->id;
}

// The received arrival's id and the lot its line put the goods into.
inline std::pair<qint64, qint64> receivedLot(qint64 supplierId, qint64 productId, qint64 warehouseId)
{
    const qint64 arrival = goods_receipts::received(supplierId,
                                                    {goods_receipts::ReceivedLine{
                                                        .productId = productId,
                                                        .box = 4,
                                                        .weight = 20,
                                                        .price = 11.40,
                                                        .warehouseId = warehouseId,
                                                        .supplierLot = kSupplierLot,
                                                    }});
    LotFilter lots;
    lots.page = 1;
    lots.take = -1;
    lots.productId = productId;
    const auto found = awaited(StockService::getLots(lots));
    EXPECT_TRUE(found.response && found.response->dataList.size() == 1)
        << "the line's lot of the new product";
    const qint64 lot = found.response && !found.response->dataList.isEmpty()
                           ? found.response->dataList.first().id
                           : 0;
    return {arrival, lot};
}

inline qint64 tariff()
{
    TariffCreate create = TariffCreate::create();
    create.code = QStringLiteral("GROSREST");
    create.name = kTariffName;
    create.type = QStringLiteral("COEF");
    create.coefficient = 1.25;
    create.reference = QStringLiteral("BASE");
    const auto created = awaited(TariffService::createTariff(create));
    EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
    return created.response ? created.response->id : 0;
}

inline qint64 sale(const QString &customerCode, qint64 productId)
{
    const auto buyer = awaited(CustomerService::getCustomerByCode(customerCode));
    EXPECT_TRUE(buyer.response) << buyer.getErrorMessage().toStdString();
    if (!buyer.response)
        return 0;
    SaleHeaderCreate body = SaleHeaderCreate::create(OrderStatusEnum::ordered);
    body.customerId = buyer.response->id;
    const auto header = awaited(SaleService::createSale(body));
    EXPECT_TRUE(header.response) << header.getErrorMessage().toStdString();
    if (!header.response)
        return 0;
    NewSaleDetail line;
    line.headerId = header.response->id;
    line.productId = productId;
    line.status = QStringLiteral("N");
    line.box = 1;
    line.weight = 5;
    line.priceEntry = 14.90;
    line.entryMode = QStringLiteral("UNIT");
    const auto saved = awaited(SaleService::createSaleDetail(line));
    EXPECT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    return header.response->id;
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
    std::tie(records.arrivalId, records.lotId) = receivedLot(seller.id, goods.id, records.warehouseId);
    records.tariffId = tariff();
    records.saleId = sale(records.customerCode, goods.id);
    return records;
}

} // namespace zavo::testing::long_texts
