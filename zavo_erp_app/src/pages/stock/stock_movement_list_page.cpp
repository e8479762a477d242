/*
 * Shows stock movements in a paged table and leads to the detail route for an existing or a new
 * one. The table calls load for its rows, which turns the filter map into a typed filter, queries
 * StockService and unwraps the response. rowOf then turns each header into cells. Tapping a row
 * and the add button both end in openDetail, which reloads the list through m_controller once the
 * pushed route completes, so changes made there show up.
 */
#include "pages/stock/stock_movement_list_page.h"

#include "helpers/api_helpers.h"
#include "helpers/user_rights.h"
#include "helpers/filter_map_codec.h"
#include "models/json/codec.h"
#include "pages/common/list_card.h"
#include "router/router.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Labels arrive as UTF-8 bytes because several contain accents; fromUtf8 keeps them intact.
ZavoDataColumn column(const char *label, ZavoColumnSize size = ZavoColumnSize::medium)
{
    ZavoDataColumn column;
    column.label = QString::fromUtf8(label);
    column.size = size;
    return column;
}

} // namespace

// A missing date gives an empty cell. Values are converted to local time first, then padded with
// zeros: day 5 of month 3 at 7:04 starts with 05/03 and ends with 07:04.
QString movementDateText(const std::optional<ZavoDateTime> &value)
{
    if (!value)
        return {};
    const ZavoDateTime local = value->toLocal();
    return QStringLiteral("%1/%2/%3 %4:%5")
        .arg(local.day(), 2, 10, QLatin1Char('0'))
        .arg(local.month(), 2, 10, QLatin1Char('0'))
        .arg(local.year(), 4, 10, QLatin1Char('0'))
        .arg(local.hour(), 2, 10, QLatin1Char('0'))
        .arg(local.minute(), 2, 10, QLatin1Char('0'));
}

StockMovementListPage::StockMovementListPage(QWidget *parent)
    : QWidget(parent)
    , m_controller(std::make_unique<ZavoDataListController<MovementHeader>>())
{
    setObjectName(QStringLiteral("StockMovementListPage"));
    // The page takes keyboard focus itself, here and through setFocus below, so that keyPressEvent
    // can receive Escape.
    setFocusPolicy(Qt::StrongFocus);
    const ListCard parts = makeListCard(this, QStringLiteral("Ajouter"), QStringLiteral("movementAddButton"));
    connect(parts.add, &ZavoElevatedButton::clicked, this, &StockMovementListPage::newMovement);
    // Without the right to create, only the button is hidden; rows can still be opened.
    parts.add->setVisible(UserRights::holds(UserRights::kStock, UserRights::Grant::create));
    m_list = new ZavoDataList<MovementHeader>(config(), parts.content);
    m_list->setObjectName(QStringLiteral("movementList"));
    parts.column->addWidget(m_list, 1);
    setFocus();
}

StockMovementListPage::~StockMovementListPage() = default;

ZavoDataListConfig<MovementHeader> StockMovementListPage::config()
{
    ZavoDataListConfig<MovementHeader> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showActions = false;
    config.showCheckbox = false;
    config.keyboardNavigation = true;
    config.columns = {column("Code", ZavoColumnSize::small),
                      column("Date Création"),
                      column("Date Confirmé"),
                      column("Date Annulé"),
                      column("Status", ZavoColumnSize::small),
                      column("Référence document"),
                      column("Nombre Lot", ZavoColumnSize::small),
                      column("Entrepôt source"),
                      column("Entrepôt destination")};
    // Loading starts at page 1 with an empty sort map; load receives this map and decodes it.
    config.filters = makeFilterMap(kPageSize,
                                   {{QStringLiteral("_Page"), 1},
                                    {QStringLiteral("_SortBy"), QVariantMap()}});
    config.loadItems = [this](ZavoFilterMap filters) { return load(filters); };
    config.rowBuilder = [this](const SelectionItem<MovementHeader> &item, int) {
        return rowOf(item.item);
    };
    config.onTap = [this](const MovementHeader &movement, int) { openMovement(movement); };
    // Handles Escape pressed inside the table, while keyPressEvent handles it on the page; both go
    // back one route.
    config.onEscape = [this] {
        if (Router *router = Router::of(this))
            router->pop();
    };
    config.controller = m_controller.get();
    return config;
}

// The comparison is exact and case-sensitive. An unknown status yields a white chip without text,
// so the raw value is not shown.
ZavoCellChip StockMovementListPage::statusChip(const QString &status)
{
    ZavoCellChip chip;
    chip.style = ZavoChipStyle::tinted;
    chip.text = status;
    if (status == QLatin1String("DRAFT"))
        chip.color = QColor::fromRgba(0xFFEAB308);
    else if (status == QLatin1String("CONFIRMED"))
        chip.color = QColor::fromRgba(0xFF22C55E);
    else if (status == QLatin1String("CANCELLED"))
        chip.color = QColor::fromRgba(0xFFEF4444);
    else {
        chip.text.clear();
        chip.color = QColor(Qt::white);
    }
    return chip;
}

ZavoDataRow StockMovementListPage::rowOf(const MovementHeader &movement) const
{
    ZavoDataCell status;
    status.chip = statusChip(movement.status);
    // Nine cells in the order of config.columns; a change to one list needs the same change in the
    // other. A missing reference becomes empty text.
    const QList<ZavoDataCell> cells{ZavoDataCell(movement.code),
                                    ZavoDataCell(movementDateText(movement.movementDate)),
                                    ZavoDataCell(movementDateText(movement.confirmedAt)),
                                    ZavoDataCell(movementDateText(movement.cancelledAt)),
                                    status,
                                    ZavoDataCell(movement.referenceDoc.value_or(QString())),
                                    ZavoDataCell(QString::number(movement.lines.size())),
                                    ZavoDataCell(movement.warehouseSrcCode),
                                    ZavoDataCell(movement.warehouseDstCode)};
    ZavoDataRow row;
    row.row.cells = cells;
    return row;
}

QFuture<std::optional<ZavoList<MovementHeader>>> StockMovementListPage::load(
    const ZavoFilterMap &filters)
{
    // The list's own map: its sort map goes as it stands ({} when empty).
    const MovementFilter filter = decodeFilterMap<MovementFilter>(*filters);
    // The reply can arrive after the page is closed; the guarded pointer then yields null instead
    // of a dangling address.
    QPointer<StockMovementListPage> self(this);
    return StockService::getMovements(filter)
        .then(this, [self](const ZavoResponseDTO<ZavoList<MovementHeader>> &envelope) {
            return ApiHelpers::readResponse(envelope, self.data(), false, true).result();
        });
}

// Takes the route's argument as std::any, so one path serves both callers. Without a router it
// does nothing.
void StockMovementListPage::openDetail(std::any extra)
{
    Router *router = Router::of(this);
    if (!router)
        return;
    QPointer<StockMovementListPage> self(this);
    router->push(QStringLiteral("/stock/movement/detail"), std::move(extra))
        .then(this, [self](const std::any &) {
            // The route's result is ignored: the list reloads whether or not anything was changed
            // there.
            if (self)
                self->m_controller->reload();
        });
}

void StockMovementListPage::openMovement(const MovementHeader &movement)
{
    // Wrapping in std::any copies the movement, so the detail route does not depend on a row that
    // a reload may replace.
    openDetail(std::any(movement));
}

void StockMovementListPage::newMovement()
{
    // Passes an empty std::any, where openMovement passes a movement.
    openDetail({});
}

void StockMovementListPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (Router *router = Router::of(this))
            router->pop();
        // Returning without the base handler leaves the event accepted, so Escape does not travel
        // on to a parent widget and act twice.
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zavo

#include "moc_stock_movement_list_page.cpp"
