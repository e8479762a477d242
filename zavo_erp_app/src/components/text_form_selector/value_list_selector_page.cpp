#include "components/text_form_selector/value_list_selector_page.h"

#include "components/audit/audit_view.h"
#include "components/data_list/columns/value_list_columns.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list.h"
#include "components/key_tap.h"
#include "components/small/read_failure_panel.h"
#include "components/text_form_selector/value_list_add_or_update_page.h"
#include "components/text_form_selector/value_list_filtering.h"
#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/user_rights.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "styles/picture_icon.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/zavo_theme.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>

namespace zavo {

namespace {

QIcon historyIcon(const QColor &color)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(5, 5, 22, 22), 200 * 16, 300 * 16);
    painter.drawLine(QPointF(16, 10), QPointF(16, 16));
    painter.drawLine(QPointF(16, 16), QPointF(20, 19));
    painter.drawLine(QPointF(4, 9), QPointF(6, 14));
    painter.drawLine(QPointF(6, 14), QPointF(11, 12));
    return pictureIcon(pixmap);
}

ZavoDialogModalHeader *modalHeader(const QString &title)
{
    auto *header = new ZavoDialogModalHeader(title);
    header->setTitleAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return header;
}

} // namespace

ValueListSelectorPage::ValueListSelectorPage(ValueListSelectorParams params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_sortBy(std::make_shared<SortMap>(SortMap{{QStringLiteral("code"), QStringLiteral("ASC")}}))
    , m_controller(std::make_unique<ZavoDataListController<ValueItem>>())
{
    setFocusPolicy(Qt::StrongFocus);
    limitToTheProfile();
    m_stack = new QStackedLayout(this);
    m_loader = new ZavoLoader(this);
    m_stack->addWidget(m_loader);
    m_unread = new ReadFailurePanel({"The list could not be read.", "La liste n'a pas pu être lue."},
                                    this);
    m_unread->setObjectName(QStringLiteral("valueListUnread"));
    connect(m_unread, &ReadFailurePanel::retryClicked, this, [this] {
        m_stack->setCurrentWidget(m_loader);
        m_focusedOnce = false; // the list read takes the focus from "Réessayer"
        reloadValueList();
    });
    m_stack->addWidget(m_unread);
    QTimer::singleShot(0, this, [this] { reloadValueList(); });
}

ValueListSelectorPage::~ValueListSelectorPage()
{
    // The list goes before its controller (a member), not after it with the children.
    delete m_list;
}

// The server's value lists are the settings right's to write; a backend
// handed in (tests, the gallery) keeps what its caller chose.
void ValueListSelectorPage::limitToTheProfile()
{
    if (m_params.backend)
        return;
    using UserRights::Grant;
    m_params.canAdd = m_params.canAdd && UserRights::holds(UserRights::kSettings, Grant::create);
    m_params.canEdit = m_params.canEdit && UserRights::holds(UserRights::kSettings, Grant::update);
    m_params.canDelete = m_params.canDelete
                         && UserRights::holds(UserRights::kSettings, Grant::remove);
}

ValueListBackendPtr ValueListSelectorPage::backend() const
{
    return m_params.backend ? m_params.backend : ValueListBackend::standard();
}

QFuture<void> ValueListSelectorPage::reloadValueList()
{
    return backend()
        ->getValueList(m_params.listIdentifier, m_params.parentId)
        .then(this, [this](const ZavoResponseDTO<QList<ValueItem>> &envelope) {
            std::optional<QList<ValueItem>> items
                = ApiHelpers::readResponse(envelope, this, false, true).result();
            if (items && m_params.itemFilter) {
                QList<ValueItem> kept;
                for (const ValueItem &item : *items)
                    if (m_params.itemFilter(item))
                        kept.append(item);
                items = std::move(kept);
            }
            m_items = std::move(items);
            if (!m_items) {
                // Not an empty list: it says so, and Enter on "Réessayer" reads it again.
                m_stack->setCurrentWidget(m_unread);
                m_unread->retryButton()->setFocus(Qt::OtherFocusReason);
                return;
            }
            ensureList();
            m_stack->setCurrentWidget(m_list);
            m_controller->reload();
            if (!m_focusedOnce) {
                m_focusedOnce = true;
                QTimer::singleShot(0, this, [this] { focusSearchAtOpening(); });
            }
        });
}

void ValueListSelectorPage::focusSearchAtOpening()
{
    m_controller->focusSearch();
    if (!m_params.initialSearchIsChoice || !m_list || !m_list->searchBox())
        return;
    QLineEdit *search = m_list->searchBox()->lineEdit();
    if (search->text() == m_params.initialSearch)
        search->selectAll();
}

// Escape leaves the picker whose list could not be read, as it leaves the list.
void ValueListSelectorPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_stack->currentWidget() == m_unread
        && m_params.onCancel) {
        event->accept();
        m_params.onCancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ValueListSelectorPage::ensureList()
{
    if (m_list)
        return;
    auto *history = new QToolButton();
    history->setObjectName(QStringLiteral("valueListHistory"));
    followTheme(history,
                [history] { history->setIcon(historyIcon(ZavoTheme::current().onBackground)); });
    history->setAutoRaise(true);
    reachByTab(history); // Shift+Tab from the search
    history->setToolTip(tx("Value history", "Historique valeur"));
    connect(history, &QToolButton::clicked, this, &ValueListSelectorPage::showValueListAudit);
    m_historyButton = history;

    ZavoDataListConfig<ValueItem> config;
    config.filters
        = makeFilterMap(-1, {{QStringLiteral("_Page"), 1}, {QStringLiteral("search"), QString()}});
    config.loadItems =
        [this](const ZavoFilterMap &filters) -> QFuture<std::optional<ZavoList<ValueItem>>> {
        if (!m_items)
            return QtFuture::makeReadyFuture(std::optional<ZavoList<ValueItem>>());
        const QString search = filters ? filters->value(QStringLiteral("search")).toString()
                                       : QString();
        ZavoList<ValueItem> page;
        page.dataList = filterAndSortValueItems(*m_items, search, *m_sortBy);
        page.totalListCount = page.dataList.size();
        return QtFuture::makeReadyFuture(std::optional<ZavoList<ValueItem>>(std::move(page)));
    };
    const auto columns = ValueListColumns::getDefaultColumns(this, m_params.langIdentifier);
    config.columns = ZavoDataListFunctionHelper::buildColumns<ValueItem>(this,
                                                                         columns,
                                                                         m_sortBy,
                                                                         [this](const QString &) {
                                                                             onSort();
                                                                         });
    config.rowBuilder = [this, columns](const SelectionItem<ValueItem> &item, int) {
        return ZavoDataListFunctionHelper::buildRow(this, item, columns);
    };
    config.showActions = m_params.canDelete || m_params.canEdit;
    if (m_params.canEdit)
        config.onEdit = [this](const ValueItem &item, int) { onEditPressed(item); };
    if (m_params.canDelete)
        config.onDelete = [this](const ValueItem &item, int) { onDeletePressed(item); };
    if (m_params.onSelect)
        config.onTap = [this](const ValueItem &item, int index) {
            if (m_params.onSelect)
                m_params.onSelect(item, index);
        };
    config.initialSearch = m_params.initialSearch;
    // The items are here: every keystroke filters them, so Down and Enter act
    // on what was typed, and Enter takes the one item a search finds.
    config.searchPauseMs = 0;
    config.takeSingleHit = true;
    config.leading = history;
    if (m_params.canAdd) {
        m_addButton = new ZavoElevatedButton(tx("Add", "Ajouter"));
        m_addButton->setObjectName(QStringLiteral("valueListAdd"));
        m_addButton->setBadgeText(QStringLiteral("F2"));
        connect(m_addButton, &QAbstractButton::clicked, this, [this] { onAddPressed(); });
        config.trailing = m_addButton;
    }
    config.onF2 = [this] { onF2(); };
    // A deletion under way is answered first, so that a refusal is told.
    config.onEscape = [this] {
        m_deletion.whenAnswered(this, [this] {
            if (m_params.onCancel)
                m_params.onCancel();
        });
    };
    config.controller = m_controller.get();
    m_list = new ZavoDataList<ValueItem>(std::move(config), this);
    m_list->setObjectName(QStringLiteral("valueListTable"));
    m_stack->addWidget(m_list);
}

void ValueListSelectorPage::rebuildColumns()
{
    if (!m_list)
        return;
    const auto columns = ValueListColumns::getDefaultColumns(this, m_params.langIdentifier);
    m_list->setColumns(
        ZavoDataListFunctionHelper::buildColumns<ValueItem>(this,
                                                            columns,
                                                            m_sortBy,
                                                            [this](const QString &) { onSort(); }));
}

void ValueListSelectorPage::onSort()
{
    // After the header's click handler has returned: it belongs to the header being replaced.
    QTimer::singleShot(0, this, [this] {
        rebuildColumns();
        m_controller->reload();
    });
}

void ValueListSelectorPage::onF2()
{
    if (m_controller->hasFocusInSearch().value_or(false))
        setFocus(Qt::OtherFocusReason);
    if (m_params.canAdd)
        onAddPressed();
}

void ValueListSelectorPage::onAddPressed()
{
    openEditor(std::nullopt);
}

void ValueListSelectorPage::onEditPressed(const ValueItem &item)
{
    openEditor(item);
}

void ValueListSelectorPage::openEditor(const std::optional<ValueItem> &item)
{
    ValueListEditorParams params;
    params.item = item;
    params.listIdentifier = m_params.listIdentifier;
    params.parentId = m_params.parentId;
    params.langIdentifier = m_params.langIdentifier;
    params.backend = m_params.backend;
    auto *editor = new ValueListAddOrUpdatePage(params);
    editor->setObjectName(QStringLiteral("valueListEditor"));
    editor->setFixedWidth(int(Scale::of(this).sw(350)));
    auto *header = modalHeader(item ? QStringLiteral("Edition") : QStringLiteral("Création"));
    DialogHelper::customDialog(this, header, editor).then(this, [this](std::optional<QVariant>) {
        reloadValueList();
    });
}

void ValueListSelectorPage::onDeletePressed(const ValueItem &item)
{
    // A deletion cannot be undone: the user confirms it first.
    if (m_deletion.travels())
        return;
    const QString message = tx("Delete the value \"%1 - %2\"?", "Supprimer la valeur « %1 - %2 » ?")
                                .arg(item.code, item.name);
    DialogHelper::confirm(this, message, tx("Delete", "Suppression"))
        .then(this, [this, item](std::optional<bool> confirmed) {
            if (!confirmed.value_or(false))
                return;
            m_deletion.send(this, [this, item] {
                return backend()
                    ->deleteValueItem(item.id, m_params.listIdentifier)
                    .then(this, [this](const ZavoResponseDTO<bool> &envelope) {
                        changeMade(envelope, this);
                        reloadValueList();
                    });
            });
        });
}

void ValueListSelectorPage::showValueListAudit()
{
    const ValueListBackendPtr calls = backend();
    const QString code = m_params.listIdentifier;
    auto *view = new AuditView(std::nullopt,
                               std::nullopt,
                               QString(),
                               {},
                               [calls, code](const AuditFilter &filter) {
                                   return calls->searchAudits(code, filter);
                               });
    view->setObjectName(QStringLiteral("valueListAudit"));
    const Scale scale = Scale::of(this);
    view->setMinimumSize(QSize(int(scale.sw(700)), int(scale.sh(500))));
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    DialogHelper::customDialog(this,
                               modalHeader(tx("Value history", "Historique valeur")),
                               view,
                               options);
}

} // namespace zavo

#include "moc_value_list_selector_page.cpp"
