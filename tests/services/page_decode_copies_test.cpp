// A page of records is decoded into the list its caller reads without a copy
// of any record, however large the page and whichever way it is decoded (on
// the window's thread, on a worker thread, record by record on several); a
// page of a few large records, as a list's first page of products, has them
// decoded on several threads.
#include "api_test_fixture.h"
#include "helpers/service_call.h"

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

using namespace zavo;
using namespace zavo::test;

namespace {

// A record that counts its copies; moving it is free.
struct CopyProbe
{
    qint64 id = 0;
    QString note;
    static inline std::atomic<int> copies = 0;

    CopyProbe() = default;
    CopyProbe(qint64 i, QString n)
        : id(i)
        , note(std::move(n))
    {}
    CopyProbe(const CopyProbe &other)
        : id(other.id)
        , note(other.note)
    {
        ++copies;
    }
    CopyProbe &operator=(const CopyProbe &other)
    {
        id = other.id;
        note = other.note;
        ++copies;
        return *this;
    }
    CopyProbe(CopyProbe &&) noexcept = default;
    CopyProbe &operator=(CopyProbe &&) noexcept = default;
    bool operator==(const CopyProbe &other) const { return id == other.id; }
};

} // namespace

template<>
struct zavo::json::Payload<CopyProbe>
{
    static CopyProbe read(const nlohmann::json &value)
    {
        return {value.at("id").get<qint64>(),
                QString::fromStdString(value.at("note").get<std::string>())};
    }
    static nlohmann::ordered_json write(const CopyProbe &value)
    {
        return {{"id", value.id}, {"note", value.note.toStdString()}};
    }
};

namespace {

using Page = ZavoList<CopyProbe>;

QByteArray pageOf(int records)
{
    QByteArray list;
    const QByteArray note(80, 'x');
    for (int i = 1; i <= records; ++i)
        list += QByteArray(i > 1 ? "," : "") + R"({"id": )" + QByteArray::number(i)
                + R"(, "note": ")" + note + R"("})";
    return R"({"response": {"totalListCount": )" + QByteArray::number(records)
           + R"(, "dataList": [)" + list + R"(]}, "information": null, "error": null})";
}

class PageDecodeCopiesTest : public ApiTestFixture
{};

TEST_F(PageDecodeCopiesTest, NoRecordOfAPageIsCopiedOnItsWayToTheCaller)
{
    const struct
    {
        const char *what;
        int records;
    } cases[] = {
        {"a small page, decoded whole on the window's thread", 50},
        {"a page decoded record by record on several threads, from the window's thread", 1000},
        {"a page decoded on a worker thread, record by record on several", 3000},
        {"a page of megabytes", 14000},
    };
    ASSERT_LT(pageOf(50).size(), kParallelDecodeBytes);
    ASSERT_GT(pageOf(1000).size(), kParallelDecodeBytes);
    ASSERT_LT(pageOf(1000).size(), kOffThreadDecodeBytes);
    ASSERT_GT(pageOf(3000).size(), kOffThreadDecodeBytes);
    for (const auto &c : cases) {
        server.enqueueJson(200, pageOf(c.records));
        CopyProbe::copies = 0;
        qint64 lastId = 0;
        QObject context;
        QFuture<ZavoResponseDTO<Page>> call
            = serviceCall<Page>("TestService", "page", ServiceRequest::get("/Probe/Page"));
        QFuture<void> read = call.then(&context, [&](const ZavoResponseDTO<Page> &answer) {
            if (answer.response && !answer.response->dataList.isEmpty())
                lastId = answer.response->dataList.constLast().id;
        });
        ASSERT_TRUE(waitFor(read, 60s)) << c.what;
        EXPECT_EQ(lastId, c.records) << c.what;
        EXPECT_EQ(CopyProbe::copies, 0) << c.what << ": records copied";
    }
}

// A record whose decoding waits, up to a wide margin, for a second thread
// to decode one too: decoded on one thread only, the first record gives up
// waiting and the others do not wait.
struct ThreadProbe
{
    qint64 id = 0;
    bool operator==(const ThreadProbe &other) const { return id == other.id; }

    static inline std::mutex mutex;
    static inline std::condition_variable entered;
    static inline std::set<std::thread::id> threads;
    static inline bool gaveUp = false;

    static void decodedHere()
    {
        std::unique_lock lock(mutex);
        threads.insert(std::this_thread::get_id());
        entered.notify_all();
        if (!gaveUp && !entered.wait_for(lock, 10s, [] { return threads.size() > 1; }))
            gaveUp = true;
    }
};

} // namespace

template<>
struct zavo::json::Payload<ThreadProbe>
{
    static ThreadProbe read(const nlohmann::json &value)
    {
        ThreadProbe::decodedHere();
        return {value.at("id").get<qint64>()};
    }
    static nlohmann::ordered_json write(const ThreadProbe &value) { return {{"id", value.id}}; }
};

namespace {

// Fourteen products of some ten kilobytes each, the product list's first
// page, took a third of its opening decoded on the window's thread alone.
TEST_F(PageDecodeCopiesTest, AFewLargeRecordsAreDecodedOnSeveralThreads)
{
    if (QThread::idealThreadCount() < 2)
        GTEST_SKIP() << "one processor: the records are decoded one after another";
    QByteArray list;
    const QByteArray filler(10 * 1024, 'x');
    for (int i = 1; i <= 14; ++i)
        list += QByteArray(i > 1 ? "," : "") + R"({"id": )" + QByteArray::number(i)
                + R"(, "filler": ")" + filler + R"("})";
    server.enqueueJson(200,
                       R"({"response": {"totalListCount": 1000, "dataList": [)" + list
                           + R"(]}, "information": null, "error": null})");
    ThreadProbe::threads.clear();
    ThreadProbe::gaveUp = false;
    QObject context;
    QList<qint64> ids;
    QFuture<void> read = serviceCall<ZavoList<ThreadProbe>>("TestService",
                                                            "page",
                                                            ServiceRequest::get("/Probe/Page"))
                             .then(&context, [&](const ZavoResponseDTO<ZavoList<ThreadProbe>> &answer) {
                                 if (answer.response)
                                     for (const ThreadProbe &record : answer.response->dataList)
                                         ids.append(record.id);
                             });
    ASSERT_TRUE(waitFor(read, 60s));
    EXPECT_EQ(ids, QList<qint64>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_GT(ThreadProbe::threads.size(), 1u) << "the records were decoded on one thread";
}

} // namespace
