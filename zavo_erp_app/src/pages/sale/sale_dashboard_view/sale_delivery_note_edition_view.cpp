/*
 * Lists sales by date, customer and round, lets the user tick them across pages and starts an
 * issuing run for the ticked ones. The constructor builds the cards and defers loading;
 * loadDefaultSort then reads the sort setting and creates the list only once the reply is in. The
 * user's filters live in members that loadSales adds to each request, while page, size and status
 * come from the map m_filters shared with the list. Changes of selection end in refresh, which
 * brings the counters and the issue button into line with the controller.
 */
#include "pages/sale/sale_dashboard_view/sale_delivery_note_edition_view.h"

#include "components/data_list/columns/list_cells.h"
#include "components/dropdown/delivery_note_sort_selector.h"
#include "components/selectors/zavo_customer_selector.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_picker.h"
#include "extensions/num_extensions.h"
#include "extensions/scale.h"
#include "extensions/zavo_double_extension.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "l10n/tx.h"
#include "models/document/document.h"
#include "models/json/codec.h"
#include "models/sale/sale_filters.h"
#include "pages/common/batch_edition_parts.h"
#include "pages/common/issuing_run/issuing_options_panel.h"
#include "services/configuration/configuration_service.h"
#include "services/document/document_service.h"
#include "services/print/print_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace delivery_note_edition_detail {

constexpr int kRowsPerPage = 8;

SortBy sortByOf(const DeliveryNoteSort &sort)
{
    // The empty sort lists the newest documents first.
    if (sort.isEmpty())
        return {SortLevel{QStringLiteral("code"), QStringLiteral("DESC")}};
    // The order of the levels is kept, because a later level only orders documents that the
    // earlier ones leave equal.
    SortBy levels;
    for (const auto &[code, direction] : sort.toSortBy())
        levels << SortLevel{code, direction};
    return levels;
}

// A total as plain number text, always with its decimal part ("12.5", "0.0").
QString plainTotal(double value)
{
    // The shortest form drops trailing zeros: 12.50 becomes "12.5" and is left alone, while 12.00
    // becomes "12" and gets its ".0" below.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QLabel *captionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // One fixed width for every caption makes the fields of the filter rows start at the same
    // place.
    label->setFixedWidth(int(Scale::of(parent).sw(250)));
    return label;
}

} // namespace delivery_note_edition_detail

using namespace delivery_note_edition_detail;

// Describes delivery notes to the issuing run: the mail template, the default file name, how to
// find the sales without a destination and how to fetch one printed file. The lambdas capture
// nothing, so the description stays usable without the view.
IssuingRunMember SaleDeliveryNoteEditionView::deliveryNoteMember()
{
    IssuingRunMember member;
    member.mailTemplate = QStringLiteral("SALE_DELIVERY_NOTE");
    member.defaultFileName = QStringLiteral("bl.pdf");
    member.recipientQuery = [](const QList<qint64> &ids) {
        return SaleService::getSalesWithoutDestination(ids).then(
            [](const ZavoResponseDTO<QList<qint64>> &reply) {
                // Read without a widget, since the query is not tied to a page. A failed reply
                // gives an empty optional, not an empty list, so the two can be told apart.
                return ApiHelpers::readResponse(reply, nullptr, false, true).result();
            });
    };
    member.fetchFile = [](const IssuingDocument &document) {
        return PrintService::printSaleDeliveryNote(document.id);
    };
    member.texts = IssuingRunTexts::deliveryNotes();
    return member;
}

// The deposit is taken off along with the VAT, and a missing amount counts as zero: a total of
// 120.00 with 20.00 of VAT and a deposit of 5.00 gives 95.00. Both the list's total column and the
// sum in refresh use this value.
double SaleDeliveryNoteEditionView::amountExcludingTax(const SaleHeader &header)
{
    // Amounts in cents give a difference in cents: rounding drops the binary
    // noise the shortest form would otherwise print (83.41999999999999).
    return ZavoDoubleExtension::amountRounding(header.totalAmount.value_or(0.0)
                                               - header.totalAmountVat.value_or(0.0)
                                               - header.totalAmountDeposit.value_or(0.0));
}

SaleDeliveryNoteEditionView::SaleDeliveryNoteEditionView(QWidget *parent)
    : BatchIssuingView(parent)
    , m_controller(std::make_unique<ZavoDataListController<SaleHeader>>())
{
    setObjectName(QStringLiteral("SaleDeliveryNoteEditionView"));
    SaleFilter filter;
    filter.page = 1;
    filter.take = kRowsPerPage;
    // The setting has not been read yet, so this first value is a placeholder that
    // applySortToFilters replaces before the list exists.
    filter.sortBy = sortByOf(m_sort);
    filter.status = QList<QString>{QStringLiteral("C")};
    // Held by shared pointer because the list's configuration receives the same map: a sort
    // written into it later is seen by the list too.
    m_filters = std::make_shared<QVariantMap>(encodeFilterMap(filter));

    auto *filterCard = buildFilterCard();
    auto *listCard = buildListCard();
    const auto texts = IssuingOptionsTexts::forDocuments(QStringLiteral("delivery notes"),
                                                         QStringLiteral("bons de livraison"));
    IssueBar bar;
    bar.counterName = QStringLiteral("deliveryNoteTotal");
    bar.cancelName = QStringLiteral("deliveryNoteCancel");
    bar.issueName = QStringLiteral("deliveryNoteIssue");
    bar.issueText = tx("Issue delivery notes", "Émettre les bons de livraison");
    bar.richCounter = true;
    bar.onIssue = [this] { emitDeliveryNotes(); };
    assemble(filterCard, listCard, texts, bar);

    // Runs once control is back in the event loop, so whoever creates the view can connect to
    // ready first. With the view as context, the call is dropped if the view is destroyed before
    // then.
    QTimer::singleShot(0, this, [this] {
        fetchDocumentConfig(QStringLiteral("SALE_DELIVERY_NOTE"));
        loadDefaultSort();
    });
}

SaleDeliveryNoteEditionView::~SaleDeliveryNoteEditionView() = default;

QWidget *SaleDeliveryNoteEditionView::buildFilterCard()
{
    const batch_edition::Card filters = batch_edition::card(this);
    QWidget *body = filters.body;

    QLabel *datesCaption = captionLabel(tx("Delivery dates between", "Dates de livraison entre"),
                                        body);
    m_dateFromPicker = new ZavoDatePicker(body);
    m_dateFromPicker->setObjectName(QStringLiteral("deliveryNoteDateFrom"));
    m_dateToPicker = new ZavoDatePicker(body);
    m_dateToPicker->setObjectName(QStringLiteral("deliveryNoteDateTo"));
    // A committed date is stored and written back to the picker, but starts no load; loadSales
    // reads it at the next request.
    connect(m_dateFromPicker, &ZavoDatePicker::dateCommitted, this, [this](const auto &date) {
        m_dateFrom = date;
        m_dateFromPicker->setValue(date);
    });
    connect(m_dateToPicker, &ZavoDatePicker::dateCommitted, this, [this](const auto &date) {
        m_dateTo = date;
        m_dateToPicker->setValue(date);
    });
    batch_edition::addRangeRow(filters,
                               datesCaption,
                               m_dateFromPicker,
                               tx("and", "et"),
                               m_dateToPicker);

    QLabel *customerCaption = captionLabel(tx("Customer", "Client"), body);
    CustomerSelectorOptions customerOptions;
    customerOptions.showLabel = false;
    m_customer = new ZavoCustomerSelector(customerOptions,
                                          [this](const std::optional<Customer> &chosen) {
                                              // An emptied selector resets the code, and loadSales
                                              // then sends no customer filter.
                                              m_customerCode = chosen ? std::optional(chosen->code)
                                                                      : std::nullopt;
                                          },
                                          body);
    m_customer->setObjectName(QStringLiteral("deliveryNoteCustomer"));
    batch_edition::addFieldRow(filters, customerCaption, m_customer);

    const auto round = batch_edition::addValueFilter(filters,
                                                     captionLabel(tx("Round", "Tournée"), body),
                                                     ETypeList::customerDeliveryRound,
                                                     QStringLiteral("deliveryNoteRound"),
                                                     m_roundCode,
                                                     true);
    m_round = round.selector;
    m_roundId = round.id;

    const auto buttons = batch_edition::filterButtons(filters,
                                                      QStringLiteral("deliveryNote"),
                                                      batch_edition::ResetLook::link);
    connect(buttons.reset,
            &QAbstractButton::clicked,
            this,
            &SaleDeliveryNoteEditionView::resetFilters);
    connect(buttons.see, &QAbstractButton::clicked, this, &SaleDeliveryNoteEditionView::see);
    return filters.card;
}

QWidget *SaleDeliveryNoteEditionView::buildListCard()
{
    const batch_edition::Card list = batch_edition::card(this);
    QWidget *body = list.body;
    QVBoxLayout *column = list.rows;
    auto *settings = new QToolButton(body);
    settings->setObjectName(QStringLiteral("deliveryNoteSettings"));
    settings->setText(QStringLiteral("⚙"));
    settings->setToolTip(tx("Settings", "Paramètres"));
    settings->setAutoRaise(true);
    connect(settings, &QToolButton::clicked, this, [this, settings] {
        ZavoActionMenu::showFor(settings,
                                {ActionItem{tx("Change sorting", "Modifier le tri"),
                                            std::nullopt,
                                            [this] { editSort(); }}});
    });
    const auto header
        = batch_edition::selectionHeader(body, column, QStringLiteral("deliveryNote"), {settings});
    m_counter = header.counter;
    connect(header.none, &QAbstractButton::clicked, this, &SaleDeliveryNoteEditionView::deselectAll);
    connect(header.all, &QAbstractButton::clicked, this, &SaleDeliveryNoteEditionView::selectAll);

    // Until createList adds the list, this stack shows only the waiting page, since the list
    // cannot be built before the sort is known.
    m_listArea = new QStackedWidget(body);
    auto *waiting = new QWidget(m_listArea);
    auto *centre = new QVBoxLayout(waiting);
    auto *spinner = new QProgressBar(waiting);
    // An empty range makes the progress bar a busy indicator without a percentage.
    spinner->setRange(0, 0);
    spinner->setMaximumWidth(int(Scale::of(this).sw(200)));
    centre->addStretch(1);
    centre->addWidget(spinner, 0, Qt::AlignCenter);
    centre->addStretch(1);
    m_listArea->addWidget(waiting);
    column->addWidget(m_listArea, 1);
    return list.card;
}

// The cells must stay in the order of the columns set in createList: order, customer, name,
// delivery date, total. The tick comes from the selection item, so a row drawn again after a page
// change shows its kept state.
ZavoDataRow SaleDeliveryNoteEditionView::rowOf(const SelectionItem<SaleHeader> &item)
{
    const SaleHeader &h = item.item;
    ZavoDataCell date(list_cells::slashDate(h.deliveryDate));
    date.bold = true;
    ZavoDataCell total(plainTotal(amountExcludingTax(h)));
    total.alignment = Qt::AlignRight | Qt::AlignVCenter;
    ZavoDataRow row;
    row.row.cells = {ZavoDataCell(h.header),
                     ZavoDataCell(h.customerCode.value_or(QString())),
                     ZavoDataCell(h.customerCommercialName.value_or(QString())),
                     date,
                     total};
    row.row.selected = item.isSelected;
    return row;
}

// Called from loadDefaultSort once the sort has been applied, so the first request already carries
// it. Creating the list earlier would load a page in the wrong order and then need a second
// request.
void SaleDeliveryNoteEditionView::createList()
{
    ZavoDataListConfig<SaleHeader> config;
    config.showHeader = false;
    config.showCheckbox = true;
    config.keyboardNavigation = true;
    config.dataRowHeight = 40;
    config.headingRowHeight = 38;
    const auto columnOf = [](const QString &label, ZavoColumnSize size, bool numeric = false) {
        ZavoDataColumn c;
        c.label = label;
        c.size = size;
        c.numeric = numeric;
        // Matches the alignment rowOf gives the total cell, so that heading and figures line up.
        if (numeric)
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        return c;
    };
    config.columns = {columnOf(tx("Order", "Commande"), ZavoColumnSize::medium),
                      columnOf(tx("Customer", "Client"), ZavoColumnSize::medium),
                      columnOf(tx("Name", "Nom"), ZavoColumnSize::large),
                      columnOf(tx("Delivery Date", "Date Livraison"), ZavoColumnSize::medium),
                      columnOf(tx("Total Ex Tax", "Total HT"), ZavoColumnSize::small, true)};
    config.filters = m_filters;
    // Each page the list asks for passes through loadSales, which adds the current dates, customer
    // and round to the list's own page and size.
    config.loadItems = [this](ZavoFilterMap filters) { return loadSales(filters); };
    config.rowBuilder = [](const SelectionItem<SaleHeader> &item, int) { return rowOf(item); };
    // The list keeps the ticked documents across pages, in the order ticked.
    config.onSelectionChanged = [this](const SaleHeader &, int, std::optional<bool>) { refresh(); };
    config.onSelectAll = [this](bool) { refresh(); };
    // The list gets a plain pointer; the view keeps ownership and uses the same controller to read
    // ticks and change pages.
    config.controller = m_controller.get();
    m_list = new ZavoDataList<SaleHeader>(std::move(config), m_listArea);
    m_list->setObjectName(QStringLiteral("deliveryNoteList"));
    m_listArea->addWidget(m_list);
    // Replaces the waiting page with the list; the waiting page stays in the stack but is no
    // longer shown.
    m_listArea->setCurrentWidget(m_list);
}

// ---- loading -------------------------------------------------------------------

void SaleDeliveryNoteEditionView::loadDefaultSort()
{
    QPointer<SaleDeliveryNoteEditionView> self(this);
    ConfigurationService::getConfigurationByKey(
        QString::fromLatin1(DeliveryNoteSort::kDefaultSortSetting))
        .then(this, [self](const ZavoResponseDTO<Configuration> &reply) {
            if (!self)
                return;
            // An unreadable setting leaves the empty sort, newest documents first.
            if (!reply.error)
                self->m_sort = DeliveryNoteSort::parse(
                    reply.response ? reply.response->value : std::nullopt);
            // Done after a failed read as well, so that the map and m_sort agree before the list
            // is created.
            self->applySortToFilters();
            self->m_ready = true;
            self->createList();
            self->refresh();
            // Emitted last, when the list exists and the counters are set, so a listener can use
            // the view at once.
            emit self->ready();
        });
}

void SaleDeliveryNoteEditionView::applySortToFilters()
{
    // Encodes a filter holding nothing but the sort and copies that single entry, so the sort gets
    // the form the map expects while page, size and status stay as they are.
    SaleFilter sorted;
    sorted.sortBy = sortByOf(m_sort);
    const QVariantMap encoded = encodeFilterMap(sorted);
    m_filters->insert(QStringLiteral("_SortBy"), encoded.value(QStringLiteral("_SortBy")));
}

QFuture<std::optional<ZavoList<SaleHeader>>> SaleDeliveryNoteEditionView::loadSales(
    const ZavoFilterMap &filters)
{
    SaleFilter filter;
    // A map that cannot be decoded falls back to the first page with the usual size and status, so
    // the list still gets a request. The user's own filters are added below in either case.
    try {
        filter = decodeFilterMap<SaleFilter>(*filters);
    } catch (const json::DecodeError &) {
        filter.page = 1;
        filter.take = kRowsPerPage;
        filter.status = QList<QString>{QStringLiteral("C")};
    }
    // The request map cannot keep the order of the sort's levels: it comes
    // from the sort itself.
    filter.sortBy = sortByOf(m_sort);
    // Only blank codes are dropped: "  " sends no filter, while " T1 " is sent as it stands,
    // spaces included.
    const auto trimmed = [](const std::optional<QString> &value) -> std::optional<QString> {
        if (!value || value->trimmed().isEmpty())
            return std::nullopt;
        return value;
    };
    filter.customerCode = trimmed(m_customerCode);
    filter.deliveryRoundCode = trimmed(m_roundCode);
    // Each end is optional by itself: with only a start date set, the request has no upper limit.
    filter.deliveryDateFrom = m_dateFrom ? std::optional(ZavoDateTime::fromQDateTime(*m_dateFrom))
                                         : std::nullopt;
    filter.deliveryDateTo = m_dateTo ? std::optional(ZavoDateTime::fromQDateTime(*m_dateTo))
                                     : std::nullopt;
    QPointer<SaleDeliveryNoteEditionView> self(this);
    // The result is empty when the read fails, which selectAll tells apart from a list without
    // documents.
    return SaleService::getSales(filter).then(
        this, [self](const ZavoResponseDTO<ZavoList<SaleHeader>> &reply) {
            return ApiHelpers::readResponse(reply, self.data(), false, true).result();
        });
}

// ---- filters and selection -----------------------------------------------------

void SaleDeliveryNoteEditionView::setDeliveryDates(std::optional<QDateTime> from,
                                                   std::optional<QDateTime> to)
{
    // The pickers are set along with the members, so the screen shows what loadSales will send. No
    // load is started here; resetFilters calls see for that.
    m_dateFrom = from;
    m_dateTo = to;
    m_dateFromPicker->setValue(from);
    m_dateToPicker->setValue(to);
}

void SaleDeliveryNoteEditionView::setCustomerCode(const std::optional<QString> &code)
{
    // Changes only the value used by the next request; the text in the selector is left alone and
    // nothing is loaded.
    m_customerCode = code;
}

void SaleDeliveryNoteEditionView::setRoundCode(const std::optional<QString> &code)
{
    m_roundCode = code;
}

QList<SaleHeader> SaleDeliveryNoteEditionView::selection() const
{
    // The controller may have no selection to give, which callers see as an empty list, so they
    // need no check of their own.
    const auto kept = m_controller->getSelectedItems();
    return kept ? *kept : QList<SaleHeader>();
}

void SaleDeliveryNoteEditionView::see()
{
    // Ticks outlast a page change, so without this a document hidden by the new filters would
    // still be issued. Going to page 1 matters because a narrower result may not reach the page
    // shown before.
    m_controller->unselectAll();
    m_controller->goToPage(1);
    refresh();
}

// Clears both the stored values and the widgets, since clearing only one side would leave the
// screen and the request in disagreement. It ends in see, so the full list comes back without
// another click.
void SaleDeliveryNoteEditionView::resetFilters()
{
    setDeliveryDates(std::nullopt, std::nullopt);
    m_customerCode.reset();
    m_roundCode.reset();
    m_customer->setText(QString());
    m_roundId->clear();
    m_round->idControllerChanged();
    see();
}

// Ticks every document matching the filters, not just the eight rows on screen. It goes through
// loadSales, which adds the stored dates, customer and round, so the map here needs only page,
// size and status.
void SaleDeliveryNoteEditionView::selectAll()
{
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    SaleFilter all;
    all.page = 1;
    all.take = -1;
    all.status = QList<QString>{QStringLiteral("C")};
    auto map = std::make_shared<QVariantMap>(encodeFilterMap(all));
    QPointer<SaleDeliveryNoteEditionView> self(this);
    loadSales(map).then(this, [self, ticket](const std::optional<ZavoList<SaleHeader>> &found) {
        // Comes before the early return, so that a failed read also closes the loading dialog.
        DialogHelper::hideLoadingDialog(ticket);
        // A failed read keeps the selection the user had.
        if (!self || !found)
            return;
        // The documents found take the place of the earlier ticks and come in the order of the
        // current sort.
        self->m_controller->setSelectedItems(found->dataList);
        self->refresh();
    });
}

void SaleDeliveryNoteEditionView::deselectAll()
{
    m_controller->unselectAll();
    refresh();
}

void SaleDeliveryNoteEditionView::setSort(const DeliveryNoteSort &sort)
{
    // Confirming the dialog with an unchanged sort keeps the ticks and the page. The serialized
    // texts are compared, so two sorts count as equal when they would be stored alike.
    if (sort.serialize() == m_sort.serialize())
        return;
    m_sort = sort;
    applySortToFilters();
    // Kept ticks would stay in the order they were made under the old sort, so the selection
    // starts afresh.
    m_controller->unselectAll();
    m_controller->goToPage(1);
    refresh();
}

void SaleDeliveryNoteEditionView::editSort()
{
    // The selector changes this copy and not m_sort, so leaving the dialog without confirming has
    // no effect. It is shared because the selector and the continuation both need it after this
    // method has returned.
    auto working = std::make_shared<DeliveryNoteSort>(m_sort);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("deliveryNoteSortDialog"));
    content->setFixedWidth(int(Scale::of(this).sw(520)));
    auto *column = new QVBoxLayout(content);
    auto *note = new QLabel(tx("This sorting applies to this print run only. The default sorting "
                               "is set in the sale settings.",
                               "Ce tri ne s'applique qu'à cette édition. Le tri par défaut se "
                               "paramètre dans les réglages de vente."),
                            content);
    note->setWordWrap(true);
    QFont small = note->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    note->setFont(small);
    column->addWidget(note);
    auto *selector = new DeliveryNoteSortSelector(
        *working, [working](const DeliveryNoteSort &changed) { *working = changed; }, 90, content);
    selector->setObjectName(QStringLiteral("deliveryNoteSortSelector"));
    column->addWidget(selector);
    QPointer<SaleDeliveryNoteEditionView> self(this);
    DialogHelper::confirmWidget(this, content, tx("Change sorting", "Modifier le tri"),
                                QStringLiteral("Ok"))
        .then(this, [self, working](std::optional<bool> confirmed) {
            // The answer may be empty, false or true, and only true applies the sort.
            if (self && confirmed == true)
                self->setSort(*working);
        });
}

// Call this after any change of the selection or of the run's state, as nothing here is updated by
// itself. It needs the widgets and the run to exist, so it cannot be used before the constructor
// has assembled the view.
void SaleDeliveryNoteEditionView::refresh()
{
    const QList<SaleHeader> chosen = selection();
    const QString count = tx("%1 selected", "%1 selectionné(s)").arg(chosen.size());
    m_counter->setText(count);
    // The bottom counter shows rich text, so the count and the amount are escaped before they join
    // the markup.
    QString bottom = count.toHtmlEscaped();
    if (!chosen.isEmpty()) {
        // Adds the amounts already rounded to cents, so the sum agrees with the rows: 83.42 and
        // 12.50 give 95.92. Without a selection no total is shown.
        double total = 0;
        for (const SaleHeader &header : chosen)
            total += amountExcludingTax(header);
        bottom += QStringLiteral("&nbsp;&nbsp;&nbsp;Total HT : <span style=\"font-weight:600\">")
                  + NumExtensions::frenchCurrency(total).toHtmlEscaped() + QStringLiteral("</span>");
    }
    m_bottomCounter->setText(bottom);
    // While a run is going the issue button stays disabled whatever is ticked, which prevents a
    // second start from it.
    const bool busy = m_run->state() == DocumentIssuingRun::State::running;
    m_issue->setEnabled(!chosen.isEmpty() && !busy);
    m_options->setBusy(busy);
    emit selectionChanged();
}

// ---- the run -------------------------------------------------------------------

QFuture<IssuingRunResult> SaleDeliveryNoteEditionView::emitDeliveryNotes()
{
    // Copies the number and reference of each ticked document in selection order, so ticks changed
    // after the start do not alter the list given to the run. The caller gets the run's future;
    // the issue button does not use it.
    QList<IssuingDocument> documents;
    for (const SaleHeader &header : selection())
        documents << IssuingDocument{header.id, header.header};
    return startRun(deliveryNoteMember(), documents);
}

void SaleDeliveryNoteEditionView::reloadList()
{
    m_controller->reload();
}

} // namespace zavo

#include "moc_sale_delivery_note_edition_view.cpp"
