// The sales and purchase journals keep to the accounting export filter the
// client sends: exported invoices only, the others only, or every invoice;
// and come as a spreadsheet as well as a PDF.
#include "print_test_support.h"
#include "server_state.h"

namespace zavo::server::testing {
namespace {

// Posts journal requests for sales and for arrivals, and checks which invoices the answer lists
// and in what format. The filter test first stores an accounting export for one invoice of each
// side, then prints that side's journal with each value of the flag. It looks for two invoice
// numbers in the text, one exported and one not. The spreadsheet test checks only the status, the
// leading bytes and the file name.
class JournalFiltersTest : public PrintTest
{};

TEST_F(JournalFiltersTest, TheExportFilterSplitsTheInvoicesByTheirAccountingExport)
{
    // What differs between the two journals: the route, the stored invoice type, the prefix of the
    // partner filter keys and the side written on the export.
    struct Side
    {
        const char *path;
        const char *invoices;
        const char *partner;
        const char *side;
    };
    const Side sides[] = {
        {"/Print/Sale/Journal", "SaleInvoice", "customer", "sale"},
        {"/Print/Arrival/Journal", "ArrivalInvoice", "supplier", "arrival"},
    };
    ServerState &state = engine.state();
    for (const Side &side : sides) {
        SCOPED_TRACE(side.path);
        const std::vector<json> invoices = state.store.all(side.invoices);
        // With two invoices or more, front and back are different ones. The back one must have no
        // export of its own in the demo data, or the last two cases would fail.
        ASSERT_GE(invoices.size(), 2u) << "the demo folder has invoices on both sides";
        const json exported = invoices.front();
        const json other = invoices.back();
        state.database.transaction([&] {
            // The export names its invoice by side and id together, as sale and arrival invoices
            // are separate record types.
            state.store.put("AccountingExport",
                            {{"id", state.store.nextId("AccountingExport")},
                             {"createDate", "2026-12-01T00:00:00.000Z"},
                             {"createUser", 1},
                             {"side", side.side},
                             {"invoiceId", exported["id"]},
                             {"format", "SAGE"}});
        });
        // The dates and partner codes are bounds wide enough to leave the choice of invoices to
        // the flag. The keys follow the side, such as customerCodeFrom or supplierCodeFrom.
        const auto journal = [&](const json &flag) {
            const std::string partner = side.partner;
            return fetch("POST",
                         side.path,
                         {},
                         {{"dateFrom", "0001-01-01T00:00:00.000"},
                          {"dateTo", "2036-12-31T00:00:00.000"},
                          {partner + "CodeFrom", "0"},
                          {partner + "CodeTo", "zzzzzzzzzzzzzzz"},
                          {"exported", flag}});
        };
        // The trailing space keeps a number from matching the start of a longer one, as "12" would
        // in "123".
        const std::string exportedNumber = exported["invoiceReference"].get<std::string>() + " ";
        const std::string otherNumber = other["invoiceReference"].get<std::string>() + " ";
        const struct
        {
            json flag;
            bool listsExported;
            bool listsOther;
        } cases[] = {{nullptr, true, true}, {true, true, false}, {false, false, true}};
        // Null lists both invoices, true only the exported one and false only the other, so each
        // case checks an absence as well as a presence, except null.
        for (const auto &row : cases) {
            SCOPED_TRACE(row.flag.dump());
            const PrintedAnswer answer = journal(row.flag);
            ASSERT_EQ(answer.status, 200) << answer.body.dump();
            EXPECT_EQ(answer.text.find(exportedNumber) != std::string::npos, row.listsExported);
            EXPECT_EQ(answer.text.find(otherNumber) != std::string::npos, row.listsOther);
        }
        EXPECT_EQ(journal("yes").status, 400) << "the filter is a boolean or null";
    }
}

TEST_F(JournalFiltersTest, BothJournalsComeAsSpreadsheets)
{
    for (const char *path : {"/Print/Sale/Journal/XLSX", "/Print/Arrival/Journal/XLSX"}) {
        SCOPED_TRACE(path);
        const PrintedAnswer answer = fetch("POST",
                                           path,
                                           {},
                                           {{"dateFrom", "0001-01-01T00:00:00.000"},
                                            {"dateTo", "2036-12-31T00:00:00.000"},
                                            {"exported", nullptr}});
        ASSERT_EQ(answer.status, 200) << answer.body.dump();
        // An XLSX file is a ZIP archive, whose first two bytes are "PK"; a PDF would start with
        // "%PDF".
        EXPECT_EQ(answer.bytes.substr(0, 2), "PK");
        EXPECT_NE(answer.filename.find(".xlsx"), std::string::npos) << answer.filename;
    }
}

} // namespace
} // namespace zavo::server::testing
