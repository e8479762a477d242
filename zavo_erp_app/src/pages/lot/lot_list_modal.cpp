#include "pages/lot/lot_list_modal.h"

#include "components/small/zavo_switch.h"
#include "components/zavo_checkbox.h"
#include "helpers/filter_map_codec.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "models/stock/lot_state.h"
#include "pages/common/configured_columns.h"
#include "pages/common/document_list_loader.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

LotFilter LotListModal::initialFilter(const LotListModalParams &params)
{
    LotFilter filter;
    filter.page = 1;
    filter.take = kPageSize;
    filter.productId = params.productId;
    filter.warehouseId = params.warehouseId;
    filter.state = lotStateCode(LotStateEnum::active);
    filter.distinctWarehouse = params.distinctWarehouse;
    return filter;
}

LotListModal::LotListModal(LotListModalParams params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_filter(initialFilter(m_params))
    , m_filters(std::make_shared<QVariantMap>(encodeFilterMap(m_filter)))
    , m_listController(std::make_unique<ZavoDataListController<Lot>>())
{
    setObjectName(QStringLiteral("lotList"));
    setFocusPolicy(Qt::StrongFocus);
    if (m_params.controller)
        m_params.controller->attach(this);
    if (m_params.positionController)
        m_params.positionController->attach(this);
    buildList();
    if (m_params.autofocus)
        QTimer::singleShot(0, this, [this] { m_listController->focusSearch(); });
}

LotListModal::~LotListModal()
{
    if (m_params.controller)
        m_params.controller->detach(this);
    if (m_params.positionController)
        m_params.positionController->detach(this);
    // The list goes before its controller (a member), not after it with the children.
    delete m_list;
    m_list = nullptr;
}

bool LotListModal::showsSubstitution() const
{
    return (m_params.showSubstitution || m_params.allowOtherProduct) && m_params.productId;
}

QList<Lot> LotListModal::selectedLots() const
{
    const auto selected = m_listController->getSelectedItems();
    return selected ? *selected : QList<Lot>();
}

void LotListModal::reload()
{
    m_listController->reload();
}

int LotListModal::currentPage() const
{
    return m_listController->getCurrentPage();
}

QString LotListModal::searchQuery() const
{
    return m_listController->getSearchQuery();
}

void LotListModal::buildList()
{
    m_columns = configuredColumns<LotColumns, Lot>(ColumnType::lot, this);
    ZavoDataListConfig<Lot> config;
    config.filters = m_filters;
    config.initialSearch = m_params.initialSearch;
    config.controller = m_listController.get();
    config.loadItems = [this](ZavoFilterMap filters) {
        return loadDocumentPage<LotFilter, Lot>(this,
                                                filters ? *filters : QVariantMap(),
                                                &StockService::getLots);
    };
    config.columns = headerCells();
    config.rowBuilder = [this](const SelectionItem<Lot> &item, int) {
        return ZavoDataListFunctionHelper::buildRow(this, item, m_columns);
    };
    if (m_params.onSelect)
        config.onTap = [this](const Lot &lot, int index) { m_params.onSelect(lot, index); };
    if (m_params.onClose)
        config.onEscape = [this] { m_params.onClose(); };
    config.showCheckbox = m_params.multiSelection;
    // Not the search at start: the keys are on the rows, typing still searches.
    config.firstFocusOnRows = !m_params.autofocus;
    if (m_params.picker) {
        config.searchPauseMs = kPickerTypingPauseMs;
        config.takeSingleHit = true;
    }
    config.leading = buildLeading();
    config.trailing = buildTrailing();
    m_list = new ZavoDataList<Lot>(std::move(config), this);
    m_list->setObjectName(QStringLiteral("lotListTable"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    setFocusProxy(m_list);
    refreshSwitches();
}

QWidget *LotListModal::buildLeading()
{
    m_activeBox = new ZavoCheckbox(QStringLiteral("Actif uniquement"), m_activeOnly);
    m_activeBox->setObjectName(QStringLiteral("lotActiveOnly"));
    connect(m_activeBox, &ZavoCheckbox::toggled, this, [this](bool checked) {
        setActiveOnly(checked);
    });
    return m_activeBox;
}

QWidget *LotListModal::buildTrailing()
{
    const bool confirm = m_params.multiSelection && m_params.onConfirm;
    if (!showsSubstitution() && !confirm)
        return nullptr;
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    if (showsSubstitution()) {
        m_otherSwitch = new ZavoSwitch(QString(), m_otherProduct, [this](bool value) {
            setOtherProduct(value);
        });
        m_otherSwitch->setObjectName(QStringLiteral("lotOtherProduct"));
        layout->addWidget(m_otherSwitch);
        if (m_params.showSubstitution) {
            m_replaceSwitch = new ZavoSwitch(QString(), m_replaceProduct, [this](bool value) {
                setReplaceProduct(value);
            });
            m_replaceSwitch->setObjectName(QStringLiteral("lotReplaceProduct"));
            layout->addWidget(m_replaceSwitch);
        }
    }
    if (confirm) {
        m_confirm = new ZavoElevatedButton(QString(), row);
        m_confirm->setObjectName(QStringLiteral("lotListConfirm"));
        m_confirm->setFocusPolicy(Qt::TabFocus); // a click leaves the focus in the list
        connect(m_confirm, &QAbstractButton::clicked, this, [this] {
            if (m_params.onConfirm)
                m_params.onConfirm(selectedLots());
        });
        layout->addWidget(m_confirm);
    }
    retranslate();
    return row;
}

QList<ZavoDataColumn> LotListModal::headerCells()
{
    return ZavoDataListFunctionHelper::buildColumns<Lot>(this,
                                                         m_columns,
                                                         m_filters,
                                                         [this](const QString &) { onSort(); });
}

void LotListModal::onSort()
{
    // After the header's click handler has returned: it belongs to the header being replaced.
    QTimer::singleShot(0, this, [this] {
        if (!m_list)
            return;
        m_list->setColumns(headerCells());
        m_listController->reload();
    });
}

void LotListModal::restartWith(const std::function<void(LotFilter &)> &change)
{
    try {
        m_filter = decodeFilterMap<LotFilter>(*m_filters);
    } catch (const std::exception &) {
        // The map is the list's own; keep the last body read from it.
    }
    change(m_filter);
    m_filter.search = m_listController->getSearchQuery();
    m_filter.page = 1;
    // Written into the very map the list, its search box and its headers share.
    *m_filters = encodeFilterMap(m_filter);
    m_listController->changeFilters(m_filters);
    m_listController->goToPage(1);
}

void LotListModal::setActiveOnly(std::optional<bool> value)
{
    m_activeOnly = value.value_or(false);
    if (m_activeBox)
        m_activeBox->setValue(m_activeOnly);
    restartWith([this](LotFilter &filter) {
        filter.state = m_activeOnly ? std::optional(lotStateCode(LotStateEnum::active))
                                    : std::nullopt;
    });
}

void LotListModal::setOtherProduct(bool value)
{
    m_otherProduct = value;
    if (!value)
        m_replaceProduct = false;
    refreshSwitches();
    restartWith([this](LotFilter &filter) {
        filter.productId = m_otherProduct ? std::nullopt : m_params.productId;
    });
}

void LotListModal::setReplaceProduct(bool value)
{
    m_replaceProduct = value;
    refreshSwitches();
}

void LotListModal::refreshSwitches()
{
    if (m_otherSwitch)
        m_otherSwitch->setValue(m_otherProduct);
    if (m_replaceSwitch) {
        m_replaceSwitch->setValue(m_replaceProduct);
        m_replaceSwitch->setVisible(m_otherProduct);
    }
}

void LotListModal::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void LotListModal::retranslate()
{
    if (m_otherSwitch)
        m_otherSwitch->setLabel(tx("Lot from another product", "Lot d'un autre article"));
    if (m_replaceSwitch)
        m_replaceSwitch->setLabel(tx("Replace product", "Remplacer l'article"));
    if (m_confirm)
        m_confirm->setText(tx("Confirm", "Valider"));
}

} // namespace zavo

#include "moc_lot_list_modal.cpp"
