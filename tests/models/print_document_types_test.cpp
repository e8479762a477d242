// The names of printed documents (document types and the mass-preparation
// grouping) and the bodies of the report requests that carry no reader.
#include "models/document/document_type.h"
#include "models/inventory/inventory_summary_filter.h"
#include "models/json/codec.h"
#include "models/printing/folder_print_configuration.h"
#include "models/printing/print_sale_detail_grouping_mode.h"
#include "models/statistic/stat_history.h"
#include "models/stock/material_balance_parameters.h"

#include <gtest/gtest.h>

using namespace zavo;

namespace {

// One table drives four lookups: code, label in two languages, text form and the way back from a
// code. A new enum value needs a row here, at the same position as in allDocumentTypes().
TEST(PrintDocumentTypes, EveryValueHasItsCodeLabelsAndTextForm)
{
    // All strings are narrow literals. Codes and text forms are plain ASCII and are compared as
    // they stand, while the labels may hold accents and go through QString::fromUtf8 first.
    struct Row
    {
        DocumentTypeEnum type;
        const char *code;
        const char *french;
        const char *english;
        const char *text;
    };
    // Rows are matched to allDocumentTypes() by index and not by value, so their order is part of
    // the test: arrivalDeliveryNote must be at index 0 and customer_tariff at index 19. Swapping
    // two rows fails even when their strings are right.
    const Row rows[] = {
        {DocumentTypeEnum::arrivalDeliveryNote,
         "ARRIVAL_DELIVERY_NOTE",
         "Bon d'approvisionnement",
         "Arrival delivery note",
         "DocumentTypeEnum.arrivalDeliveryNote"},
        {DocumentTypeEnum::arrivalOrder,
         "ARRIVAL_ORDER",
         "Commande fournisseur",
         "Arrival order",
         "DocumentTypeEnum.arrivalOrder"},
        {DocumentTypeEnum::arrivalQuote,
         "ARRIVAL_QUOTE",
         "Devis fournisseur",
         "Arrival quote",
         "DocumentTypeEnum.arrivalQuote"},
        {DocumentTypeEnum::arrivalInvoice,
         "ARRIVAL_INVOICE",
         "Facture fournisseur",
         "Arrival invoice",
         "DocumentTypeEnum.arrivalInvoice"},
        {DocumentTypeEnum::arrivalInvoiceStatement,
         "ARRIVAL_INVOICE_STATEMENT",
         "Relevé facture fournisseur",
         "Arrival invoice statement",
         "DocumentTypeEnum.arrivalInvoiceStatement"},
        {DocumentTypeEnum::saleDeliveryNote,
         "SALE_DELIVERY_NOTE",
         "Bon de livraison",
         "Sale delivery note",
         "DocumentTypeEnum.saleDeliveryNote"},
        {DocumentTypeEnum::saleOrder,
         "SALE_ORDER",
         "Bon de commande",
         "Sale order",
         "DocumentTypeEnum.saleOrder"},
        {DocumentTypeEnum::saleQuote,
         "SALE_QUOTE",
         "Devis",
         "Sale quote",
         "DocumentTypeEnum.saleQuote"},
        {DocumentTypeEnum::saleInvoice,
         "SALE_INVOICE",
         "Facture",
         "Sale invoice",
         "DocumentTypeEnum.saleInvoice"},
        {DocumentTypeEnum::saleInvoiceStatement,
         "SALE_INVOICE_STATEMENT",
         "Relevé facture client",
         "Sale invoice statement",
         "DocumentTypeEnum.saleInvoiceStatement"},
        {DocumentTypeEnum::saleProforma,
         "SALE_PROFORMA",
         "Proforma",
         "Sale proforma",
         "DocumentTypeEnum.saleProforma"},
        {DocumentTypeEnum::saleDSA,
         "SALE_DSA",
         "DSA de vente",
         "Sale DSA",
         "DocumentTypeEnum.saleDSA"},
        {DocumentTypeEnum::pickingNote,
         "PICKING_NOTE",
         "Bon de préparation",
         "Picking note",
         "DocumentTypeEnum.pickingNote"},
        {DocumentTypeEnum::arrivalLabel,
         "ARRIVAL_LABEL",
         "Etiquette d'arrivage",
         "Arrival label",
         "DocumentTypeEnum.arrivalLabel"},
        {DocumentTypeEnum::stockLabel,
         "STOCK_LABEL",
         "Etiquette de stock",
         "Stock label",
         "DocumentTypeEnum.stockLabel"},
        {DocumentTypeEnum::saleTraceabilityLabel,
         "SALE_TRACEABILITY_LABEL",
         "Etiquette de traçabilité (vente)",
         "Traceability label (sales)",
         "DocumentTypeEnum.saleTraceabilityLabel"},
        {DocumentTypeEnum::preparationLabel,
         "PREPARATION_LABEL",
         "Etiquette de préparation",
         "Preparation label",
         "DocumentTypeEnum.preparationLabel"},
        {DocumentTypeEnum::inventoryDetail,
         "INVENTORY_DETAIL",
         "Detail inventaire",
         "Inventory Detail",
         "DocumentTypeEnum.inventoryDetail"},
        {DocumentTypeEnum::salePortionLabel,
         "SALE_PORTION_LABEL",
         "Etiquette de portion",
         "Portion label",
         "DocumentTypeEnum.salePortionLabel"},
        {DocumentTypeEnum::customer_tariff,
         "CUSTOMER_TARIFF",
         "Tariff client",
         "Customer tariff",
         "DocumentTypeEnum.customer_tariff"},
    };
    const QList<DocumentTypeEnum> all = allDocumentTypes();
    // This has to be an ASSERT, because the loop below indexes rows with the size of the other
    // list. If the list were longer than the table, carrying on would read past the end of the
    // array.
    ASSERT_EQ(all.size(), int(std::size(rows)));
    for (int i = 0; i < all.size(); ++i) {
        const Row &row = rows[i];
        // The checks inside the loop report the same source lines for each row, so the trace adds
        // the code of the row at fault to the failure message.
        SCOPED_TRACE(row.code);
        EXPECT_EQ(all[i], row.type) << "declaration order";
        EXPECT_EQ(documentTypeCode(row.type), row.code);
        // Together with the check before it this pins the round trip: a value turned into its code
        // and back gives the same value.
        EXPECT_EQ(documentTypeFromCode(row.code), row.type);
        // The label lookup takes the code string, not the enum value. The flag picks the language:
        // true gives French, false gives English.
        EXPECT_EQ(documentTypeLabel(row.code, true), QString::fromUtf8(row.french));
        EXPECT_EQ(documentTypeLabel(row.code, false), QString::fromUtf8(row.english));
        // The text form is the type name, a dot and the enumerator as it is spelled, so
        // customer_tariff keeps its underscore and saleDSA its capitals.
        EXPECT_EQ(toEnumString(row.type), row.text);
    }
    // Codes match exactly: lower case or a trailing space is enough to make a code unknown. The
    // two lookups then fail in different ways, the label with a text that can be shown and the
    // parser with an empty result.
    for (const char *other : {"", "sale_invoice", "SALE_INVOICE ", "UNKNOWN"}) {
        EXPECT_EQ(documentTypeLabel(other, true), "N/A") << other;
        EXPECT_FALSE(documentTypeFromCode(other)) << other;
    }
}

// The settings offer a subset of the twenty types, in an order that does not follow the enum:
// ARRIVAL_LABEL comes first here but sits at index 13 in the enum.
TEST(PrintDocumentTypes, ThePrinterSettingsOfferTwelveTypesInTheirOwnOrder)
{
    // List equality covers length, content and order, so adding, dropping or moving an entry fails
    // here.
    EXPECT_EQ(printerSettingDocumentTypes(),
              QStringList({"ARRIVAL_LABEL",
                           "STOCK_LABEL",
                           "PREPARATION_LABEL",
                           "ARRIVAL_DELIVERY_NOTE",
                           "ARRIVAL_ORDER",
                           "ARRIVAL_QUOTE",
                           "SALE_DELIVERY_NOTE",
                           "SALE_INVOICE",
                           "SALE_ORDER",
                           "SALE_QUOTE",
                           "PICKING_NOTE",
                           "SALE_TRACEABILITY_LABEL"}));
}

TEST(PrintDocumentTypes, GroupingModesOfTheMassPreparation)
{
    using Mode = PrintSaleDetailGroupingModeEnum;
    // The order of the segments is checked on its own, since it differs from the order of the
    // table below: workshop comes first here and last there.
    EXPECT_EQ(groupingModeSegments(), QList<Mode>({Mode::workshop, Mode::category, Mode::family}));
    // Each row is looked up by its own mode and never by position, so these rows may stand in any
    // order. There is one label per mode and no language flag.
    const std::tuple<Mode, const char *, const char *, const char *> rows[] = {
        {Mode::category, "CATEGORY", "Catégorie", "PrintSaleDetailGroupingModeEnum.category"},
        {Mode::family, "FAMILY", "Famille", "PrintSaleDetailGroupingModeEnum.family"},
        {Mode::workshop, "WORKSHOP", "Atelier", "PrintSaleDetailGroupingModeEnum.workshop"},
    };
    for (const auto &[mode, code, label, text] : rows) {
        EXPECT_EQ(printSaleDetailGroupingModeCode(mode), code);
        EXPECT_EQ(groupingModeLabel(mode), QString::fromUtf8(label));
        EXPECT_EQ(toEnumString(mode), text);
    }
}

// Two bodies are checked: one with local dates and no identifiers, one with a UTC instant and all
// fields set.
TEST(PrintReportBodies, MaterialBalanceWritesLocalDatesAndEveryIdentifier)
{
    MaterialBalanceParameters summary;
    summary.dateFrom = ZavoDateTime::local(2025, 3, 1);
    // The last argument counts microseconds: 999000 comes out as .999 in the text, which has three
    // decimals. The period thus ends on the last millisecond of 31 March.
    summary.dateTo = ZavoDateTime::local(2025, 3, 31, 23, 59, 59, 999000);
    // Identifiers that are not set are written as null and not left out, and detailed starts as
    // false. The date texts carry no zone suffix.
    EXPECT_EQ(
        toJsonText(summary),
        R"({"dateFrom":"2025-03-01T00:00:00.000","dateTo":"2025-03-31T23:59:59.999",)"
        R"("familyId":null,"subFamilyId":null,"productId":null,"warehouseId":null,"detailed":false})");

    // A UTC instant goes as the same instant's local reading, without a zone.
    MaterialBalanceParameters detailed;
    // The local reading of noon UTC depends on the time zone of the machine that runs the test, so
    // the expected text is worked out below and not written as a literal.
    const ZavoDateTime instant = ZavoDateTime::utc(2025, 3, 1, 12);
    detailed.dateFrom = instant;
    detailed.dateTo = instant;
    // The four identifiers get different numbers, so that two swapped keys would show in the text.
    detailed.familyId = 2;
    detailed.subFamilyId = 3;
    detailed.productId = 4;
    detailed.warehouseId = 5;
    detailed.detailed = true;
    const QByteArray text = toJsonText(detailed);
    // The same conversion feeds both dates of the expected body, which is why dateFrom and dateTo
    // hold one instant.
    const QByteArray local = instant.toLocal().toIso8601String().toUtf8();
    // This guards the expected text itself. If toLocal() kept the value in UTC, both sides of the
    // comparison below could end in Z and still agree.
    EXPECT_FALSE(local.endsWith('Z'));
    // The quotes around each date belong to the raw string pieces: one piece ends with an opening
    // quote and the next begins with the closing one.
    EXPECT_EQ(
        text,
        R"({"dateFrom":")" + local + R"(","dateTo":")" + local
            + R"(","familyId":2,"subFamilyId":3,"productId":4,"warehouseId":5,"detailed":true})");
}

// The whole text is compared, so a moved key fails just as a wrong value does.
TEST(PrintReportBodies, HistoryAndInventoryBodiesKeepTheirKeyOrder)
{
    // Unset dates become null, but an unset grouping mode becomes an empty string.
    StatHistory unset;
    EXPECT_EQ(zavo::json::encode(unset).dump(),
              R"({"dateFrom":null,"dateTo":null,"groupingMode":""})");

    // Only some fields are set, so the text also shows the defaults: empty lists are written as
    // [], the missing supplier as null, and entry as ALL.
    InventorySummaryFilter filter;
    filter.inventoryId = 9;
    filter.productId = 7;
    // The enum fields go out as upper-case codes, so valued is written as VALUED and negative as
    // NEGATIVE.
    filter.edition = InventorySummaryEdition::valued;
    filter.quantity = InventoryQuantityFilter::negative;
    filter.showAmounts = true;
    EXPECT_EQ(
        zavo::json::encode(filter).dump(),
        R"({"inventoryId":9,"locationIds":[],"aisleIds":[],"categoryIds":[],"familyIds":[],)"
        R"("subFamilyIds":[],"productId":7,"supplierId":null,"edition":"VALUED","movementDetail":false,)"
        R"("showTheoreticalStock":false,"showAmounts":true,"entry":"ALL","quantity":"NEGATIVE"})");
}

} // namespace
