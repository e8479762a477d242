// The supplier-invoice control: amount texts, edit tracking, VAT
// synchronisation, the posting checks and body, and the page's exchanges
// with a scripted server (late note lists, stale and failed previews, one
// posting at a time).
#include "api_test_fixture.h"
#include "home_fixture.h"
#include "l10n/tx.h"
#include "models/json/codec.h"
#include "pages/arrival/arrival_invoice_control/arrival_invoice_control_model.h"
#include "pages/arrival/arrival_invoice_control/invoice_control_rules.h"
#include "pages/arrival/arrival_invoice_control/invoice_control_widgets.h"
#include "pages/arrival/arrival_invoice_control_page.h"
#include "paris_stored_days.h"
#include "time_zone_guard.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <functional>

namespace zavo {
namespace {

using namespace invoice_control;
using test::waitFor;
using test::waitUntil;

TEST(InvoiceControlAmounts, amountTextsReadAndWriteTheFrenchWay)
{
    // Spaces, including the no-break U+00A0 and the narrow U+202F, and the euro sign are skipped,
    // and the comma is the decimal mark. A text that cannot be read gives 0, with no separate sign
    // of failure: "1.234,56" is 0, not 1234.56, because a dot is not taken as a thousands mark.
    const struct
    {
        QString text;
        double value;
    } reads[] = {{"12,5", 12.5},
                 {"1 234,56 €", 1234.56},
                 {QString::fromUtf8("1\u00a0234,56\u00a0€"), 1234.56},
                 {QString::fromUtf8("1\u202f234,56 €"), 1234.56},
                 {"-4,20", -4.2},
                 {"1.234,56", 0},
                 {"abc", 0},
                 {"", 0}};
    for (const auto &c : reads)
        EXPECT_DOUBLE_EQ(parseAmount(c.text), c.value) << c.text.toStdString();
    // The written form has two decimals, a comma and no thousands separator, and it is rounded:
    // -3.456 becomes "-3,46".
    EXPECT_EQ(toInput(1234.5), "1234,50");
    EXPECT_EQ(toInput(5.5), "5,50");
    EXPECT_EQ(toInput(0), "0,00");
    EXPECT_EQ(toInput(-3.456), "-3,46");
    // Base and rate are both texts, the rate in percent. 33,33 at 20,00 is 6.666, hence "6,67".
    EXPECT_EQ(vatAmountText("100,00", "5,50"), "5,50");
    EXPECT_EQ(vatAmountText("33,33", "20,00"), "6,67");
}

// The base preview for the edit-tracking tests: 100 at 5.5 % gives 5.50 and 50 at 20 % gives 10.
// Both rates share VAT account 4456, so a line is told apart by its rate and not by its account.
ArrivalInvoicePreview twoRatePreview()
{
    ArrivalInvoicePreview preview;
    preview.amountExcludingTax = 150;
    // The fields are filled by position: account id, code and name, amount, rate id, rate, then
    // the VAT account. Reordering the struct's members would shift these values.
    preview.accountingBreakdowns = {{45, "607000", "", 100, 1, 5.5, 4456, "", ""},
                                    {45, "607000", "", 50, 2, 20, 4456, "", ""}};
    // Here the account comes after the rate, and the last two numbers are the base and the VAT on
    // it.
    preview.vatBreakdowns = {{1, 5.5, 4456, "", "", 100, 5.5}, {2, 20, 4456, "", "", 50, 10}};
    return preview;
}

TEST(InvoiceControlTexts, theDeliveriesCountAgreesWithItsNumberInEachLanguage)
{
    struct Case
    {
        qsizetype count;
        const char *french, *english;
    };
    // Zero is the telling case: French uses the singular for it, English the plural, so one shared
    // "greater than one" rule would not do.
    const Case cases[] = {
        {0, "0 livraison", "0 deliveries"},
        {1, "1 livraison", "1 delivery"},
        {2, "2 livraisons", "2 deliveries"},
        {12, "12 livraisons", "12 deliveries"},
    };
    for (const Case &c : cases) {
        {
            // The French setting lives in its own block and is destroyed before the English one is
            // made, so the two never overlap.
            test::InterfaceLanguage french(test::InterfaceLanguage::french());
            EXPECT_EQ(deliveriesText(c.count), QString::fromUtf8(c.french));
        }
        test::InterfaceLanguage english(test::InterfaceLanguage::english());
        EXPECT_EQ(deliveriesText(c.count), QString::fromUtf8(c.english));
    }
}

TEST(InvoiceControlRows, editTrackingIgnoresOrderAndNotationButSeesChanges)
{
    const std::optional<ArrivalInvoicePreview> preview = twoRatePreview();
    auto breakdown = breakdownRowsOf(preview);
    auto vat = vatRowsOf(preview);
    EXPECT_FALSE(breakdownEdited(breakdown, preview));
    EXPECT_FALSE(vatEdited(vat, preview));
    // After the swap, row 0 is the 50 line of the 20 % rate. "50,0" reads as the same number as
    // the preview's 50, so rows are compared by value and without regard to position.
    std::swap(breakdown[0], breakdown[1]);
    breakdown[0].amount = "50,0";
    EXPECT_FALSE(breakdownEdited(breakdown, preview)) << "order and notation are no edit";
    // A single cent is enough to count as an edit.
    breakdown[0].amount = "50,01";
    EXPECT_TRUE(breakdownEdited(breakdown, preview));
    // The rows are built again from the preview, so the removed line is the sole difference left.
    breakdown = breakdownRowsOf(preview);
    breakdown.removeLast();
    EXPECT_TRUE(breakdownEdited(breakdown, preview)) << "a deletion is an edit";
    // The VAT rows have not been touched until now, so the cleared account alone makes them
    // edited.
    vat[1].account.clear();
    EXPECT_TRUE(vatEdited(vat, preview));

    ArrivalInvoicePreview noAccount = twoRatePreview();
    // An account id of 0 is shown as an empty text. Reading that text back must give 0 again, or
    // rows nobody touched would count as edited as soon as they are built.
    noAccount.accountingBreakdowns[0].accountingNumberId = 0;
    auto rows = breakdownRowsOf(noAccount);
    EXPECT_EQ(rows[0].account, "");
    EXPECT_FALSE(breakdownEdited(rows, noAccount)) << "an empty account signs as account 0";
    EXPECT_TRUE(rows[0].vatPrompted) << "a line that has its rate is never asked for a regime";
}

TEST(InvoiceControlRows, vatLinesFollowTheBreakdownPerRate)
{
    // The first two lines share rate 1 and must end up in one VAT line: 100 + 50 = 150 and 5.5 %
    // of it is 8.25. The third has rate id 0, so its 80,00 goes into no VAT line.
    BreakdownRow a{"45", "100,00", 4456, 1, 5.5, true, ""};
    BreakdownRow b{"46", "50,00", 4456, 1, 5.5, true, ""};
    BreakdownRow none{"47", "80,00", 0, 0, 0, true, ""};
    // A VAT row lists rate id, account, rate, base, amount and whether it was entered by hand.
    // Rates 2 and 3 have no breakdown line in the first call, so these two manual rows survive it.
    VatRow manualTwenty{2, "4457", "20,00", "10,00", "2,00", true};
    VatRow manualTen{3, "4458", "10,00", "10,00", "1,00", true};
    VatRow computedOld{1, "9999", "5,50", "1,00", "0,06", false};

    // No preview is passed, so the VAT is computed straight from the summed amounts. The old
    // computed row of rate 1 is replaced, yet its account 9999 wins over the 4456 carried by the
    // breakdown lines.
    auto vat = syncVatFromBreakdowns({a, b, none}, {manualTwenty, manualTen, computedOld}, {});
    ASSERT_EQ(vat.size(), 3);
    EXPECT_EQ(vat[0].vatRateId, 2) << "manual lines of other rates stay first";
    EXPECT_EQ(vat[1].vatRateId, 3);
    EXPECT_EQ(vat[2].base, "150,00");
    EXPECT_EQ(vat[2].amount, "8,25");
    EXPECT_EQ(vat[2].account, "9999") << "the account already on a line of that rate is kept";
    EXPECT_FALSE(vat[2].manual);

    // Once a breakdown line uses rate 2, the manual row of that rate gives way to a computed one:
    // 40 at 20 % is 8,00. Its account 4457 is carried over.
    BreakdownRow twenty{"45", "40,00", 4456, 2, 20, true, ""};
    vat = syncVatFromBreakdowns({twenty}, {manualTwenty, manualTen}, {});
    ASSERT_EQ(vat.size(), 2);
    EXPECT_EQ(vat[0].vatRateId, 3) << "the 10 % manual line has no breakdown and stays";
    EXPECT_EQ(vat[1].vatRateId, 2);
    EXPECT_EQ(vat[1].amount, "8,00");
    EXPECT_EQ(vat[1].account, "4457");

    // A rate of 0 still produces a VAT row, but the line's VAT account 4456 is not copied to it.
    BreakdownRow exempt{"45", "40,00", 4456, 5, 0, true, ""};
    vat = syncVatFromBreakdowns({exempt}, {}, {});
    ASSERT_EQ(vat.size(), 1);
    EXPECT_EQ(vat[0].account, "") << "an exempt line takes no account";
    EXPECT_TRUE(vat[0].exempt());
}

// Three receipts: 418.88 of goods at 5.5 % billed 23.03 of VAT, each receipt
// rounded on its own (418.88 at once is 23.04); 10.05 of goods and 18.00 of
// crates at 20 %, 28.05 and 5.61. The crates are in no breakdown line.
ArrivalInvoicePreview receiptsWithCrates()
{
    // The breakdown lines add up to 428.93, while the VAT bases add up to 446.93. The 18 between
    // them is the deposit, which is why it has to be counted whenever the two sides are compared.
    ArrivalInvoicePreview preview;
    preview.amountExcludingTax = 428.93;
    preview.amountDeposit = 18;
    preview.accountingBreakdowns = {{45, "607000", "", 418.88, 1, 5.5, 4456, "", ""},
                                    {46, "607100", "", 10.05, 2, 20, 4457, "", ""}};
    preview.vatBreakdowns = {{1, 5.5, 4456, "", "", 418.88, 23.03},
                             {2, 20, 4457, "", "", 28.05, 5.61}};
    return preview;
}

// Gives each VAT row as rate id, base and amount, such as "2 28,05 5,61". The account is left out,
// so a test that cares for it must check it apart.
QStringList vatLines(const QList<VatRow> &rows)
{
    QStringList lines;
    for (const VatRow &row : rows)
        lines << QString::number(row.vatRateId) + u' ' + row.base + u' ' + row.amount;
    return lines;
}

TEST(InvoiceControlRows, anEditedBreakdownMovesOnlyItsRatesPreviewedVat)
{
    const std::optional<ArrivalInvoicePreview> preview = receiptsWithCrates();
    struct Case
    {
        const char *edit;
        std::function<void(QList<BreakdownRow> &, QList<VatRow> &)> change;
        QStringList vat;
    };
    // The previewed VAT is moved by the VAT on the difference, not computed afresh: 0.88 at 5.5 %
    // is 0.0484, and 23.03 less that is 22,98, whereas 418,00 at 5.5 % would give 22,99. Raising
    // the 20 % goods by 2.00 adds 0.40 to 5.61, giving 6,01. Deleting their 10.05 takes off 2.01
    // and leaves 3,60 on the crates' 18,00. The untouched rate comes first, the moved one last.
    const Case cases[] = {
        {"goods at 5.5 % lowered by 0.88",
         [](auto &breakdown, auto &) { breakdown[0].amount = "418,00"; },
         {"2 28,05 5,61", "1 418,00 22,98"}},
        {"goods at 20 % raised by 2.00",
         [](auto &breakdown, auto &) { breakdown[1].amount = "12,05"; },
         {"1 418,88 23,03", "2 30,05 6,01"}},
        {"the 20 % line deleted: the crates stay",
         [](auto &breakdown, auto &) { breakdown.removeAt(1); },
         {"1 418,88 23,03", "2 18,00 3,60"}},
        {"a 20 % amount typed by hand stays when 5.5 % moves",
         [](auto &breakdown, auto &vat) {
             // The typed 5,60 is one cent away from the previewed 5,61. Since the breakdown of the
             // 20 % rate does not move, the sync must leave it alone.
             breakdown[0].amount = "418,00";
             vat[1].amount = "5,60";
         },
         {"2 28,05 5,60", "1 418,00 22,98"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edit);
        // Rows are rebuilt for each case, so one edit does not leak into the next.
        QList<BreakdownRow> breakdown = breakdownRowsOf(preview);
        QList<VatRow> vat = vatRowsOf(preview);
        c.change(breakdown, vat);
        vat = syncVatFromBreakdowns(breakdown, vat, preview);
        EXPECT_EQ(vatLines(vat).join(" | ").toStdString(), c.vat.join(" | ").toStdString());
        // The VAT bases must still cover goods plus deposit after the edit. In the first case that
        // is 418.00 + 28.05 = 446.05 against 428.05 + 18. The half-cent tolerance absorbs the
        // noise of adding doubles.
        const Totals totals = totalsOf(breakdown, vat, preview->amountDeposit);
        EXPECT_TRUE(withinHalfCent(totals.vatBase, totals.taxedBase()))
            << totals.vatBase << " for " << totals.taxedBase();
    }

    // A round trip: the second sync starts from rows already moved to 22,98 and must come back to
    // 23,03. Computing 418,88 at 5.5 % directly would give 23,04.
    QList<BreakdownRow> breakdown = breakdownRowsOf(preview);
    QList<VatRow> vat = vatRowsOf(preview);
    breakdown[0].amount = "418,00";
    vat = syncVatFromBreakdowns(breakdown, vat, preview);
    breakdown[0].amount = "418,88";
    vat = syncVatFromBreakdowns(breakdown, vat, preview);
    EXPECT_EQ(vatLines(vat), (QStringList{"2 28,05 5,61", "1 418,88 23,03"}))
        << "back at its preview, a rate has the preview's VAT again";
    EXPECT_EQ(vat[1].account, "4456");
    const Totals totals = totalsOf(breakdown, vat, preview->amountDeposit);
    // 428.93 of goods + 18 of crates + 23.03 + 5.61 of VAT = 475.57.
    EXPECT_NEAR(totals.includingTax(), 475.57, 0.001) << "goods, crates and VAT";
}

TEST(InvoiceControlRows, theRateInForceOnTheInvoiceDayWins)
{
    // The other rates are copied from this one, so each differs just in the fields set after the
    // copy. Three share the regime pair 83 / 87 and compete by start date.
    VatRate old;
    old.id = 1;
    old.thirdPartyApplianceId = 83;
    old.productApplianceId = 87;
    old.startDate = ZavoDateTime::local(2020, 1, 1);
    VatRate current = old;
    current.id = 2;
    // The start carries a time of day on purpose. Comparing moments instead of days would make the
    // rate miss its own first day, 1 March.
    current.startDate = ZavoDateTime::local(2026, 3, 1, 14, 30);
    VatRate future = old;
    future.id = 4;
    future.startDate = ZavoDateTime::local(2099, 1, 1);
    VatRate other = old;
    other.id = 3;
    other.productApplianceId = 86;
    // The list is not sorted by start date, so picking the first or the last match would not give
    // the expected rates.
    const QList<VatRate> rates{future, old, current, other};
    struct Case
    {
        const char *name;
        qint64 thirdParty, product;
        QDate day;
        qint64 expected; // 0: none
    } cases[] = {
        {"the latest start not after the day", 83, 87, QDate(2026, 6, 1), 2},
        {"a start later on the same day already applies", 83, 87, QDate(2026, 3, 1), 2},
        {"the day before, the superseded rate", 83, 87, QDate(2026, 2, 28), 1},
        {"a future rate applies from its day", 83, 87, QDate(2099, 1, 1), 4},
        {"before every start, none", 83, 87, QDate(2019, 12, 31), 0},
        {"another product regime", 83, 86, QDate(2026, 6, 1), 3},
        {"an unknown pair", 84, 87, QDate(2026, 6, 1), 0},
    };
    for (const Case &c : cases) {
        const auto found = resolveVatRate(rates, c.thirdParty, c.product, c.day);
        // A missing result is mapped to 0, which no rate in the list has as its id.
        EXPECT_EQ(found ? found->id : 0, c.expected) << c.name;
    }
}

TEST(InvoiceControlPosting, checksComeInOrderAndTheDuplicateRuleIsThePairOfAccountAndRate)
{
    const QList<qint64> selection{7};
    // A line, a VAT row and a number that can be posted as they are. Each refused call below
    // spoils one element of this set, so the message shows which check answered.
    BreakdownRow line{"45", "100,00", 4456, 2, 20, true, ""};
    VatRow vat{2, "4456", "20,00", "100,00", "20,00", true};
    VatRow exempt{5, "", "0,00", "0,00", "0,00", true};
    EXPECT_EQ(postingError({}, "F1", {line}, {vat}), "Select at least one delivery");
    // A number made of spaces counts as missing, in keeping with the trimming done when the body
    // is built.
    EXPECT_EQ(postingError(selection, "   ", {line}, {vat}),
              "The supplier invoice number is required");
    BreakdownRow noAccount = line;
    noAccount.account.clear();
    EXPECT_EQ(postingError(selection, "F1", {noAccount}, {vat}),
              "Each line must have an accounting number");
    // Rate id 0 with a rate of 20,00 is not an exempt line; it is a line whose rate was never
    // resolved, and it blocks the posting.
    VatRow unknown = vat;
    unknown.vatRateId = 0;
    EXPECT_EQ(postingError(selection, "F1", {line}, {unknown}),
              "VAT rate not found in the referential");
    EXPECT_FALSE(postingError(selection, "F1", {line}, {vat, exempt}))
        << "an exempt line needs no account";
    VatRow otherAccount = vat;
    otherAccount.account = "4457";
    EXPECT_TRUE(duplicateVatRows({vat, otherAccount}).isEmpty())
        << "one rate on two accounts is no duplicate";
    EXPECT_FALSE(postingError(selection, "F1", {line}, {vat, otherAccount}));
    // The result holds row positions, and it names both members of the pair, 0 and 2, not just the
    // repeated one. The exempt row between them is left out.
    EXPECT_EQ(duplicateVatRows({vat, exempt, vat}), (QSet<int>{0, 2}));
    EXPECT_EQ(postingError(selection, "F1", {line}, {vat, vat}),
              "The same account / VAT rate association appears on several lines");

    // The body is built with no due date, a number padded with spaces and an exempt VAT row, to
    // see how each optional or untidy value is sent.
    const auto body = postingBody(selection,
                                  ZavoDateTime::local(2026, 12, 1),
                                  std::nullopt,
                                  "  F-88 ",
                                  false,
                                  {line},
                                  {vat, exempt});
    EXPECT_EQ(body.supplierInvoice, "F-88");
    EXPECT_FALSE(body.dueDate);
    ASSERT_EQ(body.vatBreakdowns.size(), 2);
    EXPECT_EQ(body.vatBreakdowns[0].accountingNumberId, 4456);
    EXPECT_FALSE(body.vatBreakdowns[1].accountingNumberId) << "an exempt line goes without account";
    // Absent values must reach the JSON as keys holding null, not as 0 or an empty text: an
    // account of 0 would read as an account id.
    const auto encoded = json::encode(body);
    EXPECT_TRUE(encoded["dueDate"].is_null());
    EXPECT_TRUE(encoded["vatBreakdowns"][1]["accountingNumberId"].is_null());
}

// ---- the model against a scripted server ----

QByteArray invoiceControlEnvelope(const nlohmann::ordered_json &response)
{
    // Wraps a payload the way a successful answer looks to the client: the data under "response"
    // and a null "error".
    nlohmann::ordered_json envelope;
    envelope["response"] = response;
    envelope["error"] = nullptr;
    return QByteArray::fromStdString(envelope.dump());
}

nlohmann::ordered_json noteJson(qint64 id, const char *header)
{
    // A list made of pairs that each start with a text becomes a JSON object. The id doubles as
    // the chrono number, so notes built with distinct ids differ in both.
    return {{"id", id},
            {"header", header},
            {"headerChrono", id},
            {"type", "ORDER"},
            {"status", "C"},
            {"deliveryDate", "2026-12-02T00:00:00"},
            {"orderReference", ""},
            {"receptionInfo", ""},
            {"dueDate", "2026-12-31T00:00:00"},
            {"amountExcludingTax", 100.0}};
}

nlohmann::ordered_json previewJson(double amount)
{
    // All figures derive from one amount at 20 %: 100 gives 20 of VAT and 120 in total. The single
    // breakdown line and the single VAT line agree with those totals. The extra pair of braces
    // around each of them makes an array of one object instead of a plain object.
    return {{"deliveryNotesCount", 1},
            {"amountExcludingTax", amount},
            {"vatAmount", amount * 0.2},
            {"amountDeposit", 0},
            {"amount", amount * 1.2},
            {"dueDate", "2027-01-31T00:00:00"},
            {"paymentConditionCode", ""},
            {"paymentConditionName", ""},
            {"nextInvoiceNumber", "FF000001"},
            {"accountingBreakdowns",
             {{{"accountingNumberId", 45},
               {"accountingNumberCode", "607000"},
               {"accountingNumberName", ""},
               {"amount", amount},
               {"vatRateId", 2},
               {"vatRate", 20.0},
               {"vatAccountId", 4456},
               {"vatAccountCode", ""},
               {"vatAccountName", ""}}}},
            {"vatBreakdowns",
             {{{"vatRateId", 2},
               {"vatRate", 20.0},
               {"accountingNumberId", 4456},
               {"accountingNumberCode", ""},
               {"accountingNumberName", ""},
               {"vatBase", amount},
               {"vatAmount", amount * 0.2}}}}};
}

// The body of each refused answer below, sent with status 500 or 409 and on several routes. The
// line breaks fall between JSON tokens, so the text still parses.
const QByteArray kInvoiceControlRefused
    = R"({"response": null, "error": {"error": {"errorCode": "ARRIVAL_NOT_INVOICEABLE",
    "errorMessage": "Refused", "errorDescription": "Refused", "errorDebugMessage": ""},
    "errorCause": {"errorCode": "ARRIVAL_NOT_INVOICEABLE", "errorMessage": "Refused",
    "errorDescription": "Refused", "errorDebugMessage": ""}, "errorDebugMessage": ""}})";

// Runs the real model against the scripted server. A test queues the answers first and then calls
// the model, so the order of queuing must follow the order of the requests. Returned futures are
// waited for, and the model's state is then polled where an answer may come later.
class InvoiceControlModelTest : public test::ApiTestFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is ready before the model is made, and it is torn down after the model
        // is gone.
        ApiTestFixture::SetUp();
        model = std::make_unique<ArrivalInvoiceControlModel>(&context);
        // With no delay, a tick asks for its preview without the usual pause. The test about
        // bursts sets a delay of its own.
        model->setPreviewDelay(0);
    }
    void TearDown() override
    {
        model.reset();
        ApiTestFixture::TearDown();
    }

    static Supplier supplierOf(qint64 id)
    {
        Supplier supplier;
        supplier.id = id;
        // The same third-party regime as in the rates used by these tests, so such a rate can
        // match this supplier.
        supplier.vatApplianceId = 83;
        return supplier;
    }

    int requestsTo(const QString &path) const
    {
        // Counts by exact path, so a test can show that a request was not sent, or was sent just
        // once, whatever else went to the server.
        int count = 0;
        for (const auto &request : server.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    // Supplier 1 with notes 11 and 12, note 11 ticked and previewed.
    void openWithPreview()
    {
        server.enqueueJson(200,
                           invoiceControlEnvelope(nlohmann::ordered_json::array(
                               {noteJson(11, "BL11"), noteJson(12, "BL12")})));
        model->setSupplier(supplierOf(1));
        ASSERT_TRUE(waitUntil([&] { return model->notes().size() == 2; }));
        server.enqueueJson(200, invoiceControlEnvelope(previewJson(100)));
        // The tick's future can finish while the preview is still to come, as the burst test
        // shows, so the preview itself is waited for separately.
        EXPECT_TRUE(waitFor(model->toggleNote(11))) << "the answer, not come within 5 s";
        ASSERT_TRUE(waitUntil([&] { return model->preview().has_value(); }));
    }

    // Declared before the model and therefore destroyed after it, since the model is given a
    // pointer to it.
    QWidget context;
    std::unique_ptr<ArrivalInvoiceControlModel> model;
};

TEST_F(InvoiceControlModelTest, aLateNoteListForTheSupplierNoLongerShownIsDropped)
{
    // Supplier 1's list answers after supplier 2's.
    server.enqueueJson(200,
                       invoiceControlEnvelope(nlohmann::ordered_json::array({noteJson(11, "OLD")})),
                       std::chrono::milliseconds(600));
    server.enqueueJson(200,
                       invoiceControlEnvelope(nlohmann::ordered_json::array({noteJson(21, "NEW")})));
    model->setSupplier(supplierOf(1));
    // Supplier 1's request must have reached the server before the supplier changes. Otherwise the
    // slow answer might not be the one given to it.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
    model->setSupplier(supplierOf(2));
    ASSERT_TRUE(waitUntil([&] { return server.answersSent() == 2; }));
    // An answer that was sent is not yet one that was handled. These 50 ms let the late list
    // arrive, so that a model accepting it would be caught showing "OLD".
    test::processEventsFor(std::chrono::milliseconds(50));
    ASSERT_EQ(model->notes().size(), 1);
    EXPECT_EQ(model->notes()[0].header, "NEW");
    // Dropping the late list must not leave the page waiting either.
    EXPECT_FALSE(model->loadingNotes());
    EXPECT_EQ(server.requests()[1].body.contains("\"supplier_id\":2"), true);
}

// The due date the server computes for an invoice day comes back as it
// keeps it, a UTC moment among them: the field shows its day in Paris.
TEST_F(InvoiceControlModelTest, aDueDateGivenAsAUtcMomentIsItsLocalDay)
{
    // The zone is set for the whole test, so the expected days do not depend on the machine that
    // runs it.
    const zavo::test::TimeZoneGuard paris("Europe/Paris");
    server.enqueueJson(200, invoiceControlEnvelope(nlohmann::ordered_json::array()));
    model->setSupplier(supplierOf(1));
    // The note list is finished before any due date is queued, so its request cannot take one of
    // those answers.
    ASSERT_TRUE(waitUntil([&] { return server.answersSent() == 1 && !model->loadingNotes(); }));
    QDate invoiceDay(2027, 2, 1);
    for (const auto &form : zavo::test::kParisStoredDays) {
        SCOPED_TRACE(form.stored);
        server.enqueueJson(200, invoiceControlEnvelope(form.stored));
        // Each turn sets a day different from the last, so the model has a new date to ask about
        // for every stored form.
        invoiceDay = invoiceDay.addDays(1);
        model->setInvoiceDate(invoiceDay);
        ASSERT_TRUE(waitUntil([&] { return !model->loadingDueDate(); }));
        // Checked with an assertion because the next line dereferences the optional.
        ASSERT_TRUE(model->dueDate());
        EXPECT_EQ(model->dueDate()->toString(Qt::ISODate).toStdString(), form.localDay);
    }
}

TEST_F(InvoiceControlModelTest, aFailedPreviewClearsThePreviousOneAndPostingWaits)
{
    openWithPreview();
    model->setInvoiceNumber("F-1");
    // Shows that posting was possible beforehand, so the refusal further down comes from the
    // failed preview and not from a missing number or selection.
    ASSERT_TRUE(model->canPost());
    server.enqueueJson(500, kInvoiceControlRefused);
    EXPECT_TRUE(waitFor(model->toggleNote(12))) << "the answer, not come within 5 s";
    // Both conditions are needed: the loading flag alone could be read as false before the second
    // request has even started.
    ASSERT_TRUE(waitUntil(
        [&] { return !model->loadingPreview() && requestsTo("/Arrival/Invoice/Preview") == 2; }));
    test::processEventsFor(std::chrono::milliseconds(20));
    EXPECT_FALSE(model->preview()) << "the preview of note 11 alone must not stand for 11 and 12";
    EXPECT_TRUE(model->breakdownRows().isEmpty());
    EXPECT_TRUE(model->vatRows().isEmpty());
    EXPECT_FALSE(model->canPost());
    // The failure is told to the user once, not once per cleared part.
    EXPECT_EQ(spy.notifications.size(), 1);
    // Calling post directly, without going through canPost first, must also end without sending
    // anything.
    EXPECT_TRUE(waitFor(model->post())) << "the answer, not come within 5 s";
    EXPECT_EQ(requestsTo("/Arrival/Invoice/Generate"), 0);
}

// VAT rates that cannot be read are not a folder without any: adding a VAT
// line or giving a breakdown line its rate reads them again; while they stay
// unread no regime is asked and that is told, never "No VAT rate found".
TEST_F(InvoiceControlModelTest, unreadVatRatesAreReadAgainAndNeverToldAsNoRateFound)
{
    // A first failed read leaves the rates unread, which is the state every step below starts
    // from.
    server.enqueueJson(500, kInvoiceControlRefused);
    EXPECT_TRUE(waitFor(model->loadVatRates())) << "the answer, not come within 5 s";
    openWithPreview();
    int asked = 0;
    QStringList told;
    ArrivalInvoiceControlModel::Prompts prompts;
    // The prompts answer at once in place of dialogs: confirmations say yes, the account is 45,
    // and the regime prompt counts its calls and returns nothing, as if it had been closed.
    prompts.confirmDiscardEdits = prompts.confirmModify = prompts.confirmPosting = [] {
        return QtFuture::makeReadyFuture(true);
    };
    prompts.productAppliance = [&asked](const QSet<qint64> &) {
        ++asked;
        return QtFuture::makeReadyFuture(std::optional<ValueItem>());
    };
    prompts.account = [] {
        ValueItem account;
        account.id = 45;
        return QtFuture::makeReadyFuture(std::optional<ValueItem>(account));
    };
    // All three kinds of message go into one list, so a wrong text is seen whichever way it is
    // told.
    prompts.error = prompts.warning = prompts.success = [&told](const QString &text) {
        told << text;
    };
    model->setPrompts(prompts);
    const QString unread
        = tx("The VAT rates could not be read: no rate can be given to the line.",
             "Les taux de TVA n'ont pas pu être lus : aucun taux ne peut être donné à la ligne.");
    const struct
    {
        const char *name;
        std::function<QFuture<void>()> act;
    } steps[] = {{"a VAT line added", [&] { return model->addVatRow(); }},
                 {"a breakdown line without a rate", [&] {
                      // The new line has an account but no rate. Giving it an amount and
                      // submitting that is what makes the model look for one.
                      EXPECT_TRUE(waitFor(model->addBreakdownRow()))
                          << "the answer, not come within 5 s";
                      const int added = int(model->breakdownRows().size()) - 1;
                      model->setBreakdownAmount(added, QStringLiteral("99,00"));
                      return model->submitBreakdownAmount(added);
                  }}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        told.clear();
        // Taken before the step, so the check below measures what this step alone asked for.
        const int reads = requestsTo("/Vat/Rate/Search");
        server.enqueueJson(500, kInvoiceControlRefused);
        EXPECT_TRUE(waitFor(step.act())) << "the answer, not come within 5 s";
        EXPECT_EQ(requestsTo("/Vat/Rate/Search"), reads + 1) << "read again";
        EXPECT_EQ(asked, 0) << "a regime asked among none";
        // Comparing the whole list also rules out a second message beside the expected one.
        EXPECT_EQ(told, QStringList{unread});
    }
    // Now the read succeeds, with one rate whose third-party regime 83 is the supplier's. The
    // count of prompts goes from 0 to 1, which shows that the earlier failures were not remembered
    // as an empty list.
    server.enqueueJson(200, R"({"response": {"totalListCount": 1, "dataList": [
        {"id": 2, "thirdPartyApplianceId": 83, "productApplianceId": 86, "rate": 20,
         "startDate": "2026-01-01T00:00:00"}]}})");
    EXPECT_TRUE(waitFor(model->addVatRow())) << "the answer, not come within 5 s";
    EXPECT_EQ(asked, 1) << "read, the regime is asked";
}

TEST_F(InvoiceControlModelTest, aPreviewForAnOlderSelectionIsDroppedAndABurstSendsOneRequest)
{
    server.enqueueJson(200,
                       invoiceControlEnvelope(nlohmann::ordered_json::array(
                           {noteJson(11, "BL11"), noteJson(12, "BL12")})));
    model->setSupplier(supplierOf(1));
    ASSERT_TRUE(waitUntil([&] { return model->notes().size() == 2; }));
    model->setPreviewDelay(1000); // the two ticks below come well within it
    server.enqueueJson(200, invoiceControlEnvelope(previewJson(200)));
    EXPECT_TRUE(waitFor(model->toggleNote(12))) << "the answer, not come within 5 s";
    // Both ticks fall within the delay, so a single request goes out, carrying the selection as it
    // stands at the end. One queued answer is therefore enough.
    EXPECT_TRUE(waitFor(model->toggleNote(11))) << "the answer, not come within 5 s";
    EXPECT_TRUE(model->previewPending());
    ASSERT_TRUE(waitUntil([&] { return model->preview().has_value(); }));
    EXPECT_EQ(requestsTo("/Arrival/Invoice/Preview"), 1);
    const auto sent = nlohmann::json::parse(server.requests().last().body.toStdString());
    // The ids go out in the order they were ticked, 12 then 11, not in the order of the list.
    EXPECT_EQ(sent["deliveryNotesIds"], nlohmann::json({12, 11}));

    // The answer for {12} is slow; emptying the selection meanwhile clears
    // the preview at once and the late answer is dropped.
    model->setPreviewDelay(0);
    server.enqueueJson(200,
                       invoiceControlEnvelope(previewJson(999)),
                       std::chrono::milliseconds(400));
    EXPECT_TRUE(waitFor(model->toggleNote(11))) << "the answer, not come within 5 s";
    // The request has to be under way before the selection is emptied; otherwise there would be no
    // late answer to drop.
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/Arrival/Invoice/Preview") == 2; }));
    EXPECT_TRUE(model->loadingPreview());
    EXPECT_TRUE(waitFor(model->toggleNote(12))) << "the answer, not come within 5 s";
    EXPECT_FALSE(model->preview()) << "an empty selection clears the preview at once";
    EXPECT_FALSE(model->loadingPreview());
    EXPECT_TRUE(model->breakdownRows().isEmpty());
    // The three answers are the note list, the preview of 200 and the late one of 999. As before,
    // a short wait after the sending gives the last one time to be handled.
    ASSERT_TRUE(waitUntil([&] { return server.answersSent() == 3; }));
    test::processEventsFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(model->preview()) << "the late answer is dropped";
}

TEST_F(InvoiceControlModelTest, aPostingCannotStartWhileOneRunsAndAFinishedOneReloadsTheNotes)
{
    openWithPreview();
    model->setInvoiceNumber("  F-1 ");
    ASSERT_TRUE(model->canPost());
    // The delay keeps the first posting open long enough for the second press to fall inside it.
    server.enqueueJson(200, invoiceControlEnvelope(true), std::chrono::milliseconds(200));
    // Answers the reload that follows a successful posting: note 11 is invoiced and no longer in
    // the list.
    server.enqueueJson(200,
                       invoiceControlEnvelope(
                           nlohmann::ordered_json::array({noteJson(12, "BL12")})));
    // The future is kept, not awaited, and the flag is read straight after: it must be set before
    // the event loop runs again, or a quick second press could slip through.
    auto first = model->post();
    EXPECT_TRUE(model->posting());
    EXPECT_FALSE(model->canPost());
    EXPECT_TRUE(waitFor(model->post()))
        << "the answer, not come within 5 s"; // a second press while the first runs sends nothing
    ASSERT_TRUE(waitFor(first));
    ASSERT_TRUE(waitUntil([&] { return model->notes().size() == 1; }));
    EXPECT_EQ(requestsTo("/Arrival/Invoice/Generate"), 1);
    // The last request is the reload of the notes, so the posting is the one before it.
    const auto sent = nlohmann::json::parse(
        server.requests()[int(server.requests().size()) - 2].body.toStdString());
    EXPECT_EQ(sent["supplierInvoice"], "F-1");
    EXPECT_EQ(sent["deliveryNotesIds"], nlohmann::json({11}));
    EXPECT_EQ(sent["manuallyModified"], false);
    EXPECT_TRUE(model->invoiceNumber().isEmpty());
    EXPECT_TRUE(model->selectedIds().isEmpty());
    EXPECT_FALSE(model->preview());
    EXPECT_FALSE(model->posting());
}

TEST_F(InvoiceControlModelTest, aRefusedPostingKeepsEverythingForAnotherTry)
{
    openWithPreview();
    model->setInvoiceNumber("F-1");
    server.enqueueJson(409, kInvoiceControlRefused);
    EXPECT_TRUE(waitFor(model->post())) << "the answer, not come within 5 s";
    EXPECT_FALSE(model->posting());
    // Still being able to post shows that the busy flag was released and that number, selection
    // and preview were all kept.
    EXPECT_TRUE(model->canPost());
    EXPECT_EQ(model->invoiceNumber(), "F-1");
    EXPECT_EQ(model->selectedIds(), QList<qint64>{11});
    EXPECT_TRUE(model->preview());
}

// The columns are sized from the window's width: a page shown in a narrow
// window and then widened takes the widths of the wide one, and a text its
// narrow cell cut reads whole.
TEST_F(InvoiceControlModelTest, theColumnsFollowAResizedWindowAndTheirTextsAreCutNoMore)
{
    // This answer is bound to its path, so it cannot be handed to the request for the note list.
    server.enqueueJsonFor(QStringLiteral("/Vat/Rate/Search"),
                          200,
                          R"({"response": {"totalListCount": 0, "dataList": []}})");
    QWidget window;
    window.resize(1280, 720);
    auto *page = new ArrivalInvoiceControlPage(&window);
    (new QVBoxLayout(&window))->addWidget(page);
    window.show();
    // Resizes the window, lets the resize be delivered, then reads the width of column 4. The
    // window keeps the new size afterwards.
    const auto widthAt = [&](int windowWidth, int windowHeight) {
        window.resize(windowWidth, windowHeight);
        QApplication::processEvents();
        return noteColumnWidths(page)[4];
    };
    const int wide = widthAt(1920, 1080);
    // The narrow size is measured last on purpose: the window stays at 1280, and the note below is
    // first shown at that width.
    const int narrow = widthAt(1280, 720);
    ASSERT_GT(wide, narrow + 20) << "the supplier's delivery-note column grows with the window";

    // A reference that fits the wide column, not the narrow one.
    QString reference = QStringLiteral("BL");
    // Digits are added until the text reaches about halfway between the two widths. With columns
    // of 100 and 140, it would stop at the first length of 116 or more: too long for one and short
    // enough for the other.
    while (page->fontMetrics().horizontalAdvance(reference) < (narrow + wide) / 2 - 4)
        reference += QChar(char16_t(u'0' + reference.size() % 10));
    auto note = noteJson(11, "BL11");
    note["orderReference"] = reference.toStdString();
    server.enqueueJson(200, invoiceControlEnvelope(nlohmann::ordered_json::array({note})));
    page->model().setSupplier(supplierOf(1));
    // The label is found by its tooltip, which holds the full reference even when the visible text
    // is cut. It is searched for again on each call, so no pointer to a label is kept across the
    // resize.
    const auto referenceCell = [&]() -> QLabel * {
        auto *row = page->findChild<QWidget *>(QStringLiteral("invoiceControlNote_11"));
        if (!row)
            return nullptr;
        for (QLabel *label : row->findChildren<QLabel *>())
            if (label->toolTip() == reference)
                return label;
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return referenceCell() && referenceCell()->isVisible(); }));
    EXPECT_EQ(referenceCell()->width(), narrow);
    EXPECT_NE(referenceCell()->text(), reference) << "cut in the narrow window";

    window.resize(1920, 1080);
    ASSERT_TRUE(waitUntil([&] { return referenceCell() && referenceCell()->isVisible(); }));
    // The cell must take the measured wide width without the notes being fetched again; the
    // window's resize is the sole trigger.
    EXPECT_EQ(referenceCell()->width(), wide);
    EXPECT_EQ(referenceCell()->text(), reference) << "whole once the window is wide";
    QLabel *heading = nullptr;
    for (QLabel *label : page->findChildren<QLabel *>())
        if (label->text() == QStringLiteral("Supplier BL"))
            heading = label;
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->width(), wide) << "the heading stays over its column";
    // Unlike the reference column, the amount columns have a set width, scaled for the page, and
    // must not grow with the window.
    const int amountWidth = scaled(page, 110);
    int amountTitles = 0;
    for (QLabel *label : page->findChildren<QLabel *>())
        if (label->toolTip() == QStringLiteral("AMOUNT")) {
            ++amountTitles;
            EXPECT_EQ(label->width(), amountWidth);
        }
    // Without this count the loop would also pass if no title matched and no width had been
    // compared.
    EXPECT_EQ(amountTitles, 2) << "the breakdown's and the VAT's";
}

} // namespace
} // namespace zavo
