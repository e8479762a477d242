// A paper dates what it prints by the reader's day: at half past midnight in
// Paris, an instant stored in UTC ("…T23:30:00Z") is already the next day,
// on the page and in a spreadsheet's date cell alike.
#include "iso_time.h"
#include "print_test_support.h"
#include "time_zone_guard.h"
#include "xlsx_cells.h"

namespace zavo::server::testing {
namespace {

// 00:30 on 16 December 2026 in Paris.
constexpr const char *kLateEvening = "2026-12-15T23:30:00.000Z";
constexpr const char *kLocalDay = "16/12/2026";
// That day as a spreadsheet counts it (days since 30 December 1899).
constexpr const char *kLocalDaySerial = "46372";

// Bases are built in the order listed and torn down in reverse, so InParis is in place before
// PrintTest exists and outlasts it.
class PrintedLocalDaysTest : protected zavo::test::InParis, public PrintTest
{
protected:
    PrintedLocalDaysTest()
        : PrintTest({}, demoDayOptions())
    {}

    void SetUp() override
    {
        PrintTest::SetUp();
        // The report prints the current day and takes no stored record, so the clock must stand at
        // the same late instant as the records.
        engine.state().clock.setNow(*parseIsoTime(kLateEvening));
    }

    // Works on its own copy of the record: one field is overwritten, the rest stays, and the
    // changed copy comes back so that a test can read its id or reference.
    json stored(const char *collection, json record, const char *key)
    {
        record[key] = kLateEvening;
        engine.state().store.put(collection, record);
        return record;
    }

    // The partner's name makes the keys: "customer" gives customerCodeFrom and customerCodeTo.
    static json wholeRange(const char *partner)
    {
        const std::string prefix = partner;
        return {{"dateFrom", "2000-01-01T00:00:00.000"},
                {"dateTo", "2036-12-31T00:00:00.000"},
                {prefix + "CodeFrom", "0"},
                {prefix + "CodeTo", "zzzzzzzz"}};
    }
};

TEST_F(PrintedLocalDaysTest, APaperPrintsAnInstantStoredInUtcOnTheLocalDay)
{
    const json lot = stored("Lot", engine.state().store.all("Lot").front(), "deliveryDate");
    const json invoice = stored("SaleInvoice", engine.state().store.all("SaleInvoice").front(), "invoiceDate");

    // The requests run while this array is filled, so both records must be stored before it; the
    // loop below only checks the answers.
    const struct
    {
        const char *paper;
        PrintedAnswer printed;
        std::string expected;
    } cases[] = {
        {"lot label", get("/Print/Arrival/Label", {{"lot_id", idText(lot)}}), std::string("Received ") + kLocalDay},
        {"report", get("/Print/Stock/Status", {}), std::string("Printed on : ") + kLocalDay},
        {"invoice", get("/Print/Sale/Invoice", {{"invoice_id", idText(invoice)}}), std::string("Date : ") + kLocalDay},
        {"sales journal",
         fetch("POST", "/Print/Sale/Journal", {}, wholeRange("customer")),
         invoice["invoiceReference"].get<std::string>() + " " + kLocalDay},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.paper);
        EXPECT_PRINTED_PDF(c.printed);
        // Both sides lose their spaces, so "Date : 16/12/2026" is sought as "Date:16/12/2026". The
        // journal's case joins reference and day, which ties the date to that invoice.
        EXPECT_NE(withoutSpaces(c.printed.text).find(withoutSpaces(c.expected)), std::string::npos)
            << c.expected << "\n"
            << c.printed.text.substr(0, 1500);
    }
}

TEST_F(PrintedLocalDaysTest, ASpreadsheetDatesItsCellOnTheLocalDay)
{
    const json invoice = stored("SaleInvoice", engine.state().store.all("SaleInvoice").front(), "invoiceDate");
    const PrintedAnswer book = fetch("POST", "/Print/Sale/Journal/XLSX", {}, wholeRange("customer"));
    ASSERT_EQ(book.status, 200) << book.body.dump().substr(0, 400);
    const std::string number = invoice["invoiceReference"];
    bool found = false;
    for (const auto &row : zavo::testing::xlsxRows(book.bytes)) {
        if (row.size() < 2 || row[0].value != number)
            continue;
        // Without this flag, a journal lacking the invoice would pass with nothing checked.
        found = true;
        EXPECT_TRUE(row[1].isDate()) << row[1].kind << " " << row[1].format;
        // The UTC day, 15 December, would read 46371 here.
        EXPECT_EQ(row[1].value, kLocalDaySerial);
    }
    EXPECT_TRUE(found) << "the invoice " << number << " is in the journal";
}

} // namespace
} // namespace zavo::server::testing
