/*
 * Shows one tax as three lists, its rates and its two kinds of regimes, and wires their buttons
 * and row actions to dialogs and to TaxService. Each list runs on a config of callbacks and on a
 * controller the page owns, which must exist before the config is built. The lists share
 * m_rateFilters: ticking a regime writes an id into it, it becomes a request map, and the rate
 * list's loader turns that map back into a filter. Edit dialogs and deletions end in a reload.
 * Answers come later, so callbacks copy the values they need and stay tied to the page.
 */
#include "pages/tax/tax_tax_detail_page.h"

#include "components/audit/audit_view.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "pages/tax/tax_page_parts.h"
#include "pages/tax/tax_tax_view/tax_appliance_view.h"
#include "pages/tax/tax_tax_view/tax_rate_view.h"
#include "router/router.h"
#include "services/audit/audit_scopes.h"
#include "services/audit/audit_service.h"
#include "services/tax/tax_service.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// The loads, deletes and controllers chosen through this test have two branches, so any text other
// than the third-party constant is handled as product there.
bool taxIsThirdPartyKind(const QString &kind)
{
    return kind == QLatin1String(kThirdPartyApplianceKind);
}

// Builds the title in both languages and lets tx choose. A new third-party regime gives "New
// third-party regime" and "Nouveau régime tiers". A kind that matches neither constant still gets
// a title, such as "Update N/A regime".
QString taxApplianceDialogTitle(const QString &kind, bool isNew)
{
    const bool thirdParty = taxIsThirdPartyKind(kind);
    const bool product = kind == QLatin1String(kProductApplianceKind);
    const QString french = (isNew ? QStringLiteral("Nouveau régime ")
                                  : QStringLiteral("Mise à jour régime "))
                           + (thirdParty ? QStringLiteral("tiers")
                              : product  ? QStringLiteral("article")
                                         : QStringLiteral("N/A"));
    const QString english = (isNew ? QStringLiteral("New ") : QStringLiteral("Update "))
                            + (thirdParty ? QStringLiteral("third-party")
                               : product  ? QStringLiteral("product")
                                          : QStringLiteral("N/A"))
                            + QStringLiteral(" regime");
    return tx(english, french);
}

// Whole lists, one page: the footer counts every row.
ZavoFilterMap taxApplianceFilterMap()
{
    return makeFilterMap(-1, {{QStringLiteral("_Page"), 1}, {QStringLiteral("search"), QString()}});
}

// An empty id becomes an invalid QVariant, so its key stays in the map without a value and
// taxOptionalIdOf reads it back as empty.
QVariant taxOptionalIdValue(const std::optional<qint64> &id)
{
    return id ? QVariant(*id) : QVariant();
}

// A missing key, a null value and a value that is not a number all give an empty id. A stored 0
// converts, so it comes back as the id 0 and not as "no id".
std::optional<qint64> taxOptionalIdOf(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    return value.isValid() && !value.isNull() && ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace

// The order matters here: the controllers come first because the configs take their raw pointers,
// then the rate filter, then the lists, then the cards that hold them.
TaxTaxDetailPage::TaxTaxDetailPage(TaxTax tax, QWidget *parent)
    : QWidget(parent)
    , m_tax(std::move(tax))
    , m_rateController(std::make_unique<ZavoDataListController<TaxRate>>())
    , m_thirdPartyController(std::make_unique<ZavoDataListController<TaxAppliance>>())
    , m_productController(std::make_unique<ZavoDataListController<TaxAppliance>>())
{
    setObjectName(QStringLiteral("TaxTaxDetailPage"));
    m_deletion.guardWaysOut(this);
    setFocusPolicy(Qt::StrongFocus);
    // Must be set before rateConfig() runs, because the config copies this filter into the list's
    // first request map. Without the tax id the first load would ask for the rates of tax 0 or of
    // whatever the filter's default is.
    m_rateFilters.page = 1;
    m_rateFilters.take = -1;
    m_rateFilters.taxId = m_tax.id;

    const Scale scale = Scale::of(this);
    auto *column = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addStretch();
    m_history = new ZavoElevatedButton(QString(), this);
    m_history->setObjectName(QStringLiteral("taxHistory"));
    connect(m_history, &QAbstractButton::clicked, this, &TaxTaxDetailPage::showTaxAudit);
    top->addWidget(m_history);
    column->addLayout(top);

    m_rates = new ZavoDataList<TaxRate>(rateConfig(), this);
    m_rates->setObjectName(QStringLiteral("taxRateList"));
    m_thirdParty = new ZavoDataList<TaxAppliance>(applianceConfig(kThirdPartyApplianceKind), this);
    m_thirdParty->setObjectName(QStringLiteral("taxThirdPartyList"));
    m_product = new ZavoDataList<TaxAppliance>(applianceConfig(kProductApplianceKind), this);
    m_product->setObjectName(QStringLiteral("taxProductList"));

    auto *cards = new QHBoxLayout;
    cards->setSpacing(int(scale.sw(16)));
    // taxCard hands the card's add button back through m_addRate, which is null until this call.
    // The stretches of 2 here and 1 for the regimes column share the width in that proportion.
    cards->addWidget(taxCard("Rate", "Taux", m_rates, m_addRate, this), 2);
    auto *regimes = new QVBoxLayout;
    regimes->setSpacing(int(scale.sh(16)));
    regimes->addWidget(taxCard("Third-party regime",
                               "Régime tiers",
                               m_thirdParty,
                               m_addThirdParty,
                               this),
                       1);
    regimes->addWidget(taxCard("Product regime", "Régime article", m_product, m_addProduct, this),
                       1);
    cards->addLayout(regimes, 1);
    column->addLayout(cards, 1);
    // Column titles are translated when the column list is built, so a language change needs new
    // lists of columns. The history button was created with an empty text and gets its text here
    // too.
    followLanguage(this, [this] {
        m_history->setText(tx("Tax history", "Historique taxe"));
        m_rates->setColumns(rateColumns());
        m_thirdParty->setColumns(applianceColumns());
        m_product->setColumns(applianceColumns());
    });
    // The three add buttons exist only once their cards are built, so they are named and connected
    // after the taxCard calls.
    m_addRate->setObjectName(QStringLiteral("taxAddRate"));
    m_addThirdParty->setObjectName(QStringLiteral("taxAddThirdParty"));
    m_addProduct->setObjectName(QStringLiteral("taxAddProduct"));
    connect(m_addRate, &QAbstractButton::clicked, this, [this] { openRate(std::nullopt); });
    connect(m_addThirdParty, &QAbstractButton::clicked, this, [this] {
        openAppliance(kThirdPartyApplianceKind, std::nullopt);
    });
    connect(m_addProduct, &QAbstractButton::clicked, this, [this] {
        openAppliance(kProductApplianceKind, std::nullopt);
    });
    // A zero timer runs from the event loop, after the constructor has returned. The page itself
    // takes the focus so that Escape reaches keyPressEvent.
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

TaxTaxDetailPage::~TaxTaxDetailPage() = default;

// Writes the filter under the request's key names. rateFilterOf reads the same names, so a key
// renamed here must be renamed there. _SortBy is sent without a value and has no field in the
// filter to come back to.
QVariantMap TaxTaxDetailPage::rateFilterMap(const TaxRateFilter &filter)
{
    return {{QStringLiteral("_Page"), filter.page},
            {QStringLiteral("_Take"), filter.take},
            {QStringLiteral("_SortBy"), QVariant()},
            {QStringLiteral("tax_id"), filter.taxId},
            {QStringLiteral("third_party_appliance_id"),
             taxOptionalIdValue(filter.thirdPartyApplianceId)},
            {QStringLiteral("product_appliance_id"), taxOptionalIdValue(filter.productApplianceId)}};
}

// Reads back what rateFilterMap wrote. A map without the keys gives page 0, take -1, tax id 0 and
// no regime ids. For example, tax_id 4 with third_party_appliance_id 7 and an unset
// product_appliance_id gives tax 4 narrowed to regime 7 alone.
TaxRateFilter TaxTaxDetailPage::rateFilterOf(const QVariantMap &map)
{
    TaxRateFilter filter;
    filter.page = map.value(QStringLiteral("_Page"), 0).toInt();
    filter.take = map.value(QStringLiteral("_Take"), -1).toInt();
    filter.taxId = map.value(QStringLiteral("tax_id")).toLongLong();
    filter.thirdPartyApplianceId = taxOptionalIdOf(map, QStringLiteral("third_party_appliance_id"));
    filter.productApplianceId = taxOptionalIdOf(map, QStringLiteral("product_appliance_id"));
    return filter;
}

// The order is shared with rateCells: a column moved, added or removed here needs the same change
// there, or values appear under the wrong title.
QList<ZavoDataColumn> TaxTaxDetailPage::rateColumns()
{
    ZavoDataColumn value{tx("Rate", "Taux")};
    value.numeric = true;
    value.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return {ZavoDataColumn{tx("Third-party regime", "Régime tiers"), ZavoColumnSize::large},
            ZavoDataColumn{tx("Product regime", "Régime article"), ZavoColumnSize::large},
            ZavoDataColumn{tx("Start date", "Date début")},
            value,
            ZavoDataColumn{tx("Unit", "Unité")}};
}

// Matches the two cells, code then name, that applianceConfig's row builder makes.
QList<ZavoDataColumn> TaxTaxDetailPage::applianceColumns()
{
    return {ZavoDataColumn{QStringLiteral("Code")},
            ZavoDataColumn{tx("Name", "Nom"), ZavoColumnSize::large}};
}

// A rate without a regime of one kind, or without a unit, gets an empty cell, so the row keeps its
// five cells and the later ones stay under their titles.
QList<ZavoDataCell> TaxTaxDetailPage::rateCells(const TaxRate &rate)
{
    // Five decimals whatever the value, so 5.5 shows as 5.50000. QString::number writes a point as
    // the decimal sign in either language.
    ZavoDataCell value(QString::number(rate.value, 'f', 5));
    value.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return {ZavoDataCell(rate.thirdPartyAppliance ? rate.thirdPartyAppliance->name : QString()),
            ZavoDataCell(rate.productAppliance ? rate.productAppliance->name : QString()),
            ZavoDataCell(rate.startDate.localDate().toString(QStringLiteral("dd/MM/yyyy"))),
            value,
            ZavoDataCell(rate.unit ? rate.unit->name : QString())};
}

// Reads m_rateFilters and m_rateController, so both must be ready before the call.
ZavoDataListConfig<TaxRate> TaxTaxDetailPage::rateConfig()
{
    ZavoDataListConfig<TaxRate> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showActions = true;
    config.columns = rateColumns();
    // The map is a copy of the filter at this moment. A later change to m_rateFilters reaches the
    // list only when tickAppliance hands over a new map.
    config.filters = std::make_shared<QVariantMap>(rateFilterMap(m_rateFilters));
    config.loadItems = [this](ZavoFilterMap filters) {
        QPointer<TaxTaxDetailPage> self(this);
        // The request is built from the list's own map and not from m_rateFilters, so it follows
        // the last map given to the controller.
        return TaxService::getRates(rateFilterOf(*filters))
            .then(this, [self](const ZavoResponseDTO<ZavoList<TaxRate>> &envelope) {
                // An empty optional stands for "no list": it is returned when the page has gone by
                // the time the answer is handled.
                return self ? ApiHelpers::readResponse(envelope, self.data(), false, true).result()
                            : std::optional<ZavoList<TaxRate>>();
            });
    };
    config.rowBuilder = [](const SelectionItem<TaxRate> &item, int) {
        ZavoDataRow row;
        row.row.cells = rateCells(item.item);
        row.row.color = QColor(Qt::transparent);
        row.row.selected = item.isSelected;
        return row;
    };
    config.onEdit = [this](const TaxRate &rate, int) { openRate(rate); };
    config.onDelete = [this](const TaxRate &rate, int) { deleteRate(rate); };
    // A borrowed pointer: the page keeps the ownership through its unique_ptr.
    config.controller = m_rateController.get();
    return config;
}

// Serves both regime lists. The kind is captured by value in the callbacks, because they run long
// after the argument is gone.
ZavoDataListConfig<TaxAppliance> TaxTaxDetailPage::applianceConfig(const QString &kind)
{
    ZavoDataListConfig<TaxAppliance> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showActions = true;
    config.showCheckbox = true;
    // The rate filter holds one id for each kind, so a list may have one ticked regime at most.
    // The two lists are independent: one regime of each kind can be ticked together.
    config.singleSelection = true;
    config.columns = applianceColumns();
    config.filters = taxApplianceFilterMap();
    // The filter map is not used: the regimes are loaded by tax id, as a whole list.
    config.loadItems = [this, kind](ZavoFilterMap) { return loadAppliances(kind); };
    config.rowBuilder = [](const SelectionItem<TaxAppliance> &item, int) {
        ZavoDataRow row;
        row.row.cells = {ZavoDataCell(item.item.code), ZavoDataCell(item.item.name)};
        row.row.color = QColor(Qt::transparent);
        row.row.selected = item.isSelected;
        return row;
    };
    config.onSelectionChanged =
        [this, kind](const TaxAppliance &appliance, int, std::optional<bool> ticked) {
            // A tick state that is not given counts as unticked, which clears this kind's
            // narrowing.
            tickAppliance(kind, appliance, ticked.value_or(false));
        };
    config.onEdit = [this, kind](const TaxAppliance &appliance, int) {
        openAppliance(kind, appliance);
    };
    config.onDelete = [this, kind](const TaxAppliance &appliance, int) {
        deleteAppliance(kind, appliance);
    };
    config.controller = taxIsThirdPartyKind(kind) ? m_thirdPartyController.get()
                                                  : m_productController.get();
    return config;
}

// Both services answer in the same shape, so one continuation reads either. The future gives an
// empty optional if the page is gone.
QFuture<std::optional<ZavoList<TaxAppliance>>> TaxTaxDetailPage::loadAppliances(const QString &kind)
{
    QPointer<TaxTaxDetailPage> self(this);
    auto call = taxIsThirdPartyKind(kind) ? TaxService::getThirdPartyAppliances(m_tax.id)
                                          : TaxService::getProductAppliances(m_tax.id);
    return call.then(this, [self](const ZavoResponseDTO<ZavoList<TaxAppliance>> &envelope) {
        return self ? ApiHelpers::readResponse(envelope, self.data(), false, true).result()
                    : std::optional<ZavoList<TaxAppliance>>();
    });
}

// A ticked regime narrows the rates to it; unticking it widens them again.
void TaxTaxDetailPage::tickAppliance(const QString &kind, const TaxAppliance &appliance, bool ticked)
{
    // A reference, so the assignment below changes the filter member itself. With product regime 3
    // already ticked, ticking third-party regime 7 asks for rates with both ids; unticking 7
    // leaves the narrowing to 3.
    std::optional<qint64> &narrowed = taxIsThirdPartyKind(kind)
                                          ? m_rateFilters.thirdPartyApplianceId
                                          : m_rateFilters.productApplianceId;
    narrowed = ticked ? std::optional<qint64>(appliance.id) : std::nullopt;
    // Deferred so that the list's selection callback has returned before the rates reload. The map
    // is built when the timer fires, so two quick ticks both send the latest ids. The new filters
    // must be set before the reload, since the loader reads them.
    QTimer::singleShot(0, this, [this] {
        m_rateController->changeFilters(std::make_shared<QVariantMap>(rateFilterMap(m_rateFilters)));
        reloadRates();
    });
}

void TaxTaxDetailPage::reloadRates()
{
    m_rateController->reload();
}

void TaxTaxDetailPage::reloadAppliances(const QString &kind)
{
    (taxIsThirdPartyKind(kind) ? m_thirdPartyController : m_productController)->reload();
}

// Takes the regimes from the list on screen without a request. When the controller has no items
// yet the result is an empty list, never a missing one.
QList<TaxAppliance> TaxTaxDetailPage::loadedAppliances(const QString &kind) const
{
    const auto &controller = taxIsThirdPartyKind(kind) ? m_thirdPartyController
                                                       : m_productController;
    return controller->getPageItems().value_or(QList<TaxAppliance>());
}

// An empty appliance means a new regime; a given one is edited.
void TaxTaxDetailPage::openAppliance(const QString &kind,
                                     const std::optional<TaxAppliance> &appliance)
{
    auto *view = new TaxApplianceView(kind, appliance, m_tax);
    QPointer<TaxTaxDetailPage> self(this);
    openTaxDialog(this, taxApplianceDialogTitle(kind, !appliance), view)
        .then(this, [self, kind](std::optional<QVariant>) {
            if (!self)
                return;
            // Runs whatever the dialog answered. The rates are reloaded as well because their rows
            // show the names of the regimes.
            self->reloadAppliances(kind);
            self->reloadRates();
        });
}

// Asks first; the server keeps a regime a rate or a profile still uses.
void TaxTaxDetailPage::deleteAppliance(const QString &kind, const TaxAppliance &appliance)
{
    // Copied by value: the send step runs after the user has answered, when the row behind the
    // reference may no longer exist.
    const qint64 id = appliance.id;
    m_deletion
        .confirmThenSend(this,
                         tx("Delete the regime %1?", "Supprimer le régime %1 ?").arg(appliance.name),
                         tx("Confirmation", "Confirmation"),
                         [this, kind, id] {
                             auto call = taxIsThirdPartyKind(kind)
                                             ? TaxService::deleteThirdPartyAppliance(id)
                                             : TaxService::deleteProductAppliance(id);
                             // The future is returned to m_deletion, which can then tell when the
                             // request has been answered. Reloading inside the continuation makes
                             // the list ask again after the server's answer and not before.
                             return call.then(this,
                                              [this, kind](const ZavoResponseDTO<bool> &envelope) {
                                                  changeMade(envelope, this, true);
                                                  reloadAppliances(kind);
                                              });
                         });
}

// An empty rate means a new one. The dialog is given the regimes already loaded in the two lists,
// so what it can offer follows those lists at the moment it opens.
void TaxTaxDetailPage::openRate(const std::optional<TaxRate> &rate)
{
    auto *view = new TaxRateView(rate,
                                 loadedAppliances(kThirdPartyApplianceKind),
                                 loadedAppliances(kProductApplianceKind));
    QPointer<TaxTaxDetailPage> self(this);
    openTaxDialog(this,
                  rate ? tx("Update rate regime", "Mise à jour régime taux")
                       : tx("New rate", "Nouveau taux"),
                  view)
        .then(this, [self](std::optional<QVariant>) {
            if (self)
                self->reloadRates();
        });
}

void TaxTaxDetailPage::deleteRate(const TaxRate &rate)
{
    // The id alone is kept for the request, for the same reason as in deleteAppliance.
    const qint64 id = rate.id;
    m_deletion.confirmThenSend(this,
                               tx("Delete this rate?", "Supprimer ce taux ?"),
                               tx("Confirmation", "Confirmation"),
                               [this, id] {
                                   return TaxService::deleteRate(id)
                                       .then(this, [this](const ZavoResponseDTO<bool> &envelope) {
                                           changeMade(envelope, this, true);
                                           // Reloads after a refused deletion too, so the list
                                           // shows what the server holds. The ticked regimes still
                                           // narrow it, since the filter is left as it was.
                                           reloadRates();
                                       });
                               });
}

// The history of every tax's regimes and rates.
void TaxTaxDetailPage::showTaxAudit()
{
    const AuditScope scope = AuditScopes::taxes();
    auto *view = new AuditView(std::nullopt, scope.tables, scope.region, scope.tableOrder, scope.search);
    view->setObjectName(QStringLiteral("taxAudit"));
    const Scale scale = Scale::of(this);
    // The minimum size is scaled with the window's factors, so the dialog keeps its proportions.
    view->setMinimumSize(QSize(int(scale.sw(700)), int(scale.sh(560))));
    openTaxDialog(this, tx("Tax history", "Historique taxe"), view);
}

// Escape is used up here and does not travel on to the parent widget. Leaving goes through
// m_deletion and not straight to the router, so that a pending deletion is answered first. Other
// keys keep their default handling.
void TaxTaxDetailPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_deletion.popWhenAnswered(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zavo

#include "moc_tax_tax_detail_page.cpp"
