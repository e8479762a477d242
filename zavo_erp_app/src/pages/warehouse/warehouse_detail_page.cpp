/*
 * Lets the user put a warehouse's aisles and their locations in order, with a preview of the whole
 * route. m_loaded keeps the warehouse as last read, while m_aisles is the working copy that moves
 * and sorting change; m_unsaved tells that the order was changed since. Each change alters
 * m_aisles and then rebuilds the panels it affects and calls refresh() for the buttons. Saving,
 * deleting or closing an item's dialog leads to a fresh read, and applyWarehouse() then replaces
 * the working copy. The rows are thrown away and built anew each time, so nothing should keep a
 * pointer to one.
 */
#include "pages/warehouse/warehouse_detail_page.h"

#include "components/key_tap.h"
#include "components/record_sheet/leave_question.h"
#include "components/record_sheet/page_back_guard.h"
#include "components/text_form_selector/value_list_add_or_update_page.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/focus_return.h"
#include "helpers/row_stops.h"
#include "helpers/user_rights.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "pages/warehouse/route_step_list.h"
#include "pages/warehouse/warehouse_route_rows.h"
#include "router/router.h"
#include "services/print/print_service.h"
#include "services/stock/stock_service.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace {

QString unreadRouteText()
{
    return QStringLiteral("Le parcours n'a pas pu être lu.");
}

// The lists that aisles and locations belong to. deleteItem() also compares against the first one
// to know that an aisle was deleted.
const QString kAisleList = QStringLiteral("STOCK_AISLE");
const QString kLocationList = QStringLiteral("STOCK_LOCATION");

// Packs an aisle or a location into the form the item editor takes. `parentId` is the warehouse's
// id for an aisle, and the aisle's id for a location.
ValueItem detailValueItem(qint64 id,
                          const QString &code,
                          const QString &name,
                          const QString &complements,
                          bool actif,
                          qint64 parentId)
{
    ValueItem item;
    item.id = id;
    item.code = code;
    item.name = name;
    item.complements = complements;
    item.actif = actif;
    item.dependanceId = parentId;
    return item;
}

// Case does not count, and the sort is stable, so equal codes keep their present order: "b2",
// "A1", "a1" becomes "A1", "a1", "b2". Codes compare as text, not as numbers, so "A10" comes
// before "A2".
template<class T>
void sortStepsByCode(QList<T> &steps)
{
    std::stable_sort(steps.begin(), steps.end(), [](const T &a, const T &b) {
        return a.code.toLower() < b.code.toLower();
    });
}

ZavoElevatedButton *detailButton(const QString &label, KitIcon icon, const QString &name)
{
    auto *button = new ZavoElevatedButton(label);
    button->setObjectName(name);
    button->setIcon(kitIcon(icon, Qt::white));
    return button;
}

// The route's order is the warehouse's to update (stock); its aisles and
// locations are items of the server's value lists (settings).
bool mayOrderRoute()
{
    return UserRights::holds(UserRights::kStock, UserRights::Grant::update);
}

bool mayAddSteps()
{
    return UserRights::holds(UserRights::kSettings, UserRights::Grant::create);
}

// Edit and delete depend on the settings right, the handle on the stock right. Hiding the handle
// stops dragging only; moving by keys is withheld separately, where the rows are built.
void limitRowControls(const RouteStepParts &parts)
{
    using UserRights::Grant;
    if (!UserRights::holds(UserRights::kSettings, Grant::update))
        parts.edit->hide();
    if (!UserRights::holds(UserRights::kSettings, Grant::remove))
        parts.remove->hide();
    if (!mayOrderRoute())
        parts.handle->hide();
}

// Ctrl and an arrow on a row: the drop slot one place back or on, none past
// either end.
std::optional<int> slotOneStep(int index, int step, int count)
{
    const int to = index + step;
    if (to < 0 || to >= count)
        return std::nullopt;
    // Slots are counted with the row still in place, so one step on must pass the next row
    // entirely. In a list of 3, row 1 moved on gives slot 3, because slot 2 is its own lower edge;
    // moved back it gives slot 0. Row 2 moved on would be place 3 and gives none.
    return step < 0 ? to : to + 1;
}

QScrollArea *detailScrollArea()
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // On the card's own fill (see setBodyOf).
    area->viewport()->setAutoFillBackground(false);
    return area;
}

} // namespace

// m_route keeps the warehouse as handed over, for its id and for a title until the first read. Its
// aisles are not shown: the panels start empty and fill from the read.
WarehouseDetailPage::WarehouseDetailPage(Warehouse warehouse, QWidget *parent)
    : QWidget(parent)
    , m_route(std::move(warehouse))
{
    setObjectName(QStringLiteral("WarehouseDetailPage"));
    // The page can hold the keyboard itself, so keyPressEvent() gets Escape even when no button or
    // row has the focus.
    setFocusPolicy(Qt::StrongFocus);
    // The shell's ways out (back arrow, main menu, sign-out, window close)
    // ask before an order not saved is dropped; Escape leaves as it stands.
    new PageBackGuard(this, [this] {
        return m_unsaved ? askQuitWithoutSaving(this) : QtFuture::makeReadyFuture(true);
    });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);

    auto *bar = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("warehouseRouteTitle"));
    m_title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:600"));
    bar->addWidget(m_title, 1);
    m_sort = detailButton(QStringLiteral("Trier A → Z"), KitIcon::list, QStringLiteral("routeSort"));
    connect(m_sort, &ZavoElevatedButton::clicked, this, &WarehouseDetailPage::sortAll);
    m_export = detailButton(QStringLiteral("Exporter PDF"),
                            KitIcon::print,
                            QStringLiteral("routeExport"));
    connect(m_export, &ZavoElevatedButton::clicked, this, &WarehouseDetailPage::exportRoute);
    m_save = detailButton(tx("Save", "Sauvegarder"), KitIcon::save, QStringLiteral("routeSave"));
    connect(m_save, &ZavoElevatedButton::clicked, this, &WarehouseDetailPage::save);
    for (QWidget *button : {static_cast<QWidget *>(m_sort), static_cast<QWidget *>(m_export),
                            static_cast<QWidget *>(m_save)})
        bar->addWidget(button);
    column->addLayout(bar);
    // Set once they have a parent: shown before, a button would open as a window of its own.
    m_sort->setVisible(mayOrderRoute());
    m_save->setVisible(mayOrderRoute());

    auto *panels = new QHBoxLayout;
    panels->setSpacing(12);
    m_aislePanel = new ZavoShadowContainer(this);
    m_aislePanel->setObjectName(QStringLiteral("aislePanel"));
    m_aislePanel->setTitle(QStringLiteral("Allées"));
    m_addAisle = detailButton(QStringLiteral("Ajouter"), KitIcon::add, QStringLiteral("aisleAdd"));
    connect(m_addAisle, &ZavoElevatedButton::clicked, this, &WarehouseDetailPage::addAisle);
    m_aislePanel->setHeaderTrailing(m_addAisle);
    // The right to add is settled once here for aisles. The button for locations also depends on
    // the selection, so refresh() handles that one.
    if (!mayAddSteps())
        m_addAisle->hide();
    m_aisleArea = detailScrollArea();
    m_aislePanel->setContent(m_aisleArea);

    m_locationPanel = new ZavoShadowContainer(this);
    m_locationPanel->setObjectName(QStringLiteral("locationPanel"));
    m_addLocation = detailButton(QStringLiteral("Ajouter"),
                                 KitIcon::add,
                                 QStringLiteral("locationAdd"));
    connect(m_addLocation, &ZavoElevatedButton::clicked, this, &WarehouseDetailPage::addLocation);
    m_locationPanel->setHeaderTrailing(m_addLocation);
    m_locationArea = detailScrollArea();
    m_locationPanel->setContent(m_locationArea);

    m_previewPanel = new ZavoShadowContainer(this);
    m_previewPanel->setObjectName(QStringLiteral("previewPanel"));
    m_previewPanel->setTitle(QStringLiteral("Aperçu du parcours complet"));
    m_previewArea = detailScrollArea();
    m_previewPanel->setContent(m_previewArea);
    for (ZavoShadowContainer *panel : {m_aislePanel, m_locationPanel, m_previewPanel})
        panels->addWidget(panel, 1);
    column->addLayout(panels, 1);

    // Rebuilding uses m_aisles and m_selectedId as they stand and reads nothing from the server,
    // so a change of theme keeps the selection and an order not yet saved.
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, [this] {
        rebuildAisles();
        rebuildLocations();
        rebuildPreview();
    });
    // The scroll areas and both add buttons must exist by now, because each rebuild goes through
    // setBodyOf() and chainRouteStops(), which use them.
    rebuildAisles();
    rebuildLocations();
    rebuildPreview();
    refresh();
    // Runs once the event loop is reached again, so the loading dialog is not opened from inside
    // the constructor.
    QTimer::singleShot(0, this, &WarehouseDetailPage::loadWarehouse);
}

void WarehouseDetailPage::sortByCode(QList<WarehouseAisle> &aisles)
{
    // Locations are sorted within their own aisle and none changes aisle.
    sortStepsByCode(aisles);
    for (WarehouseAisle &aisle : aisles)
        sortStepsByCode(aisle.locations);
}

// Gives a copy, so changing it does not change the route; moveLocation() goes through m_aisles
// itself for that reason. It is empty when nothing is selected and also when the selected id is no
// longer in m_aisles, which callers use to clear a stale selection.
std::optional<WarehouseAisle> WarehouseDetailPage::selectedAisle() const
{
    if (m_selectedId)
        for (const WarehouseAisle &aisle : m_aisles)
            if (aisle.id == *m_selectedId)
                return aisle;
    return std::nullopt;
}

void WarehouseDetailPage::loadWarehouse()
{
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    // A count and not a flag, since a second read can start before the first has ended. The ticket
    // is held apart from the page, so the callback can close the dialog without the page.
    ++m_busy;
    QPointer<WarehouseDetailPage> self(this);
    fetchWarehouse([self, ticket] {
        DialogHelper::hideLoadingDialog(ticket);
        if (self)
            --self->m_busy;
    });
}

// A failed read keeps what the page shows.
void WarehouseDetailPage::fetchWarehouse(std::function<void()> then)
{
    QPointer<WarehouseDetailPage> self(this);
    StockService::getWarehouseById(m_route.id)
        .then(this, [self, then](const ZavoResponseDTO<Warehouse> &reply) {
            if (!self) {
                then();
                return;
            }
            // The optional is empty when no warehouse came back. The message for showUnread() is
            // kept for a page that has not loaded once; afterwards a failed read leaves the last
            // route in place.
            ApiHelpers::readResponse(reply, self.data(), false, true)
                .then(self.data(), [self, then](std::optional<Warehouse> warehouse) {
                    if (self && warehouse)
                        self->applyWarehouse(*warehouse);
                    else if (self && !self->m_loaded)
                        self->showUnread();
                    // `then` comes before the signal, so the caller has closed its loading dialog
                    // and lowered m_busy by the time receivers of warehouseRead() run.
                    then();
                    if (self)
                        emit self->warehouseRead(warehouse.has_value());
                });
        });
}

// A route never read is not one without aisles.
void WarehouseDetailPage::showUnread()
{
    // The flag changes the hint in the two panels rebuilt here. The location panel needs no
    // rebuild: without aisles there is no selection, and its hint stays right.
    m_readFailed = true;
    rebuildAisles();
    rebuildPreview();
}

// Takes the read route as a whole: the working order is replaced and nothing counts as unsaved any
// more. This is where m_unsaved goes back to false, after a save as well.
void WarehouseDetailPage::applyWarehouse(const Warehouse &warehouse)
{
    m_readFailed = false;
    m_loaded = warehouse;
    m_aisles = warehouse.aisles;
    // Must follow the new m_aisles, since the selected id is looked up there. An aisle that still
    // exists stays selected across the read, and a vanished one is deselected.
    if (!selectedAisle())
        m_selectedId.reset();
    m_unsaved = false;
    rebuildAisles();
    rebuildLocations();
    rebuildPreview();
    refresh();
}

// An id that is not in the route ends as no selection. The aisles are rebuilt because a row is
// made with its selected state; the preview shows all aisles whatever the selection, so it is left
// alone.
void WarehouseDetailPage::selectAisle(qint64 aisleId)
{
    m_selectedId = aisleId;
    if (!selectedAisle())
        m_selectedId.reset();
    rebuildAisles();
    rebuildLocations();
    refresh();
}

// `dropSlot` counts the list before the aisle is taken out: with A, B, C, moving 0 to slot 2 gives
// B, A, C. The selection is held by id and follows the aisle, so the location panel needs no
// rebuild.
void WarehouseDetailPage::moveAisle(int from, int dropSlot)
{
    moveToSlot(m_aisles, from, dropSlot);
    m_unsaved = true;
    rebuildAisles();
    rebuildPreview();
    refresh();
}

void WarehouseDetailPage::moveLocation(int from, int dropSlot)
{
    if (!m_selectedId)
        return;
    // Changes the aisle inside m_aisles, as selectedAisle() would give a copy and the move would
    // be lost.
    for (WarehouseAisle &aisle : m_aisles)
        if (aisle.id == *m_selectedId) {
            moveToSlot(aisle.locations, from, dropSlot);
            m_unsaved = true;
        }
    // The aisle rows hold copies of their aisles, locations included, so they are made again to
    // match the new order.
    rebuildAisles();
    rebuildLocations();
    rebuildPreview();
    refresh();
}

void WarehouseDetailPage::sortAll()
{
    if (m_aisles.isEmpty())
        return;
    sortByCode(m_aisles);
    m_unsaved = true;
    rebuildAisles();
    rebuildLocations();
    rebuildPreview();
    refresh();
}

// The stored name goes back unchanged; positions travel as they were read,
// the arrays' order is the route.
void WarehouseDetailPage::save()
{
    // The name sent comes from m_loaded, so nothing can be saved before a first read has
    // succeeded.
    if (!m_loaded || !m_unsaved)
        return;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    ++m_busy;
    QPointer<WarehouseDetailPage> self(this);
    StockService::updateWarehouse({m_loaded->id, m_loaded->name, m_aisles})
        .then(this, [self, ticket](const ZavoResponseDTO<Warehouse> &reply) {
            if (!self) {
                DialogHelper::hideLoadingDialog(ticket);
                return;
            }
            ApiHelpers::readResponse(reply, self.data(), false, true)
                .then(self.data(), [self, ticket, refused = bool(reply.error)](std::optional<Warehouse> stored) {
                    if (!self) {
                        DialogHelper::hideLoadingDialog(ticket);
                        return;
                    }
                    if (!stored) {
                        // `refused` was taken from the first reply because the optional alone does
                        // not say why it is empty. Only an answer with neither an error nor a
                        // warehouse is reported here.
                        if (!refused)
                            tellChangeNotMade(self.data());
                        DialogHelper::hideLoadingDialog(ticket);
                        --self->m_busy;
                        // m_aisles and m_unsaved are untouched after a failure, so the order is
                        // still on the page and can be saved again.
                        emit self->saveFinished(false);
                        return;
                    }
                    // The loading dialog stays up through this second read, and the success
                    // message waits for its end. m_unsaved is not cleared here: applyWarehouse()
                    // does it when the read brings the stored route.
                    self->fetchWarehouse([self, ticket] {
                        DialogHelper::hideLoadingDialog(ticket);
                        if (!self)
                            return;
                        --self->m_busy;
                        DialogHelper::showNotification(self.data(),
                                                       tx("Success", "Succès"),
                                                       ToastKind::success);
                        emit self->saveFinished(true);
                    });
                });
        });
}

void WarehouseDetailPage::exportRoute()
{
    // The print call gets only the warehouse's id, so an order that exists just on this page could
    // not be in the PDF. refresh() disables the button under the same conditions.
    if (m_aisles.isEmpty() || m_unsaved)
        return;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    ++m_busy;
    QPointer<WarehouseDetailPage> self(this);
    PrintService::printWarehouseRoute(m_route.id)
        .then(this, [self, ticket](const ZavoResponseDTO<FileResponse> &reply) {
            if (!self) {
                DialogHelper::hideLoadingDialog(ticket);
                return;
            }
            ApiHelpers::readResponse(reply, self.data(), false, true)
                .then(self.data(), [self, ticket](std::optional<FileResponse> file) {
                    // Closed before the file is looked at, so the loading dialog does not lie over
                    // the PDF view, and is also closed when no file came.
                    DialogHelper::hideLoadingDialog(ticket);
                    if (!self)
                        return;
                    --self->m_busy;
                    if (file)
                        Utils::displayPdfView(self.data(),
                                              QStringLiteral("Parcours de préparation"),
                                              file->content,
                                              file->filename);
                });
        });
}

// Serves aisles and locations alike. An empty `item` opens the editor for a new entry under
// `parentId`; a filled one opens it for that entry.
void WarehouseDetailPage::openValueItemDialog(const QString &list,
                                              qint64 parentId,
                                              const QString &title,
                                              std::optional<ValueItem> item)
{
    ValueListEditorParams params;
    params.item = std::move(item);
    params.listIdentifier = list;
    params.parentId = parentId;
    auto *form = new ValueListAddOrUpdatePage(std::move(params));
    auto *header = new ZavoDialogModalHeader(title);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPointer<WarehouseDetailPage> self(this);
    // The dialog's result is ignored and the warehouse is read again however it was closed, so an
    // item stored meanwhile appears in the panels.
    DialogHelper::customDialog(this, header, form).then(this, [self](std::optional<QVariant>) {
        if (self)
            self->loadWarehouse();
    });
}

void WarehouseDetailPage::addAisle()
{
    openValueItemDialog(kAisleList, m_route.id, QStringLiteral("Nouvelle allée"), std::nullopt);
}

void WarehouseDetailPage::editAisle(const WarehouseAisle &aisle)
{
    openValueItemDialog(kAisleList,
                        m_route.id,
                        QStringLiteral("Édition allée"),
                        detailValueItem(aisle.id,
                                        aisle.code,
                                        aisle.name,
                                        aisle.complements,
                                        aisle.actif,
                                        m_route.id));
}

void WarehouseDetailPage::addLocation()
{
    // A location needs an aisle as its parent. refresh() hides the button without a selection, and
    // this check covers a direct call.
    if (!m_selectedId)
        return;
    openValueItemDialog(kLocationList,
                        *m_selectedId,
                        QStringLiteral("Nouvel emplacement"),
                        std::nullopt);
}

void WarehouseDetailPage::editLocation(const WarehouseLocation &location)
{
    if (!m_selectedId)
        return;
    openValueItemDialog(kLocationList,
                        *m_selectedId,
                        QStringLiteral("Édition emplacement"),
                        detailValueItem(location.id,
                                        location.code,
                                        location.name,
                                        location.complements,
                                        location.actif,
                                        *m_selectedId));
}

void WarehouseDetailPage::deleteAisle(const WarehouseAisle &aisle)
{
    deleteItem(kAisleList,
               aisle.id,
               QStringLiteral("Voulez-vous vraiment supprimer l'allée %1 ?").arg(aisle.code));
}

void WarehouseDetailPage::deleteLocation(const WarehouseLocation &location)
{
    deleteItem(kLocationList,
               location.id,
               QStringLiteral("Voulez-vous vraiment supprimer l'emplacement %1 ?")
                   .arg(location.code));
}

// Asks first; then the server's answer, a refusal included, is followed by a
// fresh read, so the page shows what is stored.
void WarehouseDetailPage::deleteItem(const QString &list, qint64 id, const QString &question)
{
    QPointer<WarehouseDetailPage> self(this);
    DialogHelper::confirm(this, question, QStringLiteral("Confirmation"))
        .then(this, [self, list, id](std::optional<bool> answer) {
            // A dialog closed without an answer gives an empty optional, which also differs from
            // true. Only an explicit yes goes on to delete.
            if (!self || answer != true)
                return;
            const LoadingTicket ticket = DialogHelper::showLoadingDialog(self.data());
            ++self->m_busy;
            // `list` and `id` travel along so that deleting the selected aisle also clears the
            // selection. The id alone would not do: a deleted location may carry the same number
            // as the selected aisle.
            ValueListService::deleteValueItem(id, list)
                .then(self.data(), [self, ticket, list, id](const ZavoResponseDTO<bool> &reply) {
                    if (!self) {
                        DialogHelper::hideLoadingDialog(ticket);
                        return;
                    }
                    // The warehouse is read again either way: it shows what the server kept.
                    if (changeMade(reply, self.data()) && list == kAisleList && self->m_selectedId == id)
                        self->m_selectedId.reset();
                    self->fetchWarehouse([self, ticket] {
                        DialogHelper::hideLoadingDialog(ticket);
                        if (self)
                            --self->m_busy;
                    });
                });
        });
}

// The rows are built again on every change: the keys stay where they were.
void WarehouseDetailPage::setBodyOf(QScrollArea *area, QWidget *body)
{
    // Where the keyboard stands has to be noted while the old rows are still in the area. It is
    // given back last, once the new rows are in place and chained.
    const KeysInPart keys = KeysInPart::of(area->widget());
    // takeWidget() hands the old rows over to the caller, who must delete them. It waits for the
    // event loop because a tap or a key on one of these rows can lead here, with that row's
    // handler still running.
    if (QWidget *old = area->takeWidget())
        old->deleteLater();
    area->setWidget(body);
    // setWidget fills the rows with the window's colour, the page's and not
    // the card's: a dark block inside the card in the dark theme.
    body->setAutoFillBackground(false);
    chainRouteStops();
    keys.giveBackIn(body, this);
}

// The rows are made after the panels: Tab takes each panel's "Ajouter", then
// its rows as laid out.
void WarehouseDetailPage::chainRouteStops()
{
    QList<QWidget *> locations{m_addLocation};
    // Without a location list the chain holds the add button alone. Both list pointers must be
    // current or null when this runs, since the rows are read through them.
    for (int i = 0; m_locationList && i < m_locationList->count(); ++i)
        locations << rowStops(m_locationList->row(i));
    if (m_aisleList)
        chainRowStops(m_aisleList->layout(), m_addAisle, locations);
    else
        QWidget::setTabOrder(m_addAisle, m_addLocation);
}

void WarehouseDetailPage::rebuildAisles()
{
    if (m_aisles.isEmpty()) {
        // Cleared before setBodyOf(), which chains the Tab stops through this pointer and would
        // otherwise walk the rows being removed.
        m_aisleList = nullptr;
        setBodyOf(m_aisleArea,
                  makeRouteHint(
                      m_readFailed ? unreadRouteText()
                                   : QStringLiteral("Aucune allée. Cliquez sur « Ajouter » pour en créer une.")));
        return;
    }
    auto *list = new RouteStepList;
    list->setObjectName(QStringLiteral("aisleList"));
    QList<RouteStepRow *> rows;
    QList<QWidget *> handles;
    for (int index = 0; index < m_aisles.size(); ++index) {
        // A copy, which the edit and delete handlers keep. They do not depend on m_aisles, whose
        // contents a read or a move may replace before the click.
        const WarehouseAisle aisle = m_aisles[index];
        RouteStepParts parts = makeAisleRow(aisle, index, m_selectedId == aisle.id);
        limitRowControls(parts);
        connect(parts.row, &RouteStepRow::tapped, this, [this, id = aisle.id] { selectAisle(id); });
        connect(parts.edit, &QToolButton::clicked, this, [this, aisle] { editAisle(aisle); });
        connect(parts.remove, &QToolButton::clicked, this, [this, aisle] { deleteAisle(aisle); });
        // The captured index holds for the life of the row, because each change of order builds
        // the rows again. With 3 aisles, a step on from index 0 calls moveAisle(0, 2), and a step
        // on from index 2 does nothing.
        if (mayOrderRoute())
            moveByKeys(parts.row, [this, index](int step) {
                if (const auto slot = slotOneStep(index, step, int(m_aisles.size())))
                    moveAisle(index, *slot);
            });
        rows.append(parts.row);
        handles.append(parts.handle);
    }
    list->setRows(rows, handles);
    connect(list, &RouteStepList::moved, this, [this](int from, int slot) {
        // The rows are rebuilt: leave the handle's event first.
        QTimer::singleShot(0, this, [this, from, slot] { moveAisle(from, slot); });
    });
    // Set before setBodyOf(), so the Tab order is built from the new rows and not from the ones
    // being replaced.
    m_aisleList = list;
    setBodyOf(m_aisleArea, list);
}

void WarehouseDetailPage::rebuildLocations()
{
    const std::optional<WarehouseAisle> aisle = selectedAisle();
    m_locationPanel->setTitle(aisle ? QStringLiteral("Emplacements — ") + aisle->code
                                    : QStringLiteral("Emplacements"));
    // Cleared at once for all the ways out below: the two hints also pass through setBodyOf(), and
    // the chain must not read the old location rows there.
    m_locationList = nullptr;
    if (!aisle) {
        setBodyOf(m_locationArea,
                  makeRouteHint(QStringLiteral(
                      "Sélectionnez une allée pour voir et ordonner ses emplacements.")));
        return;
    }
    if (aisle->locations.isEmpty()) {
        setBodyOf(m_locationArea, makeRouteHint(QStringLiteral("Aucun emplacement dans cette allée.")));
        return;
    }
    auto *list = new RouteStepList;
    list->setObjectName(QStringLiteral("locationList"));
    QList<RouteStepRow *> rows;
    QList<QWidget *> handles;
    for (int index = 0; index < aisle->locations.size(); ++index) {
        const WarehouseLocation location = aisle->locations[index];
        // Location rows have no handler for a tap, since a location is not selected. They offer
        // editing, deleting and moving.
        RouteStepParts parts = makeLocationRow(location, index);
        limitRowControls(parts);
        connect(parts.edit, &QToolButton::clicked, this, [this, location] {
            editLocation(location);
        });
        connect(parts.remove, &QToolButton::clicked, this, [this, location] {
            deleteLocation(location);
        });
        // The count is captured by value, because `aisle` is a local copy that is gone when a key
        // is pressed.
        if (mayOrderRoute())
            moveByKeys(parts.row, [this, index, count = int(aisle->locations.size())](int step) {
                if (const auto slot = slotOneStep(index, step, count))
                    moveLocation(index, *slot);
            });
        rows.append(parts.row);
        handles.append(parts.handle);
    }
    list->setRows(rows, handles);
    // Waits for the event loop for the same reason as in the aisles: moveLocation() replaces the
    // very rows whose handle is still handling the release.
    connect(list, &RouteStepList::moved, this, [this](int from, int slot) {
        QTimer::singleShot(0, this, [this, from, slot] { moveLocation(from, slot); });
    });
    m_locationList = list;
    setBodyOf(m_locationArea, list);
}

void WarehouseDetailPage::rebuildPreview()
{
    // The cast gives both branches of the condition one common type. The preview is drawn from
    // m_aisles, so it shows an order before it is saved.
    setBodyOf(m_previewArea,
              m_aisles.isEmpty() ? static_cast<QWidget *>(
                  makeRouteHint(m_readFailed ? unreadRouteText()
                                             : QStringLiteral("Aucune allée à prévisualiser.")))
                                 : makeRoutePreview(m_aisles));
}

// Brings the title and buttons in line with the state, and so follows each change to m_aisles,
// m_selectedId or m_unsaved. It enables and disables sorting and saving but does not show them, so
// a user without the right to order keeps them hidden.
void WarehouseDetailPage::refresh()
{
    // Takes the name from the last read when there is one, as it may have changed since the page
    // was opened.
    m_title->setText(QStringLiteral("Parcours — ") + (m_loaded ? m_loaded->name : m_route.name));
    m_sort->setEnabled(!m_aisles.isEmpty());
    m_export->setEnabled(!m_aisles.isEmpty() && !m_unsaved);
    m_export->setToolTip(m_unsaved ? QStringLiteral("Enregistrez le parcours avant de l'exporter")
                                   : QStringLiteral("Exporter le parcours en PDF"));
    m_save->setEnabled(m_unsaved);
    m_addLocation->setVisible(selectedAisle().has_value() && mayAddSteps());
}

void WarehouseDetailPage::keyPressEvent(QKeyEvent *event)
{
    // Leaves at once, without asking about an unsaved order here. Returning without the base class
    // keeps the event accepted, so Escape does not travel on to the parent widgets, even when no
    // router was found.
    if (event->key() == Qt::Key_Escape) {
        if (Router *router = Router::of(this))
            router->pop();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zavo

#include "moc_warehouse_detail_page.cpp"
