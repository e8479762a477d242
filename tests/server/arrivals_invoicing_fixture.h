#pragma once

// The fixture of the purchase invoicing tests: receipts of the fruit
// wholesaler, its payment condition, a supplier invoice posted from them and
// credit notes made from it, and the invoices searched.
#include "arrivals_test_support.h"

namespace zavo::server::testing {

class InvoicingTest : public ArrivalsTest
{
protected:
    // A receipt of the fruit wholesaler: 180 kg of apples at 1.10 (198.00, 5.5 %).
    long long receipt(const std::string &date = "2026-12-16T00:00:00.000")
    {
        const long long id = document(9, "C", date)["id"];
        ok("POST", "/Arrival/Detail/New", newLine(id, 25, "C", 10, 0, 180, 1.10, 1));
        return id;
    }

    // The fruit wholesaler's payment condition (id 2, "30 days net") changed.
    void setFruitWholesalersTerm(int before, const char *type, int after)
    {
        ok("PUT",
           "/PaymentCondition/Update",
           {{"name", "term"},
            {"complements", ""},
            {"daysToAddBefore", before},
            {"type", type},
            {"daysToAddAfter", after},
            {"valueItemTrads", nullptr}},
           {{"id", "2"}});
    }

    json firstLine(long long headerId)
    {
        return ok("POST",
                  "/Arrival/Detail/Search",
                  json::object(),
                  {{"header_id", std::to_string(headerId)}})["dataList"][0];
    }

    static json posting(const std::vector<long long> &ids, const std::string &number)
    {
        return {{"deliveryNotesIds", ids},
                {"invoiceDate", "2026-12-20T00:00:00.000"},
                {"dueDate", nullptr},
                {"supplierInvoice", number},
                {"manuallyModified", false},
                {"accountingBreakdowns", json::array()},
                {"vatBreakdowns", json::array()}};
    }

    // The document saved with 12 crates at 1.50 (18.00 at 20 %); its header as stored.
    json withTwelveCrates(long long id)
    {
        json update = header(id);
        update["headerId"] = id;
        update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
        update["deposits"] = {{{"id", 0},
                               {"depositProductId", 124},
                               {"quantity", 12},
                               {"unitPrice", 1.5},
                               {"unitId", 3},
                               {"vatApplianceId", 87}}};
        return ok("PUT", "/Arrival/Update", update);
    }

    // A credit note on price of the whole supplier invoice.
    json priceCreditOf(const json &invoiceId)
    {
        return ok("POST",
                  "/Arrival/NewCreditNoteFromInvoice",
                  {{"invoiceId", invoiceId},
                   {"creditNoteType", "PRICE"},
                   {"creditNoteReason", 46},
                   {"creditNoteDate", "2026-12-21T00:00:00.000"}});
    }

    json searchInvoices(const json &criteria)
    {
        json filter{{"_Page", 1},
                    {"_Take", 14},
                    {"_SortBy", {{"invoice", "DESC"}}},
                    {"search", nullptr},
                    {"type", nullptr},
                    {"supplier_code", nullptr},
                    {"invoice_date_from", nullptr},
                    {"invoice_date_to", nullptr},
                    {"due_date_from", nullptr},
                    {"due_date_to", nullptr},
                    {"_create_date_from", nullptr},
                    {"_create_date_to", nullptr},
                    {"minimum_amount", nullptr},
                    {"maximum_amount", nullptr},
                    {"exported", nullptr}};
        if (criteria.is_object())
            filter.update(criteria);
        return ok("POST", "/Arrival/Invoice/Search", filter);
    }
};

} // namespace zavo::server::testing
