// A page of sales joins each header's reply from its text, kept while the
// header and the documents its reply reads (its invoice, its parent) stay as
// they were: an invoiced sale's reply is not made again for every page, and
// shows its invoice as it is now.
#include "document_store.h"
#include "server_fixture.h"
#include "server_state.h"

namespace zavo::server::testing {
namespace {

class SalePageTextsTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    json firstPage() { return ok("POST", "/Sale/Search", {{"_Page", 1}, {"_Take", 50}}); }

    static const json *invoicedSale(const json &page)
    {
        for (const json &sale : page["dataList"])
            if (sale["invoice"].is_object())
                return &sale;
        return nullptr;
    }
};

TEST_F(SalePageTextsTest, AnInvoicedSalesReplyIsWrittenOnceAndFollowsItsInvoice)
{
    const json first = firstPage();
    const json *invoiced = invoicedSale(first);
    ASSERT_NE(invoiced, nullptr) << "the demo's first page holds an invoiced sale";
    const long long saleId = (*invoiced)["id"].get<long long>();
    const long long invoiceId = (*invoiced)["invoice"]["id"].get<long long>();

    {
        const DocumentStore::ReadTally tally;
        EXPECT_EQ(firstPage(), first);
        EXPECT_GE(tally.of("SaleInvoice"), 1u); // each invoice's state is looked at...
        EXPECT_EQ(tally.copiesOf("SaleInvoice"), 0u); // ...and no reply made again
        EXPECT_EQ(tally.copiesOf("Sale"), 0u);
    }

    ServerState &state = engine.state();
    state.database.transaction([&] {
        json invoice = *state.store.findShared("SaleInvoice", invoiceId);
        invoice["invoiceReference"] = "REF-AFTER-THE-PAGE";
        state.store.put("SaleInvoice", invoice);
    });
    const json again = firstPage();
    bool seen = false;
    for (const json &sale : again["dataList"])
        if (sale["id"] == saleId) {
            seen = true;
            EXPECT_EQ(sale["invoice"]["invoiceReference"], "REF-AFTER-THE-PAGE");
        }
    EXPECT_TRUE(seen);
    const json byId = ok("GET", "/Sale/GetById", nullptr, {{"id", std::to_string(saleId)}});
    EXPECT_EQ(byId["invoice"]["invoiceReference"], "REF-AFTER-THE-PAGE");
}

} // namespace
} // namespace zavo::server::testing
