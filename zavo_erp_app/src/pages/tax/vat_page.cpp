/*
 * Shows the VAT rates beside the two lists of regimes they refer to, and lets the user add, edit,
 * delete and filter them. Ticking a regime writes its id into the shared rate filter and reloads
 * the rates through their controller. Adding and editing open a form in a dialog, and the lists
 * concerned reload once it has closed. Deletions pass through one shared object, which asks first,
 * sends the request and also handles leaving the page with Escape. The constructor must fill the
 * rate filter before it builds the lists, and build them before it sets the translated texts.
 */
#include "pages/tax/vat_page.h"

#include "components/record_sheet/record_sheet_frame.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "l10n/tx.h"
#include "models/json/text_form.h"
#include "pages/tax/tax_vat_view/vat_appliance_view.h"
#include "pages/tax/tax_vat_view/vat_rate_view.h"
#include "router/router.h"
#include "services/tax/vat_service.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Set atEnd for columns whose cells come from vatEndCell, so that the heading and its values line
// up on the right.
ZavoDataColumn vatColumn(const QString &label, bool atEnd = false)
{
    ZavoDataColumn column;
    column.label = label;
    if (atEnd)
        column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return column;
}

// The right-aligned counterpart of a plain cell, used for the rate and the two account codes.
ZavoDataCell vatEndCell(const QString &text, bool bold = false)
{
    ZavoDataCell cell(text);
    cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
    cell.bold = bold;
    return cell;
}

// Shows the day in local time, so 31 December 2024 reads 31/12/2024.
QString vatDayText(const ZavoDateTime &value)
{
    return value.localDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Every list of the page: one unpaged page, no search, no keyboard walk.
template<class T>
ZavoDataListConfig<T> vatListConfig()
{
    ZavoDataListConfig<T> config;
    config.showHeader = false;
    config.showSearch = false;
    config.keyboardNavigation = false;
    config.reachableRows = true;
    config.showActions = true;
    config.expandable = false;
    return config;
}

// Turns a service reply into the optional list that loadItems has to deliver. The continuation
// runs with the page as its context, and the page is checked again before it is handed to
// readResponse. A page that has gone gives nullopt.
template<class T>
QFuture<std::optional<ZavoList<T>>> vatLoaded(QWidget *page,
                                              QFuture<ZavoResponseDTO<ZavoList<T>>> call)
{
    QPointer<QWidget> guard(page);
    return call.then(page,
                     [guard](
                         const ZavoResponseDTO<ZavoList<T>> &reply) -> std::optional<ZavoList<T>> {
                         if (!guard)
                             return std::nullopt;
                         return ApiHelpers::readResponse(reply, guard.data(), false, true).result();
                     });
}

} // namespace

// The page owns the three controllers. They are created before the lists because each builder
// hands its list a bare pointer to one of them.
VatPage::VatPage(QWidget *parent)
    : QWidget(parent)
    , m_rateController(std::make_unique<ZavoDataListController<VatRate>>())
    , m_thirdPartyController(std::make_unique<ZavoDataListController<VatThirdPartyAppliance>>())
    , m_productController(std::make_unique<ZavoDataListController<VatProductAppliance>>())
{
    setObjectName(QStringLiteral("VatPage"));
    m_deletion.guardWaysOut(this);
    // The page must be able to hold the focus itself, or keyPressEvent would not get Escape.
    setFocusPolicy(Qt::StrongFocus);
    // The filter is completed before buildRatePart, which encodes it into the list's first filter
    // map. Rates are sorted by third-party regime first and by product regime within it, both
    // descending.
    m_rateFilter.page = 1;
    m_rateFilter.take = -1;
    m_rateFilter.sortBy = {{QString::fromLatin1(kVatRateSortThirdParty), QStringLiteral("DESC")},
                           {QString::fromLatin1(kVatRateSortProduct), QStringLiteral("DESC")}};

    auto *column = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addStretch();
    m_history = new ZavoElevatedButton(QString(), this);
    m_history->setObjectName(QStringLiteral("vatHistoryButton"));
    connect(m_history, &QAbstractButton::clicked, this, &VatPage::showVatAudit);
    top->addWidget(m_history);
    column->addLayout(top);

    auto *row = new QHBoxLayout;
    // The stretch factors give the rates two thirds of the width and the regimes one third, shared
    // equally in height between the two regime lists.
    row->addWidget(buildRatePart(), 2);
    auto *regimes = new QVBoxLayout;
    regimes->addWidget(buildThirdPartyAppliancePart(), 1);
    regimes->addWidget(buildProductAppliancePart(), 1);
    row->addLayout(regimes, 1);
    column->addLayout(row, 1);
    // The titles and buttons were created without text, and retranslate uses their pointers
    // unchecked, so it can only run after all three parts exist.
    retranslate();
    // The focus is taken on the next turn of the event loop, once the constructor has returned.
    // With the page as context, the call is dropped if the page is destroyed before then.
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

VatPage::~VatPage() = default;

// Puts a title, its add button and a list into one framed card. The title font grows by 1.3, so 10
// points become 13. Each add button is also recorded in m_addButtons, which is how retranslate
// finds it to set its text.
QWidget *VatPage::card(QLabel *title, ZavoElevatedButton *add, QWidget *list)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto *titleRow = new QHBoxLayout;
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    title->setFont(font);
    titleRow->addWidget(title);
    titleRow->addStretch();
    add->setIcon(kitIcon(KitIcon::add, Qt::white));
    m_addButtons.append(add);
    titleRow->addWidget(add);
    column->addLayout(titleRow);
    column->addWidget(list, 1);
    auto *frame = new ZavoCard(content, this);
    frame->setShadowStyle(BoxShadowStyleEnum::style1);
    return frame;
}

// Builds a fresh map from the current filter on each call. A later change to m_rateFilter
// therefore reaches the list only when a new map is passed to its controller, as narrowRates does.
ZavoFilterMap VatPage::rateFilterMap() const
{
    return std::make_shared<QVariantMap>(encodeFilterMap(m_rateFilter, true));
}

QWidget *VatPage::buildRatePart()
{
    auto config = vatListConfig<VatRate>();
    config.columns = {vatColumn(tx("Third party regime", "Régime tiers")),
                      vatColumn(tx("Product regime", "Régime article")),
                      vatColumn(tx("Start date", "Date début")),
                      vatColumn(tx("Rate", "Taux"), true),
                      vatColumn(tx("Purchase account", "Compte achat"), true),
                      vatColumn(tx("Sale account", "Compte vente"), true)};
    config.filters = rateFilterMap();
    config.loadItems = [this](ZavoFilterMap filters) {
        // The list hands back the map made by rateFilterMap, and decoding it restores the paging
        // and the chosen regime ids.
        VatRateFilter filter = decodeFilterMap<VatRateFilter>(*filters);
        // A map keeps its keys sorted: the order of the sort levels is the page's.
        filter.sortBy = m_rateFilter.sortBy;
        return vatLoaded(this, VatService::getVATRates(filter));
    };
    config.rowBuilder = [](const SelectionItem<VatRate> &item, int) {
        const VatRate &rate = item.item;
        ZavoDataRow row;
        // The cells follow the order of the columns above, so the two lists must change together.
        // A regime or an account missing from the rate gives an empty cell.
        row.row.cells
            = {ZavoDataCell(rate.thirdPartyAppliance ? rate.thirdPartyAppliance->name : QString()),
               ZavoDataCell(rate.productAppliance ? rate.productAppliance->name : QString()),
               ZavoDataCell(vatDayText(rate.startDate)),
               vatEndCell(json::realText(rate.rate), true),
               vatEndCell(rate.arrivalsAccounting ? rate.arrivalsAccounting->code : QString()),
               vatEndCell(rate.salesAccounting ? rate.salesAccounting->code : QString())};
        row.row.selected = item.isSelected;
        return row;
    };
    config.onEdit = [this](const VatRate &rate, int) { openRate(rate); };
    config.onDelete = [this](const VatRate &rate, int) { deleteRate(rate); };
    config.controller = m_rateController.get();
    m_rates = new ZavoDataList<VatRate>(std::move(config), this);
    m_rates->setObjectName(QStringLiteral("vatRateList"));
    m_rateTitle = new QLabel(this);
    auto *add = new ZavoElevatedButton(QString(), this);
    add->setObjectName(QStringLiteral("vatRateAddButton"));
    // An empty optional means a new rate; the edit action passes the row's rate to the same
    // method.
    connect(add, &QAbstractButton::clicked, this, [this] { openRate(std::nullopt); });
    return card(m_rateTitle, add, m_rates);
}

QWidget *VatPage::buildThirdPartyAppliancePart()
{
    auto config = vatListConfig<VatThirdPartyAppliance>();
    config.showCheckbox = true;
    // Only one regime can be ticked at a time, because the rate filter holds a single id for each
    // kind of regime.
    config.singleSelection = true;
    config.columns = {vatColumn(QStringLiteral("Code")),
                      vatColumn(tx("Name", "Nom")),
                      vatColumn(tx("Reverse charge", "Autoliquidation"))};
    config.filters
        = makeFilterMap(-1, {{QStringLiteral("_Page"), 1}, {QStringLiteral("search"), QString()}});
    // The service call takes no filter, so the map is ignored and each load asks for the same
    // list.
    config.loadItems = [this](ZavoFilterMap) {
        return vatLoaded(this, VatService::getVATThirdPartyAppliances());
    };
    config.rowBuilder = [](const SelectionItem<VatThirdPartyAppliance> &item, int) {
        ZavoDataRow row;
        row.row.cells = {ZavoDataCell(item.item.code),
                         ZavoDataCell(item.item.name),
                         ZavoDataCell(item.item.vatSelfLiquidation ? tx("Yes", "Oui")
                                                                   : tx("No", "Non"))};
        row.row.selected = item.isSelected;
        return row;
    };
    config.onSelectionChanged =
        [this](const VatThirdPartyAppliance &regime, int, std::optional<bool> ticked) {
            // Only an optional that holds true sets the filter; both false and an empty optional
            // clear it. Ticking regime 7 limits the rates to id 7, and unticking it lifts that
            // limit. The product id stays as it is, so both limits can apply together.
            m_rateFilter.thirdPartyApplianceId = ticked == true ? std::optional(regime.id)
                                                                : std::nullopt;
            narrowRates();
        };
    config.onEdit = [this](const VatThirdPartyAppliance &regime, int) {
        openThirdPartyAppliance(regime);
    };
    config.onDelete = [this](const VatThirdPartyAppliance &regime, int) {
        deleteThirdPartyAppliance(regime);
    };
    config.controller = m_thirdPartyController.get();
    m_thirdParties = new ZavoDataList<VatThirdPartyAppliance>(std::move(config), this);
    m_thirdParties->setObjectName(QStringLiteral("vatThirdPartyList"));
    m_thirdPartyTitle = new QLabel(this);
    auto *add = new ZavoElevatedButton(QString(), this);
    add->setObjectName(QStringLiteral("vatThirdPartyAddButton"));
    connect(add, &QAbstractButton::clicked, this, [this] { openThirdPartyAppliance(std::nullopt); });
    return card(m_thirdPartyTitle, add, m_thirdParties);
}

// Built like the third-party part, but without the reverse charge column and with its own
// controller.
QWidget *VatPage::buildProductAppliancePart()
{
    auto config = vatListConfig<VatProductAppliance>();
    config.showCheckbox = true;
    config.singleSelection = true;
    config.columns = {vatColumn(QStringLiteral("Code")), vatColumn(tx("Name", "Nom"))};
    config.filters
        = makeFilterMap(-1, {{QStringLiteral("_Page"), 1}, {QStringLiteral("search"), QString()}});
    config.loadItems = [this](ZavoFilterMap) {
        return vatLoaded(this, VatService::getVATProductAppliances());
    };
    config.rowBuilder = [](const SelectionItem<VatProductAppliance> &item, int) {
        ZavoDataRow row;
        row.row.cells = {ZavoDataCell(item.item.code), ZavoDataCell(item.item.name)};
        row.row.selected = item.isSelected;
        return row;
    };
    config.onSelectionChanged = [this](const VatProductAppliance &regime,
                                       int,
                                       std::optional<bool> ticked) {
        // This sets or clears the product id alone and leaves a ticked third-party regime in
        // force.
        m_rateFilter.productApplianceId = ticked == true ? std::optional(regime.id) : std::nullopt;
        narrowRates();
    };
    config.onEdit = [this](const VatProductAppliance &regime, int) { openProductAppliance(regime); };
    config.onDelete = [this](const VatProductAppliance &regime, int) {
        deleteProductAppliance(regime);
    };
    config.controller = m_productController.get();
    m_products = new ZavoDataList<VatProductAppliance>(std::move(config), this);
    m_products->setObjectName(QStringLiteral("vatProductList"));
    m_productTitle = new QLabel(this);
    auto *add = new ZavoElevatedButton(QString(), this);
    add->setObjectName(QStringLiteral("vatProductAddButton"));
    connect(add, &QAbstractButton::clicked, this, [this] { openProductAppliance(std::nullopt); });
    return card(m_productTitle, add, m_products);
}

// The page keeps the focus (Escape leaves it); the rates reload after the frame.
void VatPage::narrowRates()
{
    // Ticking a row can move the focus into the list, so the page takes it back at once and does
    // not wait for the reload.
    setFocus(Qt::OtherFocusReason);
    QPointer<VatPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        // The map is built when the timer fires, not when the box is ticked, so it holds the
        // latest choice even after two quick changes. The filters must change before the reload,
        // which would otherwise ask with the old ones.
        self->m_rateController->changeFilters(self->rateFilterMap());
        self->m_rateController->reload();
    });
}

namespace {

// A dialog of the page: the header bar over the form, then `after` once it has
// closed, however it closed.
void openVatDialog(QWidget *page, const QString &title, QWidget *form, std::function<void()> after)
{
    auto *header = new ZavoDialogModalHeader(title);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CustomDialogOptions options;
    // The scaled margin is cut to whole pixels: 22.5 becomes 22.
    const int margin = int(Scale::of(page).sf(18));
    options.contentPadding = QMargins(margin, margin, margin, margin);
    // The callers' `after` functions capture the page as a bare pointer, so they may run only
    // while the page still exists. The dialog's result is ignored, which means a cancelled dialog
    // reloads the lists too.
    QPointer<QWidget> guard(page);
    DialogHelper::customDialog(page, header, form, options)
        .then(page, [guard, after](std::optional<QVariant>) {
            if (guard)
                after();
        });
}

} // namespace

// The form chooses from the regimes the two lists currently hold, with no request of its own. A
// list that has no items to give yields an empty choice. For a stored rate these lists also supply
// the names when the rate came without its nested regimes.
void VatPage::openRate(const std::optional<VatRate> &rate)
{
    auto *form = new VatRateView(rate,
                                 m_thirdPartyController->getPageItems().value_or(
                                     QList<VatThirdPartyAppliance>()),
                                 m_productController->getPageItems().value_or(
                                     QList<VatProductAppliance>()));
    openVatDialog(this,
                  rate ? tx("Update rate", "Mise à jour taux") : tx("New rate", "Nouveau taux"),
                  form,
                  [this] { m_rateController->reload(); });
}

void VatPage::openThirdPartyAppliance(const std::optional<VatThirdPartyAppliance> &appliance)
{
    openVatDialog(this,
                  appliance ? tx("Update third party regime", "Mise à jour régime tiers")
                            : tx("New third party regime", "Nouveau régime tiers"),
                  new VatThirdPartyApplianceView(appliance),
                  [this] {
                      // The rates reload as well, because their rows show the name of the regime,
                      // which may just have changed.
                      m_thirdPartyController->reload();
                      m_rateController->reload();
                  });
}

void VatPage::openProductAppliance(const std::optional<VatProductAppliance> &appliance)
{
    openVatDialog(this,
                  appliance ? tx("Update product regime", "Mise à jour régime article")
                            : tx("New product regime", "Nouveau régime article"),
                  new VatProductApplianceView(appliance),
                  [this] {
                      // As with a third-party regime, a new name must also reach the rows of the
                      // rate list.
                      m_productController->reload();
                      m_rateController->reload();
                  });
}

// The three deletions share this path and differ only in the words of the question, the request
// and the list to reload. The request comes as a function so that it is not sent before the
// callback runs; passing a finished call would delete before the user has answered.
void VatPage::confirmDelete(const QString &what,
                            std::function<QFuture<ZavoResponseDTO<bool>>()> remove,
                            std::function<void()> reload)
{
    m_deletion.confirmThenSend(
        this,
        tx("Do you really want to delete %1?", "Voulez-vous vraiment supprimer %1 ?").arg(what),
        tx("Confirmation", "Confirmation"),
        [this, remove, reload] {
            // The future is returned to m_deletion, so that it can follow the request to its end.
            // The list reloads whatever the result, so a refused deletion also leaves it showing
            // what the server holds.
            return remove().then(this, [this, reload](const ZavoResponseDTO<bool> &reply) {
                changeMade(reply, this, true);
                reload();
            });
        });
}

void VatPage::deleteRate(const VatRate &rate)
{
    // The id is copied because the request runs later, when the row behind this reference may no
    // longer exist.
    const qint64 id = rate.id;
    confirmDelete(
        tx("this rate", "ce taux"),
        [id] { return VatService::deleteRate(id); },
        [this] { m_rateController->reload(); });
}

void VatPage::deleteThirdPartyAppliance(const VatThirdPartyAppliance &appliance)
{
    // The question names the regime by its code: for the code EXP it asks whether to delete the
    // regime EXP. As for a rate, only the id is kept for the request.
    const qint64 id = appliance.id;
    confirmDelete(
        tx("the regime %1", "le régime %1").arg(appliance.code),
        [id] { return VatService::deleteThirdPartyAppliance(id); },
        [this] { m_thirdPartyController->reload(); });
}

void VatPage::deleteProductAppliance(const VatProductAppliance &appliance)
{
    const qint64 id = appliance.id;
    confirmDelete(
        tx("the regime %1", "le régime %1").arg(appliance.code),
        [id] { return VatService::deleteProductAppliance(id); },
        [this] { m_productController->reload(); });
}

void VatPage::showVatAudit()
{
    RecordSheetFrame::showHistory(this,
                                  tx("VAT history", "Historique TVA"),
                                  std::nullopt,
                                  AuditScopes::vat());
}

void VatPage::keyPressEvent(QKeyEvent *event)
{
    // Escape goes through m_deletion, the object that sends the deletions, and not straight to the
    // router. The event is accepted and the method returns, so no parent widget acts on the same
    // key; other keys keep their default handling.
    if (event->key() == Qt::Key_Escape) {
        m_deletion.popWhenAnswered(this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VatPage::changeEvent(QEvent *event)
{
    // Qt sends this event when the application's language changes while the page is open. The base
    // class still receives every event, this one included.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Sets the texts that the builders left empty, so the constructor and a language change share one
// path. A new card needs its title added here, while its add button is already covered by the
// loop.
void VatPage::retranslate()
{
    m_history->setText(tx("VAT history", "Historique TVA"));
    m_rateTitle->setText(tx("Rate", "Taux"));
    m_thirdPartyTitle->setText(tx("Third party regime", "Régime tiers"));
    m_productTitle->setText(tx("Product regime", "Régime article"));
    for (ZavoElevatedButton *add : m_addButtons)
        add->setText(tx("Add", "Ajouter"));
}

} // namespace zavo

#include "moc_vat_page.cpp"
