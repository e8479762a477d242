// The printer configuration store, the printer provider and the paper of a
// configured printer.
#include "extensions/folder_print_configuration_store.h"
#include "helpers/utils.h"
#include "log_capture.h"
#include "notifier/providers/print_provider.h"
#include "printing/file_printer_backend.h"
#include "wait_for.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::FolderPrintConfiguration;
using zavo::FolderPrintConfigurationStore;

class PrintingStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { FolderPrintConfigurationStore::clear(); }
    void TearDown() override { FolderPrintConfigurationStore::clear(); }
};

const char *kTwoUsersTwoFolders = R"({
  "12": {"F1": {"folderId": "F1", "documentConfigs": [
                  {"documentType": "SALE_INVOICE", "printerName": "HP", "directPrintEnabled": true}]},
         "F2": {"folderId": "", "documentConfigs": []}},
  "40": {"": {"folderId": "", "documentConfigs": [
                  {"documentType": "ARRIVAL_LABEL", "printerName": "Zebra", "directPrintEnabled": false},
                  {"documentType": "PICKING_NOTE", "printerName": "HP", "directPrintEnabled": true}]},
         "F1": {"folderId": "F1", "documentConfigs": []}}
})";

TEST_F(PrintingStoreTest, TwoUsersTwoFoldersRoundTrip)
{
    const nlohmann::json form = nlohmann::json::parse(kTwoUsersTwoFolders);
    FolderPrintConfigurationStore::loadFromMap(form);
    EXPECT_EQ(nlohmann::json::parse(FolderPrintConfigurationStore::getAllAsMap().dump()), form);
    EXPECT_EQ(FolderPrintConfigurationStore::configurationFor("40", "")->documentConfigs.size(), 2);
    // A second load replaces the whole store.
    FolderPrintConfigurationStore::loadFromMap(nlohmann::json::parse(R"({"9": {"X": {}}})"));
    EXPECT_EQ(FolderPrintConfigurationStore::getAllAsMap().dump(),
              R"({"9":{"X":{"folderId":"","documentConfigs":[]}}})");
}

TEST_F(PrintingStoreTest, BrokenEntriesAreSkippedAndTheirSiblingsLoad)
{
    zavo::test::LogCapture log;
    FolderPrintConfigurationStore::loadFromMap(nlohmann::json::parse(R"({
      "1": {"A": {"folderId": 5},
            "B": {"documentConfigs": [{"documentType": "SALE_ORDER", "printerName": "HP"}]},
            "C": [1, 2],
            "D": {"documentConfigs": 3}},
      "2": "not an object",
      "3": {"E": {}}
    })"));
    EXPECT_EQ(FolderPrintConfigurationStore::getAllAsMap().dump(),
              R"({"1":{"B":{"folderId":"","documentConfigs":[{"documentType":"SALE_ORDER","printerName":"HP",)"
              R"("directPrintEnabled":false}]}},"3":{"E":{"folderId":"","documentConfigs":[]}}})");
    const QStringList lines = log.linesStartingWith(
        "Erreur lors du chargement de la config d'impression pour ");
    ASSERT_EQ(lines.size(), 2) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(
        lines[0].startsWith("Erreur lors du chargement de la config d'impression pour 1/A: "));
    EXPECT_TRUE(
        lines[1].startsWith("Erreur lors du chargement de la config d'impression pour 1/D: "));
}

TEST_F(PrintingStoreTest, SetCreatesTheUserOrReplacesOnlyThatFolder)
{
    EXPECT_EQ(FolderPrintConfigurationStore::getAllAsMap().dump(), "{}");
    const FolderPrintConfiguration a{"", {{"SALE_QUOTE", "P1", false}}};
    const FolderPrintConfiguration b{"", {{"SALE_QUOTE", "P2", true}}};
    FolderPrintConfigurationStore::setPrintConfiguration("5", "F1", a);
    FolderPrintConfigurationStore::setPrintConfiguration("5", "F2", a);
    FolderPrintConfigurationStore::setPrintConfiguration("5", "F1", b);
    EXPECT_EQ(FolderPrintConfigurationStore::configurationFor("5", "F1"), b);
    EXPECT_EQ(FolderPrintConfigurationStore::configurationFor("5", "F2"), a);
    EXPECT_EQ(FolderPrintConfigurationStore::configurationFor("6", "F1"), std::nullopt);
    const auto all = nlohmann::json::parse(FolderPrintConfigurationStore::getAllAsMap().dump());
    EXPECT_EQ(all.size(), 1u);
    EXPECT_EQ(all["5"].size(), 2u);
}

// A file backend with two printers, installed for one test.
class PrintingBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto backend = std::make_unique<zavo::FilePrinterBackend>(dir.path(),
                                                                  QStringList{"HP", "Zebra"});
        backend->setPageFormat("Zebra", QSizeF(62 * 72 / 25.4, 100 * 72 / 25.4));
        files = backend.get();
        previous = zavo::PrinterBackend::setInstance(std::move(backend));
    }
    void TearDown() override { zavo::PrinterBackend::setInstance(std::move(previous)); }

    QTemporaryDir dir;
    zavo::FilePrinterBackend *files = nullptr;
    std::unique_ptr<zavo::PrinterBackend> previous;
};

TEST_F(PrintingBackendTest, ProviderFindsOnlyInstalledConfiguredPrinters)
{
    zavo::PrintProvider provider;
    QSignalSpy changed(&provider, &zavo::PrintProvider::changed);
    provider.initializeFromMap(nlohmann::json::parse(R"({"folderId": "F", "documentConfigs": [
        {"documentType": "ARRIVAL_LABEL", "printerName": "Zebra", "directPrintEnabled": true},
        {"documentType": "SALE_INVOICE", "printerName": "Gone"},
        {"documentType": "SALE_ORDER", "printerName": ""}]})"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(provider.getSelectedPrinter("ARRIVAL_LABEL"), "Zebra");
    EXPECT_EQ(provider.getSelectedPrinter("SALE_INVOICE"), std::nullopt);
    EXPECT_EQ(provider.getSelectedPrinter("SALE_ORDER"), std::nullopt);
    EXPECT_EQ(provider.getSelectedPrinter("SALE_QUOTE"), std::nullopt);

    provider.setDocumentPrinterConfiguration("ARRIVAL_LABEL", "HP", false);
    EXPECT_EQ(provider.configuration().folderId, "F");
    EXPECT_EQ(provider.configuration().documentConfigs.back().documentType, "ARRIVAL_LABEL");
    EXPECT_EQ(provider.getSelectedPrinter("ARRIVAL_LABEL"), "HP");
    provider.setDirectPrintEnabled("SALE_QUOTE", true); // no entry: nothing changes
    EXPECT_EQ(changed.count(), 2);
    provider.removeDocumentPrinterConfiguration("ARRIVAL_LABEL");
    EXPECT_EQ(provider.getSelectedPrinter("ARRIVAL_LABEL"), std::nullopt);

    provider.initializeFromMap(std::nullopt);
    EXPECT_EQ(provider.configuration(), FolderPrintConfiguration{});
}

TEST_F(PrintingBackendTest, PageFormatComesFromThePrinterInformationWithoutAnyJob)
{
    zavo::PrintProvider provider;
    provider.initializeFromMap(nlohmann::json::parse(R"({"documentConfigs": [
        {"documentType": "ARRIVAL_LABEL", "printerName": "Zebra"},
        {"documentType": "SALE_INVOICE", "printerName": "HP"}]})"));
    struct Case
    {
        const char *type;
        std::optional<double> height, width;
    };
    for (const Case &c : {Case{"ARRIVAL_LABEL", 100, 62},
                          Case{"SALE_INVOICE", 297, 210},
                          Case{"SALE_TRACEABILITY_LABEL", std::nullopt, std::nullopt}}) {
        auto future = zavo::Utils::getPrinterPageFormat(provider, c.type);
        ASSERT_TRUE(future.isFinished()) << c.type; // answered at once
        const auto format = future.result();
        ASSERT_EQ(format.height.has_value(), c.height.has_value()) << c.type;
        if (c.height) {
            EXPECT_NEAR(*format.height, *c.height, 0.5) << c.type;
            EXPECT_NEAR(*format.width, *c.width, 0.5) << c.type;
        }
    }
    EXPECT_TRUE(files->jobs().isEmpty());
}

// A job named after a server file whose name already holds the 255 bytes of
// a file name (a long tariff code, accented) is written to its folder all
// the same: the printer and sequence before it cut the name, not the job.
TEST_F(PrintingBackendTest, AJobNamedAfterALongFileIsWritten)
{
    const QString longName = QStringLiteral("tarif_") + QString(122, QChar(0x00c9)) + QStringLiteral(".pdf");
    ASSERT_EQ(longName.toUtf8().size(), 254);
    zavo::PrintJob job{"Zebra", longName, QByteArray("%PDF-1.4"), zavo::PrinterBackend::a4Layout()};
    auto printed = zavo::PrinterBackend::instance().print(job);
    ASSERT_TRUE(printed.isFinished());
    EXPECT_NO_THROW(printed.waitForFinished());
    ASSERT_EQ(files->jobs().size(), 1);
    const QFileInfo written(files->jobs().first().path);
    EXPECT_TRUE(written.exists());
    EXPECT_LE(written.fileName().toUtf8().size(), 255);
    EXPECT_TRUE(written.fileName().startsWith(QStringLiteral("001-Zebra-tarif_")));
    EXPECT_TRUE(written.fileName().endsWith(QStringLiteral(".pdf")));
}

} // namespace
