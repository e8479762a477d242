// What the batch issue screens decide before sending anything: which supply
// notes are mailed, printed and saved (mailing off prints and saves what the
// "without recipient" options would otherwise leave undone), how their amounts
// read, which statuses and printed-state keys bulk printing asks for, and
// that an invoice covering several documents is printed once.
#include "pages/arrival/arrival_dashboard_view/arrival_supply_note_edition_view.h"
#include "pages/arrival/arrival_dashboard_view/supply_note_issue_plan.h"
#include "pages/sale/sale_dashboard_view/sale_delivery_note_edition_view.h"
#include "pages/sale/sale_dashboard_view/sale_mass_document_kind.h"
#include "time_zone_guard.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace zavo::test {
namespace {

ArrivalHeader document(qint64 id)
{
    ArrivalHeader header;
    header.id = id;
    header.header = QStringLiteral("BA-%1").arg(id);
    return header;
}

// Keeps the order of the documents, so the comparisons below check the sequence as well as the
// content.
QList<qint64> ids(const QList<ArrivalHeader> &documents)
{
    QList<qint64> out;
    for (const ArrivalHeader &d : documents)
        out << d.id;
    return out;
}

TEST(SupplyNoteIssuePlan, SplitsTheDocumentsByOptionsAndRecipients)
{
    const QList<ArrivalHeader> five{document(1), document(2), document(3), document(4), document(5)};
    struct Case
    {
        const char *name;
        bool mail;
        PrintOption print;
        PdfOption pdf;
        // Ids of the documents without a recipient. No value means that recipients were not looked
        // up, which is different from an empty list, where all of them have one.
        std::optional<QList<qint64>> without;
        QList<qint64> mailed, printed, saved;
    };
    // In the first case 2 and 4 have no recipient, so 1, 3 and 5 are mailed and the two others are
    // printed and saved. With mailing on and no list given, all five are mailed.
    const Case cases[] = {
        {"mail on, only those without recipient", true, PrintOption::printUnique, PdfOption::pdfNoEmail,
         QList<qint64>{2, 4}, {1, 3, 5}, {2, 4}, {2, 4}},
        {"mail on, everything", true, PrintOption::printAll, PdfOption::pdfAll, std::nullopt,
         {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
        {"mail on, nothing else", true, PrintOption::noPrint, PdfOption::noPdf, std::nullopt,
         {1, 2, 3, 4, 5}, {}, {}},
        // Mailing off: a document with a recipient is not mailed, so the
        // options that take unmailed documents print and save it too.
        {"mail off, only those without recipient", false, PrintOption::printUnique, PdfOption::pdfNoEmail,
         std::nullopt, {}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
        {"mail off, nothing", false, PrintOption::noPrint, PdfOption::noPdf, std::nullopt, {}, {}, {}},
    };
    for (const Case &c : cases) {
        // Adds the case's name to a failure, since the checks are the same lines for all cases.
        SCOPED_TRACE(c.name);
        const auto plan = SupplyNoteIssuePlan::make(five, c.mail, c.print, c.pdf, c.without);
        EXPECT_EQ(ids(plan.toMail), c.mailed);
        EXPECT_EQ(ids(plan.toPrint), c.printed);
        EXPECT_EQ(ids(plan.toPdf), c.saved);
    }
}

TEST(SupplyNoteIssuePlan, AsksForRecipientsOnlyWhenMailsGoOutAndAnOptionDependsOnThem)
{
    // printUnique and pdfNoEmail are the options whose result depends on who has a recipient.
    // Printing or saving everything gives the same lists either way, and with mailing off no
    // document is mailed, so the lookup can be spared in both situations.
    EXPECT_TRUE(SupplyNoteIssuePlan::needsRecipients(true, PrintOption::printUnique, PdfOption::noPdf));
    EXPECT_TRUE(SupplyNoteIssuePlan::needsRecipients(true, PrintOption::noPrint, PdfOption::pdfNoEmail));
    EXPECT_FALSE(SupplyNoteIssuePlan::needsRecipients(true, PrintOption::printAll, PdfOption::pdfAll));
    EXPECT_FALSE(SupplyNoteIssuePlan::needsRecipients(false, PrintOption::printUnique, PdfOption::pdfNoEmail));
}

TEST(SupplyNoteIssuePlan, AFailedMailIsPrintedAfterTheDocumentsWithoutRecipient)
{
    const QList<ArrivalHeader> five{document(1), document(2), document(3), document(4), document(5)};
    auto plan = SupplyNoteIssuePlan::make(five, true, PrintOption::printUnique, PdfOption::noPdf,
                                          QList<qint64>{2, 4});
    // Document 3 was due to be mailed only. Its failure makes it an unmailed document, so it joins
    // 2 and 4 at the end of the print list, while noPdf keeps the PDF list empty.
    plan.mailFailed(document(3));
    EXPECT_EQ(ids(plan.toPrint), (QList<qint64>{2, 4, 3}));
    EXPECT_TRUE(plan.toPdf.isEmpty());

    // The empty list says that all five have a recipient, so nothing is due to be saved at first.
    // When the mail for 1 fails, the PDF list gains it, but the print list already has it and must
    // not print it twice.
    auto all = SupplyNoteIssuePlan::make(five, true, PrintOption::printAll, PdfOption::pdfNoEmail,
                                         QList<qint64>{});
    all.mailFailed(document(1));
    EXPECT_EQ(ids(all.toPrint), (QList<qint64>{1, 2, 3, 4, 5})); // already there once
    EXPECT_EQ(ids(all.toPdf), (QList<qint64>{1}));
}

TEST(SupplyNoteIssuePlan, TheSummarySaysWhatBecameOfEachDocument)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // After the id and the name come mailed, the mail error, printed and PDF saved. For the last
    // two, no value means not attempted and false means failed. The error text "refused" shows in
    // the line only as "mail failed".
    QList<SupplyNoteOutcome> outcomes{{1, "BA-1", true, std::nullopt, std::nullopt, std::nullopt},
                                      {2, "BA-2", false, QString("refused"), true, std::nullopt},
                                      {3, "BA-3", false, std::nullopt, false, true},
                                      {4, "BA-4", false, std::nullopt, std::nullopt, std::nullopt}};
    EXPECT_EQ(supplyNoteOutcomeLines(outcomes),
              (QStringList{"BA-1 : mailed",
                           "BA-2 : mail failed, printed",
                           "BA-3 : print failed, PDF saved",
                           "BA-4 : nothing done"}));
}

TEST(SupplyNoteAmounts, ExcludingTaxIsTotalLessVatAndDepositsInItsShortestForm)
{
    // Missing amounts count as zero, so three of them read "0.0". 130 less 20 and 10 gives
    // "100.0": one decimal remains even for a whole number, while 1018.80 loses its final zero.
    const struct
    {
        std::optional<double> total, vat, deposit;
        QString shown;
    } cases[] = {
        {120, 20, std::nullopt, "100.0"},
        {1250.5, 16, std::nullopt, "1234.5"},
        {130, 20, 10, "100.0"},
        {std::nullopt, std::nullopt, std::nullopt, "0.0"},
        {10.1, 0, 0, "10.1"},
        // A difference of amounts in cents reads in cents, without the noise
        // of its binary subtraction.
        {100.10, 16.68, std::nullopt, "83.42"},
        {1234.56, 205.76, 10, "1018.8"},
        {59.95, 9.99, 0.3, "49.66"},
    };
    for (const auto &c : cases) {
        ArrivalHeader header;
        header.totalAmount = c.total;
        header.totalAmountVat = c.vat;
        header.totalAmountDeposit = c.deposit;
        EXPECT_EQ(ArrivalSupplyNoteEditionView::amountText(
                      ArrivalSupplyNoteEditionView::amountExcludingTax(header)),
                  c.shown);
    }
}

TEST(DeliveryNoteAmounts, ExcludingTaxIsTotalLessVatAndDepositsInCents)
{
    // A missing total counts as 0, so a VAT of 4.5 alone gives -4.5; the result is not held at
    // zero.
    const struct
    {
        std::optional<double> total, vat, deposit;
        double expected;
    } cases[] = {
        {120, 20, std::nullopt, 100},
        {100.10, 16.68, std::nullopt, 83.42},
        {59.95, 9.99, 0.3, 49.66},
        {std::nullopt, 4.5, std::nullopt, -4.5},
    };
    for (const auto &c : cases) {
        SaleHeader header;
        header.totalAmount = c.total;
        header.totalAmountVat = c.vat;
        header.totalAmountDeposit = c.deposit;
        // Compares doubles exactly, so the result has to be rounded to cents: a plain subtraction
        // that ends a tiny fraction away from 83.42 would fail.
        EXPECT_EQ(SaleDeliveryNoteEditionView::amountExcludingTax(header), c.expected)
            << c.total.value_or(0) << " - " << c.vat.value_or(0);
    }
}

// A delivery the server keeps as a UTC moment is listed on its Paris day,
// across midnight and both clock changes; a local reading keeps its day.
TEST(BatchIssueLists, TheDeliveryDayIsTheLocalDayOfTheStoredMoment)
{
    // Fixes the local zone for the whole test, so the expected days do not depend on the machine's
    // own setting.
    const TimeZoneGuard paris("Europe/Paris");
    // Paris is one hour ahead of UTC in winter and two in summer. 22:30Z on 27 March is 23:30 the
    // same day, but on 28 March, after the change, it is 00:30 on the 29th. The last row has no Z
    // and is read as local time, so it stays on the 28th.
    const struct
    {
        const char *stored;
        const char *shown;
    } cases[] = {
        {"2027-03-27T22:30:00.000Z", "27/03/2027"},
        {"2027-03-27T23:30:00.000Z", "28/03/2027"}, // 00:30, the night of the spring change
        {"2027-03-28T22:30:00.000Z", "29/03/2027"},
        {"2027-10-30T22:30:00.000Z", "31/10/2027"}, // 00:30, the night of the autumn change
        {"2027-10-31T23:30:00.000Z", "01/11/2027"},
        {"2027-03-28T00:30:00.000", "28/03/2027"},
    };
    // Counted from zero and used for both lists, so moving the date column in either one means
    // changing this test.
    constexpr int kDateColumn = 3;
    for (const auto &c : cases) {
        const ZavoDateTime stored = *ZavoDateTime::parse(QString::fromLatin1(c.stored));
        ArrivalHeader receipt = document(1);
        receipt.deliveryDate = stored;
        EXPECT_EQ(ArrivalSupplyNoteEditionView::rowOf({receipt}).row.cells[kDateColumn].text.toStdString(),
                  c.shown)
            << "supply note " << c.stored;
        SaleHeader sale;
        sale.deliveryDate = stored;
        EXPECT_EQ(SaleDeliveryNoteEditionView::rowOf({sale}).row.cells[kDateColumn].text.toStdString(), c.shown)
            << "delivery note " << c.stored;
    }
    // A sale without a delivery date gives an empty cell, not a default date.
    EXPECT_EQ(SaleDeliveryNoteEditionView::rowOf({SaleHeader()}).row.cells[kDateColumn].text, QString());
}

TEST(SaleMassDocumentKinds, StatusesFollowTheKind)
{
    using K = SaleMassDocumentKind;
    // The lists get shorter from one kind to the next: a picking note drops Q, a delivery note
    // also drops O and P, and an invoice keeps F alone.
    EXPECT_EQ(SaleMassDocumentKinds::statusFilter(K::quote), (QStringList{"Q", "O", "P", "C", "F"}));
    EXPECT_EQ(SaleMassDocumentKinds::statusFilter(K::pickingNote), (QStringList{"O", "P", "C", "F"}));
    EXPECT_EQ(SaleMassDocumentKinds::statusFilter(K::deliveryNote), (QStringList{"C", "F"}));
    EXPECT_EQ(SaleMassDocumentKinds::statusFilter(K::invoice), (QStringList{"F"}));
    EXPECT_EQ(SaleMassDocumentKinds::statusOriginFilter(K::order), (QStringList{"Q", "O"}));
    EXPECT_FALSE(SaleMassDocumentKinds::statusOriginFilter(K::deliveryNote));
    EXPECT_FALSE(SaleMassDocumentKinds::statusOriginFilter(K::invoice));
}

TEST(SaleMassDocumentKinds, ThePrintStateSetsOnlyTheKindsOwnKey)
{
    SaleFilter filter;
    // Two keys of other kinds are set beforehand, so the checks show that they are cleared and not
    // merely left unset.
    filter.quoteAlreadyEdited = true;
    filter.deliveryNoteAlreadyEdited = true;
    SaleMassDocumentKinds::applyPrintState(SaleMassDocumentKind::invoice, filter, SaleEditionPrintState::toPrint);
    // EXPECT_FALSE on an optional tests whether it holds a value, not what the value is. Here the
    // key must be present and false, so it is compared with an optional.
    EXPECT_EQ(filter.invoiceAlreadyEdited, std::optional<bool>(false));
    EXPECT_FALSE(filter.quoteAlreadyEdited);
    EXPECT_FALSE(filter.orderAlreadyEdited);
    EXPECT_FALSE(filter.pickingNoteAlreadyEdited);
    EXPECT_FALSE(filter.deliveryNoteAlreadyEdited);

    // Asking for all documents sets no key at all, and the invoice key left by the previous call
    // is removed too.
    SaleMassDocumentKinds::applyPrintState(SaleMassDocumentKind::deliveryNote, filter, SaleEditionPrintState::all);
    EXPECT_FALSE(filter.invoiceAlreadyEdited);
    EXPECT_FALSE(filter.deliveryNoteAlreadyEdited);
}

TEST(SaleMassDocumentKinds, AnInvoiceOfSeveralDocumentsIsPrintedOnceAndDocumentsWithoutOneAreSkipped)
{
    const auto sale = [](qint64 id, std::optional<qint64> invoice) {
        SaleHeader header;
        header.id = id;
        header.invoiceId = invoice;
        return header;
    };
    // Sales 1, 2 and 5 share invoice 70, so only the first of them stays. Sale 3 has no invoice
    // and is left out, and sale 4 brings invoice 71, which gives 1 and 4.
    const QList<SaleHeader> chosen{sale(1, 70), sale(2, 70), sale(3, std::nullopt), sale(4, 71), sale(5, 70)};
    QList<qint64> printed;
    for (const SaleHeader &h : SaleMassDocumentKinds::printable(SaleMassDocumentKind::invoice, chosen))
        printed << h.id;
    EXPECT_EQ(printed, (QList<qint64>{1, 4}));
    // Delivery notes belong to the sale itself, so none is merged or skipped, not even sale 3.
    EXPECT_EQ(SaleMassDocumentKinds::printable(SaleMassDocumentKind::deliveryNote, chosen).size(), 5);
    EXPECT_TRUE(SaleMassDocumentKinds::printable(SaleMassDocumentKind::invoice, {sale(3, std::nullopt)}).isEmpty());
}

} // namespace
} // namespace zavo::test
