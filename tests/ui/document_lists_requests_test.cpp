// The first search each lot, document and invoice list sends, as a table:
// the path, the page size, the sort and the fixed criteria of its opener.
#include "document_lists_fixture.h"
#include "pages/arrival/arrival_list_modal.h"
#include "pages/lot/lot_list_modal.h"
#include "pages/sale/sale_list_modal.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace zavo;
using namespace zavo::test;

// Opens each list in turn, either built directly or made by its picker kind, and compares the one
// request it sends with a row of the table. The two helpers keep the rows short by building search
// filters and picker requests in place. A row gives only the keys it cares about, so other keys in
// the body pass unnoticed. The requests of all rows pile up in one server, and each row finds its
// own by the count taken before opening.
SearchFilter chip(const char *field, const char *query)
{
    return SearchFilter{QString::fromLatin1(field),
                        QString::fromLatin1(field),
                        QString::fromLatin1(query),
                        true};
}

// Starts from a default request and lets `adjust` change it, so a case names just the fields that
// matter to it. `adjust` is called unchecked and must not be empty.
PickerRequest pickerRequest(std::function<void(PickerRequest &)> adjust)
{
    PickerRequest request;
    adjust(request);
    return request;
}

// `open` is a function and not a widget, so that a list is built only when its turn comes; one
// built with the table could send its search too early and upset the counts.
struct FirstRequestCase
{
    const char *name;
    std::function<QWidget *()> open;
    const char *path;
    nlohmann::json expected; // keys of the body and their values
};

TEST_F(DocumentListsTest, EachListsFirstRequestCarriesItsPageSizeSortAndFixedCriteria)
{
    const nlohmann::json codeFirst{{"code", "DESC"}};
    const nlohmann::json invoiceFirst{{"invoice", "DESC"}};
    // A null here means the key is sent with the value null, which is not the same as leaving it
    // out. Lot lists take 10 rows a page, the others 14.
    const FirstRequestCase cases[] = {
        {"lot page",
         [] {
             LotListModalParams params;
             return new LotListModal(params);
         },
         "/Stock/Lot/Search",
         {{"_Page", 1},
          {"_Take", 10},
          {"state", "1"},
          {"product_id", nullptr},
          {"warehouse_id", nullptr},
          {"distinct_warehouse", true}}},
        {"lot picker of a product in a warehouse",
         [] {
             return ListPickers::make(PickerKind::lot,
                                      pickerRequest([](PickerRequest &r) {
                                          r.productId = 25;
                                          r.warehouseId = 1;
                                          r.distinctWarehouse = false;
                                          r.initialSearch = QStringLiteral("L26");
                                      }),
                                      {});
         },
         "/Stock/Lot/Search",
         {{"_Page", 1},
          {"_Take", 10},
          {"state", "1"},
          {"product_id", 25},
          {"warehouse_id", 1},
          {"search", "L26"},
          {"distinct_warehouse", false}}},
        {"sales list",
         [] { return new SaleListModal({}); },
         "/Sale/Search",
         {{"_Page", 1}, {"_Take", 14}, {"_SortBy", codeFirst}, {"with_ai_analysis", true}}},
        {"sales list back on its saved page",
         [] {
             SaleListModalParams params;
             params.initialPage = 3;
             params.initialSearch = QStringLiteral("VE");
             return new SaleListModal(params);
         },
         "/Sale/Search",
         {{"_Page", 3}, {"_Take", 14}, {"_SortBy", codeFirst}, {"search", "VE"}}},
        {"sales picker of one customer",
         [] {
             return ListPickers::make(
                 PickerKind::sale,
                 pickerRequest([](PickerRequest &r) {
                     // The two filters travel differently: the customer code as a plain string,
                     // the status as an array, even with one value.
                     r.initialFilters = {chip("customer_code", "C0004"), chip("status", "O")};
                 }),
                 {});
         },
         "/Sale/Search",
         {{"_Page", 1},
          {"_Take", 14},
          {"_SortBy", codeFirst},
          {"customer_code", "C0004"},
          {"status", {"O"}},
          {"with_ai_analysis", true}}},
        {"sales invoice picker of one customer",
         [] {
             return ListPickers::make(PickerKind::saleInvoice,
                                      pickerRequest([](PickerRequest &r) {
                                          // The same `partnerCode` is sent as `customer_code` here
                                          // and as `supplier_code` by the supplier invoice picker.
                                          // Left unset, as in the next case, the customer goes out
                                          // as null.
                                          r.partnerCode = QStringLiteral("C0012");
                                      }),
                                      {});
         },
         "/Sale/Invoice/Search",
         {{"_Page", 1}, {"_Take", 14}, {"_SortBy", invoiceFirst}, {"customer_code", "C0012"}}},
        {"sales invoice picker of every customer",
         [] { return ListPickers::make(PickerKind::saleInvoice, {}, {}); },
         "/Sale/Invoice/Search",
         {{"_Take", 14}, {"_SortBy", invoiceFirst}, {"customer_code", nullptr}}},
        {"purchase list",
         [] { return new ArrivalListModal({}); },
         "/Arrival/Purchase/Search",
         {{"_Page", 1}, {"_Take", 14}, {"_SortBy", codeFirst}, {"with_ai_analysis", true}}},
        {"purchase picker with status chips",
         [] {
             return ListPickers::make(PickerKind::arrival,
                                      pickerRequest([](PickerRequest &r) {
                                          // Two chips on one field merge into a single array,
                                          // `["O", "P"]`, in the order given. The chip on a field
                                          // the list does not know must be dropped, which the loop
                                          // checks for every case.
                                          r.initialFilters = {chip("status", "O"),
                                                              chip("status", "P"),
                                                              chip("not_a_field", "X")};
                                      }),
                                      {});
         },
         "/Arrival/Purchase/Search",
         {{"_Take", 14}, {"_SortBy", codeFirst}, {"status", {"O", "P"}}}},
        {"supplier invoice picker of one supplier",
         [] {
             return ListPickers::make(PickerKind::arrivalInvoice,
                                      pickerRequest([](PickerRequest &r) {
                                          r.partnerCode = QStringLiteral("F0005");
                                          r.initialSearch = QStringLiteral("2024-0012");
                                      }),
                                      {});
         },
         "/Arrival/Invoice/Search",
         {{"_Page", 1},
          {"_Take", 14},
          {"_SortBy", invoiceFirst},
          {"supplier_code", "F0005"},
          {"search", "2024-0012"}}},
    };
    for (const FirstRequestCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Also the index of the request to come: with 4 received so far, the new one is at index 4
        // and the count must become 5.
        const int before = int(server.requests().size());
        QWidget *list = c.open();
        ASSERT_NE(list, nullptr);
        show(list);
        ASSERT_TRUE(waitForRequests(before + 1));
        processEventsFor(50ms); // a second request would show here
        EXPECT_EQ(server.requests().size(), before + 1) << "one request on opening";
        EXPECT_EQ(server.requests()[before].path, QString::fromLatin1(c.path));
        const nlohmann::json sent = body(before);
        // The default text stands for an absent key, so a key expected as null fails when it was
        // not sent at all.
        for (const auto &[key, value] : c.expected.items())
            EXPECT_EQ(sent.value(key, nlohmann::json("<missing>")), value)
                << key << " in " << sent.dump();
        EXPECT_FALSE(sent.contains("not_a_field"));
        // Destroys this list before the next one is built, so that nothing it might still send is
        // counted against the next case.
        host.reset();
    }
}

} // namespace
