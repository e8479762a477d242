// The orders panel of the day's deliveries: its header buttons, the orders
// list with its row buttons and stop-order dragging, and the route sheet.
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "pages/delivery/delivery_report_dialog.h"
#include "pages/delivery/delivery_today_cells.h"
#include "pages/delivery/delivery_today_page.h"
#include "pages/delivery/delivery_today_parts.h"
#include "router/router.h"
#include "services/delivery/delivery_service.h"
#include "services/print/print_service.h"
#include "theme/components/zavo_card.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

using namespace delivery_today;

namespace {

QToolButton *todayToolButton(const char *name, const QString &tip)
{
    auto *button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

// The row actions: three narrow columns after "Status" whose icons are drawn
// in the cells (a thousand rows make no widget), their clicks taken by the list.
enum RowAction { reportAction = 7, openAction = 8, transferAction = 9 };
// Each holds a 20-pixel icon inside the cell padding (8 pixels a side,
// unscaled), the last one also the table's margin: never narrower than that.
constexpr int kActionWidth = 36;
constexpr int kLastActionWidth = 48;
constexpr double kActionMinWidth = 40;
constexpr double kLastActionMinWidth = 56;

// The cell holds no action itself: `enabled` goes into the payload, the button flag and the icon's
// colour, and runRowAction tests the conditions again on a click.
ZavoDataCell actionCell(KitIcon icon, bool enabled, const QString &tip)
{
    ZavoDataCell cell;
    cell.tooltip = tip;
    cell.payload = enabled;
    cell.button = enabled;
    // Icon and flag are captured by value, as the painter runs after this call has returned. The
    // theme is read at paint time, so a new theme shows at the next repaint without rebuilding the
    // rows.
    cell.paint = [icon, enabled](QPainter *painter, const QRect &rect, const QStyleOptionViewItem &) {
        const ThemeSpec &theme = ZavoTheme::current();
        const double side = std::min({20, rect.width(), rect.height()});
        QRectF box(0, 0, side, side);
        box.moveCenter(QRectF(rect).center());
        painter->setRenderHint(QPainter::Antialiasing);
        QColor disabled = theme.onSurface;
        disabled.setAlphaF(0.25f);
        paintKitIcon(*painter, box, icon, enabled ? theme.primary : disabled);
    };
    cell.paintedWidth = [](const QFont &) { return 20.0; };
    return cell;
}

// Amounts keep the French number format in both languages of the page.
const QLocale &amountLocale()
{
    static const QLocale french(QLocale::French, QLocale::France);
    return french;
}

} // namespace

// Builds the widgets that refreshOrdersHeader and selectInstance work on, so it must run before
// the first load. The list itself is made later, by selectInstance.
QWidget *DeliveryTodayPage::buildOrdersPanel()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    auto *header = new QHBoxLayout;
    m_ordersTitle = new QLabel;
    m_ordersTitle->setObjectName(QStringLiteral("todayOrdersTitle"));
    QFont bold = m_ordersTitle->font();
    bold.setBold(true);
    m_ordersTitle->setFont(bold);
    header->addWidget(m_ordersTitle, 1);
    m_batchButton = new QPushButton(tx("Reassign selection", "Réaffecter la sélection"));
    followThemeIcon(m_batchButton, KitIcon::sync, themeIconColour(&ThemeSpec::primary), 18);
    m_batchButton->setObjectName(QStringLiteral("todayBatchTransfer"));
    m_batchButton->setFlat(true);
    connect(m_batchButton, &QPushButton::clicked, this, &DeliveryTodayPage::showBatchTransferDialog);
    header->addWidget(m_batchButton);
    m_routeSheetButton = todayToolButton("todayRouteSheet", tx("Route sheet", "Feuille de route"));
    followThemeIcon(m_routeSheetButton, KitIcon::print, themeIconColour(&ThemeSpec::primary), 20);
    connect(m_routeSheetButton, &QToolButton::clicked, this, &DeliveryTodayPage::printRouteSheet);
    header->addWidget(m_routeSheetButton);
    m_selectionButton = todayToolButton("todaySelectionMode",
                                        tx("Selection mode", "Mode sélection"));
    followTheme(m_selectionButton, [this] { showSelectionModeIcon(); });
    m_selectionButton->setCheckable(true);
    // A click flips a checkable button by itself; setSelectionMode ends in refreshOrdersHeader,
    // which sets the checked state from m_selectionMode, so the flag decides.
    connect(m_selectionButton, &QToolButton::clicked, this, [this] { setSelectionMode(!m_selectionMode); });
    header->addWidget(m_selectionButton);
    column->addLayout(header);
    m_ordersPages = new QStackedWidget;
    m_ordersHint = new QLabel(tx("Select a round", "Sélectionnez une tournée"));
    m_ordersHint->setObjectName(QStringLiteral("todayOrdersHint"));
    m_ordersHint->setAlignment(Qt::AlignCenter);
    // Page 0 is the hint and page 1 the list's holder; selectInstance switches by these numbers,
    // so the order of the two addWidget calls matters.
    m_ordersPages->addWidget(m_ordersHint);
    auto *holder = new QWidget;
    m_ordersHolder = new QVBoxLayout(holder);
    m_ordersHolder->setContentsMargins(0, 0, 0, 0);
    m_ordersPages->addWidget(holder);
    column->addWidget(m_ordersPages, 1);
    refreshOrdersHeader();
    return new ZavoCard(body);
}

// Derives the title and buttons from m_selected, which has three states: no value for nothing
// chosen, 0 for all the rounds, otherwise a run's id. Call it after changing m_selected or
// m_selectionMode, as the header does not follow them by itself.
void DeliveryTodayPage::refreshOrdersHeader()
{
    QString title = tx("Select a round", "Sélectionnez une tournée");
    bool instanceChosen = false;
    if (m_selected && *m_selected == 0)
        title = tx("All rounds", "Toutes les tournées");
    else if (m_selected)
        for (const auto &instance : m_instances)
            if (instance.id == *m_selected) {
                // Set once the id is found in m_instances, so the route sheet is not offered for
                // all the rounds or for a run that is no longer listed.
                instanceChosen = true;
                title = runTitle(instance);
                if (instance.delivererName && !instance.delivererName->isEmpty())
                    title += QStringLiteral(" — ") + *instance.delivererName;
            }
    m_ordersTitle->setText(title);
    m_batchButton->setVisible(m_mayDispatch && m_selectionMode && m_selected.has_value());
    m_routeSheetButton->setVisible(instanceChosen);
    m_selectionButton->setVisible(m_mayDispatch && m_selected.has_value());
    m_selectionButton->setChecked(m_selectionMode);
    showSelectionModeIcon();
}

void DeliveryTodayPage::showSelectionModeIcon()
{
    m_selectionButton->setIcon(kitIcon(m_selectionMode ? KitIcon::checkCircle : KitIcon::check,
                                       themeIconColour(&ThemeSpec::primary)(),
                                       20));
}

// Replaces the orders list by one for `entry`: a run's id, 0 for all the rounds, or a negative
// number for none, which loadInstances uses while the runs are being read.
void DeliveryTodayPage::selectInstance(qint64 entry)
{
    QList<DeliveryRoundInstanceOrder> ticked;
    if (auto kept = m_ordersController->getSelectedItems())
        ticked = *kept;
    if (m_orders) {
        // Deletion waits for the event loop, so the pointer is cleared at once: onCellTap and
        // onTap test m_orders before using it.
        m_orders->deleteLater();
        m_orders = nullptr;
    }
    if (entry < 0) {
        m_selected.reset();
        m_filter.reset();
        m_ordersPages->setCurrentIndex(0);
        refreshOrdersHeader();
        return;
    }
    // The filter and m_selected must be set before buildOrdersList: it reads m_selected for the
    // columns and the dragging, and its loader answers with an empty list while m_filter has no
    // value.
    m_filter = ordersFilter(entry, m_date.date(), m_showTransferredValue);
    m_selected = entry;
    m_ordersHolder->addWidget(buildOrdersList());
    // The ticked rows stay ticked from one entry to another.
    if (m_selectionMode)
        m_ordersController->setSelectedItems(ticked);
    m_ordersPages->setCurrentIndex(1);
    for (QWidget *card : m_cards)
        styleCard(card, card->property("entry").toLongLong() == entry);
    refreshOrdersHeader();
}

// The check boxes are fixed when a list is built, so the flag is set first and the list rebuilt
// for the same entry. With nothing chosen, the flag alone changes and the next list picks it up.
void DeliveryTodayPage::setSelectionMode(bool on)
{
    m_selectionMode = on;
    if (m_selected)
        selectInstance(*m_selected); // the check boxes come and go with the list
    // Comes after the rebuild, so that the new list starts with nothing ticked.
    if (!on)
        m_ordersController->setSelectedItems({});
    refreshOrdersHeader();
}

// Builds the list for the current m_selected; the caller places it in the holder. The columns, the
// cells in rowBuilder and the RowAction numbers must stay in step: "#" is column 0 and "Status"
// column 6, so the actions start at 7.
QWidget *DeliveryTodayPage::buildOrdersList()
{
    const Scale scale = Scale::of(this);
    ZavoDataListConfig<DeliveryRoundInstanceOrder> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showCheckbox = m_selectionMode;
    config.filters = makeFilterMap(-1, {{QStringLiteral("_Page"), 1}});
    const auto column = [](const QString &label, ZavoColumnSize size) {
        ZavoDataColumn made;
        made.label = label;
        made.size = size;
        return made;
    };
    ZavoDataColumn number = column(QStringLiteral("#"), ZavoColumnSize::small);
    number.fixedWidth = scale.sw(m_selected == 0 ? 90 : 75); // the round's bar, then the place
    ZavoDataColumn action = column(QString(), ZavoColumnSize::small);
    // The floor is applied after scaling: if scale.sw(36) gives 36, the column is still 40 wide.
    action.fixedWidth = std::max<double>(scale.sw(kActionWidth), kActionMinWidth);
    ZavoDataColumn lastAction = action;
    lastAction.fixedWidth = std::max<double>(scale.sw(kLastActionWidth), kLastActionMinWidth);
    config.columns = {number,
                      column(tx("Customer", "Client"), ZavoColumnSize::large),
                      column(tx("Address", "Adresse"), ZavoColumnSize::large),
                      column(tx("City", "Ville"), ZavoColumnSize::medium),
                      column(QStringLiteral("Date"), ZavoColumnSize::medium),
                      column(tx("Amount", "Montant"), ZavoColumnSize::small),
                      column(QStringLiteral("Status"), ZavoColumnSize::medium),
                      action};
    // Transfers are the dispatcher's: without them the row ends with its order.
    config.columns << (m_mayDispatch ? action : lastAction);
    // With the dispatch right the columns run from 0 to 9 and the wide last one is the transfer;
    // without it they end at 8, with the order button.
    if (m_mayDispatch)
        config.columns << lastAction;
    // Rows may be asked for after the page has gone or the selection was dropped: the QPointer and
    // the filter are tested, and both cases answer at once with an empty page.
    config.loadItems = [self = QPointer<DeliveryTodayPage>(this)](ZavoFilterMap filters) {
        using Page = std::optional<ZavoList<DeliveryRoundInstanceOrder>>;
        if (!self || !self->m_filter)
            return QtFuture::makeReadyFuture(Page(ZavoList<DeliveryRoundInstanceOrder>{}));
        // A copy, so that the page and take numbers of one request do not stay in m_filter.
        DeliveryRoundInstanceOrderFilter filter = *self->m_filter;
        filter.page = filters->value(QStringLiteral("_Page"), 1).toInt();
        filter.take = filters->value(QStringLiteral("_Take"), -1).toInt();
        return DeliveryService::searchOrderLogs(filter).then(
            self.data(), [self](const ZavoResponseDTO<ZavoList<DeliveryRoundInstanceOrder>> &reply) {
                return ApiHelpers::readResponse(reply, self.data(), false, true).result();
            });
    };
    const bool allRounds = m_selected == 0;
    // The sales header is optional: without it the customer, address, city and amount show dashes
    // and the order cannot be opened, while the report depends on the log's own id.
    config.rowBuilder = [this, allRounds](const SelectionItem<DeliveryRoundInstanceOrder> &item, int index) {
        const DeliveryRoundInstanceOrder &log = item.item;
        const bool known = log.header.has_value();
        ZavoDataCell date(orderDayText(log));
        ZavoDataCell amount(known && log.header->totalAmount
                                ? amountLocale().toCurrencyString(*log.header->totalAmount, QStringLiteral("€"))
                                : QStringLiteral("—"));
        amount.alignment = Qt::AlignRight | Qt::AlignVCenter;
        const DeliveryChipInfo badge = orderStatusInfo(log, instanceStatusForLog(log));
        ZavoDataCell status;
        status.chip = ZavoCellChip{badge.label, badge.colour};
        ZavoDataRow row;
        row.row.cells = {placeCell(index, log.roundCode, roundColourFor(log.roundCode), allRounds),
                         customerCell(log.header),
                         addressCell(log.header),
                         ZavoDataCell(known ? filledOrDash(log.header->deliveryCity) : QStringLiteral("—")),
                         date,
                         amount,
                         status,
                         actionCell(KitIcon::receipt, log.id != 0, tx("Delivery report", "Rapport de livraison")),
                         actionCell(KitIcon::link, known, tx("Open order", "Ouvrir la commande"))};
        // Added under the same condition as the tenth column, so a row has as many cells as the
        // list has columns.
        if (m_mayDispatch)
            row.row.cells << actionCell(KitIcon::sync,
                                        canTransfer(log),
                                        tx("Transfer to another round", "Transférer vers une autre tournée"));
        return row;
    };
    // Turns the column into an action number: 7 gives 0 for the report, 8 gives 1 for the order, 9
    // gives 2 for the transfer. Other columns return false, which leaves the click to the list.
    config.onCellTap = [this](int item, int pageColumn) {
        if (pageColumn < reportAction || pageColumn > transferAction)
            return false;
        if (m_orders && item >= 0 && item < m_orders->items().size())
            runRowAction(m_orders->items()[item].item, pageColumn - reportAction);
        return true; // a disabled action takes the click too: the row does nothing
    };
    config.canSelect = [this](const DeliveryRoundInstanceOrder &log) {
        return m_mayDispatch && canTransfer(log);
    };
    // In selection mode a click on the row flips its tick; canTransfer is tested here too, so an
    // order that cannot be transferred is not ticked this way.
    config.onTap = [this](const DeliveryRoundInstanceOrder &log, int index) {
        if (!m_selectionMode || !m_orders || !canTransfer(log))
            return;
        m_orders->toggleSelection(index, !m_orders->items()[index].isSelected);
    };
    // Stops are dragged within one run: the new order is saved against a single run id, which the
    // view of all the rounds does not have.
    if (!allRounds && m_mayDispatch) {
        config.onReorder = [this](const DeliveryRoundInstanceOrder &moved, int from, int to) {
            return onReorderOrders(moved, from, to);
        };
        config.canReorder = [](const DeliveryRoundInstanceOrder &log) {
            return log.status != QLatin1String("TRANSFERRED");
        };
    }
    // The page owns the controller and lends it to one list after another, so selectInstance can
    // read the ticks of the old list and set them on the new one.
    config.controller = m_ordersController.get();
    m_orders = new ZavoDataList<DeliveryRoundInstanceOrder>(std::move(config));
    m_orders->setObjectName(QStringLiteral("todayOrders"));
    return m_orders;
}

// Tests the conditions again, since onCellTap passes on the click of a disabled action too;
// openReport does its own test.
void DeliveryTodayPage::runRowAction(const DeliveryRoundInstanceOrder &log, int action)
{
    switch (action) {
    case 0:
        openReport(log);
        return;
    case 1:
        if (Router *router = Router::of(this); router && log.header)
            router->push(QStringLiteral("/sale/detail"), *log.header);
        return;
    case 2:
        if (m_mayDispatch && canTransfer(log))
            showTransferDialog(log);
        return;
    }
}

// Saves a drag by sending the header ids of the page's rows in their new sequence. The future
// gives false when the move is refused here or changeMade does not accept the reply.
QFuture<bool> DeliveryTodayPage::onReorderOrders(const DeliveryRoundInstanceOrder &moved, int from, int to)
{
    QList<DeliveryRoundInstanceOrder> rows = m_ordersController->getPageItems().value_or(
        QList<DeliveryRoundInstanceOrder>());
    if (from < 0 || from >= rows.size() || !m_selected || *m_selected == 0)
        return QtFuture::makeReadyFuture(false);
    rows.removeAt(from);
    // `to` counts places after the row has been taken out: with A B C D, moving from 0 to 2 leaves
    // B C D, then gives B C A D. An index equal to the size appends.
    rows.insert(std::clamp<qsizetype>(to, 0, rows.size()), moved);
    QList<qint64> headerIds;
    for (const auto &row : rows)
        headerIds.append(row.headerId);
    QPointer<DeliveryTodayPage> self(this);
    return DeliveryService::updateInstanceOrdersOrder(*m_selected, headerIds)
        .then(this, [self](const ZavoResponseDTO<ZavoList<DeliveryRoundInstanceOrder>> &reply) {
            return self && changeMade(reply, self.data());
        });
}

void DeliveryTodayPage::printRouteSheet()
{
    if (!m_selected || *m_selected == 0)
        return;
    const qint64 instanceId = *m_selected;
    // Worked out before the request, as the selection may have changed when the reply comes. It
    // falls back from the round's name to its code, then to an empty text.
    QString name;
    for (const auto &instance : m_instances)
        if (instance.id == instanceId)
            name = instance.deliveryRoundName && !instance.deliveryRoundName->isEmpty()
                       ? *instance.deliveryRoundName
                       : instance.deliveryRoundCode.value_or(QString());
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<DeliveryTodayPage> self(this);
    PrintService::printDeliveryRouteSheet(instanceId)
        .then(this, [self, ticket, name](const ZavoResponseDTO<FileResponse> &reply) {
            // Closed before the reply is read, so a failed print does not leave the loading dialog
            // up.
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            const auto file = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            if (file)
                Utils::displayPdfView(self.data(),
                                      tx("Route sheet", "Feuille de route") + QStringLiteral(" - ") + name,
                                      file->content,
                                      delivery_today::plainFileName(file->filename));
        });
}

// Id 0 has no report to open, the same test that greys the receipt icon in rowBuilder.
void DeliveryTodayPage::openReport(const DeliveryRoundInstanceOrder &log)
{
    if (log.id == 0)
        return;
    DeliveryReportDialog::show(this, log);
}

} // namespace zavo
