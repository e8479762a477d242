// What decoding an answer within the answer limit may build: a hostile page of
// bare records, or a list of empty objects whose tree costs many times its
// text, is told as too large once it would take four times the limit, and
// the process's memory stays near that; a real page of that size decodes.
#include "api_test_fixture.h"
#include "helpers/answer_limit.h"
#include "helpers/service_call.h"
#include "models/customer/customer.h"
#include "models/unit/unit.h"
#include "peak_memory.h"
#include "sanitizer_build.h"

using namespace zavo;
using namespace zavo::test;
using namespace std::chrono_literals;

namespace {

constexpr qint64 kBudgetTestMiB = 1024 * 1024;
constexpr qint64 kBudgetTestLimit = 4 * kBudgetTestMiB;

// `record(i)` repeated, as a page's records or a bare list, up to about
// `bytes` of text.
QByteArray budgetAnswerOf(bool page, qint64 bytes, const std::function<QByteArray(int)> &record)
{
    QByteArray list;
    list.reserve(bytes + 1024);
    for (int i = 1; list.size() < bytes; ++i)
        list += (i > 1 ? "," : "") + record(i);
    if (!page)
        return R"({"response": [)" + list + "]}";
    return R"({"response": {"totalListCount": 1, "dataList": [)" + list + "]}}";
}

QByteArray bareCustomer(int i)
{
    return R"({"id":)" + QByteArray::number(i) + R"(,"code":"C"})";
}

QByteArray unit(int i)
{
    return R"({"id": )" + QByteArray::number(i) + R"(, "code": "U)" + QByteArray::number(i)
           + R"(", "name": "Kilogramme of the unit number )" + QByteArray::number(i)
           + R"(", "actif": true, "baseUnit": "W"})";
}

class AnswerDecodeBudgetTest : public ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        setMaxAnswerBytes(kBudgetTestLimit);
    }
    void TearDown() override
    {
        setMaxAnswerBytes(0);
        ApiTestFixture::TearDown();
    }

    template<class R>
    ZavoResponseDTO<R> answered(const QByteArray &body)
    {
        server.enqueueJson(200, body);
        return finished(serviceCall<R>("TestService", "probe", ServiceRequest::get("/Answer")), 60s);
    }
};

TEST_F(AnswerDecodeBudgetTest, AnAnswerThatWouldTakeFourTimesTheLimitIsToldAsTooLarge)
{
    const QString tooLarge = QStringLiteral("The server's answer is too large: it was not read.");
    struct Case
    {
        const char *name;
        std::function<ZavoResponseDTO<bool>()> decode;
    };
    // What each would have taken, read whole: 3 MB of bare customers make
    // 180,000 records of 4.5 kB (800 MB); 3 MB of empty objects a tree of
    // 27 times their text, then a page or a list no customer could be read
    // from; a customer whose addresses are empty objects as much again.
    const auto failureOf = [](const auto &envelope) {
        ZavoResponseDTO<bool> failure;
        failure.error = envelope.error;
        return failure;
    };
    const std::vector<Case> cases{
        {"a page of bare customers",
         [&] {
             return failureOf(answered<ZavoList<Customer>>(
                 budgetAnswerOf(true, 3 * kBudgetTestMiB, bareCustomer)));
         }},
        {"a page of empty objects",
         [&] {
             return failureOf(answered<ZavoList<Customer>>(
                 budgetAnswerOf(true, 3 * kBudgetTestMiB, [](int) { return QByteArray("{}"); })));
         }},
        {"a list of empty objects",
         [&] {
             return failureOf(answered<QList<Customer>>(
                 budgetAnswerOf(false, 3 * kBudgetTestMiB, [](int) { return QByteArray("{}"); })));
         }},
        {"a customer of empty addresses",
         [&] {
             const QByteArray addresses = QByteArray("{},").repeated(kBudgetTestMiB) + "{}";
             return failureOf(answered<Customer>(
                 R"({"response": {"id": 1, "code": "C", "addresses": [)" + addresses + "]}}"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ZavoResponseDTO<bool> envelope;
        const double growth = peakGrowthMiB([&] { envelope = c.decode(); });
        ASSERT_TRUE(envelope.error.has_value());
        EXPECT_EQ(envelope.error->error->errorMessage.toStdString(), tooLarge.toStdString());
        // The budget of 16 MB, the answer in the server's and the client's
        // hands, and the allocator's own room beside them.
        if (!kSanitizerBuild)
            EXPECT_LT(growth, 64.0);
    }
}

TEST_F(AnswerDecodeBudgetTest, APageOfRealRecordsAsLargeAsTheLimitAllowsDecodes)
{
    // 2 MB of units, on several threads, and the same as a bare list decoded
    // whole: half the limit, within the budget.
    const auto page = answered<ZavoList<Unit>>(budgetAnswerOf(true, 2 * kBudgetTestMiB, unit));
    ASSERT_TRUE(page.response.has_value()) << page.error->error->errorMessage.toStdString();
    EXPECT_GT(page.response->dataList.size(), 15000);
    EXPECT_EQ(page.response->dataList.last().code,
              "U" + QString::number(page.response->dataList.size()));
    const auto list = answered<QList<Unit>>(budgetAnswerOf(false, 2 * kBudgetTestMiB, unit));
    ASSERT_TRUE(list.response.has_value()) << list.error->error->errorMessage.toStdString();
    EXPECT_EQ(list.response->size(), page.response->dataList.size());
}

} // namespace
