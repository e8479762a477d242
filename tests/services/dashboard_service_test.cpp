// Dashboard figures against the scripted server.
#include "services/dashboard/dashboard_service.h"

#include "api_test_fixture.h"
#include "log_capture.h"
#include "refusers_fixtures.h"

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

// Amounts appear both as integers and as fractions, one family list is empty, and there is a key
// the client does not know. All of this must decode, so the server can add figures without
// breaking the dashboard. The failure test edits this text by exact match, so spacing matters.
const QByteArray kHome = R"({"customerNumber": 25, "supplierNumber": 10, "saleInvoiceNumber": 3,
    "saleOrderNumber": 4, "saleQuoteNumber": 2, "arrivalInvoiceNumber": 5, "arrivalOrderNumber": 6,
    "lotInProgressNumber": 7, "invoicedAmount": 1000, "invoicedAmountThisMonth": 120.5,
    "deliveredAmount": 900.25, "deliveredAmountThisMonth": 80, "quoteAmount": 50, "quoteAmountThisMonth": 10,
    "marginPercentage": 23.5, "marginAmount": 235,
    "customerFamilySellsThisMonth": [{"name": "Restauration", "amount": 70}, {"name": "Export", "amount": 0.5}],
    "customerFamilySellsThisYear": [],
    "dailyIncome": [10, 0, 12.5], "monthlyIncome": [100.25], "unknownKey": true})";

// Has one nested order, so that a fault inside the list can be produced as well as one at the top
// level.
const QByteArray kOperator
    = R"({"orderNonConfirmedCount": 2, "orderPartialCount": 1, "orderConfirmedCount": 3,
    "monthSaleOrderSeizureCount": 9, "monthArrivalOrderSeizureCount": 4, "monthCustomerCreatedCount": 3,
    "monthProductCreatedCount": 5, "monthLotCreatedCount": 12,
    "lastOrders": [{"orderId": 8, "orderNumber": "CO-0008", "customerName": "Bistrot des Halles",
                    "orderLinesCount": 3, "status": "INVOICED"}]})";

// The five numbers are 10, 6, 7, 3 and 5, all different, so two swapped fields cannot go
// unnoticed.
const QByteArray kSupplier = R"({"supplierActifNumber": 10, "supplierActifNumberThisMonth": 6,
    "supplierOrderingNumber": 7, "supplierOrderingNumberInWeek": 3, "supplierOrderingNumberInMonth": 5})";

class DashboardServiceTest : public ApiTestFixture
{
public:
    // Public, so that the wait for a bool future can be reached through the fixture passed to
    // runRequestCases.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

TEST_F(DashboardServiceTest, EachCallIsAPlainGetWithTheSession)
{
    // Query and body are expected to be empty: the calls take no arguments, and nothing but the
    // path tells the three dashboards apart.
    runRequestCases(*this,
                    server,
                    {
                        {"home",
                         [] { return hasPayload(DashboardService::getDashboardHome()); },
                         envelope(kHome),
                         "GET",
                         "/Dashboard/Home",
                         "",
                         ""},
                        {"operator",
                         [] { return hasPayload(DashboardService::getDashboardOperatorHome()); },
                         envelope(kOperator),
                         "GET",
                         "/Dashboard/Home/Operator",
                         "",
                         ""},
                        {"supplier",
                         [] { return hasPayload(DashboardService::getDashboardSupplier()); },
                         envelope(kSupplier),
                         "GET",
                         "/Dashboard/Supplier",
                         "",
                         ""},
                    });
}

TEST_F(DashboardServiceTest, AnswersDecodeEveryFigure)
{
    server.enqueueJson(200, envelope(kHome));
    const auto home = finished(DashboardService::getDashboardHome());
    // On failure the message prints the decoded error, which tells which figure was refused; the
    // check on home.error avoids reading an empty optional.
    ASSERT_TRUE(home.response) << (home.error ? toString(*home.error).toStdString() : std::string());
    EXPECT_EQ(home.response->lotInProgressNumber, 7);
    // Sent as the integer 1000 and read as a double. The amounts used here, such as 900.25 and
    // 12.5, are exact in binary, so plain equality is sound.
    EXPECT_EQ(home.response->invoicedAmount, 1000.0);
    EXPECT_EQ(home.response->deliveredAmount, 900.25);
    // The list mixes integers and a fraction; order and zeros must be kept, as each position is a
    // separate figure.
    EXPECT_EQ(home.response->dailyIncome, (QList<double>{10, 0, 12.5}));
    EXPECT_EQ(home.response->customerFamilySellsThisMonth,
              (QList<ZavoPieChartData>{{"Restauration", 70}, {"Export", 0.5}}));
    // An empty list is valid, in contrast to an absent one, which fails the record.
    EXPECT_TRUE(home.response->customerFamilySellsThisYear.isEmpty());

    server.enqueueJson(200, envelope(kOperator));
    const auto op = finished(DashboardService::getDashboardOperatorHome());
    ASSERT_TRUE(op.response);
    EXPECT_EQ(op.response->monthLotCreatedCount, 12);
    // Compared as a whole list, so an extra order or a wrong field in the nested record is caught
    // too.
    const QList<DashboardOrder> expected{{8, "CO-0008", "Bistrot des Halles", 3, "INVOICED"}};
    EXPECT_EQ(op.response->lastOrders, expected);

    server.enqueueJson(200, envelope(kSupplier));
    const auto supplier = finished(DashboardService::getDashboardSupplier());
    ASSERT_TRUE(supplier.response);
    // The positional values follow the order of the keys in kSupplier.
    EXPECT_EQ(*supplier.response, (DashboardSupplier{10, 6, 7, 3, 5}));
}

// Every key is required: a missing, null or mistyped figure fails the whole
// record rather than showing a zero that the server never sent.
TEST_F(DashboardServiceTest, AMissingOrMistypedFigureFailsTheRecord)
{
    // Describes one edit of the good answer: the text to find and what replaces it, so that
    // everything else in the record stays valid.
    struct Case
    {
        const char *name;
        QByteArray from;
        QByteArray to;
    };
    // An empty replacement removes the key, and the text to find then includes the trailing comma
    // and space to keep the JSON well-formed. Numbers in quotes are not converted, and a count of
    // 4.5 is refused instead of being cut to 4, although integers are accepted for amounts.
    const Case cases[] = {
        {"missing count", R"("customerNumber": 25, )", ""},
        {"null amount", R"("marginAmount": 235)", R"("marginAmount": null)"},
        {"text amount", R"("quoteAmount": 50)", R"("quoteAmount": "50")"},
        {"missing list", R"("monthlyIncome": [100.25], )", ""},
        {"text in a list", R"("dailyIncome": [10, 0, 12.5])", R"("dailyIncome": [10, "0", 12.5])"},
        {"fractional count", R"("saleOrderNumber": 4)", R"("saleOrderNumber": 4.5)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy, so that edits do not add up from case to case.
        QByteArray body = kHome;
        // Without this check a change to kHome could make the replacement do nothing, and the case
        // would then send a good answer.
        ASSERT_TRUE(body.contains(c.from));
        body.replace(c.from, c.to);
        LogCapture log;
        server.enqueueJson(200, envelope(body));
        EXPECT_TRUE(finished(failedAsInternet(DashboardService::getDashboardHome())));
        // Counts the lines with this operation's prefix: exactly one per failed record.
        EXPECT_EQ(log.linesStartingWith("[APP] DashboardService getDashboardHome exception:\n\t")
                      .size(),
                  1);
    }

    // The operator record fails the same way, down to one of its orders.
    for (const auto &[from, to] :
         {std::pair<QByteArray, QByteArray>{R"("orderPartialCount": 1, )", ""},
          {R"("status": "INVOICED")", R"("status": null)"},
          {R"("orderLinesCount": 3)", R"("orderLinesCount": "3")"}}) {
        // These cases have no names, so the text being replaced identifies the one that failed.
        SCOPED_TRACE(from.toStdString());
        QByteArray body = kOperator;
        ASSERT_TRUE(body.contains(from));
        body.replace(from, to);
        server.enqueueJson(200, envelope(body));
        // One order with a null status or a quoted line count is enough to fail the whole operator
        // record; the order is not dropped from the list.
        EXPECT_TRUE(finished(failedAsInternet(DashboardService::getDashboardOperatorHome())));
    }
}

TEST_F(DashboardServiceTest, ServerErrorsComeBackAsTheirEnvelope)
{
    const QByteArray notFound = R"({"errorCode": "RECORD_NOT_FOUND", "errorMessage": "No figures",
        "errorDescription": "", "errorDebugMessage": "DashboardHome"})";
    // The status is 404, but the body is still a readable envelope, and that is what must reach
    // the caller.
    server.enqueueJson(404,
                       R"({"response": null, "error": {"error": )" + notFound + R"(, "errorCause": )"
                           + notFound + R"(, "errorDebugMessage": "DashboardHome"}})");
    const auto home = finished(DashboardService::getDashboardHome());
    EXPECT_FALSE(home.response);
    ASSERT_TRUE(home.error);
    ASSERT_TRUE(home.error->errorCause);
    // The server's own code must come through, not ZAVO_INTERNET_001, which stands for answers
    // that could not be read.
    EXPECT_EQ(home.error->errorCause->errorCode, "RECORD_NOT_FOUND");
}

} // namespace
