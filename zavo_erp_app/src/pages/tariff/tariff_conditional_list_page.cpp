/*
 * Shows the conditional prices in a sortable table and opens the form dialog for a new or an
 * existing record. The constructor wires the list to loadConditionalPrices, which asks the service
 * for one page and hands back its records, and to rowTexts, which turns a record into cells. The
 * current sort lives in m_sortBy: columns() reads it to draw the headers, onSort changes it, and
 * loadConditionalPrices sends it along. A changed sort therefore needs the columns rebuilt as well
 * as the page reloaded. The cells of rowTexts and the columns of columns() are matched by position
 * alone.
 */
#include "pages/tariff/tariff_conditional_list_page.h"

#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/tariff_helper.h"
#include "l10n/tx.h"
#include "pages/tariff/tariff_conditional_labels.h"
#include "pages/tariff/views/tariff_conditional_price_view.h"
#include "router/router.h"
#include "services/tariff/tariff_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// An unset date gives an empty cell. The month name follows the interface language and not the
// system's locale: 5 March 2024 reads "5 Mar 2024" in English and "5 mars 2024" in French.
QString conditionDateText(const std::optional<ZavoDateTime> &date)
{
    if (!date)
        return QString();
    const QLocale locale = uiIsFrench() ? QLocale(QLocale::French) : QLocale(QLocale::English);
    return locale.toString(date->localDate(), QStringLiteral("d MMM yyyy"));
}

} // namespace

// The sort map has to exist before columns() is called in the body, since columns() dereferences
// it, and the controller before the config takes its raw pointer.
TariffConditionalListModal::TariffConditionalListModal(std::function<void()> onClose,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_onClose(std::move(onClose))
    , m_sortBy(std::make_shared<SortMap>())
    , m_controller(std::make_unique<ZavoDataListController<TariffConditionalPrice>>())
{
    setObjectName(QStringLiteral("TariffConditionalListModal"));
    setFocusPolicy(Qt::StrongFocus);
    m_add = new ZavoElevatedButton(tx("Add", "Ajouter"));
    m_add->setObjectName(QStringLiteral("conditionalListAdd"));
    m_add->setIcon(kitIcon(KitIcon::add, Qt::white));
    connect(m_add, &QAbstractButton::clicked, this, [this] {
        onNewOrUpdateTariffConditionalPrice(std::nullopt);
    });

    ZavoDataListConfig<TariffConditionalPrice> config;
    config.showHeader = true;
    config.showSearch = false;
    config.trailing = m_add;
    config.keyboardNavigation = true;
    config.columns = columns();
    // The list starts on page 1, with the same 15 that loadConditionalPrices sets as its take. The
    // number is written in both places, so a new page size has to be changed in both.
    config.filters = makeFilterMap(15, {{QStringLiteral("_Page"), 1}});
    config.loadItems = [this](ZavoFilterMap filters) { return loadConditionalPrices(filters); };
    config.rowBuilder = [](const SelectionItem<TariffConditionalPrice> &item, int) {
        ZavoDataRow row;
        // Cells are appended in the order rowTexts gives them, which has to stay the order of
        // columns().
        for (const QString &text : rowTexts(item.item))
            row.row.cells.append(ZavoDataCell(text));
        row.row.selected = item.isSelected;
        return row;
    };
    const auto open = [this](const TariffConditionalPrice &record, int) {
        onNewOrUpdateTariffConditionalPrice(record);
    };
    config.onTap = open;
    config.onDoubleTap = open;
    // The callback given by the caller comes first; the route is popped only when there is none.
    config.onEscape = [this] {
        if (m_onClose)
            m_onClose();
        else if (Router *router = Router::of(this))
            router->pop();
    };
    // The config gets a plain pointer while m_controller keeps the ownership. Later reloads go
    // through this same controller.
    config.controller = m_controller.get();
    m_list = new ZavoDataList<TariffConditionalPrice>(std::move(config), this);
    m_list->setObjectName(QStringLiteral("conditionalList"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    // Put off to the next turn of the event loop, once the constructor has returned. With the
    // modal as context, the call is dropped if the modal is deleted before then.
    QTimer::singleShot(0, this, [this] { m_controller->focusSearch(); });
}

TariffConditionalListModal::~TariffConditionalListModal() = default;

// Builds the headers anew at each call, because a column carries a copy of its sort state. The
// first four have a sort key; the other ten cannot be sorted.
QList<ZavoDataColumn> TariffConditionalListModal::columns() const
{
    const auto column = [this](const QString &label, std::optional<QString> sortKey = std::nullopt) {
        ZavoDataColumn c;
        c.label = label;
        if (sortKey) {
            c.sortKey = sortKey;
            c.sortState = Utils::sortStateOf(*sortKey, *m_sortBy);
            // The method is const but the click handler changes the sort later on, hence the cast
            // on the captured pointer.
            c.onSort = [self = const_cast<TariffConditionalListModal *>(this)](const QString &key) {
                self->onSort(key);
            };
        }
        return c;
    };
    return {column(QStringLiteral("Code"), QStringLiteral("code")),
            column(tx("Name", "Nom"), QStringLiteral("name")),
            column(QStringLiteral("Type"), QStringLiteral("type")),
            column(tx("Priority", "Priorité"), QStringLiteral("priority")),
            column(tx("Source type", "Type source")),
            column(tx("Source code", "Code source")),
            column(tx("Source name", "Nom source")),
            column(tx("Dest. type", "Type dest.")),
            column(tx("Dest. code", "Code dest.")),
            column(tx("Dest. name", "Nom dest.")),
            column(tx("Cond. type", "Type cond.")),
            column(tx("Value", "Valeur")),
            column(tx("Since", "Depuis")),
            column(tx("To", "Jusqu'à"))};
}

// Needs nothing but the record. A cell added, removed or moved here needs the same change in
// columns(), or the texts end up under the wrong headers.
QStringList TariffConditionalListModal::rowTexts(const TariffConditionalPrice &record)
{
    const TariffSideLabels customer = TariffHelper::getConditionalPriceCustomerLabels(record);
    const TariffSideLabels product = TariffHelper::getConditionalPriceProductLabels(record);
    // Only the number of the pair is shown; what kind of value it is has its own cell, taken from
    // priceType.
    const auto value = TariffHelper::getConditionalPriceValueAndLabel(record);
    // An unset priority leaves its cell blank, so that a priority of 0 can still be told from
    // none.
    return {record.code,
            record.name,
            TariffHelper::getConditionalTypeLabel(record.type),
            record.priority ? QString::number(*record.priority) : QString(),
            labelOfCode(conditionalCustomerTypes(), record.customerApplicationType),
            customer.code,
            customer.name,
            labelOfCode(conditionalProductTypes(), record.productApplicationType),
            product.code,
            product.name,
            labelOfCode(conditionalPriceTypes(), record.priceType),
            shortestWithDecimal(value.second),
            conditionDateText(record.validFrom),
            conditionDateText(record.validTo)};
}

// One sort column at a time: none, then ascending, then descending.
void TariffConditionalListModal::onSort(const QString &sortKey)
{
    // The map is changed in place. The callback does nothing because the reload has to wait until
    // the headers are rebuilt below.
    Utils::applySort(sortKey, *m_sortBy, [](const QString &) {});
    // The headers hold the sort state they were built with, so without new columns they would go
    // on showing the former order above the newly sorted rows.
    auto config = m_list->config();
    config.columns = columns();
    m_list->setConfig(std::move(config));
    m_controller->reload();
}

QFuture<std::optional<ZavoList<TariffConditionalPrice>>>
TariffConditionalListModal::loadConditionalPrices(const ZavoFilterMap &filters)
{
    TariffConditionalPriceFilter filter;
    // A filter map without a page number asks for page 1. The sort is not read from these filters
    // but from m_sortBy.
    filter.page = filters->value(QStringLiteral("_Page"), 1).toInt();
    filter.take = 15;
    for (auto it = m_sortBy->cbegin(); it != m_sortBy->cend(); ++it)
        filter.sortBy.append(SortLevel{it.key(), it.value()});
    QPointer<TariffConditionalListModal> self(this);
    // With the modal as context, the continuation is not run once the modal is gone. The result of
    // readResponse is taken on the spot, so the list gets a plain optional page rather than a
    // future inside a future.
    return TariffService::getConditionalPrices(filter).then(
        this,
        [self](const ZavoResponseDTO<ZavoList<TariffConditionalPrice>> &reply)
            -> std::optional<ZavoList<TariffConditionalPrice>> {
            return ApiHelpers::readResponse(reply, self.data(), false, true).result();
        });
}

// Without a record the form opens empty, with one it opens on that record. The returned future
// ends after the dialog has closed and the reload has been asked for.
QFuture<void> TariffConditionalListModal::onNewOrUpdateTariffConditionalPrice(
    const std::optional<TariffConditionalPrice> &record)
{
    auto *header = new ZavoDialogModalHeader(record ? tx("Update conditional rate",
                                                         "Mise à jour tarif conditionnel")
                                                    : tx("New conditional rate",
                                                         "Nouveau tarif conditionnel"));
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *form = new TariffConditionalPriceView(record);
    CustomDialogOptions options;
    options.barrierDismissible = false;
    options.escapeDismissible = true;
    // Escape and the close button ask before what was typed is dropped (the
    // dialogs' guard, which the form tells of its working copy).
    QPointer<TariffConditionalListModal> self(this);
    return DialogHelper::customDialog(this, header, form, options)
        .then(this, [self](std::optional<QVariant>) {
            // The dialog's answer is not looked at: a cancelled form reloads the page too.
            if (self)
                self->m_controller->reload();
        });
}

void TariffConditionalListModal::keyPressEvent(QKeyEvent *event)
{
    // A held key repeats, and the repeats are left to the base class. An Escape still held down
    // after closing something else does not close this page as well.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
        event->accept();
        if (Router *router = Router::of(this))
            router->pop();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zavo

#include "moc_tariff_conditional_list_page.cpp"
