#include "pages/inventory/views/inventory_details_view.h"

#include "components/data_list/columns/list_cells.h"
#include "components/zavo_loader.h"
#include "helpers/api_helpers.h"
#include "l10n/tx.h"
#include "services/inventory/inventory_service.h"
#include "theme/components/zavo_card.h"

#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kMoreCounted = 0xFF22C55E;
constexpr QRgb kLessCounted = 0xFFEF4444;
constexpr QRgb kAsCounted = 0xFF525252;
constexpr QRgb kNoEntry = 0xFFA3A3A3;

ZavoDataColumn detailsColumn(const QString &label, ZavoColumnSize size)
{
    ZavoDataColumn column;
    column.label = label;
    column.size = size;
    return column;
}

QString quantityText(double value)
{
    return QString::number(value, 'f', 2);
}

ZavoDataRow detailsRow(const InventoryDetail &line)
{
    const auto counted = InventoryDetailsView::countedOf(line);
    ZavoDataCell code(line.productCode);
    code.bold = true;
    ZavoDataCell entries(line.movements.isEmpty() ? QStringLiteral("—")
                                                  : QString::number(line.movements.size()));
    entries.foreground = QColor::fromRgba(line.movements.isEmpty() ? kNoEntry : kMoreCounted);
    ZavoDataRow row;
    row.row.cells = {code,
                     ZavoDataCell(line.label1.value_or(QString())),
                     ZavoDataCell(line.lot ? line.lot->lotCode : QStringLiteral("—")),
                     InventoryDetailsView::compareCell(line.theoreticalBox, counted.box),
                     InventoryDetailsView::compareCell(line.theoreticalUnit, counted.unit),
                     InventoryDetailsView::compareCell(line.theoreticalWeight, counted.weight),
                     entries};
    return row;
}

} // namespace

InventoryDetailsView::InventoryDetailsView(Inventory inventory, QWidget *parent)
    : QWidget(parent)
    , m_inventory(std::move(inventory))
    , m_controller(std::make_unique<ZavoDataListController<InventoryDetail>>())
{
    setObjectName(QStringLiteral("InventoryDetailsView"));
    m_stack = new QStackedLayout(this);
    m_loader = new ZavoLoader(this);
    m_stack->addWidget(m_loader);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *title = new QLabel(tx("Inventoried articles", "Articles inventoriés"), content);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    m_empty = new QLabel(tx("No article selected", "Aucun article sélectionné"), content);
    m_empty->setObjectName(QStringLiteral("inventoryDetailsEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    column->addWidget(m_empty, 1);

    ZavoDataListConfig<InventoryDetail> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showFooter = false;
    config.showPaginator = false;
    config.keyboardNavigation = false;
    config.columns = {detailsColumn(tx("Product code", "Code article"), ZavoColumnSize::medium),
                      detailsColumn(tx("Label", "Désignation"), ZavoColumnSize::large),
                      detailsColumn(QStringLiteral("Lot"), ZavoColumnSize::medium),
                      detailsColumn(tx("Box", "Colis"), ZavoColumnSize::medium),
                      detailsColumn(tx("Units", "Pièces"), ZavoColumnSize::medium),
                      detailsColumn(tx("Weight", "Poids"), ZavoColumnSize::medium),
                      detailsColumn(QStringLiteral("Mvts"), ZavoColumnSize::small)};
    config.filters = makeFilterMap(-1, {{QStringLiteral("_Page"), 1}});
    config.loadItems = [this](ZavoFilterMap) {
        ZavoList<InventoryDetail> page;
        page.dataList = m_lines;
        page.totalListCount = m_lines.size();
        return QtFuture::makeReadyFuture(std::optional<ZavoList<InventoryDetail>>(page));
    };
    config.rowBuilder = [](const SelectionItem<InventoryDetail> &item, int) {
        return detailsRow(item.item);
    };
    config.controller = m_controller.get();
    m_list = new ZavoDataList<InventoryDetail>(config, content);
    m_list->setObjectName(QStringLiteral("inventoryDetailsList"));
    column->addWidget(m_list, 1);
    m_card = new ZavoCard(content, this);
    m_stack->addWidget(m_card);
    showLines({});
    QTimer::singleShot(0, this, &InventoryDetailsView::reload);
}

InventoryDetailsView::~InventoryDetailsView() = default;

InventoryDetailsView::Counted InventoryDetailsView::countedOf(const InventoryDetail &line)
{
    Counted counted;
    for (const InventoryMovement &movement : line.movements) {
        counted.box += movement.box;
        counted.unit += movement.unit;
        counted.weight += movement.weight;
    }
    return counted;
}

ZavoDataCell InventoryDetailsView::compareCell(double theoretical, double counted)
{
    ZavoDataCell cell(quantityText(counted) + QStringLiteral(" / ") + quantityText(theoretical));
    cell.bold = true;
    const double gap = counted - theoretical;
    cell.foreground = QColor::fromRgba(gap > 0 ? kMoreCounted : gap < 0 ? kLessCounted : kAsCounted);
    return cell;
}

void InventoryDetailsView::reload()
{
    m_loading = true;
    m_stack->setCurrentWidget(m_loader);
    InventoryDetailFilter filter;
    filter.inventoryId = m_inventory.id;
    QPointer<InventoryDetailsView> self(this);
    InventoryService::getInventoryDetails(filter).then(
        this, [self](const ZavoResponseDTO<ZavoList<InventoryDetail>> &envelope) {
            if (!self)
                return;
            const auto page = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
            self->showLines(page ? page->dataList : QList<InventoryDetail>{});
            emit self->loaded();
        });
}

void InventoryDetailsView::showLines(const QList<InventoryDetail> &lines)
{
    m_lines = lines;
    m_loading = false;
    m_empty->setVisible(m_lines.isEmpty());
    m_list->setVisible(!m_lines.isEmpty());
    m_controller->reload();
    m_stack->setCurrentWidget(m_card);
}

} // namespace zavo

#include "moc_inventory_details_view.cpp"
