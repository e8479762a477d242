// The raw-printer channel and the print test page: with no native handler
// the printer list is empty and raw printing answers "NOK"; with one, what
// crosses the channel; and the page's three buttons.
#include "pages/test/print_test_page.h"

#include "dialog_fixture.h"
#include "helpers/dialog_helper.h"
#include "log_capture.h"
#include "printing/file_printer_backend.h"
#include "printing/method_channel.h"
#include "printing/printer_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "wait_for.h"

#include <QLabel>
#include <QListWidget>
#include <QPromise>
#include <QTemporaryDir>
#include <QVariantMap>

namespace zavo::test {
namespace {

const QString kChannel = QString::fromLatin1(PrinterService::kChannelName);

QFuture<QVariant> reply(const QVariant &value)
{
    return QtFuture::makeReadyFuture(value);
}

// A native side that records its calls.
struct FakePrinterChannel
{
    QList<QPair<QString, QVariant>> calls;
    std::function<QFuture<QVariant>(const QString &)> answer = [](const QString &method) {
        return reply(method == "getInstalledPrinters" ? QVariant(QVariantList{"Zebra", "Laser"})
                                                      : QVariant("OK"));
    };

    FakePrinterChannel()
    {
        MethodChannel::setHandler(kChannel, [this](const QString &method, const QVariant &argument) {
            calls.append({method, argument});
            return answer(method);
        });
    }
    ~FakePrinterChannel() { MethodChannel::setHandler(kChannel, {}); }
};

template<class T>
T settled(QFuture<T> future)
{
    EXPECT_TRUE(waitFor(future));
    return future.result();
}

TEST(PrinterChannel, WithoutANativeHandlerThereAreNoPrintersAndRawPrintingFails)
{
    LogCapture log;
    EXPECT_TRUE(settled(PrinterService::getInstalledPrinters()).isEmpty());
    ASSERT_EQ(log.linesStartingWith("Failed to get printers: ").size(), 1);
    EXPECT_TRUE(log.linesStartingWith("Failed to get printers: ").first().contains(kChannel));

    EXPECT_EQ(settled(PrinterService::printRawData("^XA^XZ")), "NOK");
    EXPECT_EQ(log.linesStartingWith("Error: ").size(), 1);
}

TEST(PrinterChannel, RawDataGoesAsUtf8BytesToTheFixedPrinterAndJob)
{
    FakePrinterChannel native;
    EXPECT_EQ(settled(PrinterService::printRawData("Livré")), "OK");
    ASSERT_EQ(native.calls.size(), 1);
    EXPECT_EQ(native.calls[0].first, "printRawData");
    const QVariantMap argument = native.calls[0].second.toMap();
    EXPECT_EQ(argument.value("printerName").toString(), PrinterService::kRawPrinterName);
    EXPECT_EQ(argument.value("job").toString(), "job_test");
    ASSERT_EQ(argument.value("data").typeId(), QMetaType::QByteArray);
    const QByteArray data = argument.value("data").toByteArray();
    EXPECT_EQ(data.size(), 6) << "é is two bytes";
    EXPECT_EQ(data, QByteArray("Livr\xc3\xa9"));

    EXPECT_EQ(settled(PrinterService::getInstalledPrinters()), QStringList({"Zebra", "Laser"}));
}

TEST(PrinterChannel, NativeFailuresAndBadReplies)
{
    FakePrinterChannel native;
    native.answer = [](const QString &) -> QFuture<QVariant> {
        QPromise<QVariant> promise;
        promise.start();
        promise.setException(
            std::make_exception_ptr(PlatformCallError("UNAVAILABLE", "spooler down")));
        promise.finish();
        return promise.future();
    };
    LogCapture log;
    EXPECT_TRUE(settled(PrinterService::getInstalledPrinters()).isEmpty());
    EXPECT_EQ(log.linesStartingWith("Failed to get printers: "),
              QStringList({"Failed to get printers: spooler down"}));
    EXPECT_EQ(settled(PrinterService::printRawData("x")), "NOK");

    // A reply that is not a list reaches the caller as an error.
    native.answer = [](const QString &) { return reply(QVariant(42)); };
    auto notAList = PrinterService::getInstalledPrinters();
    ASSERT_TRUE(waitFor(notAList));
    EXPECT_THROW(notAList.result(), std::exception);
}

class PrintTestPageTest : public DialogWindowTest
{
protected:
    void SetUp() override
    {
        DialogWindowTest::SetUp();
        auto backend = std::make_unique<FilePrinterBackend>(folder.path());
        printer = backend.get();
        previous = PrinterBackend::setInstance(std::move(backend));
        page = new PrintTestPage(window.get());
        window->layout()->addWidget(page);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        PrinterBackend::setInstance(std::move(previous));
        DialogWindowTest::TearDown();
    }
    QString dialogTitle() const
    {
        auto *header = top() ? top()->findChild<ZavoDialogModalHeader *>() : nullptr;
        return header ? header->title() : QString();
    }

    QTemporaryDir folder;
    FilePrinterBackend *printer = nullptr;
    std::unique_ptr<PrinterBackend> previous;
    PrintTestPage *page = nullptr;
};

TEST_F(PrintTestPageTest, ThePrinterDialogListsTheNativePrintersOrNone)
{
    LogCapture quiet;
    page->showPrintersButton()->click();
    ASSERT_TRUE(waitUntil([this] { return top() != nullptr; }));
    EXPECT_EQ(dialogTitle(), "Printers");
    EXPECT_TRUE(top()->findChildren<QLabel *>("printerName").isEmpty());
    buttonWithText(top(), "Fermer")->click();
    ASSERT_TRUE(waitUntil([this] { return top() == nullptr; }));

    FakePrinterChannel native;
    page->showPrintersButton()->click();
    ASSERT_TRUE(waitUntil([this] { return top() != nullptr; }));
    QStringList names;
    for (QLabel *line : top()->findChildren<QLabel *>("printerName"))
        names << line->text();
    EXPECT_EQ(names, QStringList({"Zebra", "Laser"}));
}

TEST_F(PrintTestPageTest, NormalPrintingSendsThePagesPdfToThePickedPrinter)
{
    page->normalPrintButton()->click();
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(dialogTitle(), "Sélection de l'imprimante");
    buttonWithText(top(), "Annuler")->click();
    ASSERT_TRUE(waitUntil([this] { return top() == nullptr; }));
    processEventsFor(50ms);
    EXPECT_TRUE(printer->jobs().isEmpty()) << "cancelled: nothing printed";
    EXPECT_EQ(top(), nullptr) << "and nothing shown";

    page->normalPrintButton()->click();
    auto *list = top()->findChild<QListWidget *>("printerChoiceList");
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(1);
    buttonWithText(top(), "Imprimer")->click();
    ASSERT_TRUE(waitUntil([this] { return printer->jobs().size() == 1; }));
    EXPECT_EQ(printer->jobs()[0].printerName, "Fichier étiquettes");
    EXPECT_EQ(printer->jobs()[0].jobName, "Document");
    EXPECT_TRUE(page->document().startsWith("%PDF"));
}

TEST_F(PrintTestPageTest, APrintErrorShowsItsTextWithoutATrace)
{
    printer->failJob(1);
    page->normalPrintButton()->click();
    buttonWithText(top(), "Imprimer")->click();
    ASSERT_TRUE(waitUntil([this] { return top() && child<QLabel>(top(), "zavoDialogMessage"); }));
    EXPECT_EQ(child<QLabel>(top(), "zavoDialogTitle")->text(), "osef");
    EXPECT_EQ(child<QLabel>(top(), "zavoDialogMessage")->text(),
              "printer Fichier A4 refused the job");
}

TEST_F(PrintTestPageTest, DirectPrintingSendsTheSampleDeliveryNoteInPcl)
{
    FakePrinterChannel native;
    page->directPrintButton()->click();
    ASSERT_TRUE(waitUntil([&native] { return !native.calls.isEmpty(); }));
    const QByteArray data = native.calls[0].second.toMap().value("data").toByteArray();
    EXPECT_TRUE(data.startsWith("\x1b"
                                "E\x1b&l26A\x1b&l0O"))
        << "reset, A4, portrait";
    EXPECT_TRUE(data.endsWith("\x1b"
                              "E"))
        << "final reset";
    EXPECT_TRUE(data.contains("BON DE LIVRAISON"));
    EXPECT_TRUE(data.contains("Total : 291,80 EUR"));
    EXPECT_EQ(top(), nullptr) << "the verdict is not shown";
}

} // namespace
} // namespace zavo::test
