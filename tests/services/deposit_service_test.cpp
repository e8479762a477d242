// The deposit service: every operation's verb, path, query and body, the
// replies each decodes, and the hour-long balance recalculation.
#include "services/deposit/deposit_service.h"

#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"
#include "refusers_fixtures.h"
#include "timeout_recorder.h"

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;
using namespace std::chrono_literals;

namespace {

// Checks the deposit service against the test server, from the request sent to the reply read. One
// table covers products, supplier references, sale and arrival returns and the balance
// recalculation, comparing verb, path, query and body. A second test reads sparse, empty and
// negative replies, then malformed ones that must fail and leave one log line. The last test
// records the timeout given to a request, because the recalculation is allowed far longer than an
// ordinary read.
const QByteArray kDeposit = R"({"id": 7, "code": "FUT30", "name": "Fût", "actif": true,
    "unitPrice": 30, "unitId": 3, "vatApplianceId": 87})";
// The end shared by the two kinds of return, closing brace included. The records below therefore
// stop after a comma and are complete only once this is appended.
const QByteArray kReturnTail = R"("totalAmountExcludingTax": 18, "totalAmountVat": 3.6,
    "remark": null, "lines": [{"id": 9, "returnId": 4, "depositProductId": 7, "depositProductCode": "FUT30",
    "quantity": 1, "unitPrice": 18, "unitId": 3, "unitCode": "U", "unitBase": "U",
    "amountExcludingTax": 18, "vatApplianceId": 87, "vatApplianceCode": "NORMAL"}]})";
// Carries customer fields and no supplier ones. That makes it a good reply for a sale return and a
// bad one for an arrival return, and it is used as both.
const QByteArray kSaleReturn = R"({"id": 4, "chrono": 4, "code": "RC00004", "status": "DRAFT",
    "customerId": 1, "customerCode": "C0001", "customerAccountingAccount": "411C0001",
    "customerDepositAccountingAccount": "4196C0001", )" + kReturnTail;
const QByteArray kArrivalReturn = R"({"id": 4, "chrono": 4, "code": "RF00004", "status": "DRAFT",
    "supplierId": 1, "supplierCode": "F0001", "supplierAccountingAccount": "401F0001",
    "supplierDepositAccountingAccount": "4096F0001", )" + kReturnTail;

// Encodes a record with the application's own encoder. A row that expects this checks that the
// service sends the record as encoded; the rows with a literal body are the ones that also pin
// field names and defaults.
QByteArray bodyOf(const auto &record)
{
    return QByteArray::fromStdString(json::encode(record).dump());
}

class DepositServiceTest : public ApiTestFixture
{
public:
    // Gives runRequestCases, which receives the fixture as an argument, a public way to wait for a
    // row's result.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

TEST_F(DepositServiceTest, RequestsMatchTheirTable)
{
    DepositProductFilter products;
    products.page = 1;
    products.take = 10;
    DepositProductCreate create = DepositProductCreate::create();
    create.code = "FUT30";
    // Left as the factory makes it, so the literal body in its row shows the defaults: ids of 0, a
    // null name and a price of 0.0.
    const DepositProductUpdate update = DepositProductUpdate::create();
    const DepositSupplierReferenceCreate reference{7, 2, "K30"};
    // Only the search text is set. The expected body lists the other four filters as null instead
    // of omitting them, and has no paging fields.
    DepositSaleReturnFilters saleFilter;
    saleFilter.search = "RC";
    DepositSaleReturnCreate saleCreate;
    saleCreate.partnerId = 1;
    DepositSaleReturnUpdate saleUpdate;
    saleUpdate.returnId = 4;
    DepositArrivalReturnFilters arrivalFilter;
    DepositArrivalReturnCreate arrivalCreate;
    arrivalCreate.partnerId = 1;
    DepositArrivalReturnUpdate arrivalUpdate;
    arrivalUpdate.returnId = 4;
    // Builds the row for a delete answered by true, with the id both in the query and as the body.
    // The function pointer is captured by value because the row runs after this lambda has
    // returned; a reference to the parameter would dangle. Removing a supplier reference has its
    // own row, since it answers with the deposit product and not with true.
    const auto deletion = [](const char *name, auto call, const char *path) {
        return RequestCase{name, [call] { return hasPayload(call(7)); }, envelope("true"),
                           "DELETE", path, "id=7", "7"};
    };
    runRequestCases(
        *this,
        server,
        {
            {"getDepositProducts", [products] { return hasPayload(DepositService::getDepositProducts(products)); },
             page(kDeposit), "POST", "/Deposit/Product/Search", "", bodyOf(products)},
            {"getDepositProductById", [] { return hasPayload(DepositService::getDepositProductById(7)); },
             envelope(kDeposit), "GET", "/Deposit/Product/GetById", "id=7", ""},
            {"createDepositProduct", [create] { return hasPayload(DepositService::createDepositProduct(create)); },
             envelope(kDeposit), "POST", "/Deposit/Product/New", "", bodyOf(create)},
            {"updateDepositProduct", [update] { return hasPayload(DepositService::updateDepositProduct(update)); },
             envelope(kDeposit), "PUT", "/Deposit/Product/Update", "",
             R"({"depositProductId":0,"name":null,"unitPrice":0.0,"unitId":0,"vatApplianceId":0})"},
            deletion("deleteDepositProduct", &DepositService::deleteDepositProduct, "/Deposit/Product/Delete"),
            {"setSupplierReference", [reference] { return hasPayload(DepositService::setSupplierReference(reference)); },
             envelope(kDeposit), "POST", "/Deposit/Product/Reference/Set", "", bodyOf(reference)},
            {"deleteSupplierReference", [] { return hasPayload(DepositService::deleteSupplierReference(7)); },
             envelope(kDeposit), "DELETE", "/Deposit/Product/Reference/Delete", "id=7", "7"},
            {"searchSaleReturn", [saleFilter] { return hasPayload(DepositService::searchSaleReturn(saleFilter)); },
             page(kSaleReturn), "POST", "/Deposit/Return/Sale/Search", "",
             R"({"search":"RC","customerId":null,"status":null,"dateFrom":null,"dateTo":null})"},
            {"getSaleReturnById", [] { return hasPayload(DepositService::getSaleReturnById(4)); },
             envelope(kSaleReturn), "GET", "/Deposit/Return/Sale/GetById", "id=4", ""},
            {"createSaleReturn", [saleCreate] { return hasPayload(DepositService::createSaleReturn(saleCreate)); },
             envelope(kSaleReturn), "POST", "/Deposit/Return/Sale/New", "", bodyOf(saleCreate)},
            {"updateSaleReturn", [saleUpdate] { return hasPayload(DepositService::updateSaleReturn(saleUpdate)); },
             envelope(kSaleReturn), "PUT", "/Deposit/Return/Sale/Update", "", bodyOf(saleUpdate)},
            deletion("deleteSaleReturn", &DepositService::deleteSaleReturn, "/Deposit/Return/Sale/Delete"),
            {"searchArrivalReturn", [arrivalFilter] { return hasPayload(DepositService::searchArrivalReturn(arrivalFilter)); },
             page(kArrivalReturn), "POST", "/Deposit/Return/Arrival/Search", "", bodyOf(arrivalFilter)},
            {"getArrivalReturnById", [] { return hasPayload(DepositService::getArrivalReturnById(4)); },
             envelope(kArrivalReturn), "GET", "/Deposit/Return/Arrival/GetById", "id=4", ""},
            {"createArrivalReturn", [arrivalCreate] { return hasPayload(DepositService::createArrivalReturn(arrivalCreate)); },
             envelope(kArrivalReturn), "POST", "/Deposit/Return/Arrival/New", "", bodyOf(arrivalCreate)},
            {"updateArrivalReturn", [arrivalUpdate] { return hasPayload(DepositService::updateArrivalReturn(arrivalUpdate)); },
             envelope(kArrivalReturn), "PUT", "/Deposit/Return/Arrival/Update", "", bodyOf(arrivalUpdate)},
            deletion("deleteArrivalReturn", &DepositService::deleteArrivalReturn, "/Deposit/Return/Arrival/Delete"),
            {"recalculAllBalances", [] { return hasPayload(DepositService::recalculAllBalances()); },
             envelope("true"), "POST", "/Deposit/Balance/RecalculAll", "", ""},
        });
}

TEST_F(DepositServiceTest, RepliesDecodeAndBadOnesFailWithTheOperationsName)
{
    // The record has no supplierReferences field at all, and the list must come out empty without
    // failing the decoding.
    server.enqueueJson(200, envelope(kDeposit));
    const auto bare = finished(DepositService::getDepositProductById(7));
    ASSERT_TRUE(bare.response);
    EXPECT_TRUE(bare.response->supplierReferences.isEmpty());

    // The total is the server's figure and is not derived from the rows: 3 is kept although the
    // list is empty.
    server.enqueueJson(200, envelope(R"({"totalListCount": 3, "dataList": []})"));
    const auto empty = finished(DepositService::searchSaleReturn({}));
    ASSERT_TRUE(empty.response);
    EXPECT_EQ(empty.response->totalListCount, 3);
    EXPECT_TRUE(empty.response->dataList.isEmpty());

    // False is an answer, not a missing one. The first check is on the response being there, the
    // second on the value it holds.
    server.enqueueJson(200, envelope("false"));
    const auto refused = finished(DepositService::deleteSaleReturn(4));
    ASSERT_TRUE(refused.response);
    EXPECT_FALSE(*refused.response);

    // Three ways to fail: a product with only id and code, a sale return where an arrival return
    // is due, and a string where a boolean is due. The second is well formed in itself, so it
    // shows that the supplier fields are really required.
    const std::tuple<const char *, QByteArray, std::function<QFuture<bool>()>> cases[] = {
        {"getDepositProductById", envelope(R"({"id": 7, "code": "X"})"),
         [] { return failedAsInternet(DepositService::getDepositProductById(7)); }},
        {"getArrivalReturnById", envelope(kSaleReturn),
         [] { return failedAsInternet(DepositService::getArrivalReturnById(4)); }},
        {"recalculAllBalances", envelope("\"yes\""),
         [] { return failedAsInternet(DepositService::recalculAllBalances()); }},
    };
    // The capture lives for one pass, so the count of one line holds for each operation
    // separately. The prefix ties that line to the operation that failed, without fixing the
    // wording of the exception.
    for (const auto &[operation, answer, call] : cases) {
        SCOPED_TRACE(operation);
        LogCapture log;
        server.enqueueJson(200, answer);
        EXPECT_TRUE(finished(call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(QString("[APP] DepositService ") + operation
                                             + " exception:\n\t"));
    }
}

TEST_F(DepositServiceTest, OnlyTheRecalculationWaitsAnHour)
{
    // The recorder gives the latest timeout only, so it has to be read after each call and before
    // the next. The order matters too: with the recalculation first, the 15 seconds that follow
    // show that its 3600 seconds, one hour, do not stay in force for later requests.
    TimeoutRecorder timeouts;
    server.enqueueJson(200, envelope("true"));
    EXPECT_TRUE(finished(hasPayload(DepositService::recalculAllBalances())));
    EXPECT_EQ(timeouts.lastSeconds(), 3600);
    server.enqueueJson(200, envelope(kDeposit));
    EXPECT_TRUE(finished(hasPayload(DepositService::getDepositProductById(7))));
    EXPECT_EQ(timeouts.lastSeconds(), 15);
}

} // namespace
