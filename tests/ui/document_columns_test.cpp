// The column catalogues of lots, sales documents and lines, purchase documents
// and invoices: what their cells show for the cases that take a rule, their
// names both ways, and the settings the column provider takes for them.
#include "components/data_list/columns/arrival_header_columns.h"
#include "components/data_list/columns/arrival_invoice_columns.h"
#include "components/data_list/columns/lot_columns.h"
#include "components/data_list/columns/sale_detail_columns.h"
#include "components/data_list/columns/sale_header_columns.h"
#include "components/data_list/columns/sale_invoice_columns.h"
#include "helpers/order_status_helper.h"
#include "notifier/providers/column_catalogues.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace zavo;

// Builds one cell with a null first argument and an item flagged false, so a column tested here
// has to produce its cell without a context.
template<class T>
ZavoDataCell cellOf(const ZavoTableColumnConfig<T> &column, const T &record)
{
    return column.cellBuilder(nullptr, SelectionItem<T>{record, false});
}

// Reads what a user would see: the chip's text when the cell has a chip, otherwise the plain text.
// Tests that need the colour, tooltip, marker or the absence of a chip go through cellOf instead.
template<class T>
QString textOf(const ZavoTableColumnConfig<T> &column, const T &record)
{
    const ZavoDataCell cell = cellOf(column, record);
    return cell.chip ? cell.chip->text : cell.text;
}

// Leaving out the warehouse keeps it unset, which is how the tests get a stock row that has no
// name or type to show.
Stock stockRow(double box, double weight, std::optional<Warehouse> warehouse = std::nullopt)
{
    Stock row;
    row.totalBox = box;
    row.totalWeight = weight;
    row.warehouse = std::move(warehouse);
    return row;
}

Warehouse warehouse(const char *name, const char *type)
{
    Warehouse w;
    // The names carry accents ("Entrepôt"), so they are read as UTF-8; the type is a plain ASCII
    // code, for which Latin-1 is enough.
    w.name = QString::fromUtf8(name);
    w.warehouseType = QString::fromLatin1(type);
    return w;
}

// The adjustment runs last, so it can override the defaults, state "1" included. Whatever it
// leaves alone stays unset, and the "no date" and "absent stock list" rows depend on that.
Lot lotWith(std::function<void(Lot &)> adjust)
{
    Lot lot;
    lot.id = 1;
    lot.lotCode = QStringLiteral("L2601-SAUM01");
    lot.state = QStringLiteral("1");
    adjust(lot);
    return lot;
}

// The base code picks which stock total the quantity column shows: "W" the weights, "B" the boxes.
// The unit name is the same for both, so it cannot be what makes the results differ.
LotExtension buyUnit(const char *base)
{
    LotExtension extension;
    extension.defaultBuyUnitBase = QString::fromLatin1(base);
    extension.defaultBuyUnitName = QStringLiteral("Kilo");
    return extension;
}

TEST(DocumentColumns, LotCellsFollowTheirRules)
{
    // One row of the table: a column, the lot it is given and the text expected. The name is
    // streamed on failure, because every row is checked by the same line.
    struct Case
    {
        const char *name;
        LotColumns::Column column;
        Lot lot;
        QString expected;
    };
    // The two totals differ on purpose: 2 + 1 = 3 boxes against 10.5 + 2 = 12.5 in weight, so a
    // quantity cell reveals which one it read. The second row has no warehouse.
    const QList<Stock> twoRows{stockRow(2, 10.5, warehouse("Entrepôt principal", "STANDARD")),
                               stockRow(1, 2)};
    const Case cases[] = {
        {"weight lot in its buy unit",
         LotColumns::quantity(nullptr),
         lotWith([&](Lot &l) {
             // Base "W" adds the weights: 10.5 + 2 gives "12.50".
             l.lotExtension = buyUnit("W");
             l.stocks = twoRows;
         }),
         "12.50"},
        {"box lot in its buy unit",
         LotColumns::quantity(nullptr),
         lotWith([&](Lot &l) {
             // The same rows under base "B" add the boxes instead: 2 + 1 gives "3.00".
             l.lotExtension = buyUnit("B");
             l.stocks = twoRows;
         }),
         "3.00"},
        {"no extension, no quantity",
         LotColumns::quantity(nullptr),
         lotWith([&](Lot &l) { l.stocks = twoRows; }),
         ""},
        {"no delivery date", LotColumns::date(nullptr), lotWith([](Lot &) {}), "-"},
        {"no shelf-life date", LotColumns::durationDate(), lotWith([](Lot &) {}), ""},
        {"a price of 0", LotColumns::buyPrice(nullptr), lotWith([](Lot &) {}), ""},
        {"a price of 12.5",
         LotColumns::buyPrice(nullptr),
         lotWith([](Lot &l) { l.priceExcludingVat = 12.5; }),
         "12.5 €"},
        {"a whole price keeps one decimal",
         LotColumns::buyPrice(nullptr),
         lotWith([](Lot &l) { l.priceExcludingVat = 12; }),
         "12.0 €"},
        {"state 1", LotColumns::state(nullptr), lotWith([](Lot &) {}), "Actif"},
        {"state 0",
         LotColumns::state(nullptr),
         lotWith([](Lot &l) { l.state = QStringLiteral("0"); }),
         "Soldé"},
        {"any other state", LotColumns::state(nullptr), lotWith([](Lot &l) { l.state = "2"; }), "2"},
        {"a row without warehouse adds an empty name",
         LotColumns::warehouse(),
         lotWith([&](Lot &l) { l.stocks = twoRows; }),
         "Entrepôt principal, "},
        {"no stock rows, no warehouse", LotColumns::warehouse(), lotWith([](Lot &) {}), ""},
        {"fiscal statuses",
         LotColumns::fiscalStatus(nullptr),
         lotWith([&](Lot &l) { l.stocks = twoRows; }),
         "STANDARD, "},
        {"boxes summed",
         LotColumns::box(nullptr),
         lotWith([&](Lot &l) { l.stocks = twoRows; }),
         "3.00"},
        {"an empty stock list sums to 0",
         LotColumns::box(nullptr),
         lotWith([](Lot &l) { l.stocks = QList<Stock>{}; }),
         "0.00"},
        {"an absent stock list shows nothing",
         LotColumns::weight(nullptr),
         lotWith([](Lot &) {}),
         ""},
        {"lot origin",
         LotColumns::lotOrigin(),
         lotWith([](Lot &l) { l.lotOrigin = QStringLiteral("PRODUCTION"); }),
         "Production"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textOf(c.column, c.lot), c.expected) << c.name;

    // The colours need cellOf, since textOf keeps only the text. A state that is neither "0" nor
    // "1" still gets a chip: grey, with the raw code as its text.
    EXPECT_EQ(cellOf(LotColumns::state(nullptr), lotWith([](Lot &l) { l.state = "2"; })).chip->color,
              QColor::fromRgba(0xFF737373));
    EXPECT_EQ(cellOf(LotColumns::state(nullptr), lotWith([](Lot &) {})).chip->color,
              QColor::fromRgba(0xFF00B243));
    // The tooltip has to repeat the joined names exactly, including the trailing separator left by
    // the row without a warehouse.
    const ZavoDataCell warehouses = cellOf(LotColumns::warehouse(),
                                           lotWith([&](Lot &l) { l.stocks = twoRows; }));
    EXPECT_EQ(warehouses.tooltip, warehouses.text);
}

// Pins the size, default order and naming of each catalogue. Adding, removing or reordering a
// column means updating the figures and lists here.
TEST(DocumentColumns, CataloguesResolveTheirNamesBothWays)
{
    const LotColumns lots;
    EXPECT_EQ(lots.allColumnNames(nullptr).size(), 19);
    EXPECT_EQ(lots.defaultColumnNames(nullptr),
              (QStringList{"lotCode",
                           "date",
                           "supplierCode",
                           "productCode",
                           "label1",
                           "defaultBuyUnit",
                           "quantity",
                           "fiscalStatus"}));
    // Names are matched with their case, and an unknown or empty name yields an empty result
    // instead of some fallback column.
    EXPECT_FALSE(lots.getColumnByName("LotCode", nullptr));
    EXPECT_FALSE(lots.getColumnByName("", nullptr));
    // Round trip: the column found under a name must lead back to that same name.
    EXPECT_EQ(lots.getNameByColumn(*lots.getColumnByName("buyPrice", nullptr), nullptr), "buyPrice");
    // A column whose key belongs to no catalogue entry has no name to give back.
    LotColumns::Column stranger;
    stranger.key = QStringLiteral("lot-nothing");
    EXPECT_FALSE(lots.getNameByColumn(stranger, nullptr));
    // The sort key is separate from the column name: "lotCode" sorts on "lot_code".
    EXPECT_EQ(lots.getColumnByName("lotCode", nullptr)->sortKey, "lot_code");

    const SaleHeaderColumns sales;
    EXPECT_EQ(sales.allColumnNames(nullptr).size(), 23);
    EXPECT_EQ(sales.defaultColumnNames(nullptr).size(), 9);
    const auto invoice = sales.getColumnByName("invoice", nullptr);
    // The lookup result is dereferenced just below, so a missing column has to stop the test here.
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->label, "Facture");
    EXPECT_EQ(invoice->sortKey, "invoice_number");
    // This column can be built, yet the catalogue has no name for it, so the reverse lookup comes
    // back empty.
    EXPECT_FALSE(sales.getNameByColumn(SaleHeaderColumns::statusOrigin(nullptr), nullptr));
    // Three spellings belong to one column: the name "quotePrinted", the key
    // "sale_hdr-quote_printed" and the sort key "print_quote_date". The sort key swaps the words
    // round, so it cannot be derived from the key.
    const auto quote = SaleHeaderColumns::quotePrinted(nullptr);
    EXPECT_EQ(quote.key, "sale_hdr-quote_printed");
    EXPECT_EQ(quote.sortKey, "print_quote_date");
    // The column was built separately from the catalogue's own, so the reverse lookup has to
    // recognise an equivalent column and not a particular object.
    EXPECT_EQ(sales.getNameByColumn(quote, nullptr), "quotePrinted");

    const SaleDetailColumns lines;
    EXPECT_EQ(lines.allColumnNames(nullptr).size(), 22);
    // Comparing string lists also compares their order, so this fixes the order of the default
    // columns as well as the choice.
    EXPECT_EQ(lines.defaultColumnNames(nullptr),
              (QStringList{"code",
                           "label1",
                           "status",
                           "lot",
                           "sellQuantity",
                           "sellUnit",
                           "priceEntry",
                           "netPrice",
                           "total"}));
    // Checks every column and not just the defaults, so a sort key given to any line column fails
    // here with that column's key in the message.
    for (const auto &column : lines.getAllColumns(nullptr))
        EXPECT_FALSE(column.sortKey) << column.key.toStdString() << ": line lists do not sort";

    const ArrivalHeaderColumns purchases;
    EXPECT_EQ(purchases.allColumnNames(nullptr).size(), 17);
    EXPECT_EQ(purchases.defaultColumnNames(nullptr).size(), 9);
    EXPECT_EQ(ArrivalHeaderColumns::type(nullptr).key, "arrival_hdr-type");
    EXPECT_EQ(purchases.getNameByColumn(ArrivalHeaderColumns::type(nullptr), nullptr), "type");
    EXPECT_EQ(purchases.getColumnByName("totalHT", nullptr)->label, "Total HT");
    // Unlike the sale lines, the purchase catalogue is not bound to a rule for all columns; this
    // one in particular carries no sort key.
    EXPECT_FALSE(purchases.getColumnByName("orderReference", nullptr)->sortKey);

    // For the two invoice catalogues only the number of default columns is pinned, not their names
    // or order.
    EXPECT_EQ(SaleInvoiceColumns::getDefaultColumns(nullptr).size(), 8);
    EXPECT_EQ(ArrivalInvoiceColumns::getDefaultColumns(nullptr).size(), 7);
}

// No total, VAT, deposit, delivery date or invoice is set here, so each test adds just the values
// its rule needs and the rest counts as missing.
SaleHeader saleDocument(std::function<void(SaleHeader &)> adjust)
{
    SaleHeader header;
    header.type = QStringLiteral("ORDER");
    header.status = QStringLiteral("C");
    adjust(header);
    return header;
}

TEST(DocumentColumns, DocumentAmountsStatusesAndTypes)
{
    // The amount is the total less VAT less deposit, and it depends on the VAT being known: 120
    // with no VAT set shows nothing, not 120.00.
    const auto totalHT = SaleHeaderColumns::totalHT();
    EXPECT_EQ(textOf(totalHT, saleDocument([](SaleHeader &h) { h.totalAmount = 120; })), "")
        << "no VAT total, no amount";
    // A VAT of 0 is a known value, unlike an unset one: 1234.5 - 0 gives "1234.50 €", with two
    // decimals and no thousands separator.
    EXPECT_EQ(textOf(totalHT, saleDocument([](SaleHeader &h) {
                         h.totalAmount = 1234.5;
                         h.totalAmountVat = 0;
                     })),
              "1234.50 €");
    // The deposit comes off as well: 130 - 20 - 10 = 100.
    EXPECT_EQ(textOf(totalHT, saleDocument([](SaleHeader &h) {
                         h.totalAmount = 130;
                         h.totalAmountVat = 20;
                         h.totalAmountDeposit = 10;
                     })),
              "100.00 €");
    // A sales document without a delivery date reads "Erreur", where a lot without one reads "-".
    EXPECT_EQ(textOf(SaleHeaderColumns::deliveryDate(nullptr), saleDocument([](SaleHeader &) {})),
              "Erreur");
    // Having an invoice id changes the status label: the expected text comes from the helper
    // called with true. Asking the helper keeps this check independent of the wording.
    const SaleHeader invoiced = saleDocument([](SaleHeader &h) { h.invoiceId = 4; });
    EXPECT_EQ(textOf(SaleHeaderColumns::status(nullptr), invoiced),
              OrderStatusHelper::getStatusLabel(QStringLiteral("C"), true));
    EXPECT_EQ(textOf(SaleHeaderColumns::type(nullptr),
                     saleDocument([](SaleHeader &h) { h.type = QStringLiteral("CREDIT_NOTE"); })),
              "Avoir");
    // An unknown type falls back to its raw code as plain text without a chip, whereas an unknown
    // lot state keeps its chip.
    const ZavoDataCell other = cellOf(SaleHeaderColumns::type(nullptr),
                                      saleDocument([](SaleHeader &h) { h.type = "PROFORMA"; }));
    EXPECT_FALSE(other.chip);
    EXPECT_EQ(other.text, "PROFORMA");
    // The printed state is read from the tooltip here, so the test does not depend on what the
    // cell itself displays.
    EXPECT_EQ(cellOf(SaleHeaderColumns::invoicePrinted(nullptr), saleDocument([](SaleHeader &) {}))
                  .tooltip,
              "Non édité");

    // This one record is changed step by step, so the order of the checks matters: each
    // expectation builds on the values set or cleared above it.
    ArrivalHeader purchase;
    purchase.status = QStringLiteral("C");
    purchase.totalAmount = 120;
    purchase.totalAmountVat = 20;
    EXPECT_EQ(textOf(ArrivalHeaderColumns::totalHT(), purchase), "100.00 €");
    EXPECT_EQ(textOf(ArrivalHeaderColumns::totalTTC(), purchase), "120.00 €");
    // With no invoice set, both invoice cells stay blank even though the purchase has its own
    // totals.
    EXPECT_EQ(textOf(ArrivalHeaderColumns::invoice(), purchase), "");
    EXPECT_EQ(textOf(ArrivalHeaderColumns::invoiceTotalTTC(), purchase), "");
    // With the total cleared, the amount before VAT is still computed, from 0: 0 - 20 = -20. The
    // total with VAT goes blank instead.
    purchase.totalAmount.reset();
    EXPECT_EQ(textOf(ArrivalHeaderColumns::totalHT(), purchase), "-20.00 €");
    EXPECT_EQ(textOf(ArrivalHeaderColumns::totalTTC(), purchase), "");
    purchase.invoiceId = 9;
    EXPECT_EQ(textOf(ArrivalHeaderColumns::status(nullptr), purchase),
              OrderStatusHelper::getStatusLabel(QStringLiteral("C"), true));

    SaleInvoice saleInvoice;
    // Amounts are rounded to two decimals, so 99.999 becomes "100.00 €"; a negative amount keeps
    // its sign.
    saleInvoice.amount = 99.999;
    saleInvoice.amountExcludingTax = -12.3;
    EXPECT_EQ(textOf(SaleInvoiceColumns::amount(nullptr), saleInvoice), "100.00 €");
    EXPECT_EQ(textOf(SaleInvoiceColumns::amountExcludingTax(nullptr), saleInvoice), "-12.30 €");
    // No type has been set at this point, so this is how a newly built invoice reads.
    EXPECT_EQ(textOf(SaleInvoiceColumns::type(nullptr), saleInvoice), "Facture");
    saleInvoice.type = QStringLiteral("CREDIT_NOTE");
    EXPECT_EQ(textOf(SaleInvoiceColumns::type(nullptr), saleInvoice), "Avoir");
    ArrivalInvoice supplierInvoice;
    supplierInvoice.amount = 1234.5;
    EXPECT_EQ(textOf(ArrivalInvoiceColumns::amount(nullptr), supplierInvoice), "1234.50 €");
}

// The baseline is a paid line with a price of 10, a cost of 7.5 and no discount, which makes the
// margin come out at exactly 25.
SaleDetail saleLine(std::function<void(SaleDetail &)> adjust)
{
    SaleDetail line;
    line.status = QStringLiteral("C");
    line.priceEntry = 10;
    line.discount = 0;
    line.purchasePrice = 7.5;
    line.amountExcludingTax = 20.125; // exact in binary: a true tie
    adjust(line);
    return line;
}

TEST(DocumentColumns, SaleLineCellsReadTheActiveLayer)
{
    // Status "R" is shown under a label and not as its raw code.
    EXPECT_EQ(textOf(SaleDetailColumns::status(nullptr),
                     saleLine([](SaleDetail &l) { l.status = "R"; })),
              "Confirmé");
    // The margin is relative to the selling price: (10 - 7.5) / 10 = 25 %. Measured against the
    // cost it would be 33.33.
    EXPECT_EQ(SaleDetailColumns::marginText(saleLine([](SaleDetail &) {})), "25.00");
    // A price of 0 leaves nothing to divide by, so the margin is left blank.
    EXPECT_EQ(SaleDetailColumns::marginText(saleLine([](SaleDetail &l) { l.priceEntry = 0; })), "");
    // The free flag outranks the figures: this line still holds a price of 10 and a cost of 7.5,
    // but its price, net price, discount and margin cells are blank and the total says "GRATUIT".
    const SaleDetail free = saleLine([](SaleDetail &l) { l.isFree = true; });
    EXPECT_EQ(textOf(SaleDetailColumns::total(nullptr), free), "GRATUIT");
    for (const auto &column : {SaleDetailColumns::priceEntry(nullptr),
                               SaleDetailColumns::netPrice(nullptr),
                               SaleDetailColumns::discount(nullptr),
                               SaleDetailColumns::margin(nullptr)})
        EXPECT_EQ(textOf(column, free), "") << column.key.toStdString();
    // The tie 20.125 goes up to 20.13; rounding halves to the even digit would give 20.12.
    EXPECT_EQ(textOf(SaleDetailColumns::total(nullptr), saleLine([](SaleDetail &) {})), "20.13");

    // A quoted line shows its quote, an ordered one its order.
    const SaleDetail quoted = saleLine([](SaleDetail &l) {
        l.status = QStringLiteral("Q");
        SaleQuoteDetail quote;
        quote.priceEntry = 4;
        quote.discount = 25;
        l.quoteDetail = quote;
    });
    // Status "Q" takes both figures from the quote: 4 less 25 % is 3.00. The line's own price of
    // 10 with no discount would show 10.00.
    EXPECT_EQ(textOf(SaleDetailColumns::netPrice(nullptr), quoted), "3.00");
    // Status "N" reads the order's figures, and none are set here. The cell stays blank and does
    // not fall back on the line's own price of 10.
    const SaleDetail ordered = saleLine([](SaleDetail &l) { l.status = QStringLiteral("N"); });
    EXPECT_EQ(textOf(SaleDetailColumns::priceEntry(nullptr), ordered), "") << "no order snapshot";

    // The back-order marker: full red when nothing is left and the type is final.
    auto backOrder = [](bool final, double box) {
        // The two calls below change both inputs together: final with 0 boxes, then not final with
        // 2. The sell unit base is "B", in line with the quantity being given in boxes.
        return saleLine([final, box](SaleDetail &l) {
            SaleDetailExtension extension;
            extension.defaultSellUnitBase = QStringLiteral("B");
            l.detailExtension = extension;
            l.box = box;
            SaleRemainderDetail remainder;
            RemainderType type;
            type.isFinal = final;
            remainder.remainderType = type;
            l.remainderDetail = remainder;
        });
    };
    const ZavoDataCell finalCell = cellOf(SaleDetailColumns::status(nullptr), backOrder(true, 0));
    // The marker is optional and is dereferenced next, so its absence must end the test here.
    ASSERT_TRUE(finalCell.marker);
    EXPECT_EQ(finalCell.marker->color, QColor::fromRgba(0xFFEF4444));
    EXPECT_EQ(finalCell.marker->fill, ZavoCircleFill::full);
    // A type that is not final, with boxes left, gives the other marker: orange and half filled.
    const ZavoDataCell pending = cellOf(SaleDetailColumns::status(nullptr), backOrder(false, 2));
    ASSERT_TRUE(pending.marker);
    EXPECT_EQ(pending.marker->color, QColor::fromRgba(0xFFFD7F0B));
    EXPECT_EQ(pending.marker->fill, ZavoCircleFill::half);

    // No application running, so no customs module: the fiscal status column stays hidden.
    EXPECT_FALSE(SaleDetailColumns::lotFiscalStatus().visibleIn(nullptr));
    // The margin column is visible with the same null argument, so the column hidden above owes
    // that to its own rule and not to the missing context.
    EXPECT_TRUE(SaleDetailColumns::margin(nullptr).visibleIn(nullptr));
}

TEST(DocumentColumns, TheColumnProviderTakesTheSettingsOfTheseLists)
{
    // Before any setting is applied, the provider answers with the catalogue's default names.
    ColumnsProvider provider(nullptr, entityColumnCatalogues());
    EXPECT_EQ(provider.getColumnNames("lot.columns"), LotColumns::defaultNames());
    // A setting is a key naming the list and a value holding the column names separated by commas.
    auto setting = [](const char *key, const char *value) {
        Configuration row;
        row.key = QString::fromLatin1(key);
        row.value = QString::fromLatin1(value);
        return row;
    };
    // Rejection works per setting: "code" is a valid name, but "colour" next to it discards the
    // whole sale_header value, while the other three in the same call still take effect.
    provider.applyColumnsConfigurations(nullptr,
                                        {setting("lot.columns", "state,lotCode"),
                                         setting("sale_header.columns", "code,colour"),
                                         setting("arrival_header.columns", "supplierCode,code"),
                                         setting("sale_detail.columns", "code,margin")});
    // The order follows the setting, not the catalogue, so the state comes before the lot code.
    EXPECT_EQ(provider.getColumnNames("lot.columns"), (QStringList{"state", "lotCode"}));
    EXPECT_EQ(provider.getColumnNames("sale_header.columns"), SaleHeaderColumns::defaultNames())
        << "an unknown name rejects the setting";
    EXPECT_EQ(provider.getColumnNames("arrival_header.columns"),
              (QStringList{"supplierCode", "code"}));
    const auto lotColumns = provider.getColumns<Lot>(ColumnType::lot, nullptr);
    // The size is asserted first because the next line indexes into the list.
    ASSERT_EQ(lotColumns.size(), 2);
    EXPECT_EQ(lotColumns[0].key, "lot-state");
    // The two names saved for sale lines come back as two typed columns, so the setting also
    // reaches this record type.
    EXPECT_EQ(provider.getColumns<SaleDetail>(ColumnType::saleDetail, nullptr).size(), 2);
}

} // namespace
