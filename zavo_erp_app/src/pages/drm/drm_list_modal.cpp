#include "pages/drm/drm_list_modal.h"

#include "extensions/num_extensions.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "l10n/tx.h"
#include "pages/drm/drm_add_view.h"
#include "router/router.h"
#include "services/drm/drm_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <nlohmann/json.hpp>

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kBinRed = 0xFFEF4444;
const char *const kDrmDetailRoute = "/drm/detail";

ZavoDataColumn drmListColumn(const QString &label, Qt::Alignment alignment,
                             ZavoColumnSize size = ZavoColumnSize::medium)
{
    ZavoDataColumn column;
    column.label = label;
    column.alignment = alignment | Qt::AlignVCenter;
    column.size = size;
    return column;
}

} // namespace

DRMListModal::DRMListModal(std::function<void()> escapeAction,
                           DRMListModalController *,
                           QWidget *parent)
    : QWidget(parent)
    , m_escapeAction(std::move(escapeAction))
    , m_controller(std::make_unique<ZavoDataListController<DRMEntity>>())
{
    setObjectName(QStringLiteral("DRMListModal"));
    setFocusPolicy(Qt::StrongFocus);
    auto *card = new ZavoShadowContainer(this);
    card->setHeaderShown(false);
    auto *content = new QWidget(card);
    auto *column = new QVBoxLayout(content);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    auto *add = new ZavoElevatedButton(tx("Add", "Ajouter"), content);
    add->setObjectName(QStringLiteral("drmAddButton"));
    add->setIcon(kitIcon(KitIcon::add, Qt::white));
    connect(add, &ZavoElevatedButton::clicked, this, &DRMListModal::addDeclaration);
    m_add = add;
    actions->addWidget(add);
    column->addLayout(actions);
    m_list = new ZavoDataList<DRMEntity>(config(), content);
    m_list->setObjectName(QStringLiteral("drmList"));
    column->addWidget(m_list, 1);
    card->setContent(content);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(card);
    setFocusProxy(m_list);
    // The rows have the keys as the page opens (before the shell hands them
    // to the page's first control, "Ajouter").
    QTimer::singleShot(0, m_list, [list = m_list] { list->focusTable(); });
}

DRMListModal::~DRMListModal() = default;

ZavoDataListConfig<DRMEntity> DRMListModal::config()
{
    ZavoDataListConfig<DRMEntity> config;
    config.showHeader = false;
    config.showSearch = false;
    config.keyboardNavigation = true;
    config.columns = {drmListColumn(tx("Period", "Période"), Qt::AlignHCenter),
                      drmListColumn(tx("Amount", "Montant"), Qt::AlignRight),
                      drmListColumn(tx("Validate by", "Validé par"), Qt::AlignHCenter),
                      drmListColumn(tx("Notes", "Remarque(s)"), Qt::AlignLeft, ZavoColumnSize::large),
                      drmListColumn(QStringLiteral("Action"), Qt::AlignLeft, ZavoColumnSize::small)};
    DRMFilter filter;
    filter.page = 1;
    filter.take = kPageSize;
    filter.sortBy = SortBy{};
    config.filters = std::make_shared<QVariantMap>(encodeFilterMap(filter, true));
    config.loadItems = [this](ZavoFilterMap filters) { return load(filters); };
    config.rowBuilder = [](const SelectionItem<DRMEntity> &item, int) {
        ZavoDataRow row = rowOf(item.item);
        row.row.selected = item.isSelected;
        return row;
    };
    config.onTap = [this](const DRMEntity &declaration, int) {
        openDeclaration(declaration.periodYear, declaration.periodMonth);
    };
    config.onCellTap = [this](int item, int column) { return cellTapped(item, column); };
    config.onEscape = [this] {
        if (m_escapeAction)
            m_escapeAction();
        else if (Router *router = Router::of(this))
            router->pop();
    };
    config.controller = m_controller.get();
    return config;
}

ZavoDataRow DRMListModal::rowOf(const DRMEntity &declaration)
{
    ZavoDataCell period(drmPeriodText(declaration.periodYear, declaration.periodMonth,
                                      QLatin1Char('-')));
    period.bold = true;
    period.alignment = Qt::AlignCenter;
    ZavoDataCell amount(NumExtensions::formatToString(declaration.totalAmount, false));
    amount.alignment = Qt::AlignRight | Qt::AlignVCenter;
    ZavoDataCell validator;
    validator.alignment = Qt::AlignCenter;
    if (!declaration.validatedUserName.trimmed().isEmpty()) {
        ZavoCellChip chip;
        chip.text = declaration.validatedUserName;
        chip.color = ZavoTheme::current().primary;
        chip.style = ZavoChipStyle::tinted;
        validator.chip = chip;
    }
    ZavoDataCell notes(declaration.notes);
    notes.tooltip = declaration.notes;
    notes.hoverDelayMs = 700;
    ZavoDataCell action;
    if (declaration.isDraft()) {
        action.icon = kitIcon(KitIcon::bin, QColor::fromRgba(kBinRed));
        action.tooltip = tx("Delete", "Supprimer");
        action.payload = QStringLiteral("delete");
        action.button = true;
    }
    ZavoDataRow row;
    row.row.cells = {period, amount, validator, notes, action};
    // Light fills in both themes: their text stays dark.
    for (ZavoDataCell &cell : row.row.cells)
        cell.foreground = QColor::fromRgba(kRowInk);
    row.row.color = QColor::fromRgba(declaration.isDraft() ? kDraftColour : kValidatedColour);
    return row;
}

QFuture<std::optional<ZavoList<DRMEntity>>> DRMListModal::load(const ZavoFilterMap &filters)
{
    const auto filter = decodeFilterMap<DRMFilter>(*filters);
    QPointer<DRMListModal> self(this);
    return DRMService::searchDRMs(filter).then(
        this, [self](const ZavoResponseDTO<ZavoList<DRMEntity>> &envelope) {
            return ApiHelpers::readResponse(envelope, self.data(), false, true).result();
        });
}

bool DRMListModal::cellTapped(int item, int column)
{
    if (column != kActionColumn || item < 0 || item >= m_list->items().size())
        return false;
    const DRMEntity declaration = m_list->items()[item].item;
    if (!declaration.isDraft())
        return false;
    deleteDeclaration(declaration);
    return true;
}

void DRMListModal::openDeclaration(int year, int month)
{
    Router *router = Router::of(this);
    if (!router)
        return;
    QPointer<DRMListModal> self(this);
    router->push(QString::fromLatin1(kDrmDetailRoute),
                 std::any(nlohmann::json{{"year", year}, {"month", month}}))
        .then(this, [self](const std::any &) {
            if (self)
                self->m_controller->reload();
        });
}

void DRMListModal::deleteDeclaration(const DRMEntity &declaration)
{
    const QString period = drmPeriodText(declaration.periodYear, declaration.periodMonth);
    const QString question
        = uiIsFrench()
              ? QStringLiteral("Êtes vous sur de vouloir supprimer la DRM de la période \"%1\" ?")
                    .arg(period)
              : QStringLiteral("Are you sure you want to delete the DRM for period %1?").arg(period);
    QPointer<DRMListModal> self(this);
    const qint64 id = declaration.id;
    DialogHelper::confirm(this, question, tx("Warning", "Attention"),
                          ConfirmOptions{false, tx("Cancel", "Annuler"), tx("Yes", "Oui")})
        .then(this, [self, id, period](std::optional<bool> answer) {
            if (!self || answer != true)
                return;
            const LoadingTicket ticket = DialogHelper::showLoadingDialog(self);
            DRMService::deleteDRM(id).then(self.data(), [self, ticket, period](
                                                            const ZavoResponseDTO<bool> &envelope) {
                DialogHelper::hideLoadingDialog(ticket);
                if (!self)
                    return;
                const auto deleted = changeAnswer(envelope, self.data());
                if (!deleted)
                    return;
                // Only true is a deletion; false leaves the row where it is.
                if (!*deleted) {
                    DialogHelper::showNotification(
                        self, tx("The DRM for period %1 was not deleted.",
                                 "La DRM de la période \"%1\" n'a pas été supprimée.").arg(period),
                        ToastKind::error);
                    return;
                }
                DialogHelper::showNotification(
                    self, tx("Success", "Succès"), ToastKind::success,
                    tx("The DRM for period %1 has been successfully deleted.",
                       "La DRM de la période \"%1\" a été supprimée avec succès.").arg(period));
                self->m_controller->reload();
            });
        });
}

void DRMListModal::addDeclaration()
{
    QPointer<DRMListModal> self(this);
    DrmAddView::open(this).then(this, [self](std::optional<DRMEntity> created) {
        if (!self)
            return;
        if (created)
            self->openDeclaration(created->periodYear, created->periodMonth);
        else
            self->m_controller->reload();
    });
}

} // namespace zavo

#include "moc_drm_list_modal.cpp"
