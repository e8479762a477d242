#pragma once

// The "EDI" tab of the settings: the folder's import tasks beside the detail
// of the selected one, whose run card simulates or runs it on the server and
// shows the outcome file by file, and whose settings card edits where the
// partner files are taken and how they are read.
#include "components/edi/zavo_edi_import_config_view.h"
#include "models/data_import/import_task.h"
#include "pages/settings/edi_and_volumes/settings_master_detail.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace zavo {

template<class T>
class ZavoDataList;
template<class T>
struct ZavoDataListConfig;
class ImportTaskRunView;
class ImportTaskSettingsChangeNotifier;
class ZavoElevatedButton;
class ZavoTextForm;

class ImportEdiSettingsView : public QWidget
{
    Q_OBJECT
public:
    explicit ImportEdiSettingsView(QWidget *parent = nullptr);
    ~ImportEdiSettingsView() override;

    ImportTaskSettingsChangeNotifier &notifier() const { return *m_notifier; }
    ZavoDataList<ImportTask> *taskList() const { return m_list; }
    const QList<ImportTask> &tasks() const { return m_tasks; }
    int selectedIndex() const { return m_selected; }
    std::optional<ImportTask> selectedTask() const;
    bool isRunning() const { return m_running; }
    // The outcome of the last run and the task it belongs to.
    const std::optional<ImportTaskExecutionResult> &runResult() const { return m_result; }

    ZavoElevatedButton *historyButton() const;
    ZavoElevatedButton *addButton() const;
    ZavoElevatedButton *simulateButton() const { return m_simulate; }
    ZavoElevatedButton *runButton() const { return m_run; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *deleteButton() const { return m_delete; }
    ZavoTextForm *volumeField() const { return m_volume; }
    ZavoTextForm *pathField() const { return m_path; }
    ZavoTextForm *patternField() const { return m_pattern; }
    ZavoEdiImportConfigView *configView() const { return m_config; }
    ImportTaskRunView *runView() const { return m_runView; }
    const EdiImportConfig &reportedConfig() const { return m_reported; }

    // The task at `index` becomes the selected one (a click or Enter on its
    // row), once the user agrees to drop entries not saved.
    void selectTask(int index);
    // The settings card holds entries that saving would store.
    bool holdsEdits() const;
    void executeTask(bool simulate);
    void saveTask();
    void deleteTask();
    void addTask();
    void showHistory();

private:
    QWidget *buildDetail();
    QWidget *buildRunCard();
    QWidget *buildSettingsCard();
    ZavoDataListConfig<ImportTask> listConfig();
    void tasksChanged();
    void showTask(int index);
    void showDetail();
    void fillEditableFields(const ImportTask &task);
    void fillStoredFields(const ImportTask &task);
    void refreshRunCard();
    void runFinished(qint64 taskId, bool simulate,
                     const std::optional<ImportTaskExecutionResult> &result);
    void deleteConfirmed(const ImportTask &task);

    ImportTaskSettingsChangeNotifier *m_notifier = nullptr;
    QList<ImportTask> m_tasks;
    int m_selected = 0;
    // The task whose entries the settings card holds: refilled only when
    // another task is selected, so a redraw never erases unsaved edits.
    std::optional<qint64> m_detailTaskId;
    EdiImportConfig m_reported;
    bool m_running = false;
    // The next reload follows a deletion: a selection past the end returns to the first task.
    bool m_afterDeletion = false;
    std::optional<ImportTaskExecutionResult> m_result;
    // Whether the outcome was shown on its task: one that ended while another
    // task was selected waits there until its task is selected again.
    bool m_resultSeen = false;

    SettingsMasterParts m_master;
    ZavoDataList<ImportTask> *m_list = nullptr;
    ZavoElevatedButton *m_simulate = nullptr;
    ZavoElevatedButton *m_run = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_delete = nullptr;
    ImportTaskRunView *m_runView = nullptr;
    ZavoTextForm *m_volume = nullptr;
    ZavoTextForm *m_path = nullptr;
    ZavoTextForm *m_pattern = nullptr;
    ZavoTextForm *m_created = nullptr;
    ZavoTextForm *m_lastRun = nullptr;
    QWidget *m_configHolder = nullptr;
    ZavoEdiImportConfigView *m_config = nullptr;
};

} // namespace zavo
