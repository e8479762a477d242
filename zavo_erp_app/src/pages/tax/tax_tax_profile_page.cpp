/*
 * Shows the tax profiles of one kind beside the regimes of the selected profile, and sends the
 * changes to both. The shared state is m_selected, a copy of the chosen record: the regime list
 * makes no request of its own and is filled from that copy. Changes therefore run in a circle:
 * send, reload the profiles, find the same id in the fresh list, replace the copy, redraw both
 * cards. m_taxes is loaded once at the start and limits which regimes can be added. The supplier
 * kind has one more column, a switch that can be clicked or turned by keyboard.
 */
#include "pages/tax/tax_tax_profile_page.h"

#include "components/audit/audit_view.h"
#include "components/data_list/zavo_data_list_view.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/tax/tax_page_parts.h"
#include "pages/tax/tax_profile_calls.h"
#include "pages/tax/tax_tax_view/tax_profile_view.h"
#include "router/router.h"
#include "services/audit/audit_scopes.h"
#include "services/tax/tax_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Counted from zero: Tax is 0, Regime is 1 and the switch is 2. It must follow any change to the
// columns in applianceConfig.
constexpr int kIncludedColumn = 2; // page column of the supplier regimes' switch
const QColor kSelectedProfileColour(0x60, 0x7D, 0x8B); // blue-grey

ZavoFilterMap taxProfileFilterMap()
{
    return makeFilterMap(-1, {{QStringLiteral("_Page"), 1}, {QStringLiteral("search"), QString()}});
}

// The switch of a regime's "included" flag as drawn in its cell: green when
// on, red when off; a click on the cell flips it.
ZavoDataCell taxIncludedSwitchCell(bool on, double height)
{
    ZavoDataCell cell;
    cell.payload = on;
    cell.button = true;
    cell.tooltip = on ? tx("Yes", "Oui") : tx("No", "Non");
    // The state and height are captured by value because the drawing runs later, whenever the view
    // paints the cell.
    cell.paint = [on, height](QPainter *painter, const QRect &rect, const QStyleOptionViewItem &) {
        // The track starts 4 pixels from the cell's left edge and is centred in height. With a
        // height of 18 it is 32.4 wide.
        const QRectF track(rect.left() + 4, rect.center().y() - height / 2, height * 1.8, height);
        // Saved and restored so that the pen, brush and smoothing set here do not leak into what
        // the painter draws next.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(on ? Palette::kPositive : Palette::kDanger));
        painter->drawRoundedRect(track, height / 2, height / 2);
        // Leaves a 2 pixel rim around the thumb. With a height of 18 the thumb is 14 wide and
        // starts 16 pixels before the right end when on, or 2 pixels after the left end when off.
        const double thumb = height - 4;
        const double x = on ? track.right() - thumb - 2 : track.left() + 2;
        painter->setBrush(Qt::white);
        painter->drawEllipse(QRectF(x, track.top() + 2, thumb, thumb));
        painter->restore();
    };
    // The left gap plus the track, so it must change together with the track's rectangle above:
    // 36.4 for a height of 18.
    cell.paintedWidth = [height](const QFont &) { return 4 + height * 1.8; };
    return cell;
}

ZavoDataListConfig<TaxProfile> taxProfileListBase()
{
    ZavoDataListConfig<TaxProfile> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showActions = true;
    config.keyboardNavigation = true;
    config.filters = taxProfileFilterMap();
    return config;
}

} // namespace

// m_kind is set first because the configs built below depend on it: the profile loader reads it
// later, and the regime columns are chosen from it at once.
TaxTaxProfilePage::TaxTaxProfilePage(QString kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(std::move(kind))
    , m_profileController(std::make_unique<ZavoDataListController<TaxProfile>>())
    , m_applianceController(std::make_unique<ZavoDataListController<TaxAppliance>>())
{
    setObjectName(QStringLiteral("TaxTaxProfilePage"));
    m_deletion.guardWaysOut(this);
    setFocusPolicy(Qt::StrongFocus);
    const Scale scale = Scale::of(this);
    auto *column = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addStretch();
    m_history = new ZavoElevatedButton(tx("Tax history", "Historique taxe"), this);
    m_history->setObjectName(QStringLiteral("taxProfileHistory"));
    connect(m_history, &QAbstractButton::clicked, this, &TaxTaxProfilePage::showAudit);
    top->addWidget(m_history);
    column->addLayout(top);

    m_profiles = new ZavoDataList<TaxProfile>(profileConfig(), this);
    m_profiles->setObjectName(QStringLiteral("taxProfileList"));
    auto *cards = new QHBoxLayout;
    cards->setSpacing(int(scale.sw(16)));
    cards->addWidget(taxCard("Tax profile", "Profil de taxe", m_profiles, m_addProfile, this), 1);
    // Creates m_appliances and m_addAppliance, which showSelection uses without a null check, so
    // it has to run before a profile can be selected.
    cards->addWidget(applianceCard(), 1);
    column->addLayout(cards, 1);
    m_addProfile->setObjectName(QStringLiteral("taxProfileAdd"));
    connect(m_addProfile, &QAbstractButton::clicked, this, [this] { openProfile(std::nullopt); });
    // Waits for the event loop because loadTaxes can end by popping this page, which must not
    // happen while it is still being built.
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        loadTaxes();
    });
}

TaxTaxProfilePage::~TaxTaxProfilePage() = default;

bool TaxTaxProfilePage::isSupplier() const
{
    return isSupplierProfileKind(m_kind);
}

// The list and its add button start hidden, as no profile is selected yet. showSelection shows and
// hides them together.
QWidget *TaxTaxProfilePage::applianceCard()
{
    m_appliances = new ZavoDataList<TaxAppliance>(applianceConfig(), this);
    m_appliances->setObjectName(QStringLiteral("taxProfileApplianceList"));
    m_appliances->setVisible(false);
    QWidget *card = taxCard("Regime", "Régime", m_appliances, m_addAppliance, this);
    m_addAppliance->setObjectName(QStringLiteral("taxProfileAddAppliance"));
    m_addAppliance->setVisible(false);
    connect(m_addAppliance, &QAbstractButton::clicked, this, &TaxTaxProfilePage::addAppliance);
    return card;
}

// Loads the taxes that offeredTaxes chooses from. Until the answer is in, m_taxes is empty and no
// regime can be added.
void TaxTaxProfilePage::loadTaxes()
{
    QPointer<TaxTaxProfilePage> self(this);
    TaxService::getTaxes().then(this, [self](const ZavoResponseDTO<ZavoList<TaxTax>> &envelope) {
        if (!self)
            return;
        const auto taxes = ApiHelpers::readResponse(envelope, self.data(), true, false).result();
        // Without the taxes the page cannot offer regimes, so it leaves instead of staying half
        // usable.
        if (!taxes) {
            if (Router *router = Router::of(self.data()))
                router->pop();
            return;
        }
        self->m_taxes = taxes->dataList;
    });
}

ZavoDataListConfig<TaxProfile> TaxTaxProfilePage::profileConfig()
{
    ZavoDataListConfig<TaxProfile> config = taxProfileListBase();
    config.columns = {ZavoDataColumn{QStringLiteral("Code")}, ZavoDataColumn{tx("Name", "Nom")}};
    config.loadItems = [this](ZavoFilterMap) {
        QPointer<TaxTaxProfilePage> self(this);
        return getTaxProfiles(m_kind).then(
            this, [self](const ZavoResponseDTO<ZavoList<TaxProfile>> &envelope) {
                if (!self)
                    return std::optional<ZavoList<TaxProfile>>();
                auto profiles = ApiHelpers::readResponse(envelope, self.data(), true, false).result();
                // Set again at each answer. reloadSelection reads it to know whether the items in
                // the controller come from a load that worked.
                self->m_profilesLoadFailed = !profiles.has_value();
                return profiles;
            });
    };
    config.rowBuilder = [this](const SelectionItem<TaxProfile> &item, int) {
        ZavoDataRow row;
        row.row.cells = {ZavoDataCell(item.item.code), ZavoDataCell(item.item.name)};
        // Compared by id, since the selected copy and the row's record can differ in their other
        // fields after an edit. The colour is worked out while the row is built, so a new
        // selection needs the rows refreshed.
        const bool chosen = m_selected && m_selected->id == item.item.id;
        row.row.color = chosen ? kSelectedProfileColour : QColor(Qt::transparent);
        return row;
    };
    config.onTap = [this](const TaxProfile &profile, int) { selectProfile(profile); };
    config.onEdit = [this](const TaxProfile &profile, int) { openProfile(profile); };
    config.onDelete = [this](const TaxProfile &profile, int) { deleteProfile(profile); };
    config.controller = m_profileController.get();
    return config;
}

ZavoDataListConfig<TaxAppliance> TaxTaxProfilePage::applianceConfig()
{
    ZavoDataListConfig<TaxAppliance> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showActions = true;
    config.filters = taxProfileFilterMap();
    config.columns = {ZavoDataColumn{tx("Tax", "Taxe")}, ZavoDataColumn{tx("Regime", "Régime")}};
    // The row builder makes the same test before it adds the switch, so the columns and cells
    // agree in number.
    if (isSupplier())
        config.columns.append(ZavoDataColumn{tx("Tax included", "Taxe incluse")});
    config.loadItems = [this](ZavoFilterMap) {
        ZavoList<TaxAppliance> list;
        // Answers at once from the selected copy, or with an empty list when nothing is selected.
        // Reloading this list alone does not fetch newer data: m_selected has to be replaced
        // first.
        list.dataList = m_selected ? m_selected->appliances : QList<TaxAppliance>();
        list.totalListCount = list.dataList.size();
        return QtFuture::makeReadyFuture(std::optional<ZavoList<TaxAppliance>>(list));
    };
    // Measured once here and captured, so the rows all get a switch of the same height.
    const double switchHeight = Scale::of(this).sh(18);
    config.rowBuilder = [this, switchHeight](const SelectionItem<TaxAppliance> &item, int) {
        ZavoDataRow row;
        row.row.cells = {ZavoDataCell(item.item.tax ? item.item.tax->name : QString()),
                         ZavoDataCell(item.item.name)};
        if (isSupplier())
            row.row.cells.append(taxIncludedSwitchCell(item.item.included, switchHeight));
        row.row.color = QColor(Qt::transparent);
        return row;
    };
    config.onDelete = [this](const TaxAppliance &appliance, int) { deleteAppliance(appliance); };
    // A click on the switch's cell turns it; the row tap does not run then.
    config.onCellTap = [this](int item, int pageColumn) {
        // Returning false leaves the click to the list's usual handling. On a supplier page a
        // click in column 1 gives false and a click in column 2 turns the switch and gives true.
        if (!isSupplier() || pageColumn != kIncludedColumn)
            return false;
        toggleIncludedOf(item);
        return true;
    };
    config.controller = m_applianceController.get();
    return config;
}

void TaxTaxProfilePage::selectProfile(const TaxProfile &profile)
{
    // A copy, so the selection outlives the row it came from when the profiles are reloaded.
    m_selected = profile;
    showSelection();
}

// Brings both cards in line with m_selected, which must be set before the call. The profile rows
// are refreshed to move the highlight, with no new request, and the regimes are read again from
// the copy. selectionRefreshed is emitted when that reload has ended.
void TaxTaxProfilePage::showSelection()
{
    m_appliances->setVisible(m_selected.has_value());
    m_addAppliance->setVisible(m_selected.has_value());
    m_profiles->refreshRows();
    QPointer<TaxTaxProfilePage> self(this);
    m_applianceController->reload().then(this, [self] {
        if (self)
            emit self->selectionRefreshed();
    });
}

// The selection is replaced by its freshly loaded record. When the reload
// failed or the profile is gone, the selection is let go rather than showing
// entries the server may no longer hold.
void TaxTaxProfilePage::reloadSelection()
{
    QPointer<TaxTaxProfilePage> self(this);
    // The search waits for the reload to end; read earlier, the items would still be the old ones.
    m_profileController->reload().then(this, [self] {
        if (!self)
            return;
        const auto items = self->m_profileController->getPageItems();
        // Stays empty when nothing was selected, the load failed or the id is not in the list.
        // With profile 5 selected and a fresh list of 3 and 4, the selection ends up empty and
        // showSelection hides the regimes.
        std::optional<TaxProfile> fresh;
        if (self->m_selected && items && !self->m_profilesLoadFailed)
            for (const TaxProfile &profile : *items)
                if (profile.id == self->m_selected->id)
                    fresh = profile;
        self->m_selected = fresh;
        self->showSelection();
    });
}

// An empty profile opens the dialog for a new one. A new profile is not selected afterwards: the
// reload looks for the id that was selected before.
void TaxTaxProfilePage::openProfile(const std::optional<TaxProfile> &profile)
{
    auto *view = new TaxProfileView(m_kind, profile);
    QPointer<TaxTaxProfilePage> self(this);
    openTaxDialog(this,
                  profile ? tx("Update tax profile", "Mise à jour profil de taxe")
                          : tx("New tax profile", "Nouveau profil de taxe"),
                  view)
        .then(this, [self](std::optional<QVariant>) {
            if (self)
                self->reloadSelection();
        });
}

// Asks first; the server keeps a profile a customer, supplier or product names.
void TaxTaxProfilePage::deleteProfile(const TaxProfile &profile)
{
    // Kept by value, as the request goes out after the confirmation.
    const qint64 id = profile.id;
    m_deletion.confirmThenSend(this,
                               tx("Delete the tax profile %1?", "Supprimer le profil de taxe %1 ?")
                                   .arg(profile.name),
                               tx("Confirmation", "Confirmation"),
                               [this, id] {
                                   return deleteTaxProfile(m_kind, id)
                                       .then(this, [this](const ZavoResponseDTO<bool> &envelope) {
                                           changeMade(envelope, this, true);
                                           // If the deleted profile was the selected one, the
                                           // fresh list no longer has it and the selection clears
                                           // by itself. After a refusal the profile is found again
                                           // and stays selected.
                                           reloadSelection();
                                       });
                               });
}

// Keeps the taxes for which the profile holds no regime yet, in their loaded order. With taxes 1,
// 2 and 3 and a regime of tax 2 in the profile, 1 and 3 are offered. Without a selection the whole
// list comes back.
QList<TaxTax> TaxTaxProfilePage::offeredTaxes() const
{
    QList<TaxTax> offered;
    for (const TaxTax &tax : m_taxes) {
        bool held = false;
        // The conditional gives a temporary list, which the loop keeps alive until it ends.
        for (const TaxAppliance &appliance : m_selected ? m_selected->appliances
                                                        : QList<TaxAppliance>())
            held = held || appliance.taxId == tax.id;
        if (!held)
            offered.append(tax);
    }
    return offered;
}

void TaxTaxProfilePage::addAppliance()
{
    if (!m_selected)
        return;
    const QList<TaxTax> offered = offeredTaxes();
    // Reached when the profile has a regime for each loaded tax, and also while the taxes are not
    // loaded.
    if (offered.isEmpty()) {
        DialogHelper::information(this,
                                  tx("There are no taxes available to add.",
                                     "Il n'y a pas de taxe disponible à ajouter."),
                                  QStringLiteral("Information"),
                                  Informs::notDone);
        return;
    }
    auto *view = new TaxProfileAddApplianceView(*m_selected, m_kind, offered);
    QPointer<TaxTaxProfilePage> self(this);
    openTaxDialog(this, tx("Add a regime", "Ajouter un régime"), view)
        .then(this, [self](std::optional<QVariant>) {
            if (self)
                self->reloadSelection();
        });
}

// Removing a regime and turning its switch share this path: a profile update that carries a single
// entry, told apart by its action text. Nothing is sent when no profile is selected.
void TaxTaxProfilePage::sendEntryChange(const TaxAppliance &appliance,
                                        const QString &action,
                                        bool included)
{
    if (!m_selected)
        return;
    TaxProfileApplianceUpdate entry = TaxProfileApplianceUpdate::create();
    entry.applianceId = appliance.id;
    entry.action = action;
    entry.included = included;
    TaxProfileUpdate update = TaxProfileUpdate::create();
    // The name and flag are repeated from the selected copy, so the update carries the values the
    // page last loaded and not blank ones.
    update.taxProfileId = m_selected->id;
    update.name = m_selected->name;
    update.included = m_selected->included;
    update.appliances = {entry};
    QPointer<TaxTaxProfilePage> self(this);
    updateTaxProfile(m_kind, update)
        .then(this, [self](const ZavoResponseDTO<TaxProfile> &envelope) {
            if (!self)
                return;
            changeMade(envelope, self.data(), true);
            // Runs after a refused change too, so the page returns to what the server holds.
            self->reloadSelection();
        });
}

void TaxTaxProfilePage::deleteAppliance(const TaxAppliance &appliance)
{
    if (!m_selected)
        return;
    QPointer<TaxTaxProfilePage> self(this);
    // The confirmation is answered later, when the row behind the reference may be gone, so the
    // continuation works on its own copy.
    const TaxAppliance kept = appliance;
    DialogHelper::confirm(this,
                          tx("Remove the regime %1 from the profile?",
                             "Retirer le régime %1 du profil ?")
                              .arg(appliance.name),
                          tx("Confirmation", "Confirmation"))
        .then(this, [self, kept](std::optional<bool> answer) {
            // A dialog closed without an answer gives an empty optional, which does not equal
            // true, so nothing is sent. sendEntryChange checks the selection again, as it may have
            // been cleared in the meantime.
            if (self && answer == true)
                self->sendEntryChange(kept, QStringLiteral("DELETE"), false);
        });
}

// The switch shows the stored flag: it turns once the profile is back.
void TaxTaxProfilePage::toggleApplianceIncluded(const TaxAppliance &appliance, bool value)
{
    sendEntryChange(appliance, QStringLiteral("UPDATE"), value);
}

// Shared by the click and the Space key. The index is checked against the current items because
// the list can be empty or shorter by now; an index outside it does nothing.
void TaxTaxProfilePage::toggleIncludedOf(int item)
{
    if (!isSupplier() || !m_selected)
        return;
    const auto items = m_applianceController->getPageItems();
    // Sends the opposite of the stored flag: an entry with the tax included is sent as not
    // included.
    if (items && item >= 0 && item < items->size())
        toggleApplianceIncluded(items->at(item), !items->at(item).included);
}

void TaxTaxProfilePage::showAudit()
{
    // The history covers the page's kind of profile as a whole and not just the selected one.
    const AuditScope scope = AuditScopes::taxProfiles(m_kind);
    auto *view = new AuditView(std::nullopt, scope.tables, scope.region, scope.tableOrder, scope.search);
    view->setObjectName(QStringLiteral("taxProfileAudit"));
    const Scale scale = Scale::of(this);
    view->setMinimumSize(QSize(int(scale.sw(700)), int(scale.sh(560))));
    openTaxDialog(this, tx("Tax history", "Historique taxe"), view);
}

void TaxTaxProfilePage::keyPressEvent(QKeyEvent *event)
{
    // Space turns the switch of the regime the keyboard highlights.
    if (event->key() == Qt::Key_Space && m_appliances && m_appliances->isVisible()
        && m_appliances->isAncestorOf(QApplication::focusWidget())) {
        if (const auto item = m_appliances->highlightedIndex()) {
            // On a page that is not for suppliers this does nothing, yet Space still counts as
            // handled. With no highlighted row, Space goes on to the default handling.
            toggleIncludedOf(*item);
            event->accept();
            return;
        }
    }
    if (event->key() == Qt::Key_Escape) {
        // Goes through m_deletion so that a deletion under way is answered before the page closes.
        m_deletion.popWhenAnswered(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zavo

#include "moc_tax_tax_profile_page.cpp"
