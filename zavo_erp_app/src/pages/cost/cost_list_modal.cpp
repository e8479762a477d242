#include "pages/cost/cost_list_modal.h"

#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "models/json/json_fwd.h"
#include "pages/cost/cost_texts.h"
#include "pages/cost/views/cost_view.h"
#include "router/router.h"
#include "services/accounting/cost_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/icons/kit_icons.h"

#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// In the interface's language when called.
QList<ZavoDataColumn> costColumns()
{
    QList<ZavoDataColumn> columns;
    for (const QString &label : {QStringLiteral("Code"),
                                 tx("Name", "Nom"),
                                 QStringLiteral("Type"),
                                 QStringLiteral("Destination"),
                                 tx("Method", "Méthode"),
                                 tx("Unit", "Unité"),
                                 tx("Value", "Valeur")}) {
        ZavoDataColumn column;
        column.label = label;
        column.size = ZavoColumnSize::medium;
        columns.append(column);
    }
    return columns;
}

} // namespace

CostListModal::CostListModal(QWidget *parent)
    : QWidget(parent)
    , m_controller(std::make_unique<ZavoDataListController<Cost>>())
{
    setObjectName(QStringLiteral("CostListModal"));
    setFocusPolicy(Qt::StrongFocus);
    m_deletion.guardWaysOut(this);
    auto *card = new ZavoShadowContainer(this);
    card->setObjectName(QStringLiteral("costListCard"));
    m_add = new ZavoElevatedButton(QString(), card);
    m_add->setObjectName(QStringLiteral("costAddButton"));
    m_add->setIcon(kitIcon(KitIcon::add, Qt::white));
    connect(m_add, &ZavoElevatedButton::clicked, this, [this] { openEditor(std::nullopt); });
    card->setHeaderTrailing(m_add);
    m_list = new ZavoDataList<Cost>(config(), card);
    m_list->setObjectName(QStringLiteral("costList"));
    card->setContent(m_list);
    followLanguage(card, [this, card] {
        card->setTitle(tx("Costs", "Coûts"));
        m_add->setText(tx("Add", "Ajouter"));
        m_list->setColumns(costColumns());
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(card);
    setFocus();
}

CostListModal::~CostListModal() = default;

QStringList CostListModal::rowTexts(const Cost &cost)
{
    return {cost.code,
            cost.name.value_or(QString()),
            CostTexts::typeLabel(cost.costType),
            CostTexts::scopeLabel(cost.costScope),
            CostTexts::methodLabel(cost.costMethod),
            // The unit's label in the interface's language, not the stored name.
            cost.unit ? CostTexts::unitLabel(cost.unit->code) : QString(),
            CostTexts::fiveDecimals(cost.value)};
}

ZavoDataListConfig<Cost> CostListModal::config()
{
    ZavoDataListConfig<Cost> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showActions = true;
    config.showCheckbox = false;
    config.keyboardNavigation = true;
    config.columns = costColumns();
    config.filters = makeFilterMap(10,
                                   {{QStringLiteral("_Page"), 1},
                                    {QStringLiteral("_SortBy"), QVariantMap()},
                                    {QStringLiteral("cost_type"), QVariant()}});
    config.loadItems = [this](ZavoFilterMap filters) { return loadCosts(filters); };
    config.rowBuilder = [](const SelectionItem<Cost> &item, int) {
        ZavoDataRow row;
        for (const QString &text : rowTexts(item.item))
            row.row.cells.append(ZavoDataCell(text));
        return row;
    };
    config.onEdit = [this](const Cost &cost, int) { openEditor(cost); };
    config.onDelete = [this](const Cost &cost, int) { deleteCost(cost); };
    config.onEscape = [this] { m_deletion.popWhenAnswered(this); };
    config.controller = m_controller.get();
    return config;
}

QFuture<std::optional<ZavoList<Cost>>> CostListModal::loadCosts(const ZavoFilterMap &filters)
{
    CostFilter filter;
    try {
        filter = decodeFilterMap<CostFilter>(*filters);
    } catch (const json::DecodeError &) {
        filter.page = 1;
        filter.take = 10;
    }
    QPointer<CostListModal> self(this);
    return CostService::getCosts(filter).then(this, [self](const ZavoResponseDTO<ZavoList<Cost>> &envelope) {
        return ApiHelpers::readResponse(envelope, self.data(), false, true).result();
    });
}

void CostListModal::openEditor(const std::optional<Cost> &cost)
{
    auto *form = new CostView(cost);
    auto *header = new ZavoDialogModalHeader(cost ? tx("Update fee", "Mise à jour frais")
                                                  : tx("New fee", "Nouveau frais"));
    form->setFixedWidth(int(Scale::of(this).sw(800)));
    QPointer<CostListModal> self(this);
    DialogHelper::customDialog(this, header, form).then(this, [self](std::optional<QVariant>) {
        if (self)
            self->m_controller->reload();
    });
}

// Asks first; whatever the server answers, the page then shows what it keeps.
void CostListModal::deleteCost(const Cost &cost)
{
    const CostDelete key = costKeyOf(cost);
    m_deletion.confirmThenSend(this,
                               tx("Delete the cost « %1 »?",
                                  "Êtes-vous sûr(e) de vouloir supprimer le coût « %1 » ?")
                                   .arg(cost.code),
                               tx("Deletion", "Suppression"),
                               [this, key] {
                                   return CostService::deleteCost(key)
                                       .then(this, [this](const ZavoResponseDTO<bool> &reply) {
                                           changeMade(reply, this, true);
                                           m_controller->reload();
                                       });
                               });
}

void CostListModal::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_deletion.popWhenAnswered(this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zavo

#include "moc_cost_list_modal.cpp"
