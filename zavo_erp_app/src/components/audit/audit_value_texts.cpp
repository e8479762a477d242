#include "components/audit/audit_value_texts.h"

#include "components/audit/audit_field_rows.h"
#include "components/data_list/columns/inventory_columns.h"
#include "helpers/ai_purchase_invoice_status_helper.h"
#include "helpers/document_code_labels.h"
#include "helpers/manufacturing_function_helper.h"
#include "helpers/order_source_helper.h"
#include "helpers/stored_moment.h"
#include "helpers/tariff_helper.h"
#include "l10n/cost_code_labels.h"
#include "l10n/tx.h"
#include "models/stock/warehouse.h"

#include <zavo_shared/audit_vocabulary.h>

namespace zavo::audit {

// Named after this file: the sources of the application are compiled several to a unit.
namespace audit_value_texts {

namespace table = zavo::shared::audit::table;

// A field filed as a code, in one table or, with no table, in any.
struct CodedField
{
    std::string_view table;
    const char *field;
    QString (*label)(const QString &code);
};

QString headerStatus(const QString &code)
{
    return DocumentCodeLabels::headerStatusLabel(code);
}
QString lineStatus(const QString &code)
{
    return DocumentCodeLabels::lineStatusLabel(code, uiIsFrench());
}
QString movementStatus(const QString &code)
{
    return DocumentCodeLabels::movementStatusLabel(code, uiIsFrench());
}
QString documentSource(const QString &code)
{
    return OrderSourceHelper::getSourceLabel(code);
}
QString aiInvoiceStatus(const QString &code)
{
    return AiPurchaseInvoiceStatusHelper::getStatusLabel(code);
}
QString tariffType(const QString &code)
{
    return TariffHelper::getTariffTypeLabel(code);
}
QString tariffReference(const QString &code)
{
    return TariffHelper::getTariffReferenceLabel(code);
}
QString tariffOffCatalogMode(const QString &code)
{
    return TariffHelper::getTariffOffCatalogModeLabel(code);
}
QString tariffSpecificType(const QString &code)
{
    return TariffHelper::getTariffSpecificTypeLabel(code);
}

// Fields filed as codes, each read with the words the rest of the client
// shows for the code. A table's own row comes before the generic one.
const CodedField kCodedFields[] = {
    // Sales and purchase documents and their lines.
    {table::saleHeader, "status", &headerStatus},
    {table::saleHeader, "statusOrigin", &headerStatus},
    {table::arrivalHeader, "status", &headerStatus},
    {table::arrivalHeader, "statusOrigin", &headerStatus},
    {table::saleDetail, "status", &lineStatus},
    {table::arrivalDetail, "status", &lineStatus},
    {table::saleDetail, "statusOrigin", &lineStatus},
    {table::arrivalDetail, "statusOrigin", &lineStatus},
    {table::saleDetail, "lineType", &DocumentCodeLabels::lineTypeLabel},
    {table::arrivalDetail, "lineType", &DocumentCodeLabels::lineTypeLabel},
    {table::saleHeader, "type", &DocumentCodeLabels::documentKindLabel},
    {table::arrivalHeader, "type", &DocumentCodeLabels::documentKindLabel},
    {table::saleHeader, "creditNoteType", &DocumentCodeLabels::creditNoteTypeLabel},
    {table::arrivalHeader, "creditNoteType", &DocumentCodeLabels::creditNoteTypeLabel},
    {table::aiPurchaseInvoice, "status", &aiInvoiceStatus},
    {{}, "source", &documentSource},
    // Stock movements, stock-takes, production orders.
    {table::movementHeader, "type", &DocumentCodeLabels::movementTypeLabel},
    {table::movementHeader, "status", &movementStatus},
    {table::inventoryHeader, "status", &InventoryColumns::badgeLabel},
    {table::manufacturingProduction,
     "status",
     &ManufacturingFunctionHelper::getProductionStatusLabel},
    {table::manufacturingInput,
     "lineType",
     &ManufacturingFunctionHelper::getProductionLineTypeLabel},
    {table::manufacturingOutput,
     "lineType",
     &ManufacturingFunctionHelper::getProductionLineTypeLabel},
    {{}, "warehouseType", &warehouseTypeLabel},
    // Tariffs, their products' own prices and their conditional prices.
    {table::tariff, "type", &tariffType},
    {table::tariff, "reference", &tariffReference},
    {table::tariff, "offCatalogMode", &tariffOffCatalogMode},
    {table::tariffProduct, "specificType", &tariffSpecificType},
    {table::conditionalPrice, "type", &TariffHelper::getConditionalTypeLabel},
    // Costs, whatever table of the referential they are filed in.
    {{}, "costType", &CostCodeLabels::typeLabel},
    {{}, "costScope", &CostCodeLabels::scopeLabel},
    {{}, "costMethod", &CostCodeLabels::methodLabel},
    {{}, "scopeTo", &CostCodeLabels::scopeTargetLabel},
};

const CodedField *codedField(const QString &path, const QString &field)
{
    return fieldRow(kCodedFields, path, field);
}

} // namespace audit_value_texts

std::optional<QString> dateText(const QString &text)
{
    return storedMomentText(text);
}

std::optional<QString> valueLabel(const QString &path, const QString &field, const Json &value)
{
    if (value.is_boolean())
        return value.get<bool>() ? tx("Yes", "Oui") : tx("No", "Non");
    if (!value.is_string())
        return std::nullopt;
    const QString text = QString::fromStdString(value.get<std::string>());
    if (const auto *coded = audit_value_texts::codedField(path, field)) {
        // A code the client has no label for reads as filed, not as "N/A".
        const QString label = coded->label(text);
        if (label.isEmpty() || label == QLatin1String("N/A"))
            return std::nullopt;
        return label;
    }
    if (text.isEmpty())
        return std::nullopt;
    return dateText(text);
}

} // namespace zavo::audit
