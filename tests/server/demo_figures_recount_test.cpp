// The demo folder's figures counted again from the documents it stores and
// set beside what every reader of them answers: the homes, the totals of the
// fixed reports and every measure of the widget builder's catalogue, its
// joins included (demo_recount_support.h says what the folder gets besides
// the demo's own documents).
#include "demo_recount_support.h"

#include <zavo_shared/stat_catalogue.h>

#include <array>
#include <functional>
#include <set>

namespace zavo::server::testing::demo_recount {
namespace {

namespace catalogue = zavo::shared::stat;

// Both credits are checked together because each half gives the other its meaning: a total of 0
// crates on the price credit alone would also be met by a server that never counts crates on a
// credit, and the return credit's amount above 0 rules that out.
TEST_F(DemoFiguresRecountTest, APriceCreditedBillsNoCratesAndAReturnRefundsThem)
{
    // The two documents are asked for by the ids priceCredit and returnCredit. Their totals are
    // read from the answers, while the lines below come from the stored SaleDetail records, so
    // header and lines are checked separately.
    const json price = document(priceCredit);
    const json back = document(returnCredit);
    EXPECT_EQ(num(price, "totalAmountDeposit"), 0) << "a price credited takes back no crates";
    // Lines are stored in a collection of their own and point to their document by headerId, so
    // the credit's lines have to be picked out of all of them. A failing line is printed cut to
    // 300 characters.
    for (const json &line : all("SaleDetail"))
        if (line["headerId"] == priceCredit)
            EXPECT_TRUE(line["deposits"].empty()) << line.dump().substr(0, 300);
    EXPECT_GT(num(back, "totalAmountDeposit"), 0) << "the crates of returned goods come back";
    // The get throws on a null invoiceId, so the price credit has to be invoiced before this runs.
    // The ASSERT that follows must stay ahead of the dereference, because find may come back with
    // nothing.
    const auto invoice = engine.state().store.find("SaleInvoice", price["invoiceId"].get<long long>());
    ASSERT_TRUE(invoice);
    EXPECT_EQ(num(*invoice, "amountDeposit"), 0) << "nor does its invoice";
}

// One recount of every measure the builder's catalogue offers: the year's
// delivered sales (the homes' documents), their invoices, the purchases, the
// stock rows and the other tables, each from what the documents store.
TEST_F(DemoFiguresRecountTest, EveryMeasureOfTheBuilderCountsWhatTheDocumentsHold)
{
    // Expected values in this test are built from stored records, answered ones come from
    // measured(). The helpers below return closures rather than numbers, so each row of the case
    // table holds its recount and runs it only when its turn comes.
    const std::vector<json> sales = deliveredSales();
    std::set<long long> saleIds;
    for (const json &sale : sales)
        saleIds.insert(sale["id"].get<long long>());
    // Holds every sale, not just the delivered ones, because two later steps need more than those:
    // an invoice's lines look up their sale here, and the search for billed documents goes through
    // all of them. The at() calls on it throw if a line names a sale that is not stored.
    const std::map<long long, json> saleById = byId(all("Sale"));
    std::vector<std::pair<json, json>> saleLines; // line, its document
    for (const json &line : all("SaleDetail"))
        if (saleIds.count(line["headerId"].get<long long>()))
            saleLines.emplace_back(line, saleById.at(line["headerId"].get<long long>()));
    // Invoices are chosen by their own invoiceDate, independently of the sales above: a sale
    // outside deliveredSales() still counts on the invoice side if its invoice is dated 2026.
    std::vector<json> invoices;
    for (const json &invoice : all("SaleInvoice"))
        if (yearOf(invoice, "invoiceDate") == "2026")
            invoices.push_back(invoice);
    // Purchases are chosen by deliveryDate alone, with no condition on status, and the arr_header
    // rows of the case table pass no filter to match.
    std::vector<json> arrivals;
    for (const json &arrival : all("Arrival"))
        if (yearOf(arrival, "deliveryDate") == "2026")
            arrivals.push_back(arrival);
    // Unlike saleById this holds the chosen year only, so a purchase line may well have no entry
    // here. That is why overArrivalLines uses find and skips, where the sale side uses at().
    const std::map<long long, json> arrivalById = byId(arrivals);

    using Recount = std::function<double()>;
    // A value of a line's ordered snapshot, counted as its document counts it.
    enum class OnCredit { Kept, Deducted, Goods };
    // Kept returns the stored value as it is, Deducted multiplies it by moneySign and Goods by
    // goodsSign. Where moneySign gives -1, a stored 12.5 counts as -12.5 under Deducted and stays
    // 12.5 under Kept, which is what the prices and discounts use.
    const auto ordered = [](const char *key, OnCredit onCredit) {
        return [key, onCredit](const json &line, const json &header) {
            // The sign comes from the header of the delivered line, never from the snapshot. A
            // null orderDetail counts 0, so a line without an order adds nothing; the key itself
            // has to be present, since the json library's const operator[] does not accept a
            // missing one.
            const json &snapshot = line["orderDetail"];
            const double value = snapshot.is_object() ? num(snapshot, key) : 0.0;
            return onCredit == OnCredit::Goods      ? goodsSign(header) * value
                   : onCredit == OnCredit::Deducted ? moneySign(header) * value
                                                    : value;
        };
    };
    // The records are captured by value, so the closure owns its copy. The helper stored() relies
    // on this when it hands over the result of all(). A list changed after the call is not seen by
    // the closure, so each list has to be complete before it is passed.
    const auto overDocuments = [](const std::vector<json> &records, std::function<double(const json &)> value) {
        return [records, value] {
            double sum = 0;
            for (const json &record : records)
                sum += value(record);
            return sum;
        };
    };
    // Here saleLines is captured by reference, so it must outlive the case table, while value is
    // copied because it is a parameter that ends with the outer call. The same split applies to
    // the other line helpers below.
    const auto overSaleLines = [&](std::function<double(const json &, const json &)> value) {
        return [&saleLines, value] {
            double sum = 0;
            for (const auto &[line, header] : saleLines)
                sum += value(line, header);
            return sum;
        };
    };
    // The absolute value comes first, so the sign a document stores has no influence: with
    // moneySign at -1, a stored 120 and a stored -120 both count as -120.
    const auto signedKey = [](const char *key) {
        return [key](const json &record) { return moneySign(record) * std::abs(num(record, key)); };
    };
    using Value = std::function<double(const json &)>;
    // No sign is applied here, so a discount of 5 on a credit adds 5. The key is kept as a bare
    // pointer, which is enough because the callers pass string literals.
    const auto plain = [](const char *key) -> Value { return [key](const json &record) { return num(record, key); }; };
    // Summed by overDocuments, this gives the number of records: three invoices count 3.0. It is
    // what the rows with an empty measure name compare with.
    const Value count = [](const json &) { return 1.0; };
    // A document's goods, as its lines hold them.
    std::map<long long, std::array<double, 4>> goods;
    // Slots 0 to 3 are boxes, units, net weight and gross weight; a new map entry starts with all
    // four at 0. Two lines of weight 10 and 4 with tare 0.5 and 0.2 give 14 net and 14.7 gross.
    // Values are unsigned here, since the lines do not tell whether their document is a credit.
    for (const json &line : all("SaleDetail")) {
        auto &sum = goods[line["headerId"].get<long long>()];
        sum[0] += num(line, "box");
        sum[1] += num(line, "unit");
        sum[2] += num(line, "weight");
        sum[3] += num(line, "weight") + num(line, "tare");
    }
    // Applies the sign once to the document's whole sum. The index must be 0 to 3, as it is not
    // checked. A document without lines gets a fresh entry of zeros, which is why goods is
    // captured by a reference that can be written to.
    const auto documentGoods = [&goods](int index) {
        return [&goods, index](const json &header) {
            return goodsSign(header) * goods[header["id"].get<long long>()][index];
        };
    };
    // Kept as a named closure because the percentages are ratios of totals, not averages of each
    // document's percentage. Margins of 30 on 100 and 10 on 300 make 40 on 400, a tenth, whereas
    // averaging the two shares would give about 16.7 percent.
    const Recount margin = overDocuments(sales, documentMargin);
    // The goods' amount, that a margin percentage is of.
    const Recount amount = overDocuments(sales, signedKey("totalAmountLines"));
    // The documents an invoice bills, for its margin.
    std::vector<json> invoiced;
    // The link is read from the sale's side, so an invoice that bills several sales adds each of
    // them. A sale whose invoiceId is null equals no invoice id and is left out.
    for (const json &invoice : invoices)
        for (const auto &[id, sale] : saleById)
            if (sale["invoiceId"] == invoice["id"])
                invoiced.push_back(sale);
    // Invoice margins are therefore recounted from the sales behind the invoices, not from a field
    // of the invoice. In the case table the margin share divides by the amount and the mark by the
    // amount less the margin: a margin of 40 on 200 is set against 200 for the first and 160 for
    // the second.
    const Recount invoicedMargin = overDocuments(invoiced, documentMargin);
    const Recount invoicedAmount = overDocuments(invoiced, signedKey("totalAmountLines"));
    // What comes back is the sale that the line's headerId names, so the signs of the
    // sal_invoice_detail rows follow the sale and not the invoice. The written return type
    // matters: without it the lambda would return a copy of the document for every line.
    const auto invoiceOfLine = [&](const json &line) -> const json & { return saleById.at(line["headerId"].get<long long>()); };
    // An invoice carries its lines inside itself under "details", so no separate collection is
    // read. The year is already settled by the choice of invoices, and a line counts whatever the
    // date of its sale.
    const auto overInvoiceLines = [&](std::function<double(const json &, const json &)> value) {
        return [&, value] {
            double sum = 0;
            for (const json &invoice : invoices)
                for (const json &line : invoice["details"])
                    sum += value(line, invoiceOfLine(line));
            return sum;
        };
    };
    // The lines are read from the store each time the closure runs, and those whose purchase was
    // not delivered in 2026 are skipped. The header found is passed along because the purchase
    // rows take their sign from it too.
    const auto overArrivalLines = [&](std::function<double(const json &, const json &)> value) {
        return [&, value] {
            double sum = 0;
            for (const json &line : all("ArrivalDetail")) {
                const auto header = arrivalById.find(line["headerId"].get<long long>());
                if (header != arrivalById.end())
                    sum += value(line, header->second);
            }
            return sum;
        };
    };
    // Sums a whole collection with no choice by year, for tables such as stock, customers and
    // products. A null key counts the records instead. The inner closure is built and called in
    // one go, so the collection is read when the row is recounted.
    const auto stored = [&](const char *collection, const char *key) {
        return [&, collection, key] { return overDocuments(all(collection), key ? plain(key) : count)(); };
    };
    // Each confirmed line is counted once, and the case table sets this one sum beside both the
    // incoming and the outgoing measure: over the whole stock, what movements take out and what
    // they bring in have to be equal. Movements of another status add nothing.
    const auto movedByConfirmed = [&](const char *key) {
        return [&, key] {
            double sum = 0;
            for (const json &movement : all("StockMovement"))
                if (movement["status"] == "CONFIRMED")
                    for (const json &line : movement["lines"])
                        sum += num(line, key);
            return sum;
        };
    };
    // A line counts only if its order has status "T", it is no RESOURCE line and it names a lot; a
    // missing lotId and a null one are treated alike. Of inputs with 4 boxes and a lot, 2 boxes
    // without a lot and a RESOURCE line of 1, only the 4 are summed.
    const auto madeByFinished = [&](const char *list) {
        return [&, list] {
            double sum = 0;
            for (const json &order : all("ManufacturingProduction"))
                if (order["status"] == "T")
                    for (const json &line : order[list])
                        if (line.value("lineType", "") != "RESOURCE" && !line.value("lotId", json()).is_null())
                            sum += num(line, "boxActual");
            return sum;
        };
    };
    // Unlike madeByFinished this takes orders of every status and lines of every type, limited
    // only by the year of plannedDate. A null key counts the lines. The two helpers serve
    // different tables and must not be merged.
    const auto ofProductionLines = [&](const char *list, const char *key) {
        return [&, list, key] {
            double sum = 0;
            for (const json &order : all("ManufacturingProduction"))
                if (yearOf(order, "plannedDate") == "2026")
                    for (const json &line : order[list])
                        sum += key ? num(line, key) : 1;
            return sum;
        };
    };
    // With no key a line counts 1, with no second key nothing is taken off. For a gap, a counted
    // box of 7 against a theoretical 10 adds -3, so shortages and surpluses offset each other in
    // the sum.
    const auto ofInventoryLines = [&](const char *key, const char *minus) {
        return [&, key, minus] {
            double sum = 0;
            for (const json &line : all("InventoryDetail"))
                sum += (key ? num(line, key) : 1) - (minus ? num(line, minus) : 0);
            return sum;
        };
    };
    // The date key is a parameter because each collection names its date differently: invoiceDate,
    // createDate or plannedDate. Amounts are added as stored, with no credit sign, which is how
    // the arr_invoice rows are expected to be answered.
    const auto ofYear = [&](const char *collection, const char *dateKey, const char *key) {
        return [&, collection, dateKey, key] {
            double sum = 0;
            for (const json &record : all(collection))
                if (yearOf(record, dateKey) == "2026")
                    sum += key ? num(record, key) : 1;
            return sum;
        };
    };

    // These filters have to select the very documents deliveredSales() returns, since the recounts
    // start from that list. If one of the two changes alone, every sal_header and sal_detail row
    // compares different sets of documents.
    const json deliveredDocuments = json::array({{{"field", "order_status"}, {"values", {"C", "V", "F"}}}});
    // A line has no order status of its own, so the filter goes through the line's join to its
    // header. The three values are the same as for the documents.
    const json deliveredLines = json::array({{{"field", "header.order_status"}, {"values", {"C", "V", "F"}}}});
    const json none = json::array();
    struct Case
    {
        // Table and measure are the catalogue's own names, used both to ask for the figure and to
        // note it as recounted. A measure reached through a join is written with the join in
        // front, as in "sal_order_detail.box".
        const char *table;
        // An empty name stands for the number of rows.
        const char *measure;
        // A reference, so the three filter arrays above must stay alive as long as the table of
        // cases; a filter written in place in a row would not.
        const json &filters;
        Recount recount;
    };
    // A measure added to the catalogue needs a row here, or the completeness check further down
    // fails and names it. Within a table the rows differ in their sign rule: goods follow
    // goodsSign, amounts follow moneySign, and prices and discounts are added without a sign.
    const std::vector<Case> cases{
        {"sal_header", "", deliveredDocuments, overDocuments(sales, count)},
        {"sal_header", "total_excl_tax", deliveredDocuments, overDocuments(sales, billed)},
        {"sal_header", "total_incl_tax", deliveredDocuments, overDocuments(sales, signedKey("totalAmount"))},
        {"sal_header", "total_box", deliveredDocuments, overDocuments(sales, documentGoods(0))},
        {"sal_header", "total_piece", deliveredDocuments, overDocuments(sales, documentGoods(1))},
        {"sal_header", "total_weight_net", deliveredDocuments, overDocuments(sales, documentGoods(2))},
        {"sal_header", "total_weight_gross", deliveredDocuments, overDocuments(sales, documentGoods(3))},
        {"sal_header", "margin_gross_amount", deliveredDocuments, margin},
        {"sal_header", "margin_gross_percent", deliveredDocuments, [&] { return percent(margin(), amount()); }},
        {"sal_header", "mark_percent", deliveredDocuments, [&] { return percent(margin(), amount() - margin()); }},
        {"sal_detail", "", deliveredLines, overSaleLines([](const json &, const json &) { return 1.0; })},
        {"sal_detail", "box", deliveredLines, overSaleLines([](const json &l, const json &h) { return goodsSign(h) * num(l, "box"); })},
        {"sal_detail", "unit", deliveredLines, overSaleLines([](const json &l, const json &h) { return goodsSign(h) * num(l, "unit"); })},
        {"sal_detail", "weight", deliveredLines, overSaleLines([](const json &l, const json &h) { return goodsSign(h) * num(l, "weight"); })},
        {"sal_detail", "price_base", deliveredLines, overSaleLines([](const json &l, const json &) { return num(l, "priceBase"); })},
        {"sal_detail", "price_excluding_tax", deliveredLines, overSaleLines([](const json &l, const json &) { return num(l, "priceExcludingTax"); })},
        {"sal_detail", "price_entry", deliveredLines, overSaleLines([](const json &l, const json &) { return num(l, "priceEntry"); })},
        {"sal_detail", "discount", deliveredLines, overSaleLines([](const json &l, const json &) { return num(l, "discount"); })},
        {"sal_detail", "total_excl_tax", deliveredLines, overSaleLines([](const json &l, const json &h) { return moneySign(h) * num(l, "amountExcludingTax"); })},
        // The lines' margins add up to their documents'.
        {"sal_detail", "margin_gross_amount", deliveredLines, margin},
        {"sal_detail", "margin_gross_percent", deliveredLines, [&] { return percent(margin(), amount()); }},
        {"sal_detail", "mark_percent", deliveredLines, [&] { return percent(margin(), amount() - margin()); }},
        // What the lines ordered, through their join to the ordered snapshot.
        {"sal_detail", "sal_order_detail.box", deliveredLines, overSaleLines(ordered("box", OnCredit::Goods))},
        {"sal_detail", "sal_order_detail.unit", deliveredLines, overSaleLines(ordered("unit", OnCredit::Goods))},
        {"sal_detail", "sal_order_detail.weight", deliveredLines, overSaleLines(ordered("weight", OnCredit::Goods))},
        {"sal_detail", "sal_order_detail.price_base", deliveredLines, overSaleLines(ordered("priceBase", OnCredit::Kept))},
        {"sal_detail", "sal_order_detail.price_excluding_tax", deliveredLines, overSaleLines(ordered("priceExcludingTax", OnCredit::Kept))},
        {"sal_detail", "sal_order_detail.price_entry", deliveredLines, overSaleLines(ordered("priceEntry", OnCredit::Kept))},
        {"sal_detail", "sal_order_detail.discount", deliveredLines, overSaleLines(ordered("discount", OnCredit::Kept))},
        {"sal_detail", "sal_order_detail.total_excl_tax", deliveredLines, overSaleLines(ordered("amountExcludingTax", OnCredit::Deducted))},
        {"sal_invoice", "", none, overDocuments(invoices, count)},
        {"sal_invoice", "total_incl_tax", none, overDocuments(invoices, signedKey("amount"))},
        {"sal_invoice", "total_excl_tax", none, overDocuments(invoices, [](const json &i) {
             // The deposit is taken off, so 110 excluding tax with 10 of deposit counts 100.
             // Unlike signedKey there is no absolute value here: the stored signs enter the
             // subtraction as they are and moneySign is applied to the result.
             return moneySign(i) * (num(i, "amountExcludingTax") - num(i, "amountDeposit")); })},
        {"sal_invoice", "total_vat", none, overDocuments(invoices, signedKey("vatAmount"))},
        {"sal_invoice", "amount_deposit", none, overDocuments(invoices, signedKey("amountDeposit"))},
        {"sal_invoice", "margin_gross_amount", none, invoicedMargin},
        {"sal_invoice", "margin_gross_percent", none, [&] { return percent(invoicedMargin(), invoicedAmount()); }},
        {"sal_invoice", "mark_percent", none, [&] { return percent(invoicedMargin(), invoicedAmount() - invoicedMargin()); }},
        {"sal_invoice_detail", "", none, overInvoiceLines([](const json &, const json &) { return 1.0; })},
        {"sal_invoice_detail", "unit", none, overInvoiceLines([](const json &l, const json &h) { return goodsSign(h) * num(l, "unit"); })},
        {"sal_invoice_detail", "box", none, overInvoiceLines([](const json &l, const json &h) { return goodsSign(h) * num(l, "box"); })},
        {"sal_invoice_detail", "weight", none, overInvoiceLines([](const json &l, const json &h) { return goodsSign(h) * num(l, "weight"); })},
        {"sal_invoice_detail", "total_excl_tax", none, overInvoiceLines([](const json &l, const json &h) { return moneySign(h) * num(l, "amountExcludingTax"); })},
        {"arr_header", "", none, overDocuments(arrivals, count)},
        {"arr_header", "total_incl_tax", none, overDocuments(arrivals, signedKey("totalAmount"))},
        {"arr_header", "total_excl_tax", none, overDocuments(arrivals, billed)},
        {"arr_header", "total_vat", none, overDocuments(arrivals, signedKey("totalAmountVat"))},
        {"arr_header", "total_taxes", none, overDocuments(arrivals, signedKey("totalAmountTaxes"))},
        {"arr_header", "total_fees", none, overDocuments(arrivals, signedKey("totalAmountFees"))},
        {"arr_header", "total_charges", none, overDocuments(arrivals, signedKey("totalAmountCharges"))},
        {"arr_header", "total_deposit", none, overDocuments(arrivals, signedKey("totalAmountDeposit"))},
        {"arr_header", "discount", none, overDocuments(arrivals, plain("discount"))},
        {"arr_invoice", "", none, ofYear("ArrivalInvoice", "invoiceDate", nullptr)},
        {"arr_invoice", "amount_ht", none, ofYear("ArrivalInvoice", "invoiceDate", "amountExcludingTax")},
        {"arr_invoice", "amount_vat", none, ofYear("ArrivalInvoice", "invoiceDate", "vatAmount")},
        {"arr_invoice", "amount_ttc", none, ofYear("ArrivalInvoice", "invoiceDate", "amount")},
        {"arr_invoice", "amount_deposit", none, ofYear("ArrivalInvoice", "invoiceDate", "amountDeposit")},
        {"arr_detail", "", none, overArrivalLines([](const json &, const json &) { return 1.0; })},
        {"arr_detail", "box", none, overArrivalLines([](const json &l, const json &h) { return goodsSign(h) * num(l, "box"); })},
        {"arr_detail", "unit", none, overArrivalLines([](const json &l, const json &h) { return goodsSign(h) * num(l, "unit"); })},
        {"arr_detail", "weight", none, overArrivalLines([](const json &l, const json &h) { return goodsSign(h) * num(l, "weight"); })},
        {"arr_detail", "price_base", none, overArrivalLines([](const json &l, const json &) { return num(l, "priceBase"); })},
        {"arr_detail", "price_entry", none, overArrivalLines([](const json &l, const json &) { return num(l, "priceEntry"); })},
        {"arr_detail", "discount", none, overArrivalLines([](const json &l, const json &) { return num(l, "discount"); })},
        {"arr_detail", "total_excl_tax", none, overArrivalLines([](const json &l, const json &h) { return moneySign(h) * num(l, "amountExcludingVat"); })},
        {"arr_detail", "arr_order_detail.box", none, overArrivalLines(ordered("box", OnCredit::Goods))},
        {"arr_detail", "arr_order_detail.unit", none, overArrivalLines(ordered("unit", OnCredit::Goods))},
        {"arr_detail", "arr_order_detail.weight", none, overArrivalLines(ordered("weight", OnCredit::Goods))},
        {"arr_detail", "arr_order_detail.price_base", none, overArrivalLines(ordered("priceBase", OnCredit::Kept))},
        {"arr_detail", "arr_order_detail.price_entry", none, overArrivalLines(ordered("priceEntry", OnCredit::Kept))},
        {"arr_detail", "arr_order_detail.discount", none, overArrivalLines(ordered("discount", OnCredit::Kept))},
        {"arr_detail", "arr_order_detail.total_excl_tax", none, overArrivalLines(ordered("amountExcludingVat", OnCredit::Deducted))},
        {"stk_stock", "", none, stored("Stock", nullptr)},
        {"stk_stock", "total_unit", none, stored("Stock", "totalUnit")},
        {"stk_stock", "total_box", none, stored("Stock", "totalBox")},
        {"stk_stock", "total_weight", none, stored("Stock", "totalWeight")},
        {"stk_stock", "total_volume", none, stored("Stock", "totalVolume")},
        {"stk_stock", "arrival_box", none, stored("Stock", "arrivalBox")},
        {"stk_stock", "arrival_unit", none, stored("Stock", "arrivalUnit")},
        {"stk_stock", "arrival_weight", none, stored("Stock", "arrivalWeight")},
        {"stk_stock", "sales_box", none, stored("Stock", "salesBox")},
        {"stk_stock", "sales_unit", none, stored("Stock", "salesUnit")},
        {"stk_stock", "sales_weight", none, stored("Stock", "salesWeight")},
        // What the confirmed movements moved and the finished productions consumed and made.
        {"stk_stock", "movement_in_unit", none, movedByConfirmed("unit")},
        {"stk_stock", "movement_out_unit", none, movedByConfirmed("unit")},
        {"stk_stock", "movement_in_box", none, movedByConfirmed("box")},
        {"stk_stock", "movement_out_box", none, movedByConfirmed("box")},
        {"stk_stock", "production_input_box", none, madeByFinished("inputs")},
        {"stk_stock", "production_output_box", none, madeByFinished("outputs")},
        {"stk_lot", "", none, ofYear("Lot", "createDate", nullptr)},
        {"inv_detail", "", none, ofInventoryLines(nullptr, nullptr)},
        {"inv_detail", "qty_box", none, ofInventoryLines("box", nullptr)},
        {"inv_detail", "qty_unit", none, ofInventoryLines("unit", nullptr)},
        {"inv_detail", "qty_weight", none, ofInventoryLines("weight", nullptr)},
        {"inv_detail", "theoretical_box", none, ofInventoryLines("theoreticalBox", nullptr)},
        {"inv_detail", "theoretical_unit", none, ofInventoryLines("theoreticalUnit", nullptr)},
        {"inv_detail", "theoretical_weight", none, ofInventoryLines("theoreticalWeight", nullptr)},
        {"inv_detail", "gap_box", none, ofInventoryLines("box", "theoreticalBox")},
        {"inv_detail", "gap_unit", none, ofInventoryLines("unit", "theoreticalUnit")},
        {"inv_detail", "gap_weight", none, ofInventoryLines("weight", "theoreticalWeight")},
        {"cus_customer", "", none, stored("Customer", nullptr)},
        {"cus_customer", "accounting_max_balance", none, stored("Customer", "accountingMaxBalance")},
        {"cus_customer", "invoice_max_balance", none, stored("Customer", "invoiceAccountingMaxBalance")},
        {"cus_customer", "factor_insured_amount", none, stored("Customer", "factorInsuredAmount")},
        {"sup_supplier", "", none, stored("Supplier", nullptr)},
        {"prd_product", "", none, stored("Product", nullptr)},
        {"mfg_production", "", none, ofYear("ManufacturingProduction", "plannedDate", nullptr)},
        {"mfg_production", "total_amount", none, ofYear("ManufacturingProduction", "plannedDate", "totalAmount")},
    };
    // Collects "table.measure" paths as the figures are compared. The row count of a table has an
    // empty measure name and so ends with the dot, as in "sal_header.", the same form the
    // catalogue loop below builds.
    std::set<std::string> recounted;
    for (const Case &c : cases) {
        // Noted before the comparison, so a wrong figure is reported once as wrong and not a
        // second time as missing.
        recounted.insert(std::string(c.table) + "." + c.measure);
        const double expected = c.recount();
        // The fixed 0.05 leaves room for rounding, the relative part for floating point on large
        // sums: an expected 2,000,000 is allowed 0.052. The check does not stop the test, so one
        // run shows every figure that differs.
        EXPECT_NEAR(measured(c.table, c.measure, c.filters), expected, 0.05 + std::abs(expected) * 1e-9)
            << c.table << "." << c.measure;
    }
    // The production lines measure what they store, under their own keys.
    for (const char *list : {"inputs", "outputs"}) {
        // The list is plural in the document and singular in the table name: "inputs" gives
        // "mfg_production_input", and the other list gives "mfg_production_output".
        const std::string table = std::string("mfg_production_") + (list[0] == 'i' ? "input" : "output");
        // The measures are taken from the catalogue instead of being listed as cases, so both
        // tables go through the same code. The pointer is dereferenced directly, which requires
        // both tables to have an entry among the measures.
        for (auto field : *catalogue::fieldsOf(catalogue::measures(), table)) {
            const std::string name(field);
            std::string key;
            // Translates a measure's name into the key the line stores it under. A new measure of
            // the production lines needs its pair here, otherwise key stays empty and the recount
            // has no field to read.
            for (const auto &[measure, storedKey] : std::vector<std::pair<std::string, std::string>>{
                     {"qty_box_planned", "boxPlanned"}, {"qty_box_actual", "boxActual"},
                     {"qty_unit_planned", "unitPlanned"}, {"qty_unit_actual", "unitActual"},
                     {"qty_weight_planned", "weightPlanned"}, {"qty_weight_actual", "weightActual"},
                     {"unit_cost", "unitCost"}, {"total_amount", "totalAmount"},
                     {"cost_alloc_pct", "costAllocationPercent"}})
                if (measure == name)
                    key = storedKey;
            // The empty name is passed on as a null pointer, which makes ofProductionLines count
            // lines; an empty string would be taken for a key. The closure is called at once,
            // while key is still alive.
            EXPECT_NEAR(measured(table, name, none), ofProductionLines(list, name.empty() ? nullptr : key.c_str())(), 0.05)
                << table << "." << name;
            recounted.insert(table + "." + name);
        }
    }
    // Every measure of the catalogue is recounted; the purchases' texts
    // offered as measures add nothing.
    const std::set<std::string> texts{"arr_header.order_ref", "arr_header.delivery_date", "arr_header.header"};
    // Runs the other way round from the cases: it starts from what the catalogue offers and asks
    // whether a comparison was made. This has to come after both loops above, which fill the set.
    for (auto table : catalogue::sourceTables())
        for (auto field : *catalogue::fieldsOf(catalogue::measures(), table)) {
            const std::string path = std::string(table) + "." + std::string(field);
            EXPECT_TRUE(recounted.count(path) || texts.count(path)) << path << " is not recounted";
        }
    // So is every measure of what the lines ordered, through its join, but
    // for its margins (the join test reads them) and its row count (the lines').
    for (const auto &[source, join] : {std::pair{"sal_detail", "sal_order_detail"}, std::pair{"arr_detail", "arr_order_detail"}})
        for (auto field : *catalogue::fieldsOf(catalogue::measures(), join)) {
            // The join's fields are looked up under the joined table, but were recounted under the
            // source's, hence the three-part path below, such as
            // "sal_detail.sal_order_detail.box".
            const std::string name(field);
            if (name.empty() || name.find("margin") != std::string::npos || name == "mark_percent")
                continue;
            const std::string path = std::string(source) + "." + join + "." + name;
            EXPECT_TRUE(recounted.count(path)) << path << " is not recounted";
        }
}

// The homes and the fixed reports, each total recounted from the year's
// delivered documents and invoices; every reader counts a margin by one rule.
TEST_F(DemoFiguresRecountTest, TheHomesAndTheFixedReportsCountWhatTheDocumentsHold)
{
    struct Sums
    {
        // The amounts are kept apart because the reports do not share one definition: amount adds
        // the documents' totalAmountLines, billed uses the billing rule, lineAmount adds the lines
        // as stored, and net takes the document's discount off each line.
        double documents = 0, notes = 0, amount = 0, billed = 0, margin = 0, net = 0;
        double box = 0, unit = 0, weight = 0, lineAmount = 0;
        double ofAFamily = 0; // billed to customers of a family
    } sums;
    // Needed because the manager home's sales by family leave out customers without one. A
    // familyId that is missing or null is not a number, so such a customer stays out of the set.
    std::set<long long> customersOfAFamily;
    for (const json &customer : all("Customer"))
        if (customer.value("familyId", json()).is_number())
            customersOfAFamily.insert(customer["id"].get<long long>());
    const std::vector<json> sales = deliveredSales();
    std::set<long long> ids;
    for (const json &sale : sales) {
        ids.insert(sale["id"].get<long long>());
        sums.documents += 1;
        // A credit is no delivery note, so it adds 0 here, although its amounts still enter the
        // other sums with their sign.
        sums.notes += isCredit(sale) ? 0 : 1;
        sums.amount += moneySign(sale) * num(sale, "totalAmountLines");
        sums.billed += billed(sale);
        // A sale without a customerId is looked up as customer 0 and adds nothing, unless a
        // customer with that id has a family.
        sums.ofAFamily += customersOfAFamily.count(sale.value("customerId", 0LL)) ? billed(sale) : 0;
        sums.margin += documentMargin(sale);
    }
    const std::map<long long, json> saleById = byId(sales);
    for (const json &line : all("SaleDetail")) {
        // Has to stand before the lookup: this saleById holds delivered sales only, and at() would
        // throw for the line of any other sale.
        if (!ids.count(line["headerId"].get<long long>()))
            continue;
        const json &header = saleById.at(line["headerId"].get<long long>());
        sums.box += goodsSign(header) * num(line, "box");
        sums.unit += goodsSign(header) * num(line, "unit");
        sums.weight += goodsSign(header) * num(line, "weight");
        // The document's discount is left out here and applied in the next sum. A line of 200
        // under a document discount of 5 percent adds 200 to lineAmount and 190 to net.
        sums.lineAmount += moneySign(header) * num(line, "amountExcludingTax");
        sums.net += moneySign(header) * num(line, "amountExcludingTax") * (1 - num(header, "discount") / 100);
    }
    // Starts from the full amount and takes off VAT and deposit, so 130 with 20 of VAT and 10 of
    // deposit counts 100. The measure test reaches its invoice total from amountExcludingTax
    // instead.
    double invoiced = 0;
    for (const json &invoice : all("SaleInvoice"))
        if (yearOf(invoice, "invoiceDate") == "2026")
            invoiced += moneySign(invoice)
                        * (num(invoice, "amount") - num(invoice, "vatAmount") - num(invoice, "amountDeposit"));

    // Neither home is sent a date, so the year they choose by themselves must be 2026 for the
    // comparisons below to hold.
    const json home = ok("GET", "/Dashboard/Home");
    const json salesHome = ok("GET", "/Dashboard/Sale");
    const QueryMap year{{"startDate", "2026-01-01 00:00:00.000"}, {"endDate", "2026-12-31 00:00:00.000"}};
    const json families = ok("GET", "/Stat/Customer/SellsByFamilies", nullptr, year)["sellsByFamilies"];
    const json categories = ok("GET", "/Stat/Product/SellsByFamilies", nullptr, year)["productCategories"];
    // The ranking returns at most the number asked for. Its total can equal the whole only while
    // nothing is cut off, so 1000 has to stay above the number of products sold, and of customers
    // in the next request.
    const json products = ok("GET", "/Stat/Product/Palmares", nullptr, {{"number", "1000"}})["products"];
    const json customers
        = ok("GET", "/Stat/ThirdParty/Palmares", nullptr, {{"third_party_type", "C"}, {"number", "1000"}})["topThirdPartys"];
    const json history = ok("POST", "/Stat/Product/History/Sale",
                            {{"dateFrom", kYearStart}, {"dateTo", "2026-12-31T00:00:00.000"}, {"groupingMode", "PRODUCT"}})["historyGroups"];
    // Adds one key over a nested list, or over the entries themselves when inner is null; in that
    // case each entry is wrapped in an array of one so that the same loop serves both. Groups
    // holding boxes 2 and 3, then 4, give 9.
    const auto total = [](const json &list, const char *inner, const char *key) {
        double sum = 0;
        for (const json &entry : list)
            for (const json &item : inner ? entry[inner] : json::array({entry}))
                sum += num(item, key);
        return sum;
    };
    // The widget a user builds for the margin by customer, added over its groups.
    const json marginByCustomer
        = ok("POST", "/Stat/Custom/GroupBy",
             {{"table_slug", "sal_header"}, {"group_by", {"customer_company_name"}},
              {"fields", {{{"path", "margin_gross_amount"}, {"aggregator", "sum"}, {"key", "margin"}}}},
              {"filters", {{{"field", "order_status"}, {"values", {"C", "V", "F"}}}}},
              {"date_from", kYearStart}, {"date_to", kYearEnd}});
    double byCustomer = 0;
    // The answer is an object with one member per customer, so the sum goes over its values.
    // Reading the margin with get makes a group without a number throw instead of passing as 0.
    for (const auto &[customer, values] : marginByCustomer.items())
        byCustomer += values["margin"].get<double>();
    // Without this an answer that puts everything into one group would still add up to the right
    // total.
    EXPECT_GE(marginByCustomer.size(), 10u);

    struct Case
    {
        // Shown when the comparison fails, as the numbers alone would not tell which report is
        // meant.
        const char *figure;
        double answered, recounted;
    };
    // Which sum stands on the right is the point of each row. Family report and customer ranking
    // are set against what documents bill; category report, product ranking and sales history
    // against plain line amounts. The home's margin share is compared after rounding to two
    // decimals, 23.4567 becoming 23.46. The cost of goods is derived: net sales of 190 with a
    // margin of 40 leave 150.
    const Case cases[] = {
        {"manager home: amount delivered", num(home, "deliveredAmount"), sums.billed},
        {"manager home: sales by customer family", total(home["customerFamilySellsThisYear"], nullptr, "amount"),
         sums.ofAFamily},
        {"manager home: margin amount", num(home, "marginAmount"), sums.margin},
        {"manager home: margin %", num(home, "marginPercentage"), std::round(percent(sums.margin, sums.amount) * 100) / 100},
        {"manager home: amount invoiced this year", num(home, "invoicedAmount"), invoiced},
        {"sales home: amount invoiced, the same year", num(salesHome, "invoicedAmount"), invoiced},
        {"widget: margin by customer", byCustomer, sums.margin},
        {"family report: boxes", total(families, "details", "box"), sums.box},
        {"family report: pieces", total(families, "details", "unit"), sums.unit},
        {"family report: weight", total(families, "details", "weight"), sums.weight},
        {"family report: amount", total(families, "details", "amountExcludingTax"), sums.billed},
        {"family report: gross margin", total(families, "details", "grossMarginAmount"), sums.margin},
        {"family report: delivery notes", total(families, "details", "deliveryNoteCount"), sums.notes},
        {"category report: boxes", total(categories, "lines", "box"), sums.box},
        {"category report: pieces", total(categories, "lines", "unit"), sums.unit},
        {"category report: weight", total(categories, "lines", "weight"), sums.weight},
        {"category report: amount", total(categories, "lines", "amountExcludingTax"), sums.lineAmount},
        {"product ranking: amount", total(products, nullptr, "totalAmount"), sums.lineAmount},
        {"customer ranking: billed", total(customers, nullptr, "totalAmount"), sums.billed},
        {"sales history: boxes", total(history, "lines", "box"), sums.box},
        {"sales history: weight", total(history, "lines", "weight"), sums.weight},
        {"sales history: amount", total(history, "lines", "amountExcludingTax"), sums.lineAmount},
        {"sales history: cost of the goods", total(history, "lines", "costAmount"), sums.net - sums.margin},
    };
    // The allowance grows with the figure, as totals of many rounded rows drift further: 0.02 at
    // zero, 0.04 at 10,000 and 1.02 at 500,000.
    for (const Case &c : cases)
        EXPECT_NEAR(c.answered, c.recounted, 0.02 * (1 + std::abs(c.recounted) / 10000)) << c.figure;

    // A history line shows the cost price its cost was counted at, the
    // line without a purchase price too.
    const std::string unpriced = document(unpricedNote)["header"];
    // These two keep the loop below from passing with nothing checked: there must be more than a
    // hundred lines with a cost, and the sale without a purchase price must be among them.
    std::size_t costed = 0;
    bool unpricedShown = false;
    for (const json &group : history)
        for (const json &line : group["lines"])
            if (num(line, "costAmount") != 0) {
                ++costed;
                // Once true it stays true, so one costed line of that document is enough, wherever
                // it stands in the groups.
                unpricedShown = unpricedShown || line["header"] == unpriced;
                EXPECT_NE(num(line, "costPrice"), 0) << line.dump().substr(0, 400);
            }
    EXPECT_GT(costed, 100u);
    EXPECT_TRUE(unpricedShown) << unpriced;

    // A history line's price is the one its amount was made of: after the
    // line's discount (the demo's purchases have some).
    struct History
    {
        // The price key serves twice, for the stored line and for the history line, so both must
        // use the same name. Sales and purchases differ in it: priceExcludingTax against
        // priceExcludingVat.
        const char *route, *headers, *lines, *priceKey;
    };
    // Counted over both routes together, so a discounted line in either of them satisfies the
    // check at the end.
    std::size_t discounted = 0;
    for (const History &h : {History{"/Stat/Product/History/Sale", "Sale", "SaleDetail", "priceExcludingTax"},
                             History{"/Stat/Product/History/Arrival", "Arrival", "ArrivalDetail", "priceExcludingVat"}}) {
        SCOPED_TRACE(h.route);
        // Stored lines know their document by id, history lines show its number. This map turns
        // the first into the second so that both sides can form the same key.
        std::map<long long, std::string> numbers;
        for (const json &header : all(h.headers))
            numbers[header["id"].get<long long>()] = header.value("header", "");
        // A set, because one document may hold the same product on several lines at different
        // prices; the history line then has to match one of them. The lookup is exact, with no
        // tolerance, so the history must answer the price as stored and not rounded.
        std::map<std::pair<std::string, std::string>, std::set<double>> prices; // by document and product
        std::map<std::pair<std::string, std::string>, bool> atADiscount;
        for (const json &line : all(h.lines)) {
            const std::pair key{numbers[line.value("headerId", 0LL)], line.value("productCode", "")};
            prices[key].insert(num(line, h.priceKey));
            // True as soon as one of the lines sharing the key has a discount; a new entry starts
            // as false.
            atADiscount[key] = atADiscount[key] || num(line, "discount") != 0;
        }
        const json lines = ok("POST", h.route,
                              {{"dateFrom", kYearStart}, {"dateTo", "2026-12-31T00:00:00.000"},
                               {"groupingMode", "PRODUCT"}})["historyGroups"];
        for (const json &group : lines)
            for (const json &line : group["lines"]) {
                const std::pair key{line["header"].get<std::string>(), line["productCode"].get<std::string>()};
                // Must come before the next lookup, since operator[] would add an empty set for an
                // unknown key. A history line that no stored line explains ends the test here.
                ASSERT_TRUE(prices.count(key)) << line.dump().substr(0, 300);
                EXPECT_TRUE(prices[key].count(num(line, h.priceKey))) << line.dump().substr(0, 300);
                // The bool adds 0 or 1, so this counts history lines of a document and product
                // that had a discount.
                discounted += atADiscount[key];
            }
    }
    EXPECT_GT(discounted, 0u) << "a line bought or sold at a discount";
}

// Each customer of "Ventes par client", cell by cell, and each document of
// the sales history, as the documents bill and store them: its "Total HT"
// with its fees, the margin it stores to the cent, its margin's share of its
// goods; the history's margin is the document's, its fee beside it.
TEST_F(DemoFiguresRecountTest, EachCustomersSalesAndEachDocumentsMarginAreTheDocumentsOwn)
{
    struct Customer
    {
        // The share of margin is taken of goods, not of billed, so the two bases are summed
        // separately. A margin of 30 on goods of 120 is 25 percent, whatever fee the document
        // bills on top.
        double billed = 0, margin = 0, goods = 0;
    };
    std::map<long long, Customer> customers;
    std::map<std::string, double> margins; // by document number
    double feesBilled = 0;
    for (const json &sale : deliveredSales()) {
        Customer &customer = customers[sale["customerId"].get<long long>()];
        customer.billed += billed(sale);
        customer.margin += documentMargin(sale);
        customer.goods += moneySign(sale) * num(sale, "totalAmountLines");
        // Assigned, not added: this relies on each delivered sale having a number of its own.
        margins[sale["header"].get<std::string>()] = documentMargin(sale);
        // Only serves the check below. Without a fee on some document, a report that treats fees
        // wrongly would give the same figures as one that treats them correctly.
        feesBilled += num(sale, "totalAmountFees");
    }
    ASSERT_GT(feesBilled, 0) << "some documents bill a fee";
    const json families = ok("GET",
                             "/Stat/Customer/SellsByFamilies",
                             nullptr,
                             {{"startDate", "2026-01-01 00:00:00.000"},
                              {"endDate", "2026-12-31 00:00:00.000"}})["sellsByFamilies"];
    std::size_t cells = 0;
    for (const json &family : families)
        for (const json &detail : family["details"]) {
            SCOPED_TRACE(detail["customerCode"].get<std::string>());
            // A customer the report lists without any delivered sale gets zeros here, so its cells
            // have to be 0 too. The loop follows the report's rows; the totals over all customers
            // are compared in the test above.
            const Customer &customer = customers[detail["customerId"].get<long long>()];
            EXPECT_NEAR(num(detail, "amountExcludingTax"), customer.billed, 0.005);
            EXPECT_NEAR(num(detail, "grossMarginAmount"), customer.margin, 0.005);
            // The report gives the share to two decimals, so the recounted one is rounded in the
            // same way before the two are compared.
            EXPECT_NEAR(num(detail, "grossMarginPercent"),
                        std::round(percent(customer.margin, customer.goods) * 100) / 100,
                        0.005);
            ++cells;
        }
    // An empty or very short report would otherwise pass with hardly a cell compared.
    EXPECT_GE(cells, 20u);

    const json history = ok("POST",
                            "/Stat/Product/History/Sale",
                            {{"dateFrom", kYearStart},
                             {"dateTo", "2026-12-31T00:00:00.000"},
                             {"groupingMode", "PARTNER"}})["historyGroups"];
    // The history answers lines, the documents store one margin each. Lines are therefore added up
    // by document number, and counted as well, because the tolerance at the end depends on how
    // many were added.
    std::map<std::string, double> shown;
    std::map<std::string, int> linesShown;
    for (const json &group : history)
        for (const json &line : group["lines"]) {
            shown[line["header"].get<std::string>()] += num(line, "marginAmount");
            ++linesShown[line["header"].get<std::string>()];
        }
    const std::string feeDocument = document(feeSale)["header"];
    // Stops here if the history leaves the document out, as the lookup that follows would
    // otherwise add it with a margin of 0.
    ASSERT_TRUE(shown.count(feeDocument));
    // Stricter than the loop below: half a cent for the whole document, however many lines it has.
    // In that loop a document of three lines is allowed 0.02.
    EXPECT_NEAR(shown[feeDocument], margins[feeDocument], 0.005)
        << "the fee billed is no cost of the goods";
    // Each line's margin is rounded on its own: half a cent a line at most.
    for (const auto &[number, margin] : shown)
        EXPECT_NEAR(margin, margins[number], 0.005 * (linesShown[number] + 1)) << number;
}

// The dimensions the demo keeps nothing in, with the collection and key
// each is checked empty in.
const std::map<std::string, std::pair<const char *, const char *>> &unheldDimensions()
{
    // Built at the first call and shared by the two tests that follow. The key is the catalogue's
    // "table.field", the value tells where the documents would hold it. When the demo starts to
    // fill one of these keys, its entry has to go, and both tests say so.
    static const std::map<std::string, std::pair<const char *, const char *>> unheld{
        {"sal_header.billing_address2", {"Sale", "customerAddress2"}},
        {"sal_header.billing_address3", {"Sale", "customerAddress3"}},
        {"sal_header.delivery_address2", {"Sale", "deliveryAddress2"}},
        {"sal_header.delivery_address3", {"Sale", "deliveryAddress3"}},
        {"sal_header.remark", {"Sale", "remark"}},
        {"sal_header.segment_code", {"Sale", "segmentCode"}},
        {"sal_header.segment", {"Sale", "segmentName"}},
        {"sal_header.billing_segment_code", {"Sale", "billingSegmentCode"}},
        {"sal_header.billing_segment", {"Sale", "billingSegmentName"}},
        {"arr_header.delivery_round", {"Arrival", "deliveryRoundName"}},
        {"cus_customer.address2", {"Customer", "address2"}},
        {"cus_customer.address3", {"Customer", "address3"}},
        {"sup_supplier.address2", {"Supplier", "address2"}},
        {"sup_supplier.address3", {"Supplier", "address3"}},
        {"prd_product.internal_notes", {"Product", "internalNotes"}}};
    return unheld;
}

// Every dimension a source offers names something on the demo's rows,
// unless the demo's documents hold nothing there.
TEST_F(DemoFiguresRecountTest, EveryDimensionOfTheBuilderReadsWhatTheRowsHold)
{
    const auto &unheld = unheldDimensions();
    for (const auto &[path, where] : unheld)
        for (const json &record : all(where.first)) {
            // A missing key is read as null, and null and an empty string both count as holding
            // nothing.
            const json value = record.value(where.second, json());
            EXPECT_TRUE(value.is_null() || value == "") << path << " is held: " << value;
        }
    for (auto table : catalogue::sourceTables())
        for (auto field : *catalogue::fieldsOf(catalogue::dimensions(), table)) {
            const std::string path = std::string(table) + "." + std::string(field);
            const json values = ok("GET", "/Stat/Custom/DistinctValues", nullptr,
                                   {{"table_slug", std::string(table)}, {"field", std::string(field)}});
            // Works in both directions: a dimension not listed must offer at least one value, and
            // a listed one must offer none.
            EXPECT_EQ(values.empty(), unheld.count(path) > 0) << path;
        }
}

// Every field a join reaches reads what the joined rows hold: a dimension
// names something, a measure is not 0 on every row, unless the rows the
// join leads to keep nothing there (each checked in its documents).
TEST_F(DemoFiguresRecountTest, EveryJoinOfTheBuilderReadsWhatItsRowsHold)
{
    // Starts with what only the joins need and receives the shared list below. JSON pointers are
    // used because the ordered values lie one level down, inside orderDetail. Unlike the shared
    // list it also names measures, such as the purchases' fees.
    std::map<std::string, std::pair<const char *, json::json_pointer>> unheld{
        {"sal_order_detail.discount", {"SaleDetail", json::json_pointer("/orderDetail/discount")}},
        {"arr_order_detail.lot_code", {"ArrivalDetail", json::json_pointer("/orderDetail/lotCode")}},
        {"arr_header.total_taxes", {"Arrival", json::json_pointer("/totalAmountTaxes")}},
        {"arr_header.total_fees", {"Arrival", json::json_pointer("/totalAmountFees")}},
        {"arr_header.total_charges", {"Arrival", json::json_pointer("/totalAmountCharges")}},
        {"arr_header.total_deposit", {"Arrival", json::json_pointer("/totalAmountDeposit")}},
        {"arr_header.discount", {"Arrival", json::json_pointer("/discount")}}};
    // Turns a plain key into a pointer by putting a slash in front, "remark" becoming "/remark".
    // The entries stay under their table's name, whatever join leads there.
    for (const auto &[path, where] : unheldDimensions())
        unheld.emplace(path, std::pair{where.first, json::json_pointer("/" + std::string(where.second))});
    for (const auto &[path, where] : unheld)
        for (const json &record : all(where.first)) {
            // Asks contains first because at() throws when the pointer leads nowhere, for example
            // into a null orderDetail. Zero is accepted as empty as well, since some of the
            // entries are amounts.
            const json value = record.contains(where.second) ? record.at(where.second) : json();
            EXPECT_TRUE(value.is_null() || value == "" || value == 0) << path << " is held: " << value;
        }
    // The purchases' texts offered as measures add nothing.
    const std::set<std::string> texts{"arr_header.order_ref", "arr_header.delivery_date", "arr_header.header"};
    std::size_t read = 0;
    for (const catalogue::JoinEntry &join : catalogue::joins()) {
        // Source is the table the request names, target the table whose fields are listed, and
        // path the name a request uses to get from one to the other, as "header" does in
        // "header.order_status".
        const std::string source(join.source), target(join.target), prefix = std::string(join.path) + ".";
        // A joined table may have no dimensions, in which case fieldsOf gives a null pointer and
        // the block is skipped; the measures below are handled in the same way.
        if (const auto *dimensions = catalogue::fieldsOf(catalogue::dimensions(), join.target))
            for (auto field : *dimensions) {
                const std::string path = prefix + std::string(field);
                const json values = ok("GET", "/Stat/Custom/DistinctValues", nullptr,
                                       {{"table_slug", source}, {"field", path}});
                // The request uses the join's path, the list of unheld fields the target's name.
                // One entry in that list thus covers every join that leads to the table.
                EXPECT_EQ(values.empty(), unheld.count(target + "." + std::string(field)) > 0)
                    << source << "." << path;
                ++read;
            }
        if (const auto *measures = catalogue::fieldsOf(catalogue::measures(), join.target))
            for (auto field : *measures) {
                const std::string held = target + "." + std::string(field);
                // The empty name is the row count, which has no column of its own to read through
                // a join.
                if (field.empty() || unheld.count(held) || texts.count(held))
                    continue;
                const std::string path = prefix + std::string(field);
                // Smallest and largest value are asked for instead of a sum, because values of -3
                // and 3 would add up to 0 although the rows hold something. The empty group_by
                // puts all rows into one group; it is written as json::array() since bare braces
                // would become null.
                const json groups = ok("POST", "/Stat/Custom/GroupBy",
                                       {{"table_slug", source}, {"group_by", json::array()},
                                        {"fields", {{{"path", path}, {"aggregator", "min"}, {"key", "min"}},
                                                    {{"path", path}, {"aggregator", "max"}, {"key", "max"}}}}});
                // Needed before the next line, which takes the first group without asking whether
                // there is one.
                ASSERT_FALSE(groups.empty()) << source << "." << path;
                const json &total = groups.begin().value();
                EXPECT_TRUE(num(total, "min") != 0 || num(total, "max") != 0) << source << "." << path << " reads 0";
                ++read;
            }
    }
    // Guards against a catalogue whose joins or field lists come back short, which would leave the
    // loops with little to check and nothing to report.
    EXPECT_GT(read, 200u);
}

} // namespace
} // namespace zavo::server::testing::demo_recount
