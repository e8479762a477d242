// A large page's records decoded on several threads give the same envelope,
// and the same error, as the page decoded whole.
#include "models/unit/unit.h"
#include "models/zavo_dto/parallel_page_decode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zavo::Unit;
using zavo::ZavoList;
using zavo::ZavoResponseDTO;
using zavo::json::DecodeError;
using Page = ZavoResponseDTO<ZavoList<Unit>>;

// The name is inserted as it stands, without escaping, so a caller must pass text that is already
// valid inside a JSON string. unitText(2) has id 2 and code "U2".
QByteArray unitText(int i, const char *name = "Kilo")
{
    return R"({"id": )" + QByteArray::number(i) + R"(, "code": "U)" + QByteArray::number(i)
           + R"(", "name": ")" + name + R"(", "actif": true, "baseUnit": "W"})";
}

QByteArray pageOf(const QList<QByteArray> &records, const QByteArray &extra = {})
{
    // The separator goes before each record but the first, with a line break and blanks that the
    // splitter must leave out of the records.
    QByteArray list;
    for (const QByteArray &record : records)
        list += (list.isEmpty() ? "" : ",\n  ") + record;
    // extra lands inside "response", right after the list, which lets a case repeat a key there.
    // The count covers the records alone.
    return R"({"response": {"totalListCount": )" + QByteArray::number(records.size())
           + R"(, "dataList": [)" + list + "]" + extra + R"(}, "information": null, "error": null})";
}

QList<QByteArray> units(int count)
{
    QList<QByteArray> records;
    for (int i = 1; i <= count; ++i)
        records.append(unitText(i));
    return records;
}

// What the whole decode answers: the envelope, or the error's text.
std::string outcomeOf(const std::function<Page()> &decode, Page *page = nullptr)
{
    // Success and failure both become text, so one comparison covers either. On an error the page
    // is left as it was; any exception other than DecodeError escapes and fails the test.
    try {
        const Page decoded = decode();
        if (page)
            *page = decoded;
        return "decoded";
    } catch (const DecodeError &e) {
        return std::string("error: ") + e.what();
    }
}

TEST(ParallelPageDecode, GivesWhatTheWholeDecodeGives)
{
    QList<QByteArray> tricky = units(3);
    tricky.append(unitText(4, R"(a \"quoted\" [name] {with} braces, \\ and \u00e9)"));
    // Index 27 is the record with id 28, well inside the list, so the spread decode must report
    // the same position as the whole one.
    QList<QByteArray> wrongRecord = units(40);
    wrongRecord[27] = R"({"id": 28, "name": "no code", "actif": true, "baseUnit": "W"})";
    QList<QByteArray> notObject = units(5);
    notObject[2] = "[1, 2]";
    const struct
    {
        const char *name;
        QByteArray body;
    } cases[] = {
        {"many records", pageOf(units(300))},
        {"strings holding brackets, quotes and escapes", pageOf(tricky)},
        {"no record", pageOf({})},
        {"blanks everywhere", " \n{ \"response\" :\t{ \"dataList\" : [ " + unitText(1) + " , "
                                  + unitText(2) + " ] , \"totalListCount\" : 2 } } \n"},
        {"a record that does not decode", pageOf(wrongRecord)},
        {"a record that is not an object", pageOf(notObject)},
        {"a repeated dataList", pageOf(units(2), R"(, "dataList": [])")},
        {"an escaped key", R"({"response": {"totalListCount": 1, "data\u004cist": [)" + unitText(1)
                               + "]}}"},
        {"a null response", R"({"response": null, "information": null, "error": null})"},
        {"text cut short", pageOf(units(4)).chopped(9)},
        {"text after the envelope", pageOf(units(2)) + " {}"},
    };
    for (const auto &c : cases) {
        Page whole;
        Page spread;
        const std::string expected = outcomeOf(
            [&] { return zavo::parseResponse<ZavoList<Unit>>(c.body); }, &whole);
        EXPECT_EQ(outcomeOf([&] { return zavo::parsePageInParallel<Unit>(c.body); }, &spread),
                  expected)
            << c.name;
        // After an error both pages are still default-built and compare equal, so this check adds
        // something when the decode succeeds.
        EXPECT_EQ(spread, whole) << c.name;
    }
}

TEST(ParallelPageDecode, FindsEachRecordOfAPlainPage)
{
    const QByteArray body = pageOf(units(3));
    const auto split = zavo::json::detail::splitPageRecords(body);
    ASSERT_TRUE(split);
    ASSERT_EQ(split->records.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Offsets count from the start of the whole body, so a record can be cut from it directly;
        // record 0 is unit 1.
        const auto [offset, length] = split->records[i];
        EXPECT_EQ(body.sliced(offset, length), unitText(int(i) + 1));
    }
    // The records are taken out and an empty list stays in their place, while the count remains 3.
    EXPECT_EQ(split->envelope,
              R"({"response": {"totalListCount": 3, "dataList": []}, "information": null, "error": null})");
    // Forms it leaves to the whole decode.
    for (const QByteArray &other :
         {pageOf(units(2), R"(, "dataList": [])"),
          QByteArray(R"({"response": {"totalListCount": 0, "data\u004cist": []}})"),
          QByteArray(R"({"response": [], "information": null})"),
          QByteArray(R"({"response": {"totalListCount": 1, "dataList": [)")
              + QByteArray(60, '[') + QByteArray(60, ']') + "]}}"}) {
        // No split is the answer for a repeated key, an escaped key, a response that is not an
        // object and very deep nesting.
        EXPECT_FALSE(zavo::json::detail::splitPageRecords(other)) << other.toStdString();
    }
}

TEST(ParallelPageDecode, RunsEveryCallOnce)
{
    // Zero must return without a call; the other counts go from a single call to a thousand.
    for (const std::size_t count : {0u, 1u, 3u, 1000u}) {
        // The counters are atomic because calls may run on several threads. They are read as soon
        // as runSpread returns, so it must have finished every call by then.
        std::vector<std::atomic<int>> calls(count);
        zavo::json::detail::runSpread(count, [&](std::size_t i) { ++calls[i]; });
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(calls[i], 1) << count << " calls, call " << i;
    }
}

} // namespace
