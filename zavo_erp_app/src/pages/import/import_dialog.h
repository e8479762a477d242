#pragma once

// The import of one spreadsheet: pick an .xlsx file, simulate the import or
// run it, and read the server's counts and error rows.
#include "models/data_import/import_validation_result.h"
#include "models/file/file_handle.h"
#include "services/data_import/import_service.h"

#include <QFuture>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;

// Opens a picker for one .xlsx file; none when cancelled. Replaceable so
// that tests choose the file.
using SpreadsheetPicker = std::function<QFuture<std::optional<FileHandle>>(QWidget *context)>;

class ImportDialog : public QWidget
{
    Q_OBJECT
public:
    ImportDialog(ImportUpload validate, ImportUpload import, QWidget *parent = nullptr);
    // A run still under way when the dialog goes is given up: its upload
    // stops and its answer is ignored.
    ~ImportDialog() override;

    static void setFilePicker(SpreadsheetPicker picker);

    const std::optional<FileHandle> &pickedFile() const { return m_file; }
    bool isRunning() const { return m_running; }
    const std::optional<ImportValidationResult> &result() const { return m_result; }
    bool lastRunWasSimulation() const { return m_lastRunWasSimulation; }

    // The texts shown, for tests: "" when there is no result.
    QString headlineText() const;
    QString countsText() const;
    QStringList errorRowTexts() const;

    ZavoElevatedButton *pickButton() const { return m_pick; }
    ZavoElevatedButton *cancelButton() const { return m_cancel; }
    ZavoElevatedButton *simulateButton() const { return m_simulate; }
    ZavoElevatedButton *importButton() const { return m_import; }

    // The headline and the error rows' captions, as shown.
    static QString headline(const ImportValidationResult &result, bool simulation);
    // Told when a simulation is answered without its result: nothing was checked.
    static QString simulationNotRunText();
    static QString counts(const ImportValidationResult &result);
    static QString errorCaption(const ImportError &error);

private:
    void pickFile();
    void run(bool simulation);
    void refresh();
    void styleFileName();
    void rebuildResult();

    ImportUpload m_validate;
    ImportUpload m_importRun;
    std::optional<FileHandle> m_file;
    bool m_running = false;
    std::optional<ImportValidationResult> m_result;
    bool m_lastRunWasSimulation = false;
    QFuture<ZavoResponseDTO<ImportValidationResult>> m_pending;

    QLabel *m_fileName = nullptr;
    ZavoElevatedButton *m_pick = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
    ZavoElevatedButton *m_simulate = nullptr;
    ZavoElevatedButton *m_import = nullptr;
    QProgressBar *m_progress = nullptr;
    QWidget *m_resultView = nullptr;
    QVBoxLayout *m_column = nullptr;
    QLabel *m_headline = nullptr;
    QLabel *m_counts = nullptr;
    QList<QWidget *> m_errorRows;
};

} // namespace zavo
