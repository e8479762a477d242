/*
 * Shows a filterable list of lots on the left and, on the right, one lot's fields, stock per
 * warehouse, arrivals and sales. A tapped row or a typed lot code goes through onLotSelected(),
 * which fetches the lot by its code; showLot() stores it in m_lot and redraws the right side from
 * there. m_shownSales holds the sales lines on display, which searchSales() narrows without
 * touching m_lot. Clicking a history line fetches its document and pushes the matching detail
 * route.
 */
#include "pages/lot/lot_traceability_page.h"

#include "components/data_list/columns/lot_columns.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/filter_map_codec.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "pages/common/document_list_loader.h"
#include "pages/lot/lot_page_parts.h"
#include "pages/lot/lot_quantities.h"
#include "pages/lot/lot_traceability_document_view.h"
#include "router/router.h"
#include "services/arrival/arrival_service.h"
#include "services/sale/sale_service.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// The label has no parent yet; the layout it is added to gives it one, and clear() deletes it at
// the next redraw.
QLabel *traceEmptyText(const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("lotTraceabilityEmpty"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The title text is built later as HTML, so the dot's colour is kept on the label as a property
// for traceSetSideTitle() to read. name() drops the alpha: 0xFF2196F3 is kept as "#2196f3".
QLabel *traceSideTitle(QRgb dot)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::RichText);
    label->setProperty("dot", QColor::fromRgba(dot).name());
    return label;
}

// The first arg() call fills the colour and the text in one go, the second the count, so "Sorties"
// with 8 lines reads "SORTIES (8)" after the dot. The label must come from traceSideTitle(), which
// sets the property read here.
void traceSetSideTitle(QLabel *label, const QString &text, int count)
{
    label->setText(QStringLiteral("<span style='color:%1'>●</span> <span style='color:#737373; "
                                  "font-weight:600'>%2 (%3)</span>")
                       .arg(label->property("dot").toString(), text.toUpper())
                       .arg(count));
}

// The scroll area takes ownership of the content. Without a maximum height it grows with the space
// its layout gives it.
QScrollArea *traceScrolling(QWidget *content, std::optional<int> maximumHeight = std::nullopt)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    if (maximumHeight)
        scroll->setMaximumHeight(*maximumHeight);
    return scroll;
}

} // namespace

LotFilter LotTraceabilityPage::initialFilter()
{
    LotFilter filter;
    filter.page = 1;
    filter.take = 15;
    filter.sortBy = {{QStringLiteral("lot_code"), QStringLiteral("ASC")}};
    filter.distinctWarehouse = false;
    return filter;
}

// m_filters is encoded from m_filter, so m_filter has to be initialised first, and members are
// initialised in the order of their declaration. The map is shared because the list and the column
// headers both work on it.
LotTraceabilityPage::LotTraceabilityPage(QWidget *parent)
    : QWidget(parent)
    , m_filter(initialFilter())
    , m_filters(std::make_shared<QVariantMap>(encodeFilterMap(m_filter)))
    , m_controller(std::make_unique<ZavoDataListController<Lot>>())
{
    setObjectName(QStringLiteral("lotTraceabilityPage"));
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildListPart(), 55);
    auto *divider = new QFrame;
    divider->setFixedWidth(1);
    divider->setStyleSheet(QStringLiteral("background: #D4D4D4;"));
    layout->addWidget(divider);
    layout->addWidget(buildDetailPart(), 45);
    // Must come after both halves are built, since it fills widgets made by buildDetailPart(). No
    // lot is held yet, so it puts up the placeholders.
    refreshRightSide();
}

LotTraceabilityPage::~LotTraceabilityPage()
{
    // The list holds a raw pointer to m_controller. As a child widget it would otherwise be
    // deleted by the QWidget destructor, after the members and thus the controller are gone, so it
    // is deleted here while the controller still exists.
    delete m_list;
    m_list = nullptr;
}

QWidget *LotTraceabilityPage::buildListPart()
{
    auto supplierName = LotColumns::supplierCompanyName();
    // The original builder is copied before it is replaced: the new one calls it for the cell and
    // then changes nothing but the text colour.
    const auto plain = supplierName.cellBuilder;
    supplierName.cellBuilder = [plain](QWidget *context, const SelectionItem<Lot> &item) {
        ZavoDataCell cell = plain(context, item);
        cell.foreground = QColor::fromRgba(lotparts::kGreyText);
        return cell;
    };
    // Header and rows are both built from this one list, which keeps their cells in the same
    // order.
    m_columns = {LotColumns::lotCode(this),
                 LotColumns::productCode(),
                 LotColumns::label1(),
                 supplierName,
                 LotColumns::date(this)};
    m_documentButton = new ZavoElevatedButton(
        tx("Traceability document", "Document de traçabilité"));
    m_documentButton->setObjectName(QStringLiteral("lotTraceabilityDocumentButton"));
    m_documentButton->setFocusPolicy(Qt::TabFocus); // a click leaves the focus in the list
    connect(m_documentButton,
            &QAbstractButton::clicked,
            this,
            &LotTraceabilityPage::openTraceabilityDocument);
    ZavoDataListConfig<Lot> config;
    config.title = tx("Traceability monitoring", "Contrôle traçabilité");
    config.filters = m_filters;
    config.controller = m_controller.get();
    // The filters may arrive as a null pointer, in which case the page is loaded with an empty
    // map.
    config.loadItems = [this](ZavoFilterMap filters) {
        return loadDocumentPage<LotFilter, Lot>(this,
                                                filters ? *filters : QVariantMap(),
                                                &StockService::getLots);
    };
    config.columns = headerCells();
    config.rowBuilder = [this](const SelectionItem<Lot> &item, int) {
        return ZavoDataListFunctionHelper::buildRow(this, item, m_columns);
    };
    // The row passes on its code alone; the detail side fetches the lot anew instead of using the
    // row's copy.
    config.onTap = [this](const Lot &lot, int) { onLotSelected(lot.lotCode); };
    config.trailing = m_documentButton;
    config.onEscape = [this] {
        if (Router *router = Router::of(this))
            router->pop();
    };
    m_list = new ZavoDataList<Lot>(std::move(config));
    m_list->setObjectName(QStringLiteral("lotTraceabilityList"));
    return m_list;
}

// Builds the header cells and, through the callback, renews them with the list's content whenever
// a header reports a change.
QList<ZavoDataColumn> LotTraceabilityPage::headerCells()
{
    return ZavoDataListFunctionHelper::buildColumns<Lot>(this,
                                                         m_columns,
                                                         m_filters,
                                                         [this](const QString &) {
                                                             // Waits for the next turn of the event loop, because
                                                             // setColumns() hands over new header cells while the
                                                             // callback may still be running in an old one. With
                                                             // the page as context, the timer does not fire once
                                                             // the page is destroyed.
                                                             QTimer::singleShot(0, this, [this] {
                                                                 // m_list is null until buildListPart() has created
                                                                 // the list, which happens after the first call of
                                                                 // headerCells(), and again once the destructor has
                                                                 // deleted it.
                                                                 if (!m_list)
                                                                     return;
                                                                 m_list->setColumns(headerCells());
                                                                 m_controller->reload();
                                                             });
                                                         });
}

QWidget *LotTraceabilityPage::buildDetailPart()
{
    auto *part = new QWidget;
    part->setObjectName(QStringLiteral("lotTraceabilityDetail"));
    auto *layout = new QVBoxLayout(part);
    layout->setContentsMargins(16, 16, 16, 16);
    auto *title = new QLabel(tx("Lot informations", "Informations du lot"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);

    // Registers each field in m_fields under its key. showLot() looks the fields up by these keys
    // and uses the result unchecked, so a key changed here must be changed there too.
    const auto readOnly = [this](const QString &key, const QString &label) {
        auto *field = lotparts::readOnlyField(label, QStringLiteral("lotTraceability_") + key);
        m_fields.insert(key, field);
        return field;
    };
    // Unlike its neighbours this field takes input: Enter looks up the typed code, and showLot()
    // writes the found lot's code back into it.
    auto *lotField = new ZavoTextForm(QStringLiteral("Lot"));
    lotField->setObjectName(QStringLiteral("lotTraceability_lot"));
    connect(lotField, &ZavoTextForm::enterPressed, this, [this, lotField] {
        onLotSelected(lotField->text());
    });
    m_fields.insert(QStringLiteral("lot"), lotField);
    auto *first = new QHBoxLayout;
    first->addWidget(lotField, 1);
    first->addWidget(readOnly(QStringLiteral("supplierCode"), tx("Supplier", "Fournisseur")), 2);
    first->addWidget(readOnly(QStringLiteral("productCode"), tx("Product code", "Code article")), 1);
    layout->addLayout(first);
    auto *second = new QHBoxLayout;
    second->addWidget(readOnly(QStringLiteral("label1"), tx("Designation", "Désignation")), 3);
    m_arrivalDate = new ZavoDateFormField;
    m_arrivalDate->setObjectName(QStringLiteral("lotTraceabilityArrivalDate"));
    m_arrivalDate->setLabel(tx("Arrival date", "Date arrivage"));
    m_arrivalDate->setLocked(true);
    second->addWidget(m_arrivalDate, 1);
    layout->addLayout(second);
    auto *third = new QHBoxLayout;
    third->addWidget(readOnly(QStringLiteral("box"), tx("Box", "Colis")));
    third->addWidget(readOnly(QStringLiteral("unit"), tx("Pieces", "Pièces")));
    third->addWidget(readOnly(QStringLiteral("weight"), tx("Weight", "Poids")));
    layout->addLayout(third);

    const auto divider = [&] {
        auto *line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color: #D4D4D4;"));
        layout->addWidget(line);
    };
    divider();
    m_totalChip = new ZavoChip(QString(), QColor::fromRgba(lotparts::kGreyText));
    m_totalChip->setObjectName(QStringLiteral("lotTraceabilityTotal"));
    m_warehouseHeader = lotparts::warehouseHeader(m_totalChip);
    layout->addWidget(m_warehouseHeader);
    auto *warehouses = new QWidget;
    m_warehouses = new QVBoxLayout(warehouses);
    m_warehouses->setContentsMargins(0, 0, 0, 0);
    // The warehouse and entry lists are capped at 110 and 120 pixels and scroll beyond that, so
    // the sales list, added last with a stretch of 1, gets the height that is left.
    auto *warehouseScroll = traceScrolling(warehouses, 110);
    layout->addWidget(warehouseScroll);
    divider();
    m_entriesTitle = traceSideTitle(0xFF2196F3);
    layout->addWidget(m_entriesTitle);
    auto *entries = new QWidget;
    m_entries = new QVBoxLayout(entries);
    m_entries->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(traceScrolling(entries, 120));
    divider();
    m_exitsTitle = traceSideTitle(0xFFF44336);
    layout->addWidget(m_exitsTitle);
    m_salesSearch = new ZavoTextForm(tx("Search", "Recherche"));
    m_salesSearch->setObjectName(QStringLiteral("lotTraceabilitySalesSearch"));
    m_salesSearch->setShowSearch(true);
    // The signal's text is ignored because searchSales() reads the field itself.
    connect(m_salesSearch, &ZavoTextForm::submitted, this, [this](const QString &) {
        searchSales();
    });
    layout->addWidget(m_salesSearch);
    auto *exits = new QWidget;
    m_exits = new QVBoxLayout(exits);
    m_exits->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(traceScrolling(exits), 1);
    return part;
}

// Empties a layout at once, deleting the widgets too. takeAt() returns null when nothing is left,
// which ends the loop, and a stretch has no widget, so deleting its null pointer does nothing. The
// widget goes before the item, since the item is what leads to it. Widgets inside a nested layout
// would not be deleted, so only widgets and spacers belong in the layouts cleared here.
void LotTraceabilityPage::clear(QVBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

QList<LotHistoryLine *> LotTraceabilityPage::entryLines() const
{
    QList<LotHistoryLine *> lines;
    // The cast gives null for a placeholder label, so an empty list yields no lines.
    for (int i = 0; i < m_entries->count(); ++i)
        if (auto *line = qobject_cast<LotHistoryLine *>(m_entries->itemAt(i)->widget()))
            lines.append(line);
    return lines;
}

QList<LotHistoryLine *> LotTraceabilityPage::exitLines() const
{
    QList<LotHistoryLine *> lines;
    // The stretch at the end has no widget, and the cast passes that null through, so it is
    // skipped like a placeholder.
    for (int i = 0; i < m_exits->count(); ++i)
        if (auto *line = qobject_cast<LotHistoryLine *>(m_exits->itemAt(i)->widget()))
            lines.append(line);
    return lines;
}

// A failed look-up keeps the lot on show; asking again for the lot shown does
// nothing. Only the lot asked for last is shown: the answer about a lot asked
// for before is dropped.
void LotTraceabilityPage::onLotSelected(const QString &lotCode)
{
    // Recorded before the early return on purpose. With A on show, a request for B and then a
    // return to A sets this to A, so B's late answer is dropped instead of replacing A.
    m_askedLotCode = lotCode;
    if (m_lot && m_lot->lotCode == lotCode)
        return;
    StockService::getLotByCode(lotCode, true).then(this, [this, lotCode](ZavoResponseDTO<Lot> answer) {
        // Tested before the answer is read, so an outdated one does not reach readResponse() at
        // all.
        if (lotCode != m_askedLotCode)
            return;
        ApiHelpers::readResponse(answer, this, false, true)
            .then(this, [this, lotCode](std::optional<Lot> lot) {
                // Tested again because readResponse() finishes later too, and another lot may have
                // been asked for in between.
                if (lot && lotCode == m_askedLotCode)
                    showLot(*lot);
            });
    });
}

void LotTraceabilityPage::showLot(const Lot &lot)
{
    m_lot = lot;
    // A new lot starts with all its sales on display; a missing history counts as no sales.
    m_shownSales = lot.lotHistory ? lot.lotHistory->salesEntries : QList<LotHistoryEntry>();
    double box = 0;
    double unit = 0;
    double weight = 0;
    // The three sums run over all warehouses and do not depend on the lot's own measure. Rows with
    // 3 and 4 boxes give "7" in the box field, and weights of 7.5 and 5 give "12,50000".
    for (const Stock &stock : lot.stocks.value_or(QList<Stock>())) {
        box += stock.totalBox;
        unit += stock.totalUnit;
        weight += stock.totalWeight;
    }
    m_fields.value(QStringLiteral("lot"))->setText(lot.lotCode);
    m_fields.value(QStringLiteral("supplierCode"))->setText(lot.supplierCode.value_or(QString()));
    m_fields.value(QStringLiteral("productCode"))->setText(lot.productCode);
    m_fields.value(QStringLiteral("label1"))->setText(lot.label1);
    m_fields.value(QStringLiteral("box"))
        ->setText(lotquantities::measureText(QStringLiteral("B"), box));
    m_fields.value(QStringLiteral("unit"))
        ->setText(lotquantities::measureText(QStringLiteral("U"), unit));
    m_fields.value(QStringLiteral("weight"))
        ->setText(lotquantities::measureText(QStringLiteral("W"), weight));
    // A lot without a delivery date empties the field, so the previous lot's date does not stay on
    // show.
    m_arrivalDate->setValue(lot.deliveryDate ? std::optional(lot.deliveryDate->toQDateTime())
                                             : std::nullopt);
    // Comes last, as the redraw reads m_lot and m_shownSales.
    refreshRightSide();
}

// Rebuilds the warehouse and entry lists from m_lot and leaves the sales to refreshSales(), which
// runs on both paths. Old lines are deleted first, so it can be called any number of times.
void LotTraceabilityPage::refreshRightSide()
{
    clear(m_warehouses);
    clear(m_entries);
    const QString none = tx("No lot selected", "Aucun lot sélectionné");
    m_warehouseHeader->setVisible(m_lot.has_value());
    // Hidden first and shown again further down once there are arrivals to count.
    m_entriesTitle->setVisible(false);
    if (!m_lot) {
        m_warehouses->addWidget(traceEmptyText(none));
        m_entries->addWidget(traceEmptyText(none));
        refreshSales();
        return;
    }
    // Computed once and passed to each line, so that all bars are measured against the same total.
    // It is 0 for a lot without a usable measure, and the chip then shows no quantity after
    // "Total: ".
    const double total = lotquantities::total(*m_lot);
    m_totalChip->setLabel(QStringLiteral("Total: ") + lotquantities::withUnit(*m_lot, total));
    for (const Stock &stock : m_lot->stocks.value_or(QList<Stock>()))
        m_warehouses->addWidget(lotparts::warehouseLine(*m_lot, stock, total, true));
    const QList<LotHistoryEntry> arrivals = m_lot->lotHistory ? m_lot->lotHistory->arrivalsEntries
                                                              : QList<LotHistoryEntry>();
    if (arrivals.isEmpty()) {
        m_entries->addWidget(traceEmptyText(tx("Empty entry", "Aucun arrivage")));
    } else {
        m_entriesTitle->setVisible(true);
        traceSetSideTitle(m_entriesTitle, tx("Entries", "Entrées"), int(arrivals.size()));
        // The callback keeps its own copy of the entry, because the loop variable is gone by the
        // time the line is clicked.
        for (const LotHistoryEntry &entry : arrivals)
            m_entries->addWidget(new LotHistoryLine(entry, LotHistorySide::entry, [this, entry] {
                openEntry(entry);
            }));
    }
    refreshSales();
}

// Redraws the sales side alone, so that a search leaves the warehouses and entries as they are.
void LotTraceabilityPage::refreshSales()
{
    clear(m_exits);
    const QList<LotHistoryEntry> all = m_lot && m_lot->lotHistory ? m_lot->lotHistory->salesEntries
                                                                  : QList<LotHistoryEntry>();
    // The title and the search field follow the full list, not the filtered one. A search without
    // a match thus keeps the field visible, and the user can change the text.
    m_exitsTitle->setVisible(!all.isEmpty());
    m_salesSearch->setVisible(!all.isEmpty());
    if (!m_lot) {
        m_exits->addWidget(traceEmptyText(tx("No lot selected", "Aucun lot sélectionné")));
        return;
    }
    if (all.isEmpty()) {
        m_exits->addWidget(traceEmptyText(tx("Empty sales", "Aucune ventes")));
        return;
    }
    // The count is that of all sales: with 8 sales of which 2 match the search, the title still
    // says 8.
    traceSetSideTitle(m_exitsTitle, tx("Sales", "Sorties"), int(all.size()));
    for (const LotHistoryEntry &entry : m_shownSales)
        m_exits->addWidget(new LotHistoryLine(entry,
                                              LotHistorySide::exit,
                                              [this, id = entry.headerId] { openSale(id); }));
    // Takes up the spare height so that a few lines stay together at the top.
    m_exits->addStretch(1);
}

void LotTraceabilityPage::searchSales()
{
    if (!m_lot || !m_lot->lotHistory || m_lot->lotHistory->salesEntries.isEmpty())
        return;
    const QString text = m_salesSearch->text();
    // Each search starts again from the lot's full list, so a second search is not limited to the
    // matches of the first.
    m_shownSales.clear();
    for (const LotHistoryEntry &entry : m_lot->lotHistory->salesEntries)
        if (lothistory::matchesSearch(entry, text))
            m_shownSales.append(entry);
    refreshSales();
}

// Each entry line opens its own document: a receipt or a supplier credit note
// by the line's document, a made lot the production order that made it.
void LotTraceabilityPage::openEntry(const LotHistoryEntry &entry)
{
    if (!m_lot)
        return;
    // A credit note counts as an arrival document whatever the lot's origin. Other entries need
    // the origin "ARRIVAL" and a positive header id: id 42 opens document 42, while id 0 falls
    // back to the look-up by lot below.
    const bool arrivalDocument = lothistory::isCreditNote(entry)
                                 || (m_lot->lotOrigin == u"ARRIVAL" && entry.headerId > 0);
    // Tested after the credit note case, so a supplier credit note on a produced lot opens the
    // credit note and not the production order.
    if (!arrivalDocument && m_lot->lotOrigin == u"PRODUCTION") {
        lotparts::openProductionOfLot(this, m_lot->id);
        return;
    }
    // Any other origin has no document to open, so the click does nothing.
    if (!arrivalDocument && m_lot->lotOrigin != u"ARRIVAL")
        return;
    // The second branch is reached by "ARRIVAL" lots whose entry has no header id; the server is
    // then asked for the arrival through the lot's id.
    auto request = arrivalDocument ? ArrivalService::getArrival(entry.headerId)
                                   : ArrivalService::getArrivalByLotId(m_lot->id);
    request.then(this, [this](ZavoResponseDTO<ArrivalHeader> answer) {
        ApiHelpers::readResponse(answer, this, false, true)
            .then(this, [this](std::optional<ArrivalHeader> header) {
                // The router is looked up when the answer arrives, not at the click, and nothing
                // is pushed when none is found.
                if (header)
                    if (Router *router = Router::of(this))
                        router->push(QStringLiteral("/arrival/detail"),
                                     lotparts::arrivalExtra(*header));
            });
    });
}

// Fetches the full sale first, since a history line holds no more of it than its header id. Unlike
// the arrival route, which gets a JSON object, the sale route is given the header itself.
void LotTraceabilityPage::openSale(qint64 headerId)
{
    if (!m_lot)
        return;
    SaleService::getSale(headerId).then(this, [this](ZavoResponseDTO<SaleHeader> answer) {
        ApiHelpers::readResponse(answer, this, false, true)
            .then(this, [this](std::optional<SaleHeader> header) {
                if (header)
                    if (Router *router = Router::of(this))
                        router->push(QStringLiteral("/sale/detail"), *header);
            });
    });
}

void LotTraceabilityPage::openTraceabilityDocument()
{
    LotTraceabilityDocumentView::open(this);
}

} // namespace zavo

#include "moc_lot_traceability_page.cpp"
