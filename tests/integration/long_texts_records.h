/*
 * Builds linked master data and documents through the application's own services, for walks that
 * need real records behind their pages. Most functions fill a request, send it through awaited(),
 * report a refusal with an EXPECT and hand back the id or code that later steps take as an
 * argument. The supplier, product and warehouse must therefore exist before the receipt, the
 * receipt's lot before the production order, and the customer and vehicle before the round. made()
 * runs them in such an order and collects the results in a Records. Several codes are fixed
 * strings, so calling such a function twice on one database sends the same code twice.
 */
#pragma once
// Records of the longest texts a clerk types, made through the server in a
// walk's set-up: a customer of a 60-character name on a three-line address,
// a product of a 120-character label, a supplier of a long name, a warehouse,
// an aisle and a location of long names, a lot of a long supplier number
// received there, a tariff of a long name and a sale of the product to the
// customer; a vehicle and a round of long names, the customer's address one
// of its stops; an inventory of the warehouse, counting the product's lot; a
// production order of the product from that lot; a user of a long name; a
// deposit item of a long name the customer brings back on a return; a
// dashboard of the month's sales grouped by customer and by product.
#include "goods_receipts.h"
#include "integration_fixture.h"
#include "models/common/sub_list_action.h"
#include "models/customer/customer.h"
#include "models/manufacturing/manufacturing_production_lines.h"
#include "models/user/password_rules.h"
#include "models/product/product_bodies.h"
#include "models/product/product.h"
#include "models/sale/sale_detail_bodies.h"
#include "models/sale/sale_header_bodies.h"
#include "models/stock/warehouse.h"
#include "models/supplier/supplier.h"
#include "models/tariff/tariff.h"
#include "services/customer/customer_service.h"
#include "services/delivery/delivery_service.h"
#include "services/deposit/deposit_service.h"
#include "services/inventory/inventory_service.h"
#include "services/manufacturing/manufacturing_service.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"
#include "services/stat/stat_dashboard_service.h"
#include "services/stock/stock_service.h"
#include "services/supplier/supplier_service.h"
#include "services/tariff/tariff_service.h"
#include "services/user/user_service.h"
#include "services/value_list/value_list_service.h"

#include <QString>

namespace zavo::testing::long_texts {

// Each text as long as the field that keeps it lets a clerk type.
inline const QString kCustomerName = QStringLiteral(
    "Société Coopérative des Maraîchers Réunis de la Haute Vallée");
// The first address line goes through partnerWizard(); customer() sets the other two on the wizard
// afterwards, since the shared helper takes one line only.
inline const QString kAddress1 = QStringLiteral("Marché d'intérêt national, bâtiment des fruits");
inline const QString kAddress2 = QStringLiteral("Quai de déchargement numéro 14, porte C");
inline const QString kAddress3 = QStringLiteral("Zone logistique des Grandes Halles Nord");
inline const QString kProductLabel = QStringLiteral(
    "Filet de cabillaud sauvage de l'Atlantique Nord-Est sans peau ni arêtes, "
    "calibre 400-600 g, surgelé à bord, carton 5 kg.");
inline const QString kSupplierName = QStringLiteral(
    "Compagnie Armoricaine des Pêcheries Industrielles et Mareyeurs du Finistère");
// Sent on the receipt's line by receivedLot(). The second receipt of the product, in
// introductions(), gives no supplier lot.
inline const QString kSupplierLot = QStringLiteral("FAO27-ARM-2612-000123456789-CONCARNEAU");
inline const QString kWarehouseName = QStringLiteral(
    "Entrepôt frigorifique négatif de la plateforme logistique Nord");
inline const QString kAisleName = QStringLiteral("Allée des produits de la mer surgelés");
inline const QString kLocationName = QStringLiteral(
    "Emplacement palettisé niveau haut, travée 12, côté quai");
inline const QString kTariffName = QStringLiteral(
    "Tarif grossistes restauration collective et commerces de bouche");

// Names of the delivery, user, deposit and production records. Accents and spaces are part of what
// is being displayed, so a replacement should keep both the length and the non-ASCII letters.
inline const QString kVehicleName = QStringLiteral(
    "Porteur frigorifique 19 tonnes à hayon, double compartiment");
inline const QString kRoundName = QStringLiteral(
    "Tournée de nuit des cuisines centrales du secteur nord");
// Shared by two records: user() gives this name to an application user and portalAccount() gives
// it to the customer's portal account, so a change here shows in both.
inline const QString kUserFirstname = QStringLiteral("Marie-Bernadette");
inline const QString kUserLastname = QStringLiteral("de La Tour-Dubreuil-Kerguelen");
inline const QString kDepositName = QStringLiteral(
    "Palette Europe consignée 1200 x 800 traitée thermiquement NIMP15");
inline const QString kReturnRemark = QStringLiteral(
    "Retour des palettes du quai C après la livraison de nuit, deux palettes abîmées mises de côté");
inline const QString kProductionNotes = QStringLiteral(
    "Découpe en portions de 150 g pour la restauration collective, mise sous vide");

// What made() hands to a walk: the keys needed to open each record's page. Codes and the login
// stay empty and ids stay 0 until their step has succeeded, so 0 means there is no record to open.
struct Records
{
    // The customer is kept by code rather than id, because sale(), round(), depositReturned() and
    // portalAccount() look the customer up again from it.
    QString customerCode;
    QString supplierCode;
    QString productCode;
    // The product has both a code and an id: the receipt, sale, inventory, production and cart
    // steps all take the id.
    qint64 productId = 0;
    qint64 warehouseId = 0;
    qint64 arrivalId = 0;
    qint64 lotId = 0;
    qint64 tariffId = 0;
    qint64 saleId = 0;
    qint64 vehicleId = 0;
    qint64 roundId = 0;
    qint64 inventoryId = 0;
    qint64 productionId = 0;
    QString userLogin;
    qint64 depositId = 0;
    qint64 depositReturnId = 0;
    qint64 dashboardId = 0;
    // The portal section and the cart are found among the server's existing ones and then changed,
    // by portalSection() and cartOfTheProduct(), unlike the records above, which are created.
    qint64 sectionId = 0;
    qint64 cartId = 0;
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
    // The wizard is returned by value and not yet sent, so a caller can add or replace fields
    // before creation: customer() adds two address lines, euSupplier() replaces the country and
    // VAT regime.
    Wizard wizard = Wizard::create();
    wizard.code = QStringLiteral("<AUTO>");
    wizard.accountingAccount = QStringLiteral("<AUTO>");
    wizard.depositAccountingAccount = QStringLiteral("<AUTO>");
    // This regime and the country below are the defaults for both kinds of partner. euSupplier()
    // overwrites the two together; changing only one would leave a foreign partner on the default
    // regime, or the reverse.
    wizard.vatApplianceId = 83;
    wizard.companyName = name;
    wizard.address1 = address1;
    wizard.zipcode = zipcode;
    wizard.city = city;
    wizard.countryId = 1;
    // The name is cut at its first space: "Yann Le Gall" gives "Yann" and "Le Gall", and
    // "Marie-Bernadette de La Tour-Dubreuil" keeps its hyphenated first name whole. A name without
    // a space would leave the last name empty.
    wizard.contact.firstname = contactName.section(QLatin1Char(' '), 0, 0);
    wizard.contact.lastname = contactName.section(QLatin1Char(' '), 1);
    wizard.contact.phone = QStringLiteral("0145000000");
    return wizard;
}

// Creates the customer and returns the code the server numbered, or an empty string when creation
// fails. The steps that need the customer's id read it back from this code.
inline QString customer()
{
    auto wizard = partnerWizard<CustomerCreate>(kCustomerName,
                                                kAddress1,
                                                QStringLiteral("94150"),
                                                QStringLiteral("Rungis"),
                                                QStringLiteral("Marie-Bernadette de La Tour-Dubreuil"));
    wizard.address2 = kAddress2;
    wizard.address3 = kAddress3;
    // EXPECT is used here and in the other functions because ASSERT needs a function returning
    // void. A refusal marks the test failed but execution goes on, which is why the response is
    // tested again before it is read.
    const auto created = awaited(CustomerService::createCustomer(wizard.forCreation()));
    EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
    return created.response ? created.response->code : QString();
}

// A supplier of the fish family made from `wizard`.
inline Supplier createdSupplier(SupplierCreate wizard)
{
    // Set here so that supplier() and euSupplier() share the family. The wizard is a copy, so the
    // caller's own is left unchanged.
    wizard.familyId = 30;
    const auto created = awaited(SupplierService::createSupplier(wizard.forCreation()));
    EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
    // On failure a default Supplier comes back instead of an empty optional, so callers can read
    // its id and code without a check.
    return created.response.value_or(Supplier{});
}

// Returns the whole supplier because made() needs two parts of it: the code for the Records and
// the id for the receipt.
inline Supplier supplier()
{
    auto wizard = partnerWizard<SupplierCreate>(kSupplierName,
                                                QStringLiteral("Port de pêche"),
                                                QStringLiteral("29900"),
                                                QStringLiteral("Concarneau"),
                                                QStringLiteral("Yann Le Gall"));
    return createdSupplier(wizard);
}

// Creates the product the other records are built around. A caller may pass its own label; the
// code is numbered by the server, so several products can be made side by side.
inline Product product(const QString &label = kProductLabel)
{
    ProductCreate create = ProductCreate::create();
    create.code = QStringLiteral("<AUTO>");
    create.label1 = label;
    // The same id as kFishCategory in the declarations header. portalSection() searches for the
    // section holding that category, so the two must change together.
    create.categoryId = 65;
    create.defaultSellUnitId = 1;
    create.defaultOrderUnitId = 4;
    create.defaultBuyUnitId = 1;
    create.vatApplianceId = 86;
    // The quantities of the other steps follow this weight: 4 boxes received are 20 kg, 1 box sold
    // is 5 kg, and the 6 boxes of introductions() are 30 kg. The label also says 5 kg.
    create.weightPerBox = 5;
    // receivedLot(), inventory() and production() all work on a lot of this product, so they
    // depend on lot tracking being on.
    create.batchManagement = true;
    create.euNomenclatureId = 41; // a CN8 code of the goods-trade nomenclature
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
    // Aisles and locations are value-list items chained by parent id: the aisle carries the
    // warehouse's id, and the location below carries the aisle's. They must be created from the
    // top down, since each parent id comes from the previous answer.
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
    // The warehouse's id is returned even if the aisle or location was refused, so later steps
    // still run and the failed expectation tells which level is absent.
    return created.response->id;
}

// The received arrival's id and the lot its line put the goods into.
inline std::pair<qint64, qint64> receivedLot(qint64 supplierId, qint64 productId, qint64 warehouseId)
{
    // Four boxes of 5 kg make the 20 kg. inventory() later counts 18.5 kg of this lot, 1.5 kg less
    // than was received.
    const qint64 arrival = goods_receipts::received(supplierId,
                                                    {goods_receipts::ReceivedLine{
                                                        .productId = productId,
                                                        .box = 4,
                                                        .weight = 20,
                                                        .price = 11.40,
                                                        .warehouseId = warehouseId,
                                                        .supplierLot = kSupplierLot,
                                                    }});
    // The receipt returns only the arrival's id, so the lot is searched for by product.
    LotFilter lots;
    lots.page = 1;
    lots.take = -1;
    lots.productId = productId;
    const auto found = awaited(StockService::getLots(lots));
    // Exactly one lot is expected because the product is new and this is its first receipt. made()
    // calls introductions(), which receives the product again, only later; receiving it earlier
    // would make the first lot found ambiguous.
    EXPECT_TRUE(found.response && found.response->dataList.size() == 1)
        << "the line's lot of the new product";
    // With no lot found the id is 0, and the arrival's id is still returned beside it.
    const qint64 lot = found.response && !found.response->dataList.isEmpty()
                           ? found.response->dataList.first().id
                           : 0;
    return {arrival, lot};
}

// Creates a tariff with a coefficient of 1.25 against the BASE reference and returns its id, or 0
// when creation fails.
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

// Creates an ordered sale with one line for the product. It returns 0 when the customer or the
// header fails, as nothing can be attached without them.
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
    // The line is a separate request and needs the header's id, so the header has to be saved
    // first.
    NewSaleDetail line;
    line.headerId = header.response->id;
    line.productId = productId;
    line.status = QStringLiteral("N");
    // One box at 5 kg per box, matching the product's weightPerBox.
    line.box = 1;
    line.weight = 5;
    line.priceEntry = 14.90;
    line.entryMode = QStringLiteral("UNIT");
    const auto saved = awaited(SaleService::createSaleDetail(line));
    EXPECT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    // The header's id is returned whether or not the line was accepted; a refused line shows only
    // through the expectation above.
    return header.response->id;
}

// Creates the vehicle that round() is assigned to, so it must run first. Returns 0 when creation
// fails.
inline qint64 vehicle()
{
    // The fields are filled by position, so their order must follow the declaration of the request
    // type.
    const auto created = awaited(DeliveryService::createVehicle(
        {QStringLiteral("FRIGO19"), kVehicleName, QString(), QStringLiteral("GH-512-KZ")}));
    EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
    return created.response ? created.response->id : 0;
}

// A night round in the vehicle, the customer's main address its stop.
inline qint64 round(qint64 vehicleId, const QString &customerCode)
{
    DeliveryRoundCreate create;
    create.code = QStringLiteral("NUITNORD");
    create.name = kRoundName;
    create.vehicleId = vehicleId;
    create.monday = create.thursday = true;
    const auto created = awaited(DeliveryService::newRound(create));
    EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
    if (!created.response)
        return 0;
    // The stop is not part of the round's request: it is set on the customer's address. The
    // customer is therefore read back with its addresses, and without any address the round is
    // kept but has no stop.
    const auto read = awaited(CustomerService::getCustomerByCode(customerCode));
    EXPECT_TRUE(read.response && read.response->addresses && !read.response->addresses->isEmpty());
    if (!read.response || !read.response->addresses || read.response->addresses->isEmpty())
        return created.response->id;
    // A copy, because the answer is const. Its first address gets the round's id and is marked as
    // an update, the sub-list action that goes with an address that already exists.
    Customer customer = *read.response;
    (*customer.addresses)[0].deliveryRoundId = created.response->id;
    (*customer.addresses)[0].action = subList::kUpdate;
    const auto saved = awaited(
        CustomerService::updateCustomer(CustomerUpdate::fromCustomer(customer, false)));
    EXPECT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    return created.response->id;
}

// An inventory of the warehouse on the demo's day: the product chosen, the
// count prepared and its lot counted 18.5 kg.
inline qint64 inventory(qint64 warehouseId, qint64 productId)
{
    // The date is fixed rather than today's, so the record is the same whatever day the test runs.
    // It falls in December 2026, the month the declarations use.
    const auto created = awaited(InventoryService::createInventory(
        {ZavoDateTime::local(2026, 12, 23, 9, 0), warehouseId}));
    EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
    if (!created.response)
        return 0;
    const qint64 id = created.response->id;
    // The steps go in order: choose the products, prepare the count, then read the lines that
    // preparation produced. The movement further down is built from such a line, so it cannot be
    // sent earlier.
    SelectionInventory chosen;
    chosen.inventoryId = id;
    chosen.productIds = QList<qint64>{productId};
    EXPECT_TRUE(awaited(InventoryService::selectProducts(chosen)).response.value_or(false));
    EXPECT_TRUE(awaited(InventoryService::prepareInventory(id)).response.value_or(false));
    InventoryDetailFilter lines;
    lines.inventoryId = id;
    const auto prepared = awaited(InventoryService::getInventoryDetails(lines));
    // One line is expected because one product was chosen and it has a single lot at this point. A
    // second receipt before this step could change that count.
    EXPECT_TRUE(prepared.response && prepared.response->dataList.size() == 1)
        << "the count's line of the lot";
    if (prepared.response && !prepared.response->dataList.isEmpty()) {
        const InventoryDetail &line = prepared.response->dataList.first();
        // The product, lot and unit are copied from the prepared line, so the counted 18.5 lands
        // on that line. The values are positional: the zeros around 18.5 hold the places of other
        // fields and must stay.
        const auto counted = awaited(InventoryService::addMovement(
            {id, line.productId, line.lotId, 0, 0, 18.5, 0, line.buyUnitId}));
        EXPECT_TRUE(counted.response) << counted.getErrorMessage().toStdString();
    }
    return id;
}

// A draft order without recipe: 5 kg of the lot cut into the product again.
inline qint64 production(qint64 productId, qint64 lotId, qint64 warehouseId)
{
    // The input and the output are the same product at the same weight, 5 in and 5 out, in the
    // same warehouse. Only the input names a lot, so receivedLot() must have run before.
    auto body = ManufacturingProductionCreate::create();
    body.plannedDate = ZavoDateTime::local(2026, 12, 23, 14, 0);
    body.notes = kProductionNotes;
    ManufacturingProductionInputCreate input;
    input.lineType = ManufacturingLineType::component;
    input.productId = productId;
    input.lotId = lotId;
    input.warehouseId = warehouseId;
    input.weight = 5;
    input.unitId = 1;
    body.inputs = {input};
    ManufacturingProductionOutputCreate output;
    output.productId = productId;
    output.weight = 5;
    output.unitId = 1;
    // There is a single output, so it carries the whole cost. Adding another output would mean
    // sharing the 100 between them.
    output.costAllocationPercent = 100;
    output.warehouseId = warehouseId;
    body.outputs = {output};
    const auto created = awaited(ManufacturingService::createProduction(body));
    EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
    return created.response ? created.response->id : 0;
}

// Creates a user flagged as a deliverer and returns the login from the server's answer, or an
// empty string when creation fails.
inline QString user()
{
    UserCreate create;
    create.username = QStringLiteral("mbdelatourdubreuil");
    create.profileId = 2;
    create.firstname = kUserFirstname;
    create.lastname = kUserLastname;
    // The request carries the digest made by passwordDigest(), not the typed text, as
    // portalAccount() also does for the portal's account.
    create.password = passwordDigest(QStringLiteral("Livraison-Nord-2026"));
    create.email = QStringLiteral("marie-bernadette.delatour-dubreuil@maraichers-haute-vallee.example");
    create.isDeliverer = true;
    const auto created = awaited(UserService::createUser(create));
    EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
    return created.response ? created.response->username : QString();
}

// The deposit item and the customer's return of ten of them; the return's id.
inline std::pair<qint64, qint64> depositReturned(const QString &customerCode)
{
    DepositProductCreate item = DepositProductCreate::create();
    item.code = QStringLiteral("PALEUR");
    item.name = kDepositName;
    item.unitPrice = 12;
    item.unitId = 3;
    item.vatApplianceId = 87;
    const auto created = awaited(DepositService::createDepositProduct(item));
    EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
    const auto buyer = awaited(CustomerService::getCustomerByCode(customerCode));
    EXPECT_TRUE(buyer.response) << buyer.getErrorMessage().toStdString();
    // Both requests are sent before this test, so a run in which both fail reports both. The
    // return needs the two ids, hence the pair of zeros if either is absent.
    if (!created.response || !buyer.response)
        return {0, 0};
    DepositSaleReturnCreate back;
    back.partnerId = buyer.response->id;
    back.date = ZavoDateTime::local(2026, 12, 23, 8, 0);
    back.remark = kReturnRemark;
    back.lines = {DepositReturnLineCreate{created.response->id, 10, std::nullopt}};
    const auto returned = awaited(DepositService::createSaleReturn(back));
    EXPECT_TRUE(returned.response) << returned.getErrorMessage().toStdString();
    // When only the return is refused, the item's id still comes back, with 0 as the second value.
    return {created.response->id, returned.response ? returned.response->id : 0};
}

// One widget of the month's sales lines, their amount summed by `groupBy`.
inline StatWidget salesWidget(const QString &type, const QString &title, const QString &groupBy,
                              qint64 gridX, qint64 gridY)
{
    // Only fills a widget; nothing is sent until dashboard() saves the board. The type, title,
    // grouping and position vary, while the table, the summed column and the size are the same for
    // all.
    StatWidget widget;
    widget.widgetType = type;
    widget.title = title;
    widget.tableSlug = QStringLiteral("sal_detail");
    widget.groupBy = {groupBy};
    widget.valueField = QStringLiteral("total_excl_tax");
    // The summed column is named both here and in valueField, so a change of column has to be made
    // in both places.
    widget.valueFields = QList<StatField>{
        {QStringLiteral("total_excl_tax"), QStringLiteral("sum"), std::nullopt, QStringLiteral("f0")}};
    widget.gridX = gridX;
    widget.gridY = gridY;
    // The size fixes the positions dashboard() passes: widgets 4 wide and 3 high at x 0 and 4 and
    // y 0 and 3 touch without overlapping, filling 8 columns by 6 rows. With a span of 5, the one
    // at x 0 would reach under its neighbour at x 4.
    widget.colSpan = 4;
    widget.rowSpan = 3;
    return widget;
}

// Saves a board of four widgets in one request and returns its id, or 0 when it is refused.
inline qint64 dashboard()
{
    StatDashboard board;
    board.name = QStringLiteral("Ventes du mois par client et par article de la plateforme Nord");
    board.period = QStringLiteral("month");
    // The left column groups by the customer's name, reached through the sale line's header, and
    // the right one by the product label on the line itself. Both long names thus appear in two
    // kinds of widget each.
    board.widgets = {
        salesWidget(QStringLiteral("bar"), QStringLiteral("Montant HT par client"),
                    QStringLiteral("header.billing_name"), 0, 0),
        salesWidget(QStringLiteral("table"), QStringLiteral("Montant HT par article"),
                    QStringLiteral("label1"), 4, 0),
        salesWidget(QStringLiteral("pie"), QStringLiteral("Part de chaque client"),
                    QStringLiteral("header.billing_name"), 0, 3),
        salesWidget(QStringLiteral("bar"), QStringLiteral("Montant HT par article"),
                    QStringLiteral("label1"), 4, 3),
    };
    const auto created = awaited(StatDashboardService::createDashboard(board));
    EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
    return created.response ? created.response->id : 0;
}

} // namespace zavo::testing::long_texts
