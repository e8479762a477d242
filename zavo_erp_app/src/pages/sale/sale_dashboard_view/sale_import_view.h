#pragma once

// The import of a partner's order file: the partner format and, optionally,
// the customer, supplier and segment of the orders; "Simuler" checks a file
// row by row and lists its errors without creating anything, "Importer"
// creates the orders of the rows that pass. The dialog stays open, with its
// settings, for the next file.
#include "components/edi/zavo_edi_import_config_view.h"
#include "models/data_import/import_validation_result.h"
#include "models/file/file_handle.h"

#include <QFuture>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;

// Opens the system picker for one file of any type; none when cancelled.
using OrderFilePicker = std::function<QFuture<std::optional<FileHandle>>(QWidget *context)>;

class SaleImportView : public QWidget
{
    Q_OBJECT
public:
    explicit SaleImportView(QWidget *parent = nullptr);

    // Replaces the file picker (tests); none restores the system one.
    static void setFilePicker(OrderFilePicker picker);

    bool isLoading() const { return m_loading; }
    const EdiImportConfig &config() const { return m_config; }
    ZavoEdiImportConfigView *configView() const { return m_configView; }
    ZavoElevatedButton *simulateButton() const { return m_simulate; }
    ZavoElevatedButton *importButton() const { return m_import; }
    QWidget *busyCircle() const { return m_busy; }
    // The last simulation's answer and its rows as shown.
    const std::optional<ImportValidationResult> &simulation() const { return m_simulation; }
    QString simulationHeadline() const;
    QStringList errorRowTexts() const;

    void importData();
    void simulateData();

signals:
    // After each run that reached the server, or was cancelled at the picker.
    void runFinished();

private:
    void run(bool simulation);
    void setLoading(bool loading);
    void showSimulation(const ImportValidationResult &result);

    EdiImportConfig m_config;
    bool m_loading = false;
    std::optional<ImportValidationResult> m_simulation;
    ZavoEdiImportConfigView *m_configView = nullptr;
    ZavoElevatedButton *m_simulate = nullptr;
    ZavoElevatedButton *m_import = nullptr;
    QWidget *m_busy = nullptr;
    QLabel *m_headline = nullptr;
    QWidget *m_errors = nullptr;
    QVBoxLayout *m_errorColumn = nullptr;
};

} // namespace zavo
