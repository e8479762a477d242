// The sales and purchases journals of the demo folder's whole history,
// counted again as the accountant checks them: each invoice's entries balance,
// its third party is charged what the invoice lists, and the period's third
// party accounts add up to the listed invoices less the listed credit notes.
#include "arrivals_test_support.h"
#include "export_file_support.h"

#include <cmath>
#include <map>
#include <string>

namespace zavo::server::testing {
namespace {

struct Journal
{
    const char *exportPath;
    const char *invoiceSearch;
    const char *thirdPartyAccountPrefix; // every customer's or supplier's account starts so
    long long invoiceSign;               // the third party's side of an invoice: debit +1
};

const Journal kSales{"/Export/SaleBreakdowns", "/Sale/Invoice/Search", "411", +1};
const Journal kPurchases{"/Export/ArrivalBreakdowns", "/Arrival/Invoice/Search", "401", -1};

class AccountingExportRecountTest : public ArrivalsTest
{
protected:
    static json posting(long long documentId, const std::string &number)
    {
        return {{"deliveryNotesIds", {documentId}},
                {"invoiceDate", "2026-12-21T00:00:00.000"},
                {"dueDate", nullptr},
                {"supplierInvoice", number},
                {"manuallyModified", false},
                {"accountingBreakdowns", json::array()},
                {"vatBreakdowns", json::array()}};
    }

    // The demo history buys nothing back: a receipt of the fruit wholesaler
    // (180 kg of apples at 1.10 and 12 crates at 1.50) invoiced, then a credit
    // note on price of that invoice, invoiced too.
    void aPurchaseCreditNoteWithCrates()
    {
        const long long id = document(9, "C")["id"];
        ok("POST", "/Arrival/Detail/New", newLine(id, 25, "C", 10, 0, 180, 1.10, 1));
        json update = byId("/Arrival/GetById", id);
        update["headerId"] = id;
        update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
        update["deposits"] = {{{"id", 0}, {"depositProductId", 124}, {"quantity", 12},
                               {"unitPrice", 1.5}, {"unitId", 3}, {"vatApplianceId", 87}}};
        ok("PUT", "/Arrival/Update", update);
        ASSERT_EQ(ok("POST", "/Arrival/Invoice/Generate", posting(id, "VF-901")), true);
        const json byNumber = ok("POST", "/Arrival/Invoice/Search", {{"search", "VF-901"}})["dataList"];
        ASSERT_EQ(byNumber.size(), 1u);
        const json note = ok("POST",
                             "/Arrival/NewCreditNoteFromInvoice",
                             {{"invoiceId", byNumber[0]["id"]},
                              {"creditNoteType", "PRICE"},
                              {"creditNoteReason", 46},
                              {"creditNoteDate", "2026-12-21T00:00:00.000"}});
        const long long noteId = note["id"];
        ok("POST", "/Arrival/Confirm", noteId, {{"id", std::to_string(noteId)}});
        ASSERT_EQ(ok("POST", "/Arrival/Invoice/Generate", posting(noteId, "AV-901")), true);
    }

    static long long cents(const json &amount)
    {
        return amount.is_number() ? std::llround(amount.get<double>() * 100) : 0;
    }

    // Every invoice and credit note of the journal, and the file of them all.
    void recount(const Journal &journal)
    {
        const json listed = ok("POST", journal.invoiceSearch, {{"_Page", 1}, {"_Take", -1}})["dataList"];
        ASSERT_GT(listed.size(), 0u);
        const QueryMap everything{{"centralization", "i"},
                                  {"allowNegative", "false"},
                                  {"reexport", "true"},
                                  {"format", "saga"},
                                  {"start_date", "2000-01-01T00:00:00.000"},
                                  {"end_date", "2100-12-31T23:59:59.000"}};
        const json file = ok("POST", journal.exportPath, nullptr, everything);

        std::map<std::string, long long> owedByReference; // the third party's side, debit positive
        long long listedTotal = 0;
        int creditNotes = 0;
        for (const json &invoice : listed) {
            // A purchase credit note is listed with its amount below zero.
            const bool credit = invoice.value("type", json()) == "CREDIT_NOTE" || cents(invoice["amount"]) < 0;
            creditNotes += credit ? 1 : 0;
            const long long amount = (credit ? -1 : 1) * std::llabs(cents(invoice["amount"]));
            owedByReference[invoice.value("invoiceReference", std::string())] += journal.invoiceSign * amount;
            listedTotal += amount;
        }
        long long thirdParties = 0;
        for (const auto &[reference, owed] : owedByReference) {
            const auto balance = balanceByAccount(sagaEntries(file, reference));
            long long charged = 0;
            for (const auto &[account, sum] : balance)
                if (account.rfind(journal.thirdPartyAccountPrefix, 0) == 0)
                    charged += sum;
            EXPECT_EQ(unbalanced(balance), 0) << reference << ": debit and credit differ";
            EXPECT_EQ(charged, owed) << reference << ": the third party is charged another amount";
            thirdParties += charged;
        }
        EXPECT_EQ(journal.invoiceSign * thirdParties, listedTotal)
            << "the journal's total is not the listed invoices less the credit notes";
        EXPECT_GT(creditNotes, 0) << "the history holds credit notes";
    }
};

// A purchase invoice is entered in the purchases journal the folder's
// settings name ("Code du journal d'achat"), in the file as in its record.
TEST_F(AccountingExportRecountTest, APurchaseInvoiceGoesToThePurchasesJournalTheSettingsName)
{
    ok("PUT", "/Configuration/Update", nullptr, {{"key", "accounting.arrivals.journal.code"}, {"value", "HA"}});
    const long long id = document(9, "C")["id"];
    ok("POST", "/Arrival/Detail/New", newLine(id, 25, "C", 10, 0, 180, 1.10, 1));
    ASSERT_EQ(ok("POST", "/Arrival/Invoice/Generate", posting(id, "VF-902")), true);
    const json byNumber = ok("POST", "/Arrival/Invoice/Search", {{"search", "VF-902"}})["dataList"];
    ASSERT_EQ(byNumber.size(), 1u);
    EXPECT_EQ(byNumber[0]["journalCode"], "HA");
    const json file = ok("POST", "/Export/ArrivalBreakdowns", nullptr, sagaExportOfDay("2026-12-21"));
    const auto entries = sagaEntries(file, byNumber[0]["invoiceReference"]);
    ASSERT_FALSE(entries.empty());
    for (const SagaEntry &entry : entries)
        EXPECT_EQ(entry.journal, "HA") << entry.account;
}

TEST_F(AccountingExportRecountTest, TheSalesJournalBalancesAndTotalsTheListedInvoices)
{
    recount(kSales);
}

TEST_F(AccountingExportRecountTest, ThePurchasesJournalBalancesAndTotalsTheListedInvoices)
{
    aPurchaseCreditNoteWithCrates();
    recount(kPurchases);
}

} // namespace
} // namespace zavo::server::testing
