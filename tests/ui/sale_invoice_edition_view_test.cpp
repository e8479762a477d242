// The invoice issuing screen without a working server: what it computes for
// the creation request (dates, customer, range of numbers, footer total),
// how its options follow one another, and the screen left without invoice
// document settings (no sender: nothing is mailed and the mail boxes are off),
// and the two ticked lists, one per mode, counted and sorted alike.
#include "pages/sale/sale_dashboard_view/sale_invoice_edition_view.h"

#include "api_test_fixture.h"
#include "components/data_list/zavo_data_row.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_date_form_field.h"
#include "core/client_clock.h"
#include "models/json/json_fwd.h"
#include "models/sale/sale_header.h"
#include "models/sale/sale_invoice.h"
#include "models/sale/sale_requests.h"
#include "pages/sale/sale_dashboard_view/sale_invoice_issuing.h"
#include "theme/components/zavo_elevated_button.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;

namespace {

// Each optional goes in as given, so std::nullopt leaves the field absent instead of zero, and the
// tests about missing customers and amounts depend on that difference. The type is not set here: a
// test that needs a credit note assigns it afterwards.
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

// The id is ten times the number (1203 gets id 12030), so a range built from ids by mistake could
// not match the expected text.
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
    // No invoice gives an empty text, and one number, even repeated, stands alone without a dash.
    // In the last case the smallest number is in the middle and the largest comes first, so taking
    // the first and last elements would give 1210-1207.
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
    // The ids are deliberately not in ascending order: expecting {7, 3} below checks that the
    // request keeps the order of the list.
    const QList<SaleHeader> notes{noteOf(7, std::nullopt, 10, 1, 0), noteOf(3, "C0002", 10, 1, 0)};
    const ZavoDateTime picked = ZavoDateTime::local(2026, 12, 20);
    // A date is passed even under the delivery date option, so the empty invoiceDate below shows
    // that the option decides, not the lack of a date.
    const SaleInvoiceParameters byDelivery
        = SaleInvoiceIssuing::invoiceParameters(notes, InvoiceGenerationOption::deliveryDate, picked);
    EXPECT_EQ(byDelivery.deliveryNotesIds, (QList<qint64>{7, 3}));
    EXPECT_FALSE(byDelivery.invoiceDate.has_value()) << "the server dates the invoices";
    // The absent code becomes an empty string; the second note's C0002 is not used in its place.
    EXPECT_EQ(byDelivery.customerCode, "") << "the first note has no customer code";
    // The same two notes swapped: C0002 now comes first and is taken, and the picked date goes
    // through unchanged.
    const SaleInvoiceParameters specific
        = SaleInvoiceIssuing::invoiceParameters({notes[1], notes[0]},
                                                InvoiceGenerationOption::invoiceDate,
                                                picked);
    EXPECT_EQ(specific.invoiceDate, std::optional<ZavoDateTime>(picked));
    EXPECT_EQ(specific.customerCode, "C0002");
}

TEST(SaleInvoiceIssuing, TheFooterTotalIsLessVatAndDepositsAnAbsentAmountCountingZero)
{
    // Each note counts as total less VAT less deposit: 120 - 20 - 5 = 95, then 50 - 0 - 0 = 50,
    // then 0 - 3 - 0 = -3, which makes 142. The third note shows that a negative result is added
    // as it is, not raised to zero.
    const QList<SaleHeader> notes{noteOf(1, "C1", 120.0, 20.0, 5.0),
                                  noteOf(2, "C1", 50.0, std::nullopt, std::nullopt),
                                  noteOf(3, "C1", std::nullopt, 3.0, std::nullopt)};
    EXPECT_DOUBLE_EQ(SaleInvoiceIssuing::totalExcludingTax(notes), 95.0 + 50.0 - 3.0);
    SaleInvoice invoice;
    invoice.amountExcludingTax = 12.5;
    EXPECT_DOUBLE_EQ(SaleInvoiceIssuing::totalExcludingTax(QList<SaleInvoice>{invoice, invoice}), 25.0);
}

// A credit note is deducted however its amounts are stored, as its credit
// invoice is: 95.00 for the note, less 20.00 for the credit note.
TEST(SaleInvoiceIssuing, TheFooterTotalDeductsATickedCreditNote)
{
    // With sign 1 the credit note nets 30 - 6 - 4 = 20, with sign -1 it nets -30 + 6 + 4 = -20.
    // Both must take 20 off the 95 of the ordinary note, leaving 75; simply subtracting the stored
    // net would give 115 for the negative one.
    for (const double sign : {1.0, -1.0}) {
        SaleHeader creditNote = noteOf(2, "C1", sign * 30.0, sign * 6.0, sign * 4.0);
        creditNote.type = QStringLiteral("CREDIT_NOTE");
        EXPECT_DOUBLE_EQ(SaleInvoiceIssuing::totalExcludingTax(
                             QList<SaleHeader>{noteOf(1, "C1", 120.0, 20.0, 5.0), creditNote}),
                         95.0 - 20.0)
            << sign;
        SaleInvoice invoice, creditInvoice;
        invoice.amountExcludingTax = 100.0;
        creditInvoice.type = QStringLiteral("CREDIT_NOTE");
        // Stored as 24 or as -24, the credit invoice brings 100 down to 76.
        creditInvoice.amountExcludingTax = sign * 24.0;
        EXPECT_DOUBLE_EQ(SaleInvoiceIssuing::totalExcludingTax(
                             QList<SaleInvoice>{invoice, creditInvoice}),
                         76.0)
            << sign;
    }
}

// Wraps the encoded records in the envelope a search answer has here: the rows and their count
// under "response". The count equals the number of rows, so a list reading it has the whole result
// in one page. nlohmann turns a braced list of pairs that start with a string into an object,
// which is what both literals rely on.
template<class T>
QByteArray invoiceEditionPage(const QList<T> &records)
{
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const T &record : records)
        rows.push_back(json::encode(record));
    const nlohmann::ordered_json page{{"totalListCount", qint64(records.size())},
                                      {"dataList", rows}};
    return QByteArray::fromStdString(nlohmann::ordered_json{{"response", page}}.dump());
}

SaleInvoice reissuableInvoice(qint64 id, double amountExcludingTax)
{
    SaleInvoice invoice;
    invoice.id = id;
    invoice.invoice = 1000 + id;
    invoice.amountExcludingTax = amountExcludingTax;
    return invoice;
}

// The clock is a member, so it is set before SetUp builds the view, and since it is declared
// before the view it also outlives it. A view built earlier than the clock would open on the real
// date.
class SaleInvoiceEditionOptions : public ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        view = std::make_unique<SaleInvoiceEditionView>();
        // The spy can only be attached once the view exists, so the wait relies on ready being
        // emitted after the constructor returns. If it never comes, the fatal assertion keeps
        // GoogleTest from running the test body on a half-loaded screen.
        QSignalSpy ready(view.get(), &SaleInvoiceEditionView::ready);
        ASSERT_TRUE(waitUntil([&] { return ready.count() == 1; }));
    }
    void TearDown() override
    {
        // The view goes first, while what the base fixture set up is still there for its
        // destructor.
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
    // sendByMail() already reads false on this screen, as the test above shows, yet the call still
    // widens both choices: printUnique becomes printAll and pdfNoEmail becomes pdfAll.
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
    // The print choice had to be set to printUnique again just before, because noPrint is not
    // affected by the mail choice.
    view->setSendByMail(true);
    EXPECT_EQ(view->printOption(), PrintOption::printAll);
}

TEST_F(SaleInvoiceEditionOptions, TheSpecificDateIsDisabledUnderTheDeliveryDateAndKeepsItsValue)
{
    const QDateTime opened = view->specificDate();
    EXPECT_EQ(opened.date(), QDate(2026, 12, 31)) << "the moment the screen opened";
    // The minute of tolerance covers the time spent building the screen. Starting from 23:30, it
    // cannot reach the next day, so the date check above stays stable.
    EXPECT_LE(opened.secsTo(ClientClock::now()), 60);
    EXPECT_TRUE(view->specificDateField()->isEnabled());
    view->setDateOption(InvoiceGenerationOption::deliveryDate);
    EXPECT_FALSE(view->specificDateField()->isEnabled());
    view->setDateOption(InvoiceGenerationOption::invoiceDate);
    EXPECT_TRUE(view->specificDateField()->isEnabled());
    // Exact equality, without tolerance: switching the option back and forth must not replace the
    // value with the current moment.
    EXPECT_EQ(view->specificDate(), opened);
}

// One mode of the screen: its list, the names of its header's parts and where
// it searches.
struct InvoiceEditionListCase
{
    const char *name;
    // Given to setReissueMode before anything is looked up or clicked.
    bool reissue;
    const char *buttons; // <buttons>SelectAll, <buttons>UnselectAll
    const char *counter;
    // Compared with the whole request path, so searches of the other mode are not mistaken for
    // this one's.
    const char *searchPath;
    QByteArray page; // three records, 60.00 excluding tax in all
    // The two lists have different row types; returning their common base lets one test body drive
    // both.
    std::function<ZavoDataListBase *(SaleInvoiceEditionView &)> list;
};

TEST_F(SaleInvoiceEditionOptions, EachModesListCountsItsTicksAndSortsByItsHeaders)
{
    // Both pages are built to give the same amounts per row, so the expectations below are shared:
    // the notes net 12 - 2 = 10, 24 - 4 = 20 and 36 - 6 = 30, and the invoices hold 10, 20 and 30
    // directly.
    const InvoiceEditionListCase cases[] = {
        {"delivery notes",
         false,
         "invoiceEdition",
         "invoiceEditionNoteCounter",
         "/Sale/Search",
         invoiceEditionPage(QList<SaleHeader>{noteOf(1, QStringLiteral("C1"), 12, 2, 0),
                                              noteOf(2, QStringLiteral("C1"), 24, 4, 0),
                                              noteOf(3, QStringLiteral("C2"), 36, 6, 0)}),
         [](SaleInvoiceEditionView &v) -> ZavoDataListBase * { return v.deliveryNoteList(); }},
        {"invoices",
         true,
         "invoiceEditionInvoice",
         "invoiceEditionInvoiceCounter",
         "/Sale/Invoice/Search",
         invoiceEditionPage(QList<SaleInvoice>{reissuableInvoice(1, 10),
                                               reissuableInvoice(2, 20),
                                               reissuableInvoice(3, 30)}),
         [](SaleInvoiceEditionView &v) -> ZavoDataListBase * { return v.invoiceList(); }},
    };
    // Reads the sort of the latest request on a path by walking the log backwards, since the log
    // keeps growing across both cases and the select-all step. Without a match it returns an empty
    // object, whose value reads as an empty string and fails the "ASC" comparison.
    const auto lastSortOf = [this](const char *path) {
        for (auto it = server.requests().rbegin(); it != server.requests().rend(); ++it)
            if (it->path == QLatin1String(path))
                return QJsonDocument::fromJson(it->body).object().value("_SortBy").toObject();
        return QJsonObject();
    };
    for (const InvoiceEditionListCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Every search of this mode finds the three records.
        server.setFallback(ScriptedAnswer::json(200, c.page));
        view->setReissueMode(c.reissue);
        auto *counter = view->findChild<QLabel *>(QString::fromLatin1(c.counter));
        auto *all = view->findChild<ZavoElevatedButton *>(QString::fromLatin1(c.buttons)
                                                          + "SelectAll");
        auto *none = view->findChild<ZavoElevatedButton *>(QString::fromLatin1(c.buttons)
                                                           + "UnselectAll");
        // Fatal on purpose: the lines below dereference all three pointers.
        ASSERT_TRUE(counter && all && none);
        EXPECT_EQ(counter->text(), "0 selected");

        // Selecting everything is waited for, whereas unselecting further down is checked straight
        // after the click.
        QTest::mouseClick(all, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return counter->text() == "3 selected"; }))
            << counter->text().toStdString();
        EXPECT_TRUE(view->footerLabel()->text().startsWith("3 selected"));
        EXPECT_DOUBLE_EQ(view->footerTotal(), 60.0);
        QTest::mouseClick(none, Qt::LeftButton);
        EXPECT_EQ(counter->text(), "0 selected");
        EXPECT_EQ(view->footerTotal(), 0.0);
        // One row ticked on the page.
        ZavoDataListBase *list = c.list(*view);
        // The rows must have arrived before one can be ticked by position.
        ASSERT_TRUE(waitUntil([&] { return list->totalCount() == 3; }));
        // Positions count from zero, so this ticks the second row, worth 20.00 in both modes.
        list->toggleSelection(1, true);
        EXPECT_EQ(counter->text(), "1 selected");
        EXPECT_DOUBLE_EQ(view->footerTotal(), 20.0);

        // A click on an unsorted header: the list asks again in that column's
        // order and the new header shows it.
        const auto columnSortedBy =
            [list](std::optional<QString> key) -> std::optional<ZavoDataColumn> {
            for (const ZavoDataColumn &column : list->columns())
                if (column.sortKey && column.onSort
                    && (key ? *column.sortKey == *key : column.sortState == ZavoSortState::none))
                    return column;
            return std::nullopt;
        };
        const std::optional<ZavoDataColumn> unsorted = columnSortedBy(std::nullopt);
        ASSERT_TRUE(unsorted);
        const QString key = *unsorted->sortKey;
        // Counted before the sort is triggered, so the wait below recognises the new request among
        // those already logged.
        const qsizetype asked = server.requests().size();
        unsorted->onSort(key);
        ASSERT_TRUE(waitUntil([&] { return server.requests().size() > asked; }));
        EXPECT_EQ(lastSortOf(c.searchPath).value(key).toString(), "ASC") << key.toStdString();
        // The request leaves before its effect is visible, so the header is polled, with the
        // columns read afresh at each try.
        ASSERT_TRUE(
            waitUntil([&] { return columnSortedBy(key)->sortState == ZavoSortState::ascending; }));
    }
}

} // namespace
