// A page of records is decoded into the list its caller reads without a copy
// of any record, however large the page and whichever way it is decoded (on
// the window's thread, on a worker thread, record by record on several).
#include "api_test_fixture.h"
#include "helpers/service_call.h"

#include <atomic>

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
        {"a small page, decoded on the window's thread", 50},
        {"a page decoded on a worker thread", 3000},
        {"a page decoded record by record on several threads", 14000},
    };
    ASSERT_LT(pageOf(50).size(), kOffThreadDecodeBytes);
    ASSERT_GT(pageOf(3000).size(), kOffThreadDecodeBytes);
    ASSERT_LT(pageOf(3000).size(), kParallelDecodeBytes);
    ASSERT_GT(pageOf(14000).size(), kParallelDecodeBytes);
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

} // namespace
