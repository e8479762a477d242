// The rules of the EDI and remote volume settings, checked without the
// server: file sizes and info lines, the outcome of a run and the notice it
// gives, the bodies sent, and when the partner settings panel reports.
#include "api_test_fixture.h"
#include "models/json/json_fwd.h"
#include "components/edi/zavo_edi_import_config_view.h"
#include "components/small/zavo_switch.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "l10n/ui_language.h"
#include "pages/settings/edi_and_volumes/import_edi/import_task_create_dialog.h"
#include "pages/settings/edi_and_volumes/import_edi/import_task_texts.h"
#include "pages/settings/edi_and_volumes/remote_volumes/remote_volume_texts.h"
#include "paris_stored_days.h"
#include "time_zone_guard.h"

#include <QLabel>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace std::chrono_literals;

namespace {

TEST(RemoteVolumeTexts, FileSizesUseOneDecimalInPowersOf1024)
{
    const QList<QPair<qint64, QString>> cases = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1048575, "1024.0 KB"},
        {1048576, "1.0 MB"},
        {1024LL * 1024 * 1024 - 1, "1024.0 MB"},
        {1024LL * 1024 * 1024 * 3 / 2, "1.5 GB"},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(remoteVolumeFileSize(bytes), text) << bytes;
}

TEST(RemoteVolumeTexts, TheInfoLineShowsAFileSizeAboveZeroAndTheDay)
{
    RemoteVolumeItem file;
    file.type = 0;
    file.size = 2048;
    file.lastModified = ZavoDateTime::utc(2025, 3, 5, 14, 7);
    EXPECT_EQ(remoteVolumeFileInfo(file), QStringLiteral("2.0 KB • 05/03/2025"));
    RemoteVolumeItem empty = file;
    empty.size = 0;
    EXPECT_EQ(remoteVolumeFileInfo(empty), QStringLiteral("05/03/2025"));
    RemoteVolumeItem folder = file;
    folder.type = 1;
    EXPECT_EQ(remoteVolumeFileInfo(folder), QStringLiteral("05/03/2025")) << "a folder has no size";
    RemoteVolumeItem bare;
    bare.size = 10;
    bare.type = 1;
    EXPECT_EQ(remoteVolumeFileInfo(bare), QString());
}

// The server gives a file's last change as a UTC moment: the day shown is
// the one of Paris, where the file was written.
TEST(RemoteVolumeTexts, TheInfoLineShowsTheLocalDayOfTheLastChange)
{
    const zavo::test::TimeZoneGuard paris("Europe/Paris");
    for (const auto &form : zavo::test::kParisStoredDays) {
        RemoteVolumeItem file;
        file.type = 1;
        file.lastModified = ZavoDateTime::parse(QString::fromLatin1(form.stored));
        ASSERT_TRUE(file.lastModified) << form.stored;
        const QDate day = QDate::fromString(QString::fromLatin1(form.localDay), Qt::ISODate);
        EXPECT_EQ(remoteVolumeFileInfo(file).toStdString(),
                  day.toString(QStringLiteral("dd/MM/yyyy")).toStdString())
            << form.stored;
    }
}

TEST(RemoteVolumeTexts, AnUntouchedPasswordAndAnEmptyPortAreNotSent)
{
    RemoteVolume stored;
    stored.id = 4;
    stored.code = "V";
    stored.protocol = "LOCAL";
    stored.actif = false;
    RemoteVolumeEntries typed;
    typed.code = "V";
    typed.protocol = "LOCAL";
    const RemoteVolumeUpdate untouched = remoteVolumeUpdateOf(stored, typed);
    EXPECT_FALSE(untouched.password.has_value()) << "the stored one is kept";
    EXPECT_FALSE(untouched.port.has_value());
    EXPECT_FALSE(untouched.actif) << "sent back as stored";
    EXPECT_FALSE(untouched.path.has_value());
    typed.password = "n3w";
    typed.port = "2222";
    const RemoteVolumeUpdate changed = remoteVolumeUpdateOf(stored, typed);
    EXPECT_EQ(changed.password, QStringLiteral("n3w"));
    EXPECT_EQ(changed.port, 2222);
}

ImportTaskExecutionResult runOf(QList<bool> outcomes)
{
    ImportTaskExecutionResult result;
    result.taskId = 1;
    result.filesProcessed = outcomes.size();
    for (bool success : outcomes)
        result.processedFiles.append(ImportTaskFile{"f.xlsx", success, std::nullopt});
    return result;
}

class ImportRunOutcome : public ::testing::Test
{
protected:
    void SetUp() override { applyUiLocale(QLocale(QLocale::French, QLocale::France)); }
    void TearDown() override { applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

TEST_F(ImportRunOutcome, TheStatusAndTheNoticeFollowTheCounts)
{
    struct Case
    {
        QList<bool> files;
        ImportRunStatus status;
        QString text;
        ToastKind kind;
        QString simulation;
    };
    const QList<Case> cases = {
        {{true, false, true}, ImportRunStatus::finishedWithErrors, "Terminé avec des erreurs",
         ToastKind::warning, "Simulation terminée: 3 fichier(s) trouvé(s) (2 succès, 1 erreur(s))"},
        {{false, false}, ImportRunStatus::failure, "Échec", ToastKind::error,
         "Simulation terminée: 2 fichier(s) trouvé(s) (0 succès, 2 erreur(s))"},
        {{}, ImportRunStatus::success, "Succès", ToastKind::success,
         "Simulation terminée: 0 fichier(s) trouvé(s) (0 succès, 0 erreur(s))"},
    };
    for (const Case &c : cases) {
        const ImportRunCounts counts = importRunCounts(runOf(c.files));
        EXPECT_EQ(importRunStatus(counts), c.status) << c.text.toStdString();
        EXPECT_EQ(importRunStatusText(importRunStatus(counts)), c.text);
        EXPECT_EQ(importRunNoticeKind(counts), c.kind) << c.text.toStdString();
        EXPECT_EQ(importRunNotice(counts, true), c.simulation);
    }
    EXPECT_EQ(importRunNotice(importRunCounts(runOf({true})), false),
              QStringLiteral("Exécution terminée: 1 fichier(s) importé(s) (1 succès, 0 erreur(s))"));
}

TEST(ImportTaskTexts, RowsAndDatesShowWhatTheTaskHolds)
{
    ImportTask task;
    EXPECT_EQ(importTaskVolumeCode(task), QStringLiteral("N/A"));
    EXPECT_EQ(importTaskRowSubtitle(task), QStringLiteral("N/A - N/A"));
    task.fileFormat = "QTR-MARVELIN";
    task.filepath = "in";
    EXPECT_EQ(importTaskRowSubtitle(task), QStringLiteral("QTR-MARVELIN - in"));
    task.filePattern = "*.xlsx";
    EXPECT_EQ(importTaskRowSubtitle(task), QStringLiteral("QTR-MARVELIN - *.xlsx"));
    const ZavoDateTime when = ZavoDateTime::local(2025, 3, 5, 14, 7);
    EXPECT_EQ(importDayText(when), QStringLiteral("05/03/2025"));
    EXPECT_EQ(importLastRunText(when), QStringLiteral("05/03/2025 à 14:07"));
    EXPECT_EQ(importResultDateText(when), QStringLiteral("05/03/2025 14:07"));
}

TEST(ImportTaskTexts, AnEmptiedPathOrPatternIsSentAsNone)
{
    ImportTask task;
    task.id = 7;
    task.remoteVolumeId = 2;
    task.filepath = "old";
    EdiImportConfig config;
    config.format = "QTR-DE-LA-VORSETTE";
    config.segment = ValueItem{};
    config.segment->id = 118;
    const ImportTaskUpdate update = importTaskUpdateOf(task, QString(), QStringLiteral(" "), config);
    EXPECT_EQ(update.id, 7);
    EXPECT_EQ(update.remoteVolumeId, 2);
    EXPECT_FALSE(update.filepath.has_value()) << "none, not an empty text";
    EXPECT_EQ(update.filePattern, QStringLiteral(" ")) << "sent as typed, not trimmed";
    EXPECT_EQ(update.segmentId, 118);
    EXPECT_FALSE(update.customerId.has_value());
    EXPECT_EQ(update.fileFormat, QStringLiteral("QTR-DE-LA-VORSETTE"));
    EXPECT_EQ(update.searchBySupplierReference, false);
}

EdiImportConfigInputs partnerInputs(const char *format)
{
    EdiImportConfigInputs inputs;
    inputs.format = QString::fromLatin1(format);
    return inputs;
}

template<class T>
QByteArray answerOf(const T &record)
{
    return QByteArray::fromStdString("{\"response\":" + zavo::json::encode(record).dump() + "}");
}

class EdiPanelReports : public ApiTestFixture
{
protected:
    QList<EdiImportConfig> reports;
    ZavoEdiImportConfigView::OnChanged recorder()
    {
        return [this](const EdiImportConfig &config) { reports.append(config); };
    }
};

TEST_F(EdiPanelReports, APanelWithoutIdsReportsOnceAtCreation)
{
    ZavoEdiImportConfigView panel(partnerInputs("QTR-MARVELIN"), recorder());
    processEventsFor(300ms);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].format, QStringLiteral("QTR-MARVELIN"));
    EXPECT_FALSE(reports[0].segment || reports[0].customer || reports[0].supplier);
    EXPECT_FALSE(reports[0].searchBySupplierReference);
    EXPECT_EQ(panel.supplierField(), nullptr) << "no supplier field while the switch is off";
}

// Until its selector has read it, a partner given by id is reported by that
// id alone: a task saved meanwhile keeps its customer and supplier.
TEST_F(EdiPanelReports, ACustomerGivenByIdIsReportedAgainOnceLoadedAndASegmentByItsIdOnly)
{
    Customer customer;
    customer.id = 3;
    customer.code = "C0003";
    server.enqueueJsonFor("/Customer/GetById", 200, answerOf(customer));
    EdiImportConfigInputs inputs = partnerInputs("QTR-MARVELIN");
    inputs.customerId = 3;
    inputs.segmentId = 118;
    ZavoEdiImportConfigView panel(inputs, recorder());
    ASSERT_TRUE(waitUntil([&] { return reports.size() == 2; }, 5s));
    ASSERT_TRUE(reports[0].customer.has_value()) << "the stored customer, by its id";
    EXPECT_EQ(reports[0].customer->id, 3);
    EXPECT_TRUE(reports[0].customer->code.isEmpty());
    ImportTask task;
    task.id = 7;
    EXPECT_EQ(importTaskUpdateOf(task, QString(), QString(), reports[0]).customerId, 3)
        << "a save before the customer is read keeps it";
    ASSERT_TRUE(reports[1].customer.has_value());
    EXPECT_EQ(reports[1].customer->id, 3);
    EXPECT_EQ(reports[1].customer->code, QStringLiteral("C0003"));
    for (const EdiImportConfig &report : reports) {
        ASSERT_TRUE(report.segment.has_value());
        EXPECT_EQ(report.segment->id, 118);
        EXPECT_TRUE(report.segment->code.isEmpty()) << "the placeholder, never the loaded item";
    }
}

TEST_F(EdiPanelReports, TheSupplierWaitsForTheSwitchAndStaysOnceItIsOff)
{
    Supplier supplier;
    supplier.id = 5;
    supplier.code = "F0005";
    server.enqueueJsonFor("/Supplier/GetByid", 200, answerOf(supplier));
    EdiImportConfigInputs inputs = partnerInputs("QTR-MARVELIN");
    inputs.supplierId = 5;
    ZavoEdiImportConfigView panel(inputs, recorder());
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    processEventsFor(300ms);
    ASSERT_EQ(reports.size(), 1);
    for (const RecordedRequest &request : server.requests())
        EXPECT_NE(request.path, QStringLiteral("/Supplier/GetByid"))
            << "the supplier is not loaded while the switch is off";
    ASSERT_TRUE(reports[0].supplier.has_value()) << "but it is kept, by its id";
    EXPECT_EQ(reports[0].supplier->id, 5);
    ImportTask task;
    task.id = 7;
    EXPECT_EQ(importTaskUpdateOf(task, QString(), QString(), reports[0]).supplierId, 5)
        << "a task saved with the switch off keeps its supplier";

    QTest::mouseClick(panel.searchSwitch(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return reports.last().supplier.has_value(); }, 5s));
    EXPECT_TRUE(reports.last().searchBySupplierReference);
    QTest::mouseClick(panel.searchSwitch(), Qt::LeftButton);
    EXPECT_FALSE(reports.last().searchBySupplierReference);
    ASSERT_TRUE(reports.last().supplier.has_value()) << "turning the switch off keeps the supplier";
    EXPECT_EQ(reports.last().supplier->id, 5);
}

TEST_F(EdiPanelReports, AReadOnlyPanelIgnoresTheSwitch)
{
    EdiImportConfigInputs inputs = partnerInputs("QTR-MARVELIN");
    inputs.readOnly = true;
    ZavoEdiImportConfigView panel(inputs, recorder());
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const qsizetype before = reports.size();
    panel.searchSwitch()->setEnabled(true); // even if it were clickable
    QTest::mouseClick(panel.searchSwitch(), Qt::LeftButton);
    EXPECT_EQ(reports.size(), before);
    EXPECT_FALSE(panel.searchSwitch()->value());
    EXPECT_FALSE(panel.config().searchBySupplierReference);
    // The owner's rebuild: only the read-only flag changed, nothing is reported.
    inputs.readOnly = false;
    panel.setInputs(inputs);
    EXPECT_EQ(reports.size(), before);
    inputs.format = "QTR-DE-LA-VORSETTE";
    panel.setInputs(inputs);
    ASSERT_EQ(reports.size(), before + 1);
    EXPECT_EQ(reports.last().format, QStringLiteral("QTR-DE-LA-VORSETTE"));
}

TEST_F(EdiPanelReports, ANewTaskWithoutVolumeSendsNothingAndTheUntouchedPanelGivesTheDefaults)
{
    ImportTaskCreateDialog dialog;
    dialog.createImportTask();
    processEventsFor(200ms);
    EXPECT_TRUE(dialog.volumeError()->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.volumeError()->text(), QStringLiteral("Remote volume is required"));
    for (const RecordedRequest &request : server.requests())
        EXPECT_NE(request.path, QStringLiteral("/DataManagement/ImportTask/Create"));
    const ImportTaskCreate body = dialog.body();
    EXPECT_EQ(body.fileFormat, QStringLiteral("QTR-MARVELIN"));
    EXPECT_FALSE(body.customerId || body.supplierId || body.segmentId || body.filepath);
    EXPECT_EQ(body.searchBySupplierReference, false);
}

} // namespace
