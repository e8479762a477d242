/*
 * Holds the expected access rules as plain text, one route a line, with no logic of its own. A
 * line has the same three parts, joined by single spaces, that rowOf in route_access_support.h
 * builds from a Route: verb, path, access. A text comparison between the two therefore hangs on
 * exact spelling, spacing and key order. The table grants nothing by itself: a changed row alters
 * what is expected of a route, while the route's own access fields decide what operatorMayCall
 * answers.
 */
#pragma once

// Every route of the server, its verb and who may call it ("session": any
// session, on purpose; "admin"; "right <keys> <flag>": a profile granting the
// flag on one of the keys, the first the kind the route serves, the others
// the kinds whose pages pick from it; "public": the access key without a
// session; "open": nothing checked; "test": the test routes).
// A new route takes its row here once its access has been chosen.

namespace zavo::server::testing {

// The raw string opens with a line break and ends with one, so a reader splitting it on line
// breaks meets an empty piece before the first row. Rows stand in byte order, by verb and then
// path: capitals precede small letters, so /DRM comes before /DataManagement, and /_Test comes
// last. The flag can't be inferred from the verb: POST /Sale/Search needs canRead, and DELETE
// /Sale/Detail/Delete needs canUpdate, not canDelete. In "right arrival|stock canRead", the bar
// separates alternatives, so canRead on stock alone is enough. Text inside the quotes is data, so
// a C++ comment there would become a row.
inline constexpr const char *kRouteAccessTable = R"(
DELETE /Accounting/TaxExtendedAccountingBreakdown/Delete right settings canDelete
DELETE /Accounting/VatLineAccountingBreakdown/Delete right settings canDelete
DELETE /Ai/PurchaseInvoice/Delete right arrival canDelete
DELETE /Arrival/Delete right arrival canDelete
DELETE /Arrival/Detail/Delete right arrival canUpdate
DELETE /Arrival/Invoice/Delete right arrival canDelete
DELETE /B2BAdmin/Account/Delete admin
DELETE /B2BAdmin/Cart/Delete admin
DELETE /B2BAdmin/Cart/Line/Delete admin
DELETE /B2BAdmin/Category/Delete admin
DELETE /B2BAdmin/Category/Family/Delete admin
DELETE /B2BAdmin/Theme/Delete admin
DELETE /Configuration/Language/Delete admin
DELETE /Customer/Delete right customer canDelete
DELETE /DRM/Delete right settings canDelete
DELETE /DataManagement/ImportTask/Delete admin
DELETE /Delivery/Vehicle/Delete right delivery canDelete
DELETE /Deposit/Product/Delete right product canDelete
DELETE /Deposit/Product/Reference/Delete right product canUpdate
DELETE /Deposit/Return/Arrival/Delete right stock canDelete
DELETE /Deposit/Return/Sale/Delete right stock canDelete
DELETE /Intrastat/Delete right settings canDelete
DELETE /Inventory/Delete right stock canDelete
DELETE /Inventory/Movement/Remove right stock canUpdate
DELETE /LogOut public
DELETE /Mail/Settings/Delete admin
DELETE /Manufacturing/Production/Delete right manufacturing canDelete
DELETE /PaymentCondition/Delete admin
DELETE /Product/Attribute/Delete right product canDelete
DELETE /Product/Delete right product canDelete
DELETE /Provisioning/Status/Delete admin
DELETE /RemainderType/Delete admin
DELETE /RepresentativeDelegation/Delete admin
DELETE /Sale/Delete right sale canDelete
DELETE /Sale/Detail/Delete right sale canUpdate
DELETE /Stock/Movement/Delete right stock canDelete
DELETE /Stock/Warehouse/Delete right stock canDelete
DELETE /Supplier/Attribute/Delete right supplier canDelete
DELETE /Supplier/Delete right supplier canDelete
DELETE /Tariff/ConditionalPrice/Delete right tariff canDelete
DELETE /Tariff/Delete right tariff canDelete
DELETE /Tax/Appliance/Product/Delete right settings canDelete
DELETE /Tax/Appliance/ThirdParty/Delete right settings canDelete
DELETE /Tax/Profile/Customer/Delete right settings canDelete
DELETE /Tax/Profile/Product/Delete right settings canDelete
DELETE /Tax/Profile/Supplier/Delete right settings canDelete
DELETE /Tax/Rate/Delete right settings canDelete
DELETE /Unit/Delete admin
DELETE /User/Delete admin
DELETE /User/Profile/Delete admin
DELETE /User/Token/Delete session
DELETE /ValueList/Delete right settings canDelete
DELETE /Vat/Appliance/Product/Delete right settings canDelete
DELETE /Vat/Appliance/ThirdParty/Delete right settings canDelete
DELETE /Vat/Rate/Delete right settings canDelete
DELETE /Waste/Declaration/Delete right stock canDelete
DELETE /_Test/Fault test
GET /Ai/PurchaseInvoice/Direct open
GET /Ai/PurchaseInvoice/GetPresignedUrl right arrival canRead
GET /Arrival/Detail/GetById right arrival canRead
GET /Arrival/GetById right arrival canRead
GET /Arrival/GetByLotId right arrival|stock canRead
GET /Arrival/GetSynthesisById right arrival canRead
GET /Arrival/Invoice/DueDate right arrival canRead
GET /B2BAdmin/Access/GetByCustomer right customer canRead
GET /B2BAdmin/Category/AvailableFamilies right customer canRead
GET /B2BAdmin/Category/List right customer canRead
GET /B2BAdmin/Theme/List right customer canRead
GET /Company/Get session
GET /Configuration/Crm/Get session
GET /Configuration/Get/Accounting session
GET /Configuration/Get/Ai session
GET /Configuration/Get/Arrival session
GET /Configuration/Get/Columns session
GET /Configuration/Get/Delivery session
GET /Configuration/Get/Input session
GET /Configuration/Get/Input/Type session
GET /Configuration/Get/Sale session
GET /Configuration/Get/Security session
GET /Configuration/GetByKey session
GET /Configuration/Language/GetAll session
GET /Configuration/Module/Product/GetList session
GET /Cost/Unit/GetAll session
GET /Customer/GetByCode right customer|sale|stock|delivery|tariff|statistics canRead
GET /Customer/GetById right customer|sale|stock|delivery|tariff|statistics canRead
GET /DRM/GetByPeriod right settings canRead
GET /DRM/GetNextPeriod right settings canRead
GET /Dashboard/Arrival right arrival canRead
GET /Dashboard/Customer right customer canRead
GET /Dashboard/Home right dashboard canRead
GET /Dashboard/Home/Operator session
GET /Dashboard/Product right product canRead
GET /Dashboard/Sale right sale canRead
GET /Dashboard/Supplier right supplier canRead
GET /DataManagement/Export/Customers right customer canRead
GET /DataManagement/Export/Customers/Template right customer canRead
GET /DataManagement/Export/Products right product canRead
GET /DataManagement/Export/Products/Template right product canRead
GET /DataManagement/Export/Suppliers right supplier canRead
GET /DataManagement/Export/Suppliers/Template right supplier canRead
GET /DataManagement/Export/Tariffs right tariff canRead
GET /DataManagement/Export/Tariffs/Template right tariff canRead
GET /Delivery/Instance/Search right delivery|sale canRead
GET /Delivery/Round/GetAddresses right delivery|sale canRead
GET /Delivery/Round/GetAll session
GET /Delivery/Round/GetById right delivery|sale canRead
GET /Delivery/Vehicle/GetAll session
GET /Delivery/Vehicle/GetById right delivery|sale canRead
GET /Deposit/Product/GetById right product|sale|arrival|stock|tariff|statistics|manufacturing canRead
GET /Deposit/Return/Arrival/GetById right stock canRead
GET /Deposit/Return/Sale/GetById right stock canRead
GET /Document/Get session
GET /EuNomenclature/GetTree session
GET /File/Direct open
GET /Government/SearchFromName session
GET /Government/SearchFromSiret session
GET /Intrastat/ExportXml right settings canRead
GET /Intrastat/GetByPeriod right settings canRead
GET /Inventory/GetById right stock canRead
GET /Mail/Get session
GET /Mail/Settings/GetAll admin
GET /Manufacturing/Production/GetById right manufacturing|stock canRead
GET /Manufacturing/Production/GetByLotId right manufacturing|stock canRead
GET /Module/Alcohol/Get session
GET /Module/B2b/Get session
GET /Module/Customs/Get session
GET /Module/Fish/Get session
GET /Module/GetAll session
GET /Module/Meat/Get session
GET /Module/Quadra/Get session
GET /Module/SupplyInput/Get session
GET /PaymentCondition/GetAll session
GET /Print/Arrival/DeliveryNote right arrival canRead
GET /Print/Arrival/Invoice right arrival canRead
GET /Print/Arrival/Label right arrival|stock canRead
GET /Print/Arrival/Order right arrival canRead
GET /Print/Arrival/Quote right arrival canRead
GET /Print/DRM/Declaration right settings canRead
GET /Print/DRM/Registry/Entry/PDF right settings canRead
GET /Print/DRM/Registry/Entry/XLSX right settings canRead
GET /Print/DRM/Registry/Exit/PDF right settings canRead
GET /Print/DRM/Registry/Exit/XLSX right settings canRead
GET /Print/DRM/Registry/Movement/PDF right settings canRead
GET /Print/Delivery/Proof right delivery|sale canRead
GET /Print/Delivery/RouteSheet right delivery|sale canRead
GET /Print/Inventory/Detail right stock canRead
GET /Print/Sale/DSA right sale canRead
GET /Print/Sale/DeliveryNote right sale canRead
GET /Print/Sale/Invoice right sale canRead
GET /Print/Sale/InvoiceStatement right sale canRead
GET /Print/Sale/Order right sale canRead
GET /Print/Sale/PickingNote right sale canRead
GET /Print/Sale/Proforma right sale canRead
GET /Print/Sale/Quote right sale canRead
GET /Print/Sale/TraceabilityLabel right sale canRead
GET /Print/Stat/Dashboard right statistics canRead
GET /Print/Stock/PreparationLabel right sale|stock canRead
GET /Print/Stock/Status right stock canRead
GET /Print/Tariff/Customer/PDF right tariff|customer canRead
GET /Print/Tariff/Customer/XLSX right tariff|customer canRead
GET /Print/Tariff/PDF right tariff canRead
GET /Print/Tariff/XLSX right tariff canRead
GET /Print/Warehouse/Route right stock canRead
GET /Product/Attribute/GetById right product canRead
GET /Product/GetByCode right product|sale|arrival|stock|tariff|statistics|manufacturing canRead
GET /Product/GetById right product|sale|arrival|stock|tariff|statistics|manufacturing canRead
GET /Provisioning/Line/History right sale canRead
GET /Provisioning/Status/GetAll session
GET /Provisioning/Team/Suppliers right sale canRead
GET /Provisioning/Team/Users right sale canRead
GET /RemainderType/GetAll session
GET /RemoteVolume/ListDirectory admin
GET /RepresentativeDelegation/GetAll right user canRead
GET /Rights/GetAll right user canRead
GET /Sale/Detail/GetById right sale canRead
GET /Sale/Detail/Historic right sale canRead
GET /Sale/Detail/LastPrice right sale canRead
GET /Sale/GetById right sale canRead
GET /Sale/GetByInvoiceId right sale canRead
GET /Sale/GetSynthesisById right sale canRead
GET /Sale/Invoice/LastDate right sale canRead
GET /Stat/Custom/DistinctValues right statistics canRead
GET /Stat/Customer/SellsByFamilies right statistics canRead
GET /Stat/Dashboard/Folder/List right statistics canRead
GET /Stat/Dashboard/GetById right statistics canRead
GET /Stat/Dashboard/List right statistics canRead
GET /Stat/Product/Palmares right statistics canRead
GET /Stat/Product/SellsByFamilies right statistics canRead
GET /Stat/ThirdParty/ComparativeNN1 right statistics canRead
GET /Stat/ThirdParty/Fidelity right statistics canRead
GET /Stat/ThirdParty/Palmares right statistics canRead
GET /Stock/Lot/GetByCode right stock|sale|arrival|product|manufacturing canRead
GET /Stock/Lot/GetById right stock|sale|arrival|product|manufacturing canRead
GET /Stock/Movement/GetById right stock canRead
GET /Stock/Warehouse/GetById right stock|sale|arrival|product|manufacturing canRead
GET /Supplier/Attribute/GetById right supplier canRead
GET /Supplier/GetByCode right supplier|arrival|product|stock|sale|statistics canRead
GET /Supplier/GetByid right supplier|arrival|product|stock|sale|statistics canRead
GET /Tariff/GetAll right tariff|sale|customer|product|arrival canRead
GET /Tariff/GetById right tariff|sale|customer|product|arrival canRead
GET /Tariff/TariffProduct/GetByProductId right tariff|sale|customer|product|arrival canRead
GET /Tax/Appliance/Product/GetAll session
GET /Tax/Appliance/ThirdParty/GetAll session
GET /Tax/Profile/Customer/GetAll session
GET /Tax/Profile/Customer/GetById session
GET /Tax/Profile/Product/GetAll session
GET /Tax/Profile/Product/GetById session
GET /Tax/Profile/Supplier/GetAll session
GET /Tax/Profile/Supplier/GetById session
GET /Tax/Tax/GetAll session
GET /Tax/Unit/List session
GET /Unit/GetAll session
GET /User/GetByLogin session
GET /User/Profile/GetById session
GET /User/Validate admin
GET /ValueList/GetItemByCode session
GET /ValueList/GetListByCode session
GET /ValueList/Translation/GetList session
GET /Vat/Appliance/Product/GetAll session
GET /Vat/Appliance/ThirdParty/GetAll session
GET /Waste/Declaration/GetById right stock canRead
GET /_Geo/search open
GET /_Geo/tiles/ open
GET /_Info/Health open
GET /_Maintenance/IsInMaintenance session
GET /_Test/Outbox test
POST /Accounting/TaxExtendedAccountingBreakdown/New right settings canCreate
POST /Accounting/TaxExtendedAccountingBreakdown/Search right settings canRead
POST /Accounting/VatLineAccountingBreakdown/New right settings canCreate
POST /Accounting/VatLineAccountingBreakdown/Search right settings canRead
POST /Ai/PurchaseInvoice/Generate right arrival canCreate
POST /Ai/PurchaseInvoice/Reprocess right arrival canUpdate
POST /Ai/PurchaseInvoice/Reprocess/Bulk right arrival canUpdate
POST /Ai/PurchaseInvoice/Reprocess/Unconverted admin
POST /Ai/PurchaseInvoice/Search right arrival canRead
POST /Ai/PurchaseInvoice/Upload right arrival canCreate
POST /Arrival/Confirm right arrival canExecute
POST /Arrival/Detail/New right arrival canUpdate
POST /Arrival/Detail/Search right arrival canRead
POST /Arrival/Devalidate right arrival canDelete
POST /Arrival/Duplicate right arrival canCreate
POST /Arrival/DuplicateList right arrival canCreate
POST /Arrival/GetIdWithoutMailDestination right arrival canRead
POST /Arrival/Invoice/DeliveryNotesToInvoice right arrival canRead
POST /Arrival/Invoice/Generate right arrival canUpdate
POST /Arrival/Invoice/Preview right arrival canRead
POST /Arrival/Invoice/Reventilate/ByPeriod right settings canUpdate
POST /Arrival/Invoice/Search right arrival canRead
POST /Arrival/New right arrival canCreate
POST /Arrival/NewCreditNote right arrival canCreate
POST /Arrival/NewCreditNoteFromArrival right arrival canCreate
POST /Arrival/NewCreditNoteFromInvoice right arrival canCreate
POST /Arrival/Purchase/Search right arrival canRead
POST /Arrival/QuoteToArrivalOrder right arrival canUpdate
POST /Arrival/Validate right arrival canExecute
POST /Audit/Arrival/Search right arrival canRead
POST /Audit/Inventory/Search right stock canRead
POST /Audit/Movement/Search right stock canRead
POST /Audit/Sale/Search right sale canRead
POST /Audit/Search session
POST /Audit/ValueList/Search session
POST /B2BAdmin/Account/New admin
POST /B2BAdmin/Cart/Line/New admin
POST /B2BAdmin/Cart/Search right customer canRead
POST /Company/New admin
POST /Configuration/Language/New admin
POST /Cost/Delete right settings canDelete
POST /Cost/Get right settings|sale|arrival canRead
POST /Cost/New right settings canCreate
POST /Cost/Search right settings|sale|arrival canRead
POST /Customer/GetIdWithoutMailDestination right customer|sale canRead
POST /Customer/New right customer canCreate
POST /Customer/Search right customer|sale|stock|delivery|tariff|statistics canRead
POST /DRM/New right settings canCreate
POST /DRM/Search right settings canRead
POST /DataManagement/Import/Customers/FromFile admin
POST /DataManagement/Import/Products/FromFile admin
POST /DataManagement/Import/Sales/FromFile right sale canCreate
POST /DataManagement/Import/Suppliers/FromFile admin
POST /DataManagement/Import/Tariffs/FromFile admin
POST /DataManagement/ImportTask/Create admin
POST /DataManagement/ImportTask/Execute admin
POST /DataManagement/ImportTask/Search right settings canRead
POST /DataManagement/Validate/Customers/FromFile admin
POST /DataManagement/Validate/Products/FromFile admin
POST /DataManagement/Validate/Sales/FromFile right sale canCreate
POST /DataManagement/Validate/Suppliers/FromFile admin
POST /DataManagement/Validate/Tariffs/FromFile admin
POST /Delivery/Instance/Order/Search right delivery|sale canRead
POST /Delivery/Instance/Order/Transfer right delivery canUpdate
POST /Delivery/Instance/Order/TransferBatch right delivery canUpdate
POST /Delivery/Round/New right delivery canCreate
POST /Delivery/Vehicle/New right delivery canCreate
POST /Deposit/Balance/RecalculAll admin
POST /Deposit/Product/New right product canCreate
POST /Deposit/Product/Reference/Set right product canUpdate
POST /Deposit/Product/Search right product|sale|arrival|stock|tariff|statistics|manufacturing canRead
POST /Deposit/Return/Arrival/New right stock canCreate
POST /Deposit/Return/Arrival/Search right stock canRead
POST /Deposit/Return/Sale/New right stock canCreate
POST /Deposit/Return/Sale/Search right stock canRead
POST /Export/ArrivalBreakdowns right settings canExecute
POST /Export/Breakdowns/ConfirmWritten right settings canExecute
POST /Export/SaleBreakdowns right settings canExecute
POST /File/Delete session
POST /File/Download session
POST /File/GetPresignedUrl session
POST /File/List session
POST /File/Upload session
POST /Intrastat/New right settings canCreate
POST /Intrastat/Search right settings canRead
POST /Inventory/Detail/Search right stock canRead
POST /Inventory/Movement/Add right stock canUpdate
POST /Inventory/Movement/AddToDetailWithoutMovement right stock canUpdate
POST /Inventory/Movement/Search right stock canRead
POST /Inventory/New right stock canCreate
POST /Inventory/Prepare right stock canUpdate
POST /Inventory/Product/GetSelected right stock canRead
POST /Inventory/Search right stock canRead
POST /Inventory/Terminate right stock canUpdate
POST /Login public
POST /Mail/DirectSendMail session
POST /Mail/GetMailDefault session
POST /Mail/SendMail session
POST /Mail/SendMailWithContext session
POST /Mail/Settings/New admin
POST /Mail/Settings/NewWithCode admin
POST /Manufacturing/Bom/New right manufacturing canCreate
POST /Manufacturing/Production/New right manufacturing canCreate
POST /Manufacturing/Production/Search right manufacturing|stock canRead
POST /PaymentCondition/New admin
POST /Print/Arrival/History/PDF right arrival canRead
POST /Print/Arrival/History/XLSX right arrival canRead
POST /Print/Arrival/Journal right arrival canRead
POST /Print/Arrival/Journal/XLSX right arrival canRead
POST /Print/Inventory/Summary right stock canRead
POST /Print/Sale/History/PDF right sale canRead
POST /Print/Sale/History/XLSX right sale canRead
POST /Print/Sale/Journal right sale canRead
POST /Print/Sale/Journal/XLSX right sale canRead
POST /Print/Sale/MassPreparation right sale canRead
POST /Print/Stock/LotTraceability/PDF right stock canRead
POST /Print/Stock/MaterialBalance/PDF right stock canRead
POST /Print/Stock/MaterialBalance/XLSX right stock canRead
POST /Product/Attribute/New right product canCreate
POST /Product/Attribute/Search right product canRead
POST /Product/Clone right product canCreate
POST /Product/New right product canCreate
POST /Product/Search right product|sale|arrival|stock|tariff|statistics|manufacturing canRead
POST /Product/SupplierReference/Set right product canUpdate
POST /ProductTranslation/Search right product canRead
POST /Provisioning/Line/Search right sale canRead
POST /Provisioning/Status/New admin
POST /Provisioning/Supplier/Search right sale canRead
POST /RemainderType/New admin
POST /RemoteVolume/New admin
POST /RemoteVolume/Search admin
POST /RepresentativeDelegation/New admin
POST /Sale/Confirm right sale canExecute
POST /Sale/DeliveryRound/AssignDefaultToOpenOrders admin
POST /Sale/Detail/Move right sale canUpdate
POST /Sale/Detail/New right sale canUpdate
POST /Sale/Detail/Reset right sale canUpdate
POST /Sale/Detail/Search right sale canRead
POST /Sale/Duplicate right sale canCreate
POST /Sale/DuplicateList right sale canCreate
POST /Sale/GetIdWithoutMailDestination right sale canRead
POST /Sale/Invoice/Generate right sale canExecute
POST /Sale/Invoice/GetIdWithoutMailDestination right sale canRead
POST /Sale/Invoice/Reventilate/ById right sale canUpdate
POST /Sale/Invoice/Reventilate/ByPeriod right settings canUpdate
POST /Sale/Invoice/Search right sale canRead
POST /Sale/Invoice/Statement/Search right sale canRead
POST /Sale/New right sale canCreate
POST /Sale/NewCreditNote right sale canCreate
POST /Sale/NewCreditNoteFromInvoice right sale canCreate
POST /Sale/NewCreditNoteFromSale right sale canCreate
POST /Sale/QuoteToSaleOrder right sale canUpdate
POST /Sale/Remainder/Cancel right sale canUpdate
POST /Sale/Remainder/Generate right sale canCreate
POST /Sale/Remainder/GetForGeneration right sale canRead
POST /Sale/Search right sale canRead
POST /Stat/Custom/GroupBy right statistics canRead
POST /Stat/Custom/Raw right statistics canRead
POST /Stat/Dashboard/Delete right statistics canDelete
POST /Stat/Dashboard/Folder/Delete right statistics canDelete
POST /Stat/Dashboard/Folder/New right statistics canCreate
POST /Stat/Dashboard/Folder/Rename right statistics canUpdate
POST /Stat/Dashboard/New right statistics canCreate
POST /Stat/Dashboard/Update right statistics canUpdate
POST /Stat/Product/History/Arrival right arrival canRead
POST /Stat/Product/History/Sale right sale|statistics canRead
POST /Stock/Lot/Search right stock|sale|arrival|product|manufacturing canRead
POST /Stock/Movement/New right stock canCreate
POST /Stock/Movement/Search right stock canRead
POST /Stock/RecalculAllStockAndPrices admin
POST /Stock/RecalculProductStockAndPrices right stock canExecute
POST /Stock/Warehouse/New right stock canCreate
POST /Stock/Warehouse/Search right stock|sale|arrival|product|manufacturing canRead
POST /Supplier/Attribute/New right supplier canCreate
POST /Supplier/Attribute/Search right supplier canRead
POST /Supplier/New right supplier canCreate
POST /Supplier/Search right supplier|arrival|product|stock|sale|statistics canRead
POST /Tariff/Base/Set right tariff canUpdate
POST /Tariff/Base/Set/Batch right tariff canUpdate
POST /Tariff/ConditionalPrice/New right tariff canCreate
POST /Tariff/ConditionalPrice/Search right tariff|sale|customer|product|arrival canRead
POST /Tariff/New right tariff canCreate
POST /Tariff/TariffProduct/Search right tariff|sale|customer|product|arrival canRead
POST /Tax/Appliance/Product/New right settings canCreate
POST /Tax/Appliance/ThirdParty/New right settings canCreate
POST /Tax/Profile/Customer/New right settings canCreate
POST /Tax/Profile/Product/New right settings canCreate
POST /Tax/Profile/Supplier/New right settings canCreate
POST /Tax/Rate/New right settings canCreate
POST /Tax/Rate/Search session
POST /Tax/Tax/New right settings canCreate
POST /Unit/New admin
POST /User/New admin
POST /User/Profile/New admin
POST /User/Profile/Search right user canRead
POST /User/Search right user canRead
POST /User/Token/Search session
POST /ValueList/New right settings canCreate
POST /Vat/Appliance/Product/New right settings canCreate
POST /Vat/Appliance/ThirdParty/New right settings canCreate
POST /Vat/Rate/New right settings canCreate
POST /Vat/Rate/Search session
POST /Waste/Declaration/New right stock canCreate
POST /Waste/Declaration/Search right stock canRead
POST /_Test/Clock test
POST /_Test/Delivery/Log test
POST /_Test/Fault test
POST /_Test/Maintenance test
PUT /Accounting/TaxExtendedAccountingBreakdown/Update right settings canUpdate
PUT /Accounting/VatLineAccountingBreakdown/Update right settings canUpdate
PUT /Arrival/Detail/Update right arrival canUpdate
PUT /Arrival/Detail/UpdatePosition right arrival canUpdate
PUT /Arrival/Update right arrival canUpdate
PUT /Arrival/UpdateCosts right arrival canUpdate
PUT /B2BAdmin/Access/Set admin
PUT /B2BAdmin/Account/SetPassword admin
PUT /B2BAdmin/Account/Update admin
PUT /B2BAdmin/Cart/Line/Update admin
PUT /B2BAdmin/Category/Family/Set admin
PUT /B2BAdmin/Category/Set admin
PUT /B2BAdmin/Theme/Update admin
PUT /Company/Update admin
PUT /Configuration/Crm/Update admin
PUT /Configuration/Language/Update admin
PUT /Configuration/Update admin
PUT /Configuration/Update/Bulk admin
PUT /Cost/Update right settings canUpdate
PUT /Customer/Update right customer canUpdate
PUT /DRM/Recalculate right settings canUpdate
PUT /DRM/Update right settings canUpdate
PUT /DRM/Validate right settings canExecute
PUT /DataManagement/ImportTask/Update admin
PUT /Delivery/Instance/Order/UpdateOrder right delivery canUpdate
PUT /Delivery/Instance/Update right delivery canUpdate
PUT /Delivery/Round/Update right delivery canUpdate
PUT /Delivery/Round/UpdateAddressesOrder right delivery canUpdate
PUT /Delivery/Vehicle/Update right delivery canUpdate
PUT /Deposit/Product/Update right product canUpdate
PUT /Deposit/Return/Arrival/Update right stock canUpdate
PUT /Deposit/Return/Sale/Update right stock canUpdate
PUT /Document/Update admin
PUT /Intrastat/Recalculate right settings canUpdate
PUT /Intrastat/Update right settings canUpdate
PUT /Intrastat/Validate right settings canUpdate
PUT /Inventory/Product/Select right stock canUpdate
PUT /Mail/Settings/Update admin
PUT /Mail/Settings/UpdateWithCode admin
PUT /Manufacturing/Production/Update right manufacturing canUpdate
PUT /Module/Alcohol/Update admin
PUT /Module/B2b/Update admin
PUT /Module/Customs/Update admin
PUT /Module/Fish/Update admin
PUT /Module/Install admin
PUT /Module/Meat/Update admin
PUT /Module/Quadra/Update admin
PUT /Module/SupplyInput/Update admin
PUT /Module/Uninstall admin
PUT /PaymentCondition/Update admin
PUT /Product/Attribute/Update right product canUpdate
PUT /Product/Update right product canUpdate
PUT /ProductTranslation/Save right product canUpdate
PUT /Provisioning/Line/Update right sale canUpdate
PUT /Provisioning/Status/Update admin
PUT /Provisioning/Team/AssignSupplier admin
PUT /Provisioning/Team/AssignUser admin
PUT /RemainderType/Update admin
PUT /RemoteVolume/Update admin
PUT /RepresentativeDelegation/Update admin
PUT /Sale/Detail/Update right sale canUpdate
PUT /Sale/Detail/UpdatePosition right sale canUpdate
PUT /Sale/Update right sale canUpdate
PUT /Sale/Update/Customer right sale canUpdate
PUT /Sale/UpdateCosts right sale canUpdate
PUT /Sale/UpdatePackagings right sale canUpdate
PUT /Stock/Lot/Attributes/Update right stock canUpdate
PUT /Stock/Lot/Settle right stock canUpdate
PUT /Stock/Lot/Update right stock canUpdate
PUT /Stock/Movement/Update right stock canUpdate
PUT /Stock/Warehouse/Update right stock canUpdate
PUT /Supplier/Attribute/Update right supplier canUpdate
PUT /Supplier/Update right supplier canUpdate
PUT /Tariff/ConditionalPrice/Update right tariff canUpdate
PUT /Tariff/Update right tariff canUpdate
PUT /Tax/Appliance/Product/Update right settings canUpdate
PUT /Tax/Appliance/ThirdParty/Update right settings canUpdate
PUT /Tax/Profile/Customer/Update right settings canUpdate
PUT /Tax/Profile/Product/Update right settings canUpdate
PUT /Tax/Profile/Supplier/Update right settings canUpdate
PUT /Tax/Rate/Update right settings canUpdate
PUT /Tax/Tax/Update right settings canUpdate
PUT /Unit/Update admin
PUT /User/Profile/Update admin
PUT /User/SuperUpdate admin
PUT /User/Update session
PUT /ValueList/Translation/Save right settings canUpdate
PUT /ValueList/Update right settings canUpdate
PUT /Vat/Appliance/Product/Update right settings canUpdate
PUT /Vat/Appliance/ThirdParty/Update right settings canUpdate
PUT /Vat/Rate/Update right settings canUpdate
PUT /Waste/Declaration/Update right stock canUpdate
)";

} // namespace zavo::server::testing
