#pragma once

// The creation of an EDI import task: the remote volume its files come from
// (required), a file path and/or pattern, and the partner settings. It closes
// with true once the server has created the task; a refusal shows the
// server's message and keeps every entry.
#include "components/edi/zavo_edi_import_config_view.h"
#include "models/data_import/import_task.h"

#include <QWidget>

#include <optional>

class QLabel;
class QStackedLayout;

namespace zavo {

class ZavoElevatedButton;
class ZavoTextForm;
class ZavoTextFormSelector;

class ImportTaskCreateDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ImportTaskCreateDialog(QWidget *parent = nullptr);

    ZavoTextFormSelector *volumeField() const { return m_volume; }
    QLabel *volumeError() const { return m_volumeError; }
    ZavoTextForm *pathField() const { return m_path; }
    ZavoTextForm *patternField() const { return m_pattern; }
    ZavoEdiImportConfigView *configView() const { return m_config; }
    ZavoElevatedButton *cancelButton() const { return m_cancel; }
    ZavoElevatedButton *createButton() const { return m_create; }
    bool isBusy() const { return m_busy; }
    std::optional<qint64> volumeId() const { return m_volumeId; }

    ImportTaskCreate body() const;
    void createImportTask();

private:
    QWidget *buildForm();
    bool validateForm();
    void setBusy(bool busy);

    std::optional<qint64> m_volumeId;
    EdiImportConfig m_reported;
    bool m_busy = false;
    QStackedLayout *m_stack = nullptr;
    ZavoTextFormSelector *m_volume = nullptr;
    QLabel *m_volumeError = nullptr;
    ZavoTextForm *m_path = nullptr;
    ZavoTextForm *m_pattern = nullptr;
    ZavoEdiImportConfigView *m_config = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
    ZavoElevatedButton *m_create = nullptr;
};

} // namespace zavo
