/*
 * Keeps the records of one settings list in memory and answers the table's search and sort from
 * that cache. reloadItemList() fills m_records and m_keys, builds the table on the first answer
 * and has the controller load again through loadItems. Rows carry an id and an index instead of
 * the record, and recordOf() turns them back into one. m_keys and m_records must keep the same
 * order, since the filter returns indexes into one that are used on the other. Form dialogs and
 * deletions end in a new read; the cache is not patched in place.
 */
#include "pages/settings/value_lists/value_record_list_page.h"

#include "components/data_list/keyboard/data_list_key_handler.h"
#include "components/data_list/zavo_data_list.h"
#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QKeyEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace {

// handleListKey() relies on this list: its default branch takes whatever passes here and has no
// case of its own. A key added here without a case there would turn the page back.
bool isValueRecordListKey(int key)
{
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        return true;
    default:
        return false;
    }
}

} // namespace

// Shows the loader and leaves the read to a zero timer. The sort starts on the code, ascending,
// and its map is shared because the column headers and loadItems work on the same one.
ValueRecordListPage::ValueRecordListPage(ValueRecordListConfig config,
                                         std::function<void()> close,
                                         QWidget *parent)
    : QWidget(parent)
    , m_config(std::move(config))
    , m_close(std::move(close))
    , m_sortBy(std::make_shared<SortMap>(SortMap{{QStringLiteral("code"), QStringLiteral("ASC")}}))
    , m_controller(std::make_unique<ZavoDataListController<ValueRecordRow>>())
{
    setObjectName(m_config.objectName);
    setFocusPolicy(Qt::StrongFocus);
    m_stack = new QStackedLayout(this);
    m_loader = new ZavoLoader(this);
    m_stack->addWidget(m_loader);
    // Read after the first frame, and only while the page is still there.
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        reloadItemList();
    });
}

ValueRecordListPage::~ValueRecordListPage()
{
    // The list goes before its controller (a member), not after it with the children.
    delete m_list;
}

QFuture<void> ValueRecordListPage::reloadItemList()
{
    // A failed read leaves no record: the list says it could not be read, never
    // that there is none, and its "Actualiser" reads the server again.
    return m_config.readAll(this).then(this, [this](std::optional<QList<ValueRecord>> records) {
        ++m_readCount;
        m_keys.clear();
        // Built before `records` is moved from below, and in the same order, so that m_keys[i]
        // describes (*m_records)[i].
        for (const ValueRecord &record : records.value_or(QList<ValueRecord>()))
            m_keys.append(makeLocalSearchKeys(record.code, record.name, record.searched));
        m_records = std::move(records);
        ensureList();
        m_stack->setCurrentWidget(m_list);
        m_controller->reload();
    });
}

// Resolves a row against the current cache, by index and then by id, because a row may outlive the
// read that made it. Row {id 7, index 2} gives null once index 2 holds record 9. The pointer is
// good until m_records is next replaced.
const ValueRecord *ValueRecordListPage::recordOf(const ValueRecordRow &row) const
{
    if (!m_records || row.index < 0 || row.index >= m_records->size())
        return nullptr;
    const ValueRecord &record = (*m_records)[row.index];
    return record.id == row.id ? &record : nullptr;
}

ZavoDataCell ValueRecordListPage::cellOf(const ValueRecordRow &row, int column) const
{
    const ValueRecord *record = recordOf(row);
    return record && column < record->cells.size() ? record->cells[column] : ZavoDataCell();
}

QList<ValueRecord> ValueRecordListPage::shownRecords() const
{
    QList<ValueRecord> shown;
    for (const ValueRecordRow &row : m_controller->getPageItems().value_or(QList<ValueRecordRow>()))
        if (const ValueRecord *record = recordOf(row))
            shown.append(*record);
    return shown;
}

std::optional<int> ValueRecordListPage::selectedIndex() const
{
    return m_list ? m_list->highlightedIndex() : std::nullopt;
}

// The highlight is a position among the rows shown, not an index into m_records: with the list
// sorted so that record 5 comes first, highlight 0 gives record 5. The range test covers a
// highlight with no row behind it.
std::optional<ValueRecord> ValueRecordListPage::selectedRecord() const
{
    const auto index = selectedIndex();
    const QList<ValueRecord> shown = shownRecords();
    if (!index || *index < 0 || *index >= shown.size())
        return std::nullopt;
    return shown[*index];
}

void ValueRecordListPage::ensureList()
{
    if (m_list)
        return;
    ZavoDataListConfig<ValueRecordRow> config;
    config.filters
        = makeFilterMap(-1, {{QStringLiteral("_Page"), 1}, {QStringLiteral("search"), QString()}});
    config.loadItems =
        [this](const ZavoFilterMap &filters) -> QFuture<std::optional<ZavoList<ValueRecordRow>>> {
        if (!m_records)
            return QtFuture::makeReadyFuture(std::optional<ZavoList<ValueRecordRow>>());
        const QString search = filters ? filters->value(QStringLiteral("search")).toString()
                                       : QString();
        ZavoList<ValueRecordRow> page;
        // The indexes come back filtered and sorted: kept = {2, 0} makes the first row point at
        // record 2 and the second at record 0.
        const QList<int> kept = filterAndSortIndexes(m_keys, search, *m_sortBy);
        page.dataList.reserve(kept.size());
        for (int index : kept)
            page.dataList.append(ValueRecordRow{(*m_records)[index].id, index});
        page.totalListCount = page.dataList.size();
        return QtFuture::makeReadyFuture(std::optional<ZavoList<ValueRecordRow>>(std::move(page)));
    };
    config.showActions = true;
    config.onEdit = [this](const ValueRecordRow &row, int) {
        if (const ValueRecord *record = recordOf(row))
            onEditPressed(*record);
    };
    config.onDelete = [this](const ValueRecordRow &row, int) {
        if (const ValueRecord *record = recordOf(row))
            onDeletePressed(*record);
    };
    config.searchPauseMs = 0; // the records are here: every keystroke filters
    // A retry must go to the server: loadItems alone would answer from the same missing cache.
    config.onRetry = [this] { reloadItemList(); };
    config.onEscape = [this] { closeOnceDeleted(); };
    m_addButton = new ZavoElevatedButton(m_config.addText());
    m_addButton->setObjectName(QStringLiteral("valueRecordAdd"));
    m_addButton->setIcon(kitIcon(KitIcon::add, Qt::white));
    connect(m_addButton, &QAbstractButton::clicked, this, [this] { onAddPressed(); });
    config.trailing = m_addButton;
    config.controller = m_controller.get();
    m_list = new ZavoDataList<ValueRecordRow>(std::move(config), this);
    m_list->setObjectName(QStringLiteral("valueRecordTable"));
    // The page's keys come first; the table's own handler sees what handleListKey() leaves.
    m_list->setKeyHandler([this](QKeyEvent *event) {
        return handleListKey(event) || m_list->keyHandler()->handleTableKey(event);
    });
    rebuildColumns();
    m_stack->addWidget(m_list);
}

// Builds headers and row cells from one column list, so that both stay aligned. It runs when the
// table is made, after a sort and on a language change, and does nothing before the table exists.
void ValueRecordListPage::rebuildColumns()
{
    if (!m_list)
        return;
    const Scale scale = Scale::of(this);
    QList<ZavoTableColumnConfig<ValueRecordRow>> columns;
    const QList<ValueRecordColumn> specs = m_config.columns();
    for (int i = 0; i < specs.size(); ++i) {
        ZavoTableColumnConfig<ValueRecordRow> column;
        column.key = QStringLiteral("valueRecord-%1").arg(i);
        column.label = specs[i].label;
        column.sortKey = specs[i].sortKey;
        if (specs[i].width)
            column.fixedWidth = scale.sw(*specs[i].width);
        column.cellBuilder = [this, i](QWidget *, const SelectionItem<ValueRecordRow> &item) {
            return cellOf(item.item, i);
        };
        columns.append(std::move(column));
    }
    // A copy of the running config: filters, callbacks and the add button carry over, and the
    // columns and row builder are replaced.
    auto config = m_list->config();
    config.columns = ZavoDataListFunctionHelper::buildColumns<ValueRecordRow>(
        this, columns, m_sortBy, [this](const QString &) { onSort(); });
    config.rowBuilder = [this, columns](const SelectionItem<ValueRecordRow> &item, int) {
        return ZavoDataListFunctionHelper::buildRow(this, item, columns);
    };
    m_list->setConfig(std::move(config));
    m_list->refreshRows();
}

// The sorted key is not needed: loadItems reads the order from m_sortBy, and the reload sorts the
// cache again without asking the server.
void ValueRecordListPage::onSort()
{
    // After the header's click handler has returned: it belongs to the header being replaced.
    QTimer::singleShot(0, this, [this] {
        rebuildColumns();
        m_controller->reload();
    });
}

bool ValueRecordListPage::keyboardSelectRow(int index)
{
    return m_controller->selectIndex(index).value_or(false);
}

bool ValueRecordListPage::handleListKey(QKeyEvent *event)
{
    // Tested before the repeat check, so that held keys outside the list, such as a letter, still
    // pass through.
    if (event->type() != QEvent::KeyPress || !isValueRecordListKey(event->key()))
        return false;
    // A held key is taken without effect; returning false would hand the repeat to the table's
    // handler.
    if (event->isAutoRepeat())
        return true;
    const auto current = selectedIndex();
    switch (event->key()) {
    case Qt::Key_Escape:
        closeOnceDeleted();
        return true;
    case Qt::Key_Down:
        if (m_list)
            m_list->keyHandler()->highlightNext(); // also waits for rows still to come
        return true;
    case Qt::Key_Up:
        // Row 3 goes to 2, row 0 stays at 0, and with no selection the first row is taken.
        keyboardSelectRow(current ? std::max(0, *current - 1) : 0);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (const auto record = selectedRecord())
            onEditPressed(*record);
        return true;
    default:
        turnPage(event->key() == Qt::Key_PageDown);
        return true;
    }
}

// The first row is selected when the page change has finished, since before that index 0 would
// still be on the old page.
void ValueRecordListPage::turnPage(bool forward)
{
    QTimer::singleShot(0, this, [this, forward] {
        (forward ? m_controller->goToNextPage() : m_controller->goToPreviousPage())
            .then(this, [this] { keyboardSelectRow(0); });
    });
}

void ValueRecordListPage::keyPressEvent(QKeyEvent *event)
{
    if (handleListKey(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ValueRecordListPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        if (m_addButton)
            m_addButton->setText(m_config.addText());
        rebuildColumns();
    }
    QWidget::changeEvent(event);
}

void ValueRecordListPage::onAddPressed()
{
    openForm(std::nullopt);
}

void ValueRecordListPage::onEditPressed(const ValueRecord &record)
{
    openForm(record);
}

// m_formOpen keeps a second click or Enter from stacking another dialog; it is cleared when the
// dialog's future answers.
void ValueRecordListPage::openForm(const std::optional<ValueRecord> &record)
{
    if (m_formOpen)
        return;
    m_formOpen = true;
    auto *header = new ZavoDialogModalHeader(m_config.formTitle(record.has_value()));
    header->setTitleAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    QWidget *form = m_config.makeForm(record);
    // Whatever closed it, the records are read again.
    DialogHelper::customDialog(this, header, form).then(this, [this](std::optional<QVariant>) {
        m_formOpen = false;
        reloadItemList();
    });
}

void ValueRecordListPage::onDeletePressed(const ValueRecord &record)
{
    // A deletion cannot be undone: the user confirms it first.
    if (m_deletion.travels())
        return;
    // The id is copied because `record` may point into m_records, which a read can replace while
    // the question is open.
    const qint64 id = record.id;
    DialogHelper::confirm(this, m_config.deleteQuestion(record), m_config.deleteTitle())
        .then(this, [this, id](std::optional<bool> confirmed) {
            if (!confirmed.value_or(false))
                return;
            // The future handed back finishes when the new read has been started; it does not wait
            // for the records.
            m_deletion.send(this, [this, id] {
                return m_config.remove(this, id).then(this, [this] { reloadItemList(); });
            });
        });
}

// A deletion under way is answered first, so that a refusal is told.
void ValueRecordListPage::closeOnceDeleted()
{
    m_deletion.whenAnswered(this, [this] {
        if (m_close)
            m_close();
    });
}

// The factory receives the close action, which the page calls later and which closes the dialog
// through this view. The focus proxy passes the focus on to the page, where the keys are handled.
ValueRecordView::ValueRecordView(const PageFactory &makePage, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_page = makePage([this] { DialogHelper::close(this); });
    layout->addWidget(m_page);
    setFocusProxy(m_page);
}

} // namespace zavo

#include "moc_value_record_list_page.cpp"
