// The outstanding amounts a customer record carries: worked out from its
// invoices, credit notes, payments and delivered documents, never as stored.
#include "server_fixture.h"
#include "document_store.h"
#include "iso_time.h"
#include "server_state.h"
#include "time_zone_guard.h"

namespace zavo::server::testing {
namespace {

class CustomerBalancesTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // Customer 5 has no sales documents in the demo data.
    static constexpr long long kCustomer = 5;

    void put(const std::string &collection, json document)
    {
        ServerState &state = engine.state();
        state.database.transaction([&] {
            document["id"] = state.store.nextId(collection);
            state.store.put(collection, document);
        });
    }
    void invoice(double amount, const std::string &due, const std::string &type = "INVOICE")
    {
        put("SaleInvoice",
            {{"customerId", kCustomer}, {"type", type}, {"amount", amount}, {"dueDate", due}});
    }
    void payment(double amount)
    {
        put("CustomerPayment", {{"customerId", kCustomer}, {"amount", amount}});
    }
    json read()
    {
        return send("GET", "/Customer/GetById", nullptr, {{"id", std::to_string(kCustomer)}})
            .response();
    }
};

TEST_F(CustomerBalancesTest, StoredAmountsGiveWayToTheComputedOnes)
{
    // Customer 5 is stored with 0 outstanding and no document: all three are 0.
    const json customer = read();
    EXPECT_EQ(customer["accountingBalance"], 0.0);
    EXPECT_EQ(customer["invoiceAccountingBalance"], 0.0);
    EXPECT_EQ(customer["billedOverdueAccountingBalance"], 0.0);
    // A demo customer stored with a balance but no document: 0 too.
    const json first = send("GET", "/Customer/GetById", nullptr, {{"id", "1"}}).response();
    EXPECT_EQ(first["invoiceAccountingBalance"], 0.0);
}

TEST_F(CustomerBalancesTest, PaymentsAndCreditNotesSettleTheOldestInvoicesFirst)
{
    invoice(100.0, "2020-01-31T00:00:00.000"); // long due
    invoice(50.0, "2099-01-31T00:00:00.000");  // not yet due
    json customer = read();
    EXPECT_DOUBLE_EQ(customer["invoiceAccountingBalance"].get<double>(), 150.0);
    EXPECT_DOUBLE_EQ(customer["billedOverdueAccountingBalance"].get<double>(), 100.0);
    EXPECT_DOUBLE_EQ(customer["accountingBalance"].get<double>(), 150.0);

    payment(30.0);
    invoice(20.0, "2020-02-28T00:00:00.000", "CREDIT_NOTE");
    customer = read();
    EXPECT_DOUBLE_EQ(customer["invoiceAccountingBalance"].get<double>(), 100.0);
    EXPECT_DOUBLE_EQ(customer["billedOverdueAccountingBalance"].get<double>(), 50.0);

    // Paid beyond what is owed: the customer is in credit, nothing is overdue.
    payment(200.0);
    customer = read();
    EXPECT_DOUBLE_EQ(customer["invoiceAccountingBalance"].get<double>(), -100.0);
    EXPECT_DOUBLE_EQ(customer["billedOverdueAccountingBalance"].get<double>(), 0.0);
}

// An invoice falls due on the local day of its due date: one stored as the UTC
// moment just after midnight of today in Paris is not overdue yet.
TEST_F(CustomerBalancesTest, AnInvoiceIsOverdueOnlyAfterItsLocalDueDay)
{
    const zavo::test::TimeZoneGuard paris("Europe/Paris");
    const auto morning = parseIsoTime("2031-06-02T08:00:00.000");
    ASSERT_TRUE(morning);
    engine.state().clock.setNow(*morning);
    signInAdmin(); // the session of the set-up ended years ago
    invoice(70.0, "2031-06-01T22:30:00.000Z");    // due today, 00:30 in Paris
    invoice(30.0, "2031-06-01T15:20:00.000+02:00"); // due yesterday afternoon
    const json customer = read();
    EXPECT_DOUBLE_EQ(customer["invoiceAccountingBalance"].get<double>(), 100.0);
    EXPECT_DOUBLE_EQ(customer["billedOverdueAccountingBalance"].get<double>(), 30.0);
}

TEST_F(CustomerBalancesTest, DeliveredDocumentsNotYetInvoicedCountInTheOutstandingOnly)
{
    put("Sale",
        {{"customerId", kCustomer}, {"status", "C"}, {"type", "ORDER"}, {"totalAmount", 80.0}});
    put("Sale",
        {{"customerId", kCustomer}, {"status", "O"}, {"type", "ORDER"}, {"totalAmount", 999.0}});
    put("Sale",
        {{"customerId", kCustomer},
         {"status", "C"},
         {"type", "ORDER"},
         {"invoiceId", 77},
         {"totalAmount", 40.0}});
    put("Sale",
        {{"customerId", kCustomer}, {"status", "C"}, {"type", "CREDIT_NOTE"}, {"totalAmount", 7.0}});
    put("Sale", {{"customerId", kCustomer + 1}, {"status", "C"}, {"totalAmount", 500.0}});
    put("Sale", {{"customerId", kCustomer}, {"status", "C"}, {"totalAmount", 0.5}}); // no type
    invoice(40.0, "2099-01-31T00:00:00.000");
    const json customer = read();
    EXPECT_DOUBLE_EQ(customer["invoiceAccountingBalance"].get<double>(), 40.0);
    EXPECT_DOUBLE_EQ(customer["accountingBalance"].get<double>(), 120.5);
}

// A page of customers carries each one's balance: worked out from that
// customer's own invoices, payments and documents, found through indexes,
// never by reading every document of the folder for each customer.
TEST_F(CustomerBalancesTest, ASearchPageReadsNoDocumentCollectionWhole)
{
    put("Sale",
        {{"customerId", kCustomer}, {"status", "C"}, {"type", "ORDER"}, {"totalAmount", 80.0}});
    invoice(40.0, "2099-01-31T00:00:00.000");
    payment(10.0);
    DocumentStore &store = engine.state().store;
    const char *collections[] = {"Sale", "SaleInvoice", "CustomerPayment"};
    std::vector<std::size_t> before;
    for (const char *collection : collections)
        before.push_back(store.wholeReads(collection));
    DocumentStore::ReadTally tally;
    const json page = send("POST", "/Customer/Search", {{"_Page", 1}, {"_Take", 50}}).response();
    ASSERT_GE(page["dataList"].size(), 5u);
    for (std::size_t i = 0; i < std::size(collections); ++i) {
        EXPECT_EQ(store.wholeReads(collections[i]) - before[i], 0u) << collections[i];
        EXPECT_EQ(tally.copiesOf(collections[i]), 0u) << collections[i];
    }
    EXPECT_EQ(tally.of("Sale"), 0u);
    for (const json &customer : page["dataList"])
        if (customer["id"] == kCustomer) {
            EXPECT_DOUBLE_EQ(customer["invoiceAccountingBalance"].get<double>(), 30.0);
            EXPECT_DOUBLE_EQ(customer["accountingBalance"].get<double>(), 110.0);
        }
}

TEST_F(CustomerBalancesTest, ADemoCustomerIsOverItsLimitAndOneWithoutLimitHasNone)
{
    const json overLimit
        = send("GET", "/Customer/GetByCode", nullptr, {{"code", "C0004"}}).response();
    ASSERT_TRUE(overLimit["accountingMaxBalance"].is_number());
    EXPECT_GT(overLimit["accountingBalance"].get<double>(),
              overLimit["accountingMaxBalance"].get<double>());
    const json noLimit = send("GET", "/Customer/GetByCode", nullptr, {{"code", "C0022"}}).response();
    EXPECT_TRUE(noLimit["accountingMaxBalance"].is_null());
    EXPECT_GT(noLimit["accountingBalance"].get<double>(), 0.0);

    // An emptied limit is stored as none, not 0.
    json body = noLimit;
    body.erase("id");
    body["customerId"] = noLimit["id"];
    body["invoiceAccountingMaxBalance"] = nullptr;
    ASSERT_EQ(send("PUT", "/Customer/Update", body).status, 200);
    EXPECT_TRUE(send("GET", "/Customer/GetByCode", nullptr, {{"code", "C0022"}})
                    .response()["invoiceAccountingMaxBalance"]
                    .is_null());
}

} // namespace
} // namespace zavo::server::testing
