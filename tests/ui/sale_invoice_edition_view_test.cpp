// The invoice issuing screen without a working server: what it computes for
// the creation request (dates, customer, range of numbers, footer total),
// how its options follow one another, and the screen left without invoice
// document settings (no sender: nothing is mailed and the mail boxes are off).
#include "api_test_fixture.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_date_form_field.h"
#include "core/client_clock.h"
#include "models/sale/sale_header.h"
#include "models/sale/sale_invoice.h"
#include "models/sale/sale_requests.h"
#include "pages/sale/sale_dashboard_view/sale_invoice_edition_view.h"
#include "pages/sale/sale_dashboard_view/sale_invoice_issuing.h"
#include "theme/components/zavo_elevated_button.h"

#include <QSignalSpy>

using namespace zavo;
using namespace zavo::test;

namespace {

SaleHeader noteOf(qint64 id,
                  std::optional<QString> customer,
                  std::optional<double> total,
                  std::optional<double> vat,
                  std::optional<double> deposit)
{
    SaleHeader note;
    note.id = id;
    note.customerCode = customer;
    note.totalAmount = total;
    note.totalAmountVat = vat;
    note.totalAmountDeposit = deposit;
    return note;
}

InvoiceInformation invoiceNumbered(qint64 number)
{
    InvoiceInformation invoice;
    invoice.id = number * 10;
    invoice.invoice = number;
    return invoice;
}

TEST(SaleInvoiceIssuing, TheRangeGivesTheSmallestAndLargestNumbersWhateverTheOrder)
{
    struct Case
    {
        QList<qint64> numbers;
        QString range;
    };
    const Case cases[] = {
        {{}, ""},
        {{1203}, "1203"},
        {{1203, 1203}, "1203"},
        {{1210, 1203, 1207}, "1203-1210"},
    };
    for (const Case &c : cases) {
        QList<InvoiceInformation> invoices;
        for (qint64 number : c.numbers)
            invoices << invoiceNumbered(number);
        EXPECT_EQ(SaleInvoiceIssuing::invoiceRange(invoices), c.range) << c.range.toStdString();
    }
}

TEST(SaleInvoiceIssuing, TheCreationBodyTakesTheDateOptionAndTheFirstNotesCustomer)
{
    const QList<SaleHeader> notes{noteOf(7, std::nullopt, 10, 1, 0), noteOf(3, "C0002", 10, 1, 0)};
    const ZavoDateTime picked = ZavoDateTime::local(2026, 12, 20);
    const SaleInvoiceParameters byDelivery
        = SaleInvoiceIssuing::invoiceParameters(notes, InvoiceGenerationOption::deliveryDate, picked);
    EXPECT_EQ(byDelivery.deliveryNotesIds, (QList<qint64>{7, 3}));
    EXPECT_FALSE(byDelivery.invoiceDate.has_value()) << "the server dates the invoices";
    EXPECT_EQ(byDelivery.customerCode, "") << "the first note has no customer code";
    const SaleInvoiceParameters specific
        = SaleInvoiceIssuing::invoiceParameters({notes[1], notes[0]},
                                                InvoiceGenerationOption::invoiceDate,
                                                picked);
    EXPECT_EQ(specific.invoiceDate, std::optional<ZavoDateTime>(picked));
    EXPECT_EQ(specific.customerCode, "C0002");
}

TEST(SaleInvoiceIssuing, TheFooterTotalIsLessVatAndDepositsAnAbsentAmountCountingZero)
{
    const QList<SaleHeader> notes{noteOf(1, "C1", 120.0, 20.0, 5.0),
                                  noteOf(2, "C1", 50.0, std::nullopt, std::nullopt),
                                  noteOf(3, "C1", std::nullopt, 3.0, std::nullopt)};
    EXPECT_DOUBLE_EQ(SaleInvoiceIssuing::totalExcludingTax(notes), 95.0 + 50.0 - 3.0);
    SaleInvoice invoice;
    invoice.amountExcludingTax = 12.5;
    EXPECT_DOUBLE_EQ(SaleInvoiceIssuing::totalExcludingTax(QList<SaleInvoice>{invoice, invoice}), 25.0);
}

class SaleInvoiceEditionOptions : public ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        view = std::make_unique<SaleInvoiceEditionView>();
        QSignalSpy ready(view.get(), &SaleInvoiceEditionView::ready);
        ASSERT_TRUE(waitUntil([&] { return ready.count() == 1; }));
    }
    void TearDown() override
    {
        view.reset();
        ApiTestFixture::TearDown();
    }
    const ScopedClientClock clock{QDateTime(QDate(2026, 12, 31), QTime(23, 30))};
    std::unique_ptr<SaleInvoiceEditionView> view;
};

TEST_F(SaleInvoiceEditionOptions, WithoutDocumentSettingsNothingIsMailedAndTheMailBoxesAreOff)
{
    EXPECT_FALSE(view->documentSettings().has_value());
    EXPECT_FALSE(view->sendByMail());
    EXPECT_FALSE(view->attachDeliveryNotes());
    EXPECT_FALSE(view->mailBox()->isEnabled());
    EXPECT_FALSE(view->attachBox()->isEnabled());
    // The print choice stays as it was: invoices with a recipient are neither
    // mailed nor printed unless the user changes it.
    EXPECT_EQ(view->printOption(), PrintOption::printUnique);
    EXPECT_EQ(view->pdfOption(), PdfOption::noPdf);
    EXPECT_FALSE(view->issueButton()->isEnabled()) << "nothing ticked";
}

TEST_F(SaleInvoiceEditionOptions, ChangingTheMailChoiceTurnsTheWithoutRecipientChoicesIntoAll)
{
    view->setPrintOption(PrintOption::printUnique);
    view->setPdfOption(PdfOption::pdfNoEmail);
    view->setSendByMail(false);
    EXPECT_EQ(view->printOption(), PrintOption::printAll);
    EXPECT_EQ(view->pdfOption(), PdfOption::pdfAll);
    view->setSendByMail(true);
    EXPECT_EQ(view->printOption(), PrintOption::printAll) << "not brought back";
    EXPECT_EQ(view->pdfOption(), PdfOption::pdfAll);
    // Other choices are left alone.
    view->setPrintOption(PrintOption::noPrint);
    view->setSendByMail(false);
    EXPECT_EQ(view->printOption(), PrintOption::noPrint);
    // Ticking the box widens them too.
    view->setPrintOption(PrintOption::printUnique);
    view->setSendByMail(true);
    EXPECT_EQ(view->printOption(), PrintOption::printAll);
}

TEST_F(SaleInvoiceEditionOptions, TheSpecificDateIsDisabledUnderTheDeliveryDateAndKeepsItsValue)
{
    const QDateTime opened = view->specificDate();
    EXPECT_EQ(opened.date(), QDate(2026, 12, 31)) << "the moment the screen opened";
    EXPECT_LE(opened.secsTo(ClientClock::now()), 60);
    EXPECT_TRUE(view->specificDateField()->isEnabled());
    view->setDateOption(InvoiceGenerationOption::deliveryDate);
    EXPECT_FALSE(view->specificDateField()->isEnabled());
    view->setDateOption(InvoiceGenerationOption::invoiceDate);
    EXPECT_TRUE(view->specificDateField()->isEnabled());
    EXPECT_EQ(view->specificDate(), opened);
}

} // namespace
