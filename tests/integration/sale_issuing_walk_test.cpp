// The delivery-note and statement issuing screens against the local server,
// as the sales home opens them: the confirmed demo orders issued (mailed to
// those with a recipient, the others printed to the file printer), a run in
// which the server fails one document's file, and the statement of one
// customer printed. With ZAVO_SCREENSHOT_DIR set, both screens are saved in
// both themes.
#include "components/data_list/zavo_data_list.h"
#include "components/loading_overlay.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_checkbox.h"
#include "extensions/num_extensions.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "pages/common/issuing_run/issuing_options_panel.h"
#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/sale/sale_dashboard_view/sale_delivery_note_edition_view.h"
#include "pages/sale/sale_dashboard_view/sale_invoice_statement_edition_view.h"
#include "printing/file_printer_backend.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/theme_toggler.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

namespace zavo::testing {
namespace sale_issuing_walk {

using namespace std::chrono_literals;
using zavo::test::waitFor;
using zavo::test::waitUntil;

class SaleIssuingWalk : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(printed.isValid());
        auto backend = std::make_unique<FilePrinterBackend>(printed.path());
        printer = backend.get();
        previousPrinter = PrinterBackend::setInstance(std::move(backend));
        IssuingOptionsPanel::setPrinterPicker([](QWidget *, const QString &) {
            return QtFuture::makeReadyFuture(std::optional<QString>("Fichier A4"));
        });
        startSignedInShell();
    }
    void TearDown() override
    {
        IssuingOptionsPanel::setPrinterPicker(nullptr);
        HostedAppTest::TearDown();
        if (previousPrinter)
            PrinterBackend::setInstance(std::move(previousPrinter));
    }

    void bothThemes(const QString &name)
    {
        saveScreenshot(*window, name + QStringLiteral("_light.png"));
        click(topBar()->themeToggler());
        saveScreenshot(*window, name + QStringLiteral("_dark.png"));
        click(topBar()->themeToggler());
    }
    // Opens a batch screen the way the sales home does: in a dialog with a header.
    template<class View>
    View *open(QWidget *view, const QString &title)
    {
        DialogHelper::customDialog(window.get(), new ZavoDialogModalHeader(title), view);
        View *typed = qobject_cast<View *>(view);
        EXPECT_NE(typed, nullptr);
        EXPECT_TRUE(waitUntil([typed] { return typed && typed->isVisible(); }));
        return typed;
    }
    template<class T>
    T *inLayers(const char *name) const
    {
        const QList<ModalLayer *> layers = ModalLayer::layers(window.get());
        for (auto it = layers.crbegin(); it != layers.crend(); ++it)
            for (T *found : (*it)->findChildren<T *>())
                if (found->objectName() == QLatin1String(name) && found->isVisible())
                    return found;
        return nullptr;
    }
    // Answers every dialog of a run until `done`: the mail failure list is
    // noted and closed, message dialogs noted and acknowledged.
    QStringList answerUntil(const std::function<bool()> &done)
    {
        QStringList shown;
        while (!done()) {
            QWidget *failures = nullptr;
            QPushButton *button = nullptr;
            if (!waitUntil(
                    [&] {
                        failures = inLayers<QScrollArea>("issuingMailFailures");
                        button = inLayers<QPushButton>("zavoDialogFilledButton");
                        return done() || failures || button;
                    },
                    20s)) {
                ADD_FAILURE() << "the run stopped without a dialog: " << shown.join(" / ").toStdString();
                break;
            }
            if (done())
                break;
            if (failures) {
                shown << QStringLiteral("mail failures");
                DialogHelper::close(failures);
            } else {
                auto *message = inLayers<QLabel>("zavoDialogMessage");
                shown << (message ? message->text() : QString());
                QPointer<QPushButton> gone(button);
                click(button);
                EXPECT_TRUE(waitUntil([&] { return !gone || !gone->isVisible(); }))
                    << "not so within 5 s";
            }
        }
        return shown;
    }
    static bool settled(ZavoDataListBase *list)
    {
        return waitUntil([list] { return list->isInitialized() && !list->isLoading(); }, 10s);
    }
    static json outbox()
    {
        const HttpAnswer reply = finished(
            ApiHelpers::get(url("/_Test/Outbox"), ApiHelpers::kDefaultTimeoutSeconds, false));
        return envelope(reply)["response"];
    }
    static QList<SaleHeader> confirmedOrders()
    {
        SaleFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.status = QList<QString>{"C"};
        filter.sortBy = {SortLevel{"code", "DESC"}};
        const auto found = awaited(SaleService::getSales(filter));
        return found.response ? found.response->dataList : QList<SaleHeader>();
    }

    QTemporaryDir printed;
    FilePrinterBackend *printer = nullptr;
    std::unique_ptr<PrinterBackend> previousPrinter;
};

TEST_F(SaleIssuingWalk, ConfirmedOrdersAreMailedOrPrintedAndTheTotalsLeaveOutVatAndDeposits)
{
    const QList<SaleHeader> confirmed = confirmedOrders();
    ASSERT_GE(confirmed.size(), 3);
    auto *view = open<SaleDeliveryNoteEditionView>(createSaleDeliveryNoteEditionView(),
                                                   "Delivery note editing");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([view] { return view->isReady() && view->list(); }, 10s));
    ASSERT_TRUE(settled(view->list()));
    EXPECT_FALSE(view->issueButton()->isEnabled()) << "nothing ticked yet";

    // Each row's "Total HT" is its total less VAT and deposits.
    const auto rows = view->list()->getPageItems();
    ASSERT_EQ(rows.size(), std::min<qsizetype>(8, confirmed.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const SaleHeader &h = rows[i];
        const double expected = h.totalAmount.value_or(0) - h.totalAmountVat.value_or(0)
                                - h.totalAmountDeposit.value_or(0);
        const ZavoDataRow row = view->list()->config().rowBuilder(view->list()->items()[i], i);
        EXPECT_DOUBLE_EQ(row.row.cells.at(4).text.toDouble(), expected) << h.header.toStdString();
    }

    click(view->findChild<ZavoElevatedButton *>("deliveryNoteSelectAll"));
    ASSERT_TRUE(waitUntil([&] { return view->selection().size() == confirmed.size(); }, 10s));
    double total = 0;
    QList<qint64> ids;
    for (const SaleHeader &h : view->selection()) {
        total += SaleDeliveryNoteEditionView::amountExcludingTax(h);
        ids << h.id;
    }
    EXPECT_TRUE(view->bottomCounter()->text().contains(NumExtensions::frenchCurrency(total).toHtmlEscaped()))
        << view->bottomCounter()->text().toStdString();
    EXPECT_EQ(view->counter()->text(), QStringLiteral("%1 selected").arg(confirmed.size()));

    IssuingOptionsPanel *options = view->options();
    ASSERT_TRUE(waitUntil([options] { return options->hasSender(); }, 10s))
        << "the demo folder has a sender for delivery notes";
    EXPECT_TRUE(options->sendMail());
    EXPECT_EQ(options->printOption(), IssuingRunOptions::Print::printUnique);
    click(options->choosePrinterButton());
    ASSERT_EQ(options->printer(), std::optional<QString>("Fichier A4"));
    bothThemes("sale_delivery_note_edition");

    const auto without = awaited(SaleService::getSalesWithoutDestination(ids));
    ASSERT_TRUE(without.response);
    const std::size_t mailsBefore = outbox().size();
    QSignalSpy finished(view, &SaleDeliveryNoteEditionView::runFinished);
    click(view->issueButton());
    EXPECT_FALSE(view->issueButton()->isEnabled()) << "no second run while this one is confirmed";
    const QStringList shown = answerUntil([&] { return finished.count() == 1; });
    ASSERT_EQ(finished.count(), 1);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.first().startsWith("Do you want to issue the delivery notes for"));
    EXPECT_FALSE(shown.contains("mail failures")) << shown.join(" / ").toStdString();

    // Every order with a recipient was mailed once, the others printed.
    const json mails = outbox();
    ASSERT_EQ(mails.size() - mailsBefore, std::size_t(ids.size() - without.response->size()));
    QList<qint64> mailed;
    for (std::size_t i = mailsBefore; i < mails.size(); ++i) {
        EXPECT_EQ(mails[i]["typeDoc"], "SALE_DELIVERY_NOTE");
        mailed << mails[i]["dataId"].get<qint64>();
    }
    for (qint64 id : ids)
        EXPECT_NE(mailed.contains(id), without.response->contains(id)) << id;
    ASSERT_EQ(printer->jobs().size(), without.response->size());
    for (const auto &job : printer->jobs()) {
        QFile file(job.path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5).startsWith("%PDF")) << job.jobName.toStdString();
    }
    EXPECT_EQ(shown.last(), without.response->isEmpty() ? "All delivery notes have been sent by email."
                                                        : "Printing completed.");
    EXPECT_FALSE(LoadingOverlay::isShown());
    EXPECT_TRUE(view->issueButton()->isEnabled()) << "the screen stays open for the next run";
}

TEST_F(SaleIssuingWalk, AFileTheServerFailsIsReportedAndTheOthersArePrinted)
{
    auto *view = open<SaleDeliveryNoteEditionView>(createSaleDeliveryNoteEditionView(),
                                                   "Delivery note editing");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([view] { return view->isReady() && view->list(); }, 10s));
    ASSERT_TRUE(settled(view->list()));
    const auto rows = view->list()->getPageItems();
    ASSERT_GE(rows.size(), 3);
    for (int i = 0; i < 3; ++i)
        view->list()->toggleSelection(i, true);
    IssuingOptionsPanel *options = view->options();
    ASSERT_TRUE(waitUntil([options] { return options->hasSender(); }, 10s));
    // Without mail every document is printed.
    click(options->mailBox());
    ASSERT_FALSE(options->sendMail());
    EXPECT_EQ(options->printOption(), IssuingRunOptions::Print::printAll);
    click(options->choosePrinterButton());

    admin("/_Test/Fault", R"({"path": "/Print/Sale/DeliveryNote", "status": 500, "count": 1})");
    const std::size_t mailsBefore = outbox().size();
    QSignalSpy finished(view, &SaleDeliveryNoteEditionView::runFinished);
    click(view->issueButton());
    const QStringList shown = answerUntil([&] { return finished.count() == 1; });
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(shown.last(), "Printing failed for: " + rows[0].header);
    ASSERT_EQ(printer->jobs().size(), 2) << "the other documents were printed";
    EXPECT_EQ(outbox().size(), mailsBefore) << "nothing was mailed";
    EXPECT_FALSE(LoadingOverlay::isShown()) << "the loading dialog closes after a failure";
}

TEST_F(SaleIssuingWalk, TheStatementOfOneCustomerIsPrintedAsARealPdf)
{
    auto *view = open<SaleInvoiceStatementEditionView>(createSaleInvoiceStatementEditionView(),
                                                       "Statement editing");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->noPeriodBox()->isVisible()) << "no period, no list";
    EXPECT_FALSE(view->seeButton()->isEnabled());
    QSignalSpy loaded(view, &SaleInvoiceStatementEditionView::loaded);
    view->setPeriod(QDate(2000, 1, 1), QDate(2100, 12, 31));
    ASSERT_TRUE(waitUntil([&] { return loaded.count() >= 1; }, 10s));
    ASSERT_TRUE(settled(view->list()));
    const auto rows = view->list()->getPageItems();
    ASSERT_FALSE(rows.isEmpty()) << "the demo folder has invoiced customers";
    EXPECT_TRUE(view->periodTotal()->text().startsWith(
        QStringLiteral("Period total (%1 statement(s))").arg(view->periodCount())));
    view->list()->toggleSelection(0, true);
    ASSERT_EQ(view->selection().size(), 1);
    EXPECT_TRUE(view->selectionTotal()->isVisible());

    IssuingOptionsPanel *options = view->options();
    if (options->sendMail())
        click(options->mailBox());
    options->setPrintOption(IssuingRunOptions::Print::printAll);
    click(options->choosePrinterButton());
    bothThemes("sale_invoice_statement_edition");

    QSignalSpy finished(view, &SaleInvoiceStatementEditionView::runFinished);
    click(view->issueButton());
    const QStringList shown = answerUntil([&] { return finished.count() == 1; });
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(shown.first(), "Do you want to emit the statements for 1 selected customer(s)?");
    EXPECT_EQ(shown.last(), "Statements printed.");
    ASSERT_EQ(printer->jobs().size(), 1);
    QFile file(printer->jobs().first().path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    EXPECT_EQ(view->selection().size(), 1) << "the selection survives the run";
    EXPECT_FALSE(LoadingOverlay::isShown());
}

// A "select all" of delivery notes whose read fails keeps the orders ticked.
TEST_F(SaleIssuingWalk, ADeliveryNoteSelectAllWhoseReadFailsKeepsTheSelection)
{
    auto *view = open<SaleDeliveryNoteEditionView>(createSaleDeliveryNoteEditionView(),
                                                   "Delivery note editing");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([view] { return view->isReady() && view->list(); }, 10s));
    ASSERT_TRUE(settled(view->list()));
    const auto keep = keepToastsUp();
    const auto told = [this] { return int(window->findChildren<ZavoToast *>().size()); };
    view->list()->toggleSelection(0, true);
    ASSERT_EQ(view->selection().size(), 1);
    const qint64 chosen = view->selection().first().id;
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Sale/Search", failure);
        const int toldBefore = told();
        click(view->findChild<ZavoElevatedButton *>("deliveryNoteSelectAll"));
        ASSERT_TRUE(waitUntil([&] { return told() > toldBefore && !LoadingOverlay::isShown(); }, 10s))
            << "the failure is told";
        EXPECT_EQ(view->selection().size(), 1) << "the selection stays";
        EXPECT_TRUE(!view->selection().isEmpty() && view->selection().first().id == chosen);
        deleteFaults();
    }
}

// Statements whose read fails are not a period without any: the totals say
// they could not be read, the list says so too, and a failed "select all"
// keeps the selection the user had.
TEST_F(SaleIssuingWalk, AStatementReadThatFailsIsToldAndKeepsTheSelection)
{
    auto *view = open<SaleInvoiceStatementEditionView>(createSaleInvoiceStatementEditionView(),
                                                       "Statement editing");
    ASSERT_NE(view, nullptr);
    QSignalSpy loaded(view, &SaleInvoiceStatementEditionView::loaded);
    const auto read = [&] {
        loaded.clear();
        view->applyFilters();
        return waitUntil([&] { return loaded.count() >= 1 && settled(view->list()); }, 10s);
    };
    const auto keep = keepToastsUp();
    const auto told = [this] { return int(window->findChildren<ZavoToast *>().size()); };
    view->setPeriod(QDate(2000, 1, 1), QDate(2100, 12, 31));
    ASSERT_TRUE(waitUntil([&] { return loaded.count() >= 1 && settled(view->list()); }, 10s));
    for (const ReadFailure failure : readFailures()) {
        const std::string what = failureName(failure).toStdString();
        SCOPED_TRACE(what);
        view->list()->toggleSelection(0, true);
        ASSERT_EQ(view->selection().size(), 1);
        const QString chosen = view->selection().first().code;
        failReads("/Sale/Invoice/Statement/Search", failure);
        const int toldBefore = told();
        view->selectAll();
        ASSERT_TRUE(waitUntil([&] { return told() > toldBefore && !LoadingOverlay::isShown(); }, 10s))
            << "the failure is told";
        EXPECT_EQ(view->selection().size(), 1) << "the selection stays";
        EXPECT_TRUE(!view->selection().isEmpty() && view->selection().first().code == chosen);

        ASSERT_TRUE(read());
        EXPECT_EQ(view->periodTotal()->text().toStdString(), "Period total: could not be read");
        expectListUnread(view->list(), what);
        deleteFaults();
        ASSERT_TRUE(read());
        EXPECT_GT(view->periodCount(), 0);
        EXPECT_TRUE(view->periodTotal()->text().startsWith(
            QStringLiteral("Period total (%1 statement(s))").arg(view->periodCount())))
            << view->periodTotal()->text().toStdString();
    }
}

} // namespace sale_issuing_walk
} // namespace zavo::testing
