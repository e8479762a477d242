/*
 * Builds the in-memory records the sale line tests start from, through plain functions that return
 * a fresh result on each call, so a test can alter its copy without touching another's. Small
 * builders for units, warehouses and stocks feed the larger ones for products, lots and headers.
 * Two products are made by changing a copy of the lemon one, so an edit there reaches them too.
 * Ids tie the records together: the lot refers to the fish product by 101, and its stock to
 * warehouse 2.
 */
#pragma once

// Documents, products and lots for the sale line tests: a weighed fish sold
// by the kilo (boxes of 4 pieces, 5 kg, 0.5 kg of tare), lemons sold by the
// piece (boxes of 10, 0.1 kg each) and a product lacking its buy unit.
#include "models/product/product.h"
#include "models/sale/sale_detail.h"
#include "models/sale/sale_header.h"
#include "models/stock/lot.h"
#include "notifier/sale/sale_detail_change_notifier.h"

#include <QString>

#include <memory>

namespace zavo::test::sale_lines {

inline Unit unitOf(qint64 id, const char *code, const char *base)
{
    Unit unit;
    unit.id = id;
    unit.code = QString::fromLatin1(code);
    unit.name = QString::fromLatin1(code);
    unit.baseUnit = QString::fromLatin1(base);
    return unit;
}

// The code is the first three letters in capitals: "Central" gives CEN, "Froid" gives FRO. Names
// that begin alike would share a code.
inline Warehouse warehouseOf(qint64 id, const char *name)
{
    Warehouse warehouse;
    warehouse.id = id;
    warehouse.code = QString::fromLatin1(name).left(3).toUpper();
    warehouse.name = QString::fromLatin1(name);
    return warehouse;
}

inline Product fishProduct()
{
    Product p;
    p.id = 101;
    p.code = "SAUMON";
    p.label1 = "Saumon entier";
    p.label2 = "Atlantique";
    p.preparationInstructions1 = "Glace";
    p.state = "1";
    p.splitable = true;
    p.batchManagement = true;
    p.unitPerBox = 4;
    p.weightPerBox = 5;
    // Must agree with the two values above: 5 kg over 4 pieces is 1.25 kg a piece.
    p.weightPerUnit = 1.25;
    p.tarePerBox = 0.5;
    p.boxDecimal = 0;
    p.unitDecimal = 0;
    p.weightDecimal = 3;
    p.tareDecimal = 3;
    p.priceDecimal = 2;
    p.productDefinitionCode = "FISH";
    p.originId = 5;
    p.defaultSupplierId = 30;
    p.defaultSupplier = RawJson{R"({"id":30,"code":"F030","companyName":"Marée SA","vatApplianceId":2})"};
    p.defaultSellUnitId = 1;
    p.defaultSellUnit = unitOf(1, "KG", "W");
    p.defaultOrderUnitId = 2;
    p.defaultOrderUnit = unitOf(2, "COL", "B");
    p.defaultBuyUnitId = 1;
    p.defaultBuyUnit = unitOf(1, "KG", "W");
    p.defaultWarehouseId = 1;
    p.defaultWarehouse = warehouseOf(1, "Central");
    p.weightedAveragePurchasePrice = 6.1;
    p.weightedAverageStockPrice = 6.2;
    p.weightedAverageCostPrice = 6.3;
    return p;
}

inline Product lemonProduct()
{
    Product p;
    p.id = 102;
    p.code = "CITRON";
    p.label1 = "Citron jaune";
    p.state = "1";
    p.splitable = true;
    p.unitPerBox = 10;
    p.weightPerBox = 1;
    p.weightPerUnit = 0.1;
    p.boxDecimal = 0;
    p.unitDecimal = 0;
    p.weightDecimal = 3;
    p.priceDecimal = 3;
    p.defaultSellUnitId = 3;
    p.defaultSellUnit = unitOf(3, "PCE", "U");
    p.defaultOrderUnitId = 2;
    p.defaultOrderUnit = unitOf(2, "COL", "B");
    p.defaultBuyUnitId = 3;
    p.defaultBuyUnit = unitOf(3, "PCE", "U");
    p.defaultWarehouseId = 1;
    p.defaultWarehouse = warehouseOf(1, "Central");
    p.weightedAverageStockPrice = 0.2;
    return p;
}

// Sold by the bottle (a volume unit), ordered by the carton of 6.
inline Product bottleProduct()
{
    // What is not overwritten stays the lemon's, such as the buy unit PCE and the average stock
    // price of 0.2. The weights must agree: 6 bottles of 1.5 make 9.
    Product p = lemonProduct();
    p.id = 104;
    p.code = "EAU";
    p.label1 = "Eau plate 1,5 l";
    p.unitPerBox = 6;
    p.weightPerBox = 9;
    p.weightPerUnit = 1.5;
    p.defaultSellUnitId = 7;
    p.defaultSellUnit = unitOf(7, "BT", "V");
    return p;
}

inline Product productWithoutBuyUnit()
{
    Product p = lemonProduct();
    p.id = 103;
    p.code = "SANSUNITE";
    // Drops the unit record but leaves defaultBuyUnitId at 3, so the product has a buy unit id
    // with no unit behind it.
    p.defaultBuyUnit.reset();
    return p;
}

inline SaleHeader headerOf(const char *status, qint64 id = 3)
{
    SaleHeader header;
    header.id = id;
    header.header = "CM-0003";
    header.status = QString::fromLatin1(status);
    header.statusOrigin = QString::fromLatin1(status);
    header.type = "ORDER";
    header.customerId = 12;
    // Local midnight of 10 March 2026: the remainder dialog test counts 7 days from here and
    // expects the 17th.
    header.deliveryDate = ZavoDateTime::fromQDateTime(
        QDateTime(QDate(2026, 3, 10), QTime(0, 0), Qt::LocalTime));
    return header;
}

inline std::unique_ptr<SaleDetailChangeNotifier> notifierFor(const char *status)
{
    auto notifier = std::make_unique<SaleDetailChangeNotifier>();
    notifier->updateBaseObject(headerOf(status));
    return notifier;
}

inline Stock stockIn(qint64 warehouseId, const char *state = "1")
{
    Stock stock;
    stock.warehouseId = warehouseId;
    stock.state = QString::fromLatin1(state);
    // Any id other than 2 gets the name Central.
    stock.warehouse = warehouseOf(warehouseId, warehouseId == 2 ? "Froid" : "Central");
    return stock;
}

// Belongs to fishProduct but differs from it in supplier (31, not 30), origin (8, not 5) and box
// contents (3 pieces, 6 kg, 0.6 of tare), so a value on a line shows which of the two it came
// from.
inline Lot fishLot()
{
    Lot lot;
    lot.id = 900;
    lot.lotCode = "L-SAU-01";
    lot.productId = 101;
    lot.productCode = "SAUMON";
    lot.label1 = "Saumon entier";
    lot.label2 = "Atlantique";
    lot.state = "1";
    lot.supplierId = 31;
    lot.supplierCode = "F031";
    lot.supplierCompanyName = "Pêcheries";
    lot.priceExcludingVatAndTax = 7.5;
    lot.priceExcludingVatIncludingTax = 7.9;
    // The lot lookup test expects the line to take warehouse 2 from this single stock.
    lot.stocks = QList<Stock>{stockIn(2)};
    LotExtension extension;
    extension.originId = 8;
    extension.originCode = "NO";
    extension.unitPerBox = 3;
    extension.weightPerBox = 6;
    extension.tarePerBox = 0.6;
    extension.defaultSellUnitId = 1;
    extension.defaultSellUnitBase = "W";
    extension.defaultOrderUnitId = 2;
    extension.defaultOrderUnitBase = "B";
    extension.defaultBuyUnitId = 1;
    extension.defaultBuyUnitBase = "W";
    lot.lotExtension = extension;
    return lot;
}

} // namespace zavo::test::sale_lines
