#pragma once

// The names of the change history, shared by the client and the local server:
// the server files every change event under a region (the area of the
// application) and names each changed row by its table; a history dialog asks
// for a region and for tables by the same names, and the translation assets
// give each table its readable name. A name used on one side only lists
// nothing on the other.

#include <string_view>

namespace zavo::shared::audit {

namespace region {
inline constexpr std::string_view sale = "sale";
inline constexpr std::string_view arrival = "arrival";
inline constexpr std::string_view inventory = "inventory";
inline constexpr std::string_view movement = "movement";
inline constexpr std::string_view stock = "stock"; // lots, stock rows, warehouses
inline constexpr std::string_view product = "product";
inline constexpr std::string_view customer = "customer";
inline constexpr std::string_view supplier = "supplier";
inline constexpr std::string_view tariff = "tariff";
inline constexpr std::string_view user = "user"; // users, profiles and rights
inline constexpr std::string_view delegation = "delegation";
inline constexpr std::string_view general = "general"; // the company, mail, documents
inline constexpr std::string_view configuration = "configuration";
// The items of the value lists, wherever they are added: each list's history
// reads them by its code, and the settings' history does not fill with them.
inline constexpr std::string_view valueList = "value_list";
inline constexpr std::string_view module = "module";
inline constexpr std::string_view tax = "tax";
inline constexpr std::string_view deposit = "deposit";
inline constexpr std::string_view delivery = "delivery"; // rounds, their runs and vehicles
inline constexpr std::string_view cost = "cost";
inline constexpr std::string_view provisioning = "provisioning";
inline constexpr std::string_view accounting = "accounting";
inline constexpr std::string_view file = "file";
inline constexpr std::string_view aiInvoice = "ai_invoice";
inline constexpr std::string_view manufacturing = "manufacturing"; // production orders, recipes
inline constexpr std::string_view statistic = "statistic"; // dashboard folders and dashboards
inline constexpr std::string_view drm = "drm"; // monthly excise declarations
inline constexpr std::string_view waste = "waste";         // waste declarations and their lines
inline constexpr std::string_view portal = "b2b"; // the order portal's accesses, accounts, themes, catalogue
} // namespace region

namespace table {
// inventory
inline constexpr std::string_view inventoryHeader = "inv_header";
inline constexpr std::string_view inventoryDetail = "inv_detail";
// sale
inline constexpr std::string_view saleHeader = "sal_header";
inline constexpr std::string_view saleDetail = "sal_detail";
inline constexpr std::string_view saleInvoice = "sal_invoice";
inline constexpr std::string_view saleOrderDetail = "sal_order_detail";
inline constexpr std::string_view saleQuoteDetail = "sal_quote_detail";
inline constexpr std::string_view saleRemainderDetail = "sal_remainder_detail";
inline constexpr std::string_view saleDetailDeposit = "sal_detail_deposit";
inline constexpr std::string_view saleDetailTax = "sal_detail_tax";
inline constexpr std::string_view saleDetailUnitFee = "sal_detail_unit_fee";
inline constexpr std::string_view saleDetailExtension = "sal_detail_extension";
inline constexpr std::string_view saleDetailPart = "sal_detail_part";
inline constexpr std::string_view saleDetailParcel = "sal_detail_parcel";
inline constexpr std::string_view saleVatBreakdown = "sal_vat_breakdown";
inline constexpr std::string_view saleUnitCost = "sal_unit_cost";
inline constexpr std::string_view saleTotalCost = "sal_total_cost";
// arrival
inline constexpr std::string_view arrivalHeader = "arr_header";
inline constexpr std::string_view arrivalDetail = "arr_detail";
inline constexpr std::string_view arrivalInvoice = "arr_invoice";
inline constexpr std::string_view aiPurchaseInvoice = "arr_ai_invoice";
// stock
inline constexpr std::string_view movementHeader = "mvt_header";
inline constexpr std::string_view movementDetail = "mvt_detail";
inline constexpr std::string_view lot = "stk_lot";
inline constexpr std::string_view stock = "stk_stock";
inline constexpr std::string_view warehouse = "stk_warehouse";
// manufacturing
inline constexpr std::string_view manufacturingProduction = "mfg_production";
inline constexpr std::string_view manufacturingInput = "mfg_production_input";
inline constexpr std::string_view manufacturingOutput = "mfg_production_output";
inline constexpr std::string_view manufacturingBom = "mfg_bom";
// waste
inline constexpr std::string_view wasteDeclaration = "wst_declaration";
inline constexpr std::string_view wasteDeclarationDetail = "wst_declaration_detail";
// product
inline constexpr std::string_view product = "prd_product";
inline constexpr std::string_view productAttributeModel = "prd_attribute_model";
inline constexpr std::string_view euNomenclature = "prd_eu_nomenclature";
// customer
inline constexpr std::string_view customer = "cus_customer";
inline constexpr std::string_view customerPayment = "cus_payment";
// supplier
inline constexpr std::string_view supplier = "sup_supplier";
inline constexpr std::string_view supplierAttributeModel = "sup_attribute_model";
// tariff
inline constexpr std::string_view tariff = "tar_tariff";
inline constexpr std::string_view tariffProduct = "tar_tariff_product";
inline constexpr std::string_view conditionalPrice = "tar_conditional_price";
inline constexpr std::string_view baseTariff = "tar_base_tariff";
// user
inline constexpr std::string_view user = "usr_user";
inline constexpr std::string_view profile = "usr_profile";
inline constexpr std::string_view right = "usr_right";
inline constexpr std::string_view delegation = "usr_delegation";
// general
inline constexpr std::string_view companyInfo = "gen_company_info";
inline constexpr std::string_view mail = "gen_mail";
inline constexpr std::string_view document = "gen_document";
// configuration
inline constexpr std::string_view setting = "cfg_setting";
inline constexpr std::string_view language = "cfg_language";
inline constexpr std::string_view crmConfiguration = "cfg_crm";
inline constexpr std::string_view valueItem = "cfg_value_item";
inline constexpr std::string_view unit = "cfg_unit";
inline constexpr std::string_view paymentCondition = "cfg_payment_condition";
inline constexpr std::string_view remainderType = "cfg_remainder_type";
inline constexpr std::string_view importTask = "cfg_import_task";
inline constexpr std::string_view remoteVolume = "cfg_remote_volume";
// module
inline constexpr std::string_view module = "mod_module";
// tax
inline constexpr std::string_view tax = "tax_tax";
inline constexpr std::string_view taxUnit = "tax_unit";
inline constexpr std::string_view taxThirdPartyAppliance = "tax_third_party_appliance";
inline constexpr std::string_view taxProductAppliance = "tax_product_appliance";
inline constexpr std::string_view taxEntry = "tax_entry"; // a tax's dated rates
inline constexpr std::string_view taxCustomerProfile = "tax_customer_profile";
inline constexpr std::string_view taxSupplierProfile = "tax_supplier_profile";
inline constexpr std::string_view taxProductProfile = "tax_product_profile";
inline constexpr std::string_view vatThirdPartyAppliance = "vat_third_party_appliance";
inline constexpr std::string_view vatProductAppliance = "vat_product_appliance";
inline constexpr std::string_view vatRate = "vat_rate";
// deposit
inline constexpr std::string_view depositProduct = "dep_product";
inline constexpr std::string_view depositPrice = "dep_price";
inline constexpr std::string_view depositSaleReturn = "dep_sale_return";
inline constexpr std::string_view depositArrivalReturn = "dep_arrival_return";
// delivery
inline constexpr std::string_view deliveryRound = "dlv_round";
inline constexpr std::string_view vehicle = "dlv_vehicle";
inline constexpr std::string_view deliveryRun = "dlv_round_instance";
inline constexpr std::string_view deliveryOrderLog = "dlv_order_log";
// cost
inline constexpr std::string_view cost = "cst_cost"; // a cost itself: "cos_<side>_<type>_<method>"
inline constexpr std::string_view costScope = "cos_scope";
inline constexpr std::string_view costUnit = "cos_unit";
inline constexpr std::string_view costTables[] = {"cos_arrival_fee_total",
                                                  "cos_arrival_fee_unit",
                                                  "cos_arrival_charge_total",
                                                  "cos_arrival_charge_unit",
                                                  "cos_sales_fee_total",
                                                  "cos_sales_fee_unit",
                                                  "cos_sales_charge_total",
                                                  "cos_sales_charge_unit"};

// The table a cost's own changes are filed in, chosen by its type ("FEE",
// "CHARGE"), scope ("ARRIVAL", "SALE") and method ("TOTAL", "UNIT"); empty
// for any other combination.
constexpr std::string_view costTable(std::string_view type, std::string_view scope, std::string_view method)
{
    const int side = scope == "ARRIVAL" ? 0 : scope == "SALE" ? 4 : -1;
    const int kind = type == "FEE" ? 0 : type == "CHARGE" ? 2 : -1;
    const int way = method == "TOTAL" ? 0 : method == "UNIT" ? 1 : -1;
    if (side < 0 || kind < 0 || way < 0)
        return {};
    return costTables[side + kind + way];
}
// provisioning
inline constexpr std::string_view supplyStatus = "prv_status";
inline constexpr std::string_view provisioningTracking = "prv_tracking";
inline constexpr std::string_view provisioningUserTeam = "prv_user_team";
inline constexpr std::string_view provisioningSupplierTeam = "prv_supplier_team";
// accounting
inline constexpr std::string_view accountingExport = "acc_export";
inline constexpr std::string_view intrastat = "acc_intrastat";
inline constexpr std::string_view vatLineBreakdown = "acc_vat_line_breakdown";
inline constexpr std::string_view taxExtendedBreakdown = "acc_tax_extended_breakdown";
// file
inline constexpr std::string_view storedFile = "fil_file";
// statistic
inline constexpr std::string_view statDashboardFolder = "stat_dashboard_folder";
inline constexpr std::string_view statDashboard = "stat_dashboard";
// order portal
inline constexpr std::string_view portalAccess = "b2b_customer_access";
inline constexpr std::string_view portalAccount = "b2b_account";
inline constexpr std::string_view portalTheme = "b2b_theme";
inline constexpr std::string_view portalCart = "b2b_cart";
inline constexpr std::string_view portalSection = "b2b_category";
inline constexpr std::string_view portalSubLevel = "b2b_family";
// drm
inline constexpr std::string_view drmDeclaration = "drm_declaration";
inline constexpr std::string_view drmLine = "drm_line";
} // namespace table

} // namespace zavo::shared::audit
