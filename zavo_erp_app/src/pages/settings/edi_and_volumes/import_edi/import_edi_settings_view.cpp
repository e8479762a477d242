/*
 * Lays out the import tasks as a list beside a two-card detail and keeps both in step with the
 * notifier. A read ends in tasksChanged(), which replaces m_tasks, reloads the list and calls
 * showDetail(); a click on a row goes through selectTask() and showTask() to the same place. The
 * detail separates entries that can be edited, filled once per task, from stored values, refreshed
 * each time. m_selected is an index into m_tasks, while m_detailTaskId and the task id in m_result
 * tell by id which task the entries and the outcome belong to. The buttons lead to the actions
 * that save, delete and run.
 */
#include "pages/settings/edi_and_volumes/import_edi/import_edi_settings_view.h"

#include "components/data_list/zavo_data_list.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "notifier/import_task_settings_change_notifier.h"
#include "pages/settings/edi_and_volumes/import_edi/import_task_run_view.h"
#include "pages/settings/edi_and_volumes/import_edi/import_task_texts.h"
#include "pages/settings/edi_and_volumes/settings_master_detail.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

namespace zavo {

namespace {

ZavoTextForm *ediReadOnlyField(const QString &label, QWidget *parent)
{
    auto *field = new ZavoTextForm(label, parent);
    field->setReadOnly(true);
    field->setApplyValidators(false);
    return field;
}

ZavoTextForm *ediEditableField(const QString &label, const char *name, QWidget *parent)
{
    auto *field = new ZavoTextForm(label, parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setApplyValidators(false);
    return field;
}

// Both widgets get the same stretch and so share the width equally. The returned layout has no
// parent yet; the caller's addLayout() takes it over.
QHBoxLayout *ediPair(QWidget *first, QWidget *second)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(int(Scale::of(first).sw(16)));
    row->addWidget(first, 1);
    row->addWidget(second, 1);
    return row;
}

} // namespace

ImportEdiSettingsView::ImportEdiSettingsView(QWidget *parent)
    : QWidget(parent)
    , m_notifier(new ImportTaskSettingsChangeNotifier(this))
{
    setObjectName(QStringLiteral("ImportEdiSettingsView"));
    m_master = layOutSettingsMaster(
        this,
        {tx("Import task", "Tâches d'importation"),
         tx("Add an import task", "Ajouter une tâche d'importation"),
         tx(" Select an import task on the left", "Sélectionnez une tâche d'importation à gauche")},
        [this](QWidget *content) {
            m_list = new ZavoDataList<ImportTask>(listConfig(), content);
            m_list->setObjectName(QStringLiteral("importTaskList"));
            return m_list;
        },
        [this] { return buildDetail(); });
    connect(m_master.header->historyButton(),
            &QAbstractButton::clicked,
            this,
            &ImportEdiSettingsView::showHistory);
    connect(m_master.header->addButton(),
            &QAbstractButton::clicked,
            this,
            &ImportEdiSettingsView::addTask);

    connect(m_notifier, &ImportTaskSettingsChangeNotifier::changed, this,
            &ImportEdiSettingsView::tasksChanged);
    // The read starts on a later turn, after the connection above is in place, so tasksChanged()
    // receives its notification.
    m_notifier->loadImportTasksOnNextTurn(this);
}

ImportEdiSettingsView::~ImportEdiSettingsView() = default;

ZavoElevatedButton *ImportEdiSettingsView::historyButton() const
{
    return m_master.header->historyButton();
}

ZavoElevatedButton *ImportEdiSettingsView::addButton() const
{
    return m_master.header->addButton();
}

// Returns a copy, so callers can keep it while m_tasks is replaced. With three tasks the indexes 0
// to 2 are valid; anything else, an empty list included, gives an empty optional, which callers
// treat as no selection.
std::optional<ImportTask> ImportEdiSettingsView::selectedTask() const
{
    if (m_selected < 0 || m_selected >= m_tasks.size())
        return std::nullopt;
    return m_tasks.at(m_selected);
}

// The configuration receives the addresses of m_tasks and m_selected, so both must remain members
// of this view. After changing them, the view calls loadItems() or refreshRows() to bring the list
// up to date. The last pair tells whether tasks have been read at all and how to read them again.
ZavoDataListConfig<ImportTask> ImportEdiSettingsView::listConfig()
{
    return settingsMasterListConfig(
        this,
        tx("Task(s)", "Tâche(s)"),
        &m_tasks,
        &m_selected,
        [](const ImportTask &task) {
            return qMakePair(importTaskVolumeCode(task), importTaskRowSubtitle(task));
        },
        [this](int index) { selectTask(index); },
        {[this] { return m_notifier->tasks().has_value(); }, [this] { m_notifier->loadImportTasks(this); }});
}

QWidget *ImportEdiSettingsView::buildDetail()
{
    QWidget *run = buildRunCard();
    QWidget *settings = buildSettingsCard();
    return settingsTwoCardDetail(this, run, settings);
}

QWidget *ImportEdiSettingsView::buildRunCard()
{
    m_runView = new ImportTaskRunView;
    auto *card = new SettingsTitledCard(tx("Task execution", "Exécution de la tâche"),
                                        settingsScrolled(m_runView),
                                        this);
    const QIcon play = QApplication::style()->standardIcon(QStyle::SP_MediaPlay);
    m_simulate = settingsActionButton(tx("Simulate", "Simuler"), Palette::kBlue, play, card);
    m_simulate->setObjectName(QStringLiteral("importTaskSimulate"));
    m_run = settingsActionButton(tx("Run", "Exécuter"), Palette::kSuccess,
                                 QApplication::style()->standardIcon(QStyle::SP_ArrowUp), card);
    m_run->setObjectName(QStringLiteral("importTaskRun"));
    card->addTrailing(m_simulate);
    card->addTrailing(m_run);
    // The flag is the only difference between the two buttons: true simulates, false imports and
    // leads to a confirmation first.
    connect(m_simulate, &QAbstractButton::clicked, this, [this] { executeTask(true); });
    connect(m_run, &QAbstractButton::clicked, this, [this] { executeTask(false); });
    return card;
}

QWidget *ImportEdiSettingsView::buildSettingsCard()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setSpacing(int(Scale::of(this).sh(12)));
    column->addWidget(settingsSectionHeading(
        tx("Remote connection settings", "Paramètres de connexion distante"), body));
    m_volume = ediReadOnlyField(tx("Remote volume", "Volume distant"), body);
    m_volume->setObjectName(QStringLiteral("importTaskVolume"));
    column->addWidget(m_volume);
    m_path = ediEditableField(tx("File path", "Chemin du fichier"), "importTaskPath", body);
    m_pattern = ediEditableField(tx("File pattern", "Pattern de fichier"), "importTaskPattern", body);
    column->addLayout(ediPair(m_path, m_pattern));
    m_created = ediReadOnlyField(tx("Creation date", "Date de création"), body);
    m_lastRun = ediReadOnlyField(tx("Last execution", "Dernière exécution"), body);
    m_lastRun->setObjectName(QStringLiteral("importTaskLastRun"));
    column->addLayout(ediPair(m_created, m_lastRun));
    column->addWidget(settingsSectionHeading(tx("Import settings", "Paramètres d'import"), body));
    // Left empty here. fillEditableFields() puts a new configuration view into it for each task it
    // fills in, and relies on the layout set just below.
    m_configHolder = new QWidget(body);
    auto *holder = new QVBoxLayout(m_configHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_configHolder);
    column->addStretch(1);

    auto *card = new SettingsTitledCard(tx("Task settings", "Réglages de la tâche"),
                                        settingsScrolled(body),
                                        this);
    m_delete = settingsActionButton(tx("Delete", "Supprimer"), Palette::kDanger,
                                    kitIcon(KitIcon::bin, Qt::white), card);
    m_delete->setObjectName(QStringLiteral("importTaskDelete"));
    m_save = settingsActionButton(tx("Save", "Sauvegarder"), Palette::kSuccess,
                                  kitIcon(KitIcon::save, Qt::white), card);
    m_save->setObjectName(QStringLiteral("importTaskSave"));
    card->addTrailing(m_delete);
    card->addTrailing(m_save);
    connect(m_delete, &QAbstractButton::clicked, this, &ImportEdiSettingsView::deleteTask);
    connect(m_save, &QAbstractButton::clicked, this, &ImportEdiSettingsView::saveTask);
    return card;
}

void ImportEdiSettingsView::tasksChanged()
{
    // Only the first read hides the page: a read again (after a save or a
    // run) leaves the entries where the keys are, and what is typed meanwhile, in place.
    m_master.stack->setCurrentIndex(m_notifier->isLoading() && !m_notifier->tasks() ? 0 : 1);
    // While a read is under way the old tasks and the deletion mark are kept; both are dealt with
    // when the read has ended.
    if (m_notifier->isLoading())
        return;
    m_tasks = m_notifier->tasks() ? m_notifier->tasks()->dataList : QList<ImportTask>();
    // std::exchange comes first in the condition, so the mark is cleared even when the index is
    // still valid. Of three tasks, deleting index 1 leaves index 1 on the task that followed;
    // deleting index 2 leaves two tasks, and 2 >= 2 moves the selection to 0.
    if (std::exchange(m_afterDeletion, false) && m_selected >= m_tasks.size())
        m_selected = 0;
    m_list->loadItems();
    showDetail();
}

// Handles a click on a row. The second argument says whether unsaved entries are at stake;
// clicking the row already selected never counts as losing them.
void ImportEdiSettingsView::selectTask(int index)
{
    if (index < 0 || index >= m_tasks.size())
        return;
    settingsSwitchRecord(
        this,
        index != m_selected && holdsEdits(),
        [this, index] {
            // The switch may happen later than the click, and a read in between may have shortened
            // the list, so the upper bound is tested again.
            if (index < m_tasks.size())
                showTask(index);
        },
        [this] { m_list->refreshRows(); });
}

// Compares the entries with the selected task as last read. The id test matters because m_selected
// can point to another task after a read, while the fields still hold the entries of the previous
// one.
bool ImportEdiSettingsView::holdsEdits() const
{
    const std::optional<ImportTask> task = selectedTask();
    return task && m_detailTaskId == task->id
           && importTaskEntriesChange(*task, m_path->text(), m_pattern->text(), m_reported);
}

void ImportEdiSettingsView::showTask(int index)
{
    // Must be computed before m_selected is overwritten, otherwise it would always be false and an
    // outcome already seen would never be dropped.
    const bool another = index != m_selected;
    m_selected = index;
    // A run still going on, or an outcome not yet seen, stays for its task.
    if (another && !m_running && m_resultSeen)
        m_result.reset();
    m_list->refreshRows();
    showDetail();
}

// Brings the detail in line with the selection. It runs after reads as well as after clicks, so it
// must not refill the editable fields without need.
void ImportEdiSettingsView::showDetail()
{
    const std::optional<ImportTask> task = selectedTask();
    m_master.detailStack->setCurrentIndex(task ? 1 : 0);
    if (!task) {
        // Forgetting the id makes the next selected task fill the fields afresh, even if it is the
        // same task as before.
        m_detailTaskId.reset();
        return;
    }
    // Entries are filled only when the task changes. After task 7 is saved and read again, the ids
    // match: the typed path and pattern stay, while the volume and the dates below are refreshed.
    if (m_detailTaskId != task->id)
        fillEditableFields(*task);
    fillStoredFields(*task);
    refreshRunCard();
}

void ImportEdiSettingsView::fillEditableFields(const ImportTask &task)
{
    m_detailTaskId = task.id;
    m_path->setText(task.filepath.value_or(QString()));
    m_pattern->setText(task.filePattern.value_or(QString()));
    // The old configuration view is destroyed by the event loop later, not during this call;
    // m_config points to its replacement before the function returns.
    if (m_config)
        m_config->deleteLater();
    EdiImportConfigInputs inputs;
    inputs.format = task.fileFormat.value_or(QString());
    inputs.customerId = task.customerId;
    inputs.supplierId = task.supplierId;
    inputs.segmentId = task.segmentId;
    inputs.searchBySupplierReference = task.searchBySupplierReference.value_or(false);
    // The view is built anew from the task's values and hands its settings back through the
    // callback. m_reported is what saveTask() sends and what holdsEdits() compares.
    m_config = new ZavoEdiImportConfigView(inputs,
                                           [this](const EdiImportConfig &config) {
                                               m_reported = config;
                                           },
                                           m_configHolder);
    m_configHolder->layout()->addWidget(m_config);
}

// These fields follow each read, since the user cannot type in them. A missing or unnamed volume
// reads "N/A", whereas a missing date hides its field altogether.
void ImportEdiSettingsView::fillStoredFields(const ImportTask &task)
{
    m_volume->setText(task.remoteVolume && !task.remoteVolume->name.isEmpty()
                          ? task.remoteVolume->name
                          : QStringLiteral("N/A"));
    m_created->setVisible(task.createDate.has_value());
    m_created->setText(task.createDate ? importDayText(*task.createDate) : QString());
    m_lastRun->setVisible(task.lastRun.has_value());
    m_lastRun->setText(task.lastRun ? importLastRunText(*task.lastRun) : QString());
}

// Redraws the run card for the selected task. m_running belongs to the whole view, so both buttons
// are locked on every task while one of them runs.
void ImportEdiSettingsView::refreshRunCard()
{
    m_simulate->setEnabled(!m_running);
    m_run->setEnabled(!m_running);
    const std::optional<ImportTask> task = selectedTask();
    // An outcome is shown only on the task that ran.
    const bool ownResult = m_result && task && m_result->taskId == task->id;
    // An outcome counts as seen once it is drawn on its own task. If task 4 runs and the user
    // moves to task 9, the result stays unseen and is kept; going back to 4 shows and marks it,
    // and the next move to another task lets showTask() drop it.
    if (ownResult && !m_running)
        m_resultSeen = true;
    m_runView->display(m_running, ownResult ? m_result : std::nullopt);
}

} // namespace zavo

#include "moc_import_edi_settings_view.cpp"
