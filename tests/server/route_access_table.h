#pragma once

// Every route of the server, its verb and who may call it ("read": any
// session, changes nothing; "session": any session, on purpose; "admin";
// "right <key> <flag>": a profile granting it; "public": the access key
// without a session; "open": nothing checked; "test": the test routes).
// A new route takes its row here once its access has been chosen.

namespace zavo::server::testing {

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
GET /Ai/PurchaseInvoice/GetPresignedUrl read
GET /Arrival/Detail/GetById read
GET /Arrival/GetById read
GET /Arrival/GetByLotId read
GET /Arrival/GetSynthesisById read
GET /Arrival/Invoice/DueDate read
GET /B2BAdmin/Access/GetByCustomer read
GET /B2BAdmin/Category/AvailableFamilies read
GET /B2BAdmin/Category/List read
GET /B2BAdmin/Theme/List read
GET /Company/Get read
GET /Configuration/Crm/Get read
GET /Configuration/Get/Accounting read
GET /Configuration/Get/Ai read
GET /Configuration/Get/Arrival read
GET /Configuration/Get/Columns read
GET /Configuration/Get/Delivery read
GET /Configuration/Get/Input read
GET /Configuration/Get/Input/Type read
GET /Configuration/Get/Sale read
GET /Configuration/Get/Security read
GET /Configuration/GetByKey read
GET /Configuration/Language/GetAll read
GET /Configuration/Module/Product/GetList read
GET /Cost/Unit/GetAll read
GET /Customer/GetByCode read
GET /Customer/GetById read
GET /DRM/GetByPeriod read
GET /DRM/GetNextPeriod read
GET /Dashboard/Arrival read
GET /Dashboard/Customer read
GET /Dashboard/Home read
GET /Dashboard/Home/Operator read
GET /Dashboard/Product read
GET /Dashboard/Sale read
GET /Dashboard/Supplier read
GET /DataManagement/Export/Customers read
GET /DataManagement/Export/Customers/Template read
GET /DataManagement/Export/Products read
GET /DataManagement/Export/Products/Template read
GET /DataManagement/Export/Suppliers read
GET /DataManagement/Export/Suppliers/Template read
GET /DataManagement/Export/Tariffs read
GET /DataManagement/Export/Tariffs/Template read
GET /Delivery/Instance/Search read
GET /Delivery/Round/GetAddresses read
GET /Delivery/Round/GetAll read
GET /Delivery/Round/GetById read
GET /Delivery/Vehicle/GetAll read
GET /Delivery/Vehicle/GetById read
GET /Deposit/Product/GetById read
GET /Deposit/Return/Arrival/GetById read
GET /Deposit/Return/Sale/GetById read
GET /Document/Get read
GET /EuNomenclature/GetTree read
GET /File/Direct open
GET /Government/SearchFromName read
GET /Government/SearchFromSiret read
GET /Intrastat/ExportXml read
GET /Intrastat/GetByPeriod read
GET /Inventory/GetById read
GET /Mail/Get read
GET /Mail/Settings/GetAll admin
GET /Manufacturing/Production/GetById read
GET /Manufacturing/Production/GetByLotId read
GET /Module/Alcohol/Get read
GET /Module/B2b/Get read
GET /Module/Customs/Get read
GET /Module/Fish/Get read
GET /Module/GetAll read
GET /Module/Meat/Get read
GET /Module/Quadra/Get read
GET /Module/SupplyInput/Get read
GET /PaymentCondition/GetAll read
GET /Print/Arrival/DeliveryNote read
GET /Print/Arrival/Invoice read
GET /Print/Arrival/Label read
GET /Print/Arrival/Order read
GET /Print/Arrival/Quote read
GET /Print/DRM/Declaration read
GET /Print/DRM/Registry/Entry/PDF read
GET /Print/DRM/Registry/Entry/XLSX read
GET /Print/DRM/Registry/Exit/PDF read
GET /Print/DRM/Registry/Exit/XLSX read
GET /Print/DRM/Registry/Movement/PDF read
GET /Print/Delivery/Proof read
GET /Print/Delivery/RouteSheet read
GET /Print/Inventory/Detail read
GET /Print/Sale/DSA read
GET /Print/Sale/DeliveryNote read
GET /Print/Sale/Invoice read
GET /Print/Sale/InvoiceStatement read
GET /Print/Sale/Order read
GET /Print/Sale/PickingNote read
GET /Print/Sale/Proforma read
GET /Print/Sale/Quote read
GET /Print/Sale/TraceabilityLabel read
GET /Print/Stat/Dashboard read
GET /Print/Stock/PreparationLabel read
GET /Print/Stock/Status read
GET /Print/Tariff/Customer/PDF read
GET /Print/Tariff/Customer/XLSX read
GET /Print/Tariff/PDF read
GET /Print/Tariff/XLSX read
GET /Print/Warehouse/Route read
GET /Product/Attribute/GetById read
GET /Product/GetByCode read
GET /Product/GetById read
GET /Provisioning/Line/History read
GET /Provisioning/Status/GetAll read
GET /Provisioning/Team/Suppliers read
GET /Provisioning/Team/Users read
GET /RemainderType/GetAll read
GET /RemoteVolume/ListDirectory admin
GET /RepresentativeDelegation/GetAll read
GET /Rights/GetAll read
GET /Sale/Detail/GetById read
GET /Sale/Detail/Historic read
GET /Sale/Detail/LastPrice read
GET /Sale/GetById read
GET /Sale/GetByInvoiceId read
GET /Sale/GetSynthesisById read
GET /Sale/Invoice/LastDate read
GET /Stat/Custom/DistinctValues read
GET /Stat/Customer/SellsByFamilies read
GET /Stat/Dashboard/Folder/List read
GET /Stat/Dashboard/GetById read
GET /Stat/Dashboard/List read
GET /Stat/Product/Palmares read
GET /Stat/Product/SellsByFamilies read
GET /Stat/ThirdParty/ComparativeNN1 read
GET /Stat/ThirdParty/Fidelity read
GET /Stat/ThirdParty/Palmares read
GET /Stock/Lot/GetByCode read
GET /Stock/Lot/GetById read
GET /Stock/Movement/GetById read
GET /Stock/Warehouse/GetById read
GET /Supplier/Attribute/GetById read
GET /Supplier/GetByCode read
GET /Supplier/GetByid read
GET /Tariff/GetAll read
GET /Tariff/GetById read
GET /Tariff/TariffProduct/GetByProductId read
GET /Tax/Appliance/Product/GetAll read
GET /Tax/Appliance/ThirdParty/GetAll read
GET /Tax/Profile/Customer/GetAll read
GET /Tax/Profile/Customer/GetById read
GET /Tax/Profile/Product/GetAll read
GET /Tax/Profile/Product/GetById read
GET /Tax/Profile/Supplier/GetAll read
GET /Tax/Profile/Supplier/GetById read
GET /Tax/Tax/GetAll read
GET /Tax/Unit/List read
GET /Unit/GetAll read
GET /User/GetByLogin read
GET /User/Profile/GetById read
GET /User/Validate admin
GET /ValueList/GetItemByCode read
GET /ValueList/GetListByCode read
GET /ValueList/Translation/GetList read
GET /Vat/Appliance/Product/GetAll read
GET /Vat/Appliance/ThirdParty/GetAll read
GET /Waste/Declaration/GetById read
GET /_Geo/search open
GET /_Geo/tiles/ open
GET /_Info/Health open
GET /_Maintenance/IsInMaintenance read
GET /_Test/Outbox test
POST /Accounting/TaxExtendedAccountingBreakdown/New right settings canCreate
POST /Accounting/TaxExtendedAccountingBreakdown/Search read
POST /Accounting/VatLineAccountingBreakdown/New right settings canCreate
POST /Accounting/VatLineAccountingBreakdown/Search read
POST /Ai/PurchaseInvoice/Generate right arrival canCreate
POST /Ai/PurchaseInvoice/Reprocess right arrival canUpdate
POST /Ai/PurchaseInvoice/Reprocess/Bulk right arrival canUpdate
POST /Ai/PurchaseInvoice/Reprocess/Unconverted admin
POST /Ai/PurchaseInvoice/Search read
POST /Ai/PurchaseInvoice/Upload right arrival canCreate
POST /Arrival/Confirm right arrival canExecute
POST /Arrival/Detail/New right arrival canUpdate
POST /Arrival/Detail/Search read
POST /Arrival/Devalidate right arrival canDelete
POST /Arrival/Duplicate right arrival canCreate
POST /Arrival/DuplicateList right arrival canCreate
POST /Arrival/GetIdWithoutMailDestination read
POST /Arrival/Invoice/DeliveryNotesToInvoice read
POST /Arrival/Invoice/Generate right arrival canUpdate
POST /Arrival/Invoice/Preview read
POST /Arrival/Invoice/Reventilate/ByPeriod right settings canUpdate
POST /Arrival/Invoice/Search read
POST /Arrival/New right arrival canCreate
POST /Arrival/NewCreditNote right arrival canCreate
POST /Arrival/NewCreditNoteFromArrival right arrival canCreate
POST /Arrival/NewCreditNoteFromInvoice right arrival canCreate
POST /Arrival/Purchase/Search read
POST /Arrival/QuoteToArrivalOrder right arrival canUpdate
POST /Arrival/Validate right arrival canExecute
POST /Audit/Arrival/Search read
POST /Audit/Inventory/Search read
POST /Audit/Movement/Search read
POST /Audit/Sale/Search read
POST /Audit/Search read
POST /Audit/ValueList/Search read
POST /B2BAdmin/Account/New admin
POST /B2BAdmin/Cart/Line/New admin
POST /B2BAdmin/Cart/Search read
POST /Company/New admin
POST /Configuration/Language/New admin
POST /Cost/Delete right settings canDelete
POST /Cost/Get read
POST /Cost/New right settings canCreate
POST /Cost/Search read
POST /Customer/GetIdWithoutMailDestination read
POST /Customer/New right customer canCreate
POST /Customer/Search read
POST /DRM/New right settings canCreate
POST /DRM/Search read
POST /DataManagement/Import/Customers/FromFile admin
POST /DataManagement/Import/Products/FromFile admin
POST /DataManagement/Import/Sales/FromFile right sale canCreate
POST /DataManagement/Import/Suppliers/FromFile admin
POST /DataManagement/Import/Tariffs/FromFile admin
POST /DataManagement/ImportTask/Create admin
POST /DataManagement/ImportTask/Execute admin
POST /DataManagement/ImportTask/Search read
POST /DataManagement/Validate/Customers/FromFile admin
POST /DataManagement/Validate/Products/FromFile admin
POST /DataManagement/Validate/Sales/FromFile right sale canCreate
POST /DataManagement/Validate/Suppliers/FromFile admin
POST /DataManagement/Validate/Tariffs/FromFile admin
POST /Delivery/Instance/Order/Search read
POST /Delivery/Instance/Order/Transfer right delivery canUpdate
POST /Delivery/Instance/Order/TransferBatch right delivery canUpdate
POST /Delivery/Round/New right delivery canCreate
POST /Delivery/Vehicle/New right delivery canCreate
POST /Deposit/Balance/RecalculAll admin
POST /Deposit/Product/New right product canCreate
POST /Deposit/Product/Reference/Set right product canUpdate
POST /Deposit/Product/Search read
POST /Deposit/Return/Arrival/New right stock canCreate
POST /Deposit/Return/Arrival/Search read
POST /Deposit/Return/Sale/New right stock canCreate
POST /Deposit/Return/Sale/Search read
POST /Export/ArrivalBreakdowns right settings canExecute
POST /Export/Breakdowns/ConfirmWritten right settings canExecute
POST /Export/SaleBreakdowns right settings canExecute
POST /File/Delete session
POST /File/Download read
POST /File/GetPresignedUrl read
POST /File/List read
POST /File/Upload session
POST /Intrastat/New right settings canCreate
POST /Intrastat/Search read
POST /Inventory/Detail/Search read
POST /Inventory/Movement/Add right stock canUpdate
POST /Inventory/Movement/AddToDetailWithoutMovement right stock canUpdate
POST /Inventory/Movement/Search read
POST /Inventory/New right stock canCreate
POST /Inventory/Prepare right stock canUpdate
POST /Inventory/Product/GetSelected read
POST /Inventory/Search read
POST /Inventory/Terminate right stock canUpdate
POST /Login public
POST /Mail/DirectSendMail session
POST /Mail/GetMailDefault read
POST /Mail/SendMail session
POST /Mail/SendMailWithContext session
POST /Mail/Settings/New admin
POST /Mail/Settings/NewWithCode admin
POST /Manufacturing/Bom/New right manufacturing canCreate
POST /Manufacturing/Production/New right manufacturing canCreate
POST /Manufacturing/Production/Search read
POST /PaymentCondition/New admin
POST /Print/Arrival/History/PDF read
POST /Print/Arrival/History/XLSX read
POST /Print/Arrival/Journal read
POST /Print/Arrival/Journal/XLSX read
POST /Print/Inventory/Summary read
POST /Print/Sale/History/PDF read
POST /Print/Sale/History/XLSX read
POST /Print/Sale/Journal read
POST /Print/Sale/Journal/XLSX read
POST /Print/Sale/MassPreparation read
POST /Print/Stock/LotTraceability/PDF read
POST /Print/Stock/MaterialBalance/PDF read
POST /Print/Stock/MaterialBalance/XLSX read
POST /Product/Attribute/New right product canCreate
POST /Product/Attribute/Search read
POST /Product/Clone right product canCreate
POST /Product/New right product canCreate
POST /Product/Search read
POST /Product/SupplierReference/Set right product canUpdate
POST /ProductTranslation/Search read
POST /Provisioning/Line/Search read
POST /Provisioning/Status/New admin
POST /Provisioning/Supplier/Search read
POST /RemainderType/New admin
POST /RemoteVolume/New admin
POST /RemoteVolume/Search admin
POST /RepresentativeDelegation/New admin
POST /Sale/Confirm right sale canExecute
POST /Sale/DeliveryRound/AssignDefaultToOpenOrders admin
POST /Sale/Detail/Move right sale canUpdate
POST /Sale/Detail/New right sale canUpdate
POST /Sale/Detail/Reset right sale canUpdate
POST /Sale/Detail/Search read
POST /Sale/Duplicate right sale canCreate
POST /Sale/DuplicateList right sale canCreate
POST /Sale/GetIdWithoutMailDestination read
POST /Sale/Invoice/Generate right sale canExecute
POST /Sale/Invoice/GetIdWithoutMailDestination read
POST /Sale/Invoice/Reventilate/ById right sale canUpdate
POST /Sale/Invoice/Reventilate/ByPeriod right settings canUpdate
POST /Sale/Invoice/Search read
POST /Sale/Invoice/Statement/Search read
POST /Sale/New right sale canCreate
POST /Sale/NewCreditNote right sale canCreate
POST /Sale/NewCreditNoteFromInvoice right sale canCreate
POST /Sale/NewCreditNoteFromSale right sale canCreate
POST /Sale/QuoteToSaleOrder right sale canUpdate
POST /Sale/Remainder/Cancel right sale canUpdate
POST /Sale/Remainder/Generate right sale canCreate
POST /Sale/Remainder/GetForGeneration read
POST /Sale/Search read
POST /Stat/Custom/GroupBy read
POST /Stat/Custom/Raw read
POST /Stat/Dashboard/Delete right statistics canDelete
POST /Stat/Dashboard/Folder/Delete right statistics canDelete
POST /Stat/Dashboard/Folder/New right statistics canCreate
POST /Stat/Dashboard/Folder/Rename right statistics canUpdate
POST /Stat/Dashboard/New right statistics canCreate
POST /Stat/Dashboard/Update right statistics canUpdate
POST /Stat/Product/History/Arrival read
POST /Stat/Product/History/Sale read
POST /Stock/Lot/Search read
POST /Stock/Movement/New right stock canCreate
POST /Stock/Movement/Search read
POST /Stock/RecalculAllStockAndPrices admin
POST /Stock/RecalculProductStockAndPrices right stock canExecute
POST /Stock/Warehouse/New right stock canCreate
POST /Stock/Warehouse/Search read
POST /Supplier/Attribute/New right supplier canCreate
POST /Supplier/Attribute/Search read
POST /Supplier/New right supplier canCreate
POST /Supplier/Search read
POST /Tariff/Base/Set right tariff canUpdate
POST /Tariff/Base/Set/Batch right tariff canUpdate
POST /Tariff/ConditionalPrice/New right tariff canCreate
POST /Tariff/ConditionalPrice/Search read
POST /Tariff/New right tariff canCreate
POST /Tariff/TariffProduct/Search read
POST /Tax/Appliance/Product/New right settings canCreate
POST /Tax/Appliance/ThirdParty/New right settings canCreate
POST /Tax/Profile/Customer/New right settings canCreate
POST /Tax/Profile/Product/New right settings canCreate
POST /Tax/Profile/Supplier/New right settings canCreate
POST /Tax/Rate/New right settings canCreate
POST /Tax/Rate/Search read
POST /Tax/Tax/New right settings canCreate
POST /Unit/New admin
POST /User/New admin
POST /User/Profile/New admin
POST /User/Profile/Search read
POST /User/Search read
POST /User/Token/Search read
POST /ValueList/New right settings canCreate
POST /Vat/Appliance/Product/New right settings canCreate
POST /Vat/Appliance/ThirdParty/New right settings canCreate
POST /Vat/Rate/New right settings canCreate
POST /Vat/Rate/Search read
POST /Waste/Declaration/New right stock canCreate
POST /Waste/Declaration/Search read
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
