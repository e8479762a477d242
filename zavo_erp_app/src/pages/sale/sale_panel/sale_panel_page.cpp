/*
 * Keeps a list of sales and the details of one of them in step. A pick or a highlighted row goes
 * through select, which records the sale and starts loadSaleToView; that reads the synthesis
 * first, hands it to the card, then has the lines list read its first page for the same sale.
 * m_lineFilter carries the sale's id to the lines loader, m_selected decides whether the lower
 * part shows, and m_busy keeps a second load from starting during the first. A reload of the sales
 * ends in afterSalesLoad, which selects the first row or clears the selection.
 */
#include "pages/sale/sale_panel/sale_panel_page.h"

#include "components/data_list/columns/sale_detail_columns.h"
#include "components/data_list/columns/sale_header_columns.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "helpers/first_page_filter.h"
#include "helpers/sale_function_helper.h"
#include "l10n/tx.h"
#include "pages/common/document_list_loader.h"
#include "pages/common/document_list_view.h"
#include "pages/sale/sale_panel/sale_panel_synthesis_card.h"
#include "router/router.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

QList<ZavoTableColumnConfig<SaleHeader>> salePanelSaleColumns(QWidget *context)
{
    return {SaleHeaderColumns::code(context),
            SaleHeaderColumns::deliveryDate(context),
            SaleHeaderColumns::customerCode(),
            SaleHeaderColumns::customerCompanyName(),
            SaleHeaderColumns::deliveryCity(),
            SaleHeaderColumns::totalHT(),
            SaleHeaderColumns::totalTTC(),
            SaleHeaderColumns::status(context),
            SaleHeaderColumns::pickingNotePrinted(context),
            SaleHeaderColumns::deliveryNotePrinted(context)};
}

QList<ZavoTableColumnConfig<SaleDetail>> salePanelLineColumns(QWidget *context)
{
    return {SaleDetailColumns::code(context),
            SaleDetailColumns::label1(),
            SaleDetailColumns::netPrice(context),
            SaleDetailColumns::margin(context),
            SaleDetailColumns::total(context)};
}

// The paging part of the lines' search body; the rest is read from the page's
// own filter at each load.
ZavoFilterMap lineFilterMap(const SaleDetailFilter &filter)
{
    // The loader in buildLinesList reads these two keys back by name; under another name it would
    // fall back to page 1 and kLinesPerPage.
    auto map = std::make_shared<QVariantMap>();
    (*map)[QStringLiteral("_Page")] = filter.page;
    (*map)[QStringLiteral("_Take")] = filter.take;
    return map;
}

} // namespace

SaleFilter SalePanelPage::initialSaleFilter()
{
    return firstPageFilter<SaleFilter>(kSalesPerPage,
                                       QStringLiteral("code"),
                                       QStringLiteral("DESC"));
}

// Besides starting the list, this filter stays in m_lineFilter, so its sort order goes out with
// each request for lines.
SaleDetailFilter SalePanelPage::initialLineFilter()
{
    return firstPageFilter<SaleDetailFilter>(kLinesPerPage,
                                             QStringLiteral("position"),
                                             QStringLiteral("ASC"));
}

SalePanelPage::SalePanelPage(QWidget *parent)
    : QWidget(parent)
    , m_linesController(std::make_unique<ZavoDataListController<SaleDetail>>())
    , m_lineFilter(initialLineFilter())
{
    setObjectName(QStringLiteral("salePanelPage"));
    // Lets the page itself take the focus by click or Tab, so that Escape reaches keyPressEvent
    // even when neither list has it.
    setFocusPolicy(Qt::StrongFocus);
    const Scale &scale = Scale::of(this);

    m_lower = new QWidget;
    m_lower->setObjectName(QStringLiteral("salePanelLower"));
    auto *lowerRow = new QHBoxLayout(m_lower);
    lowerRow->setContentsMargins(0, 0, 0, 0);
    lowerRow->setSpacing(int(scale.sw(16)));
    m_synthesisCard = new SalePanelSynthesisCard;
    // The stretch factors 10 and 12 give the card about 10/22 of the row, or 45 percent, and the
    // lines the rest.
    lowerRow->addWidget(m_synthesisCard, 10);
    m_linesCard = new ZavoShadowContainer;
    m_linesCard->setObjectName(QStringLiteral("salePanelLinesCard"));
    m_open = new ZavoElevatedButton(QString());
    m_open->setObjectName(QStringLiteral("salePanelOpen"));
    m_open->setBackgroundColor(QColor(Qt::white));
    m_open->setForegroundColor(QColor(0xFF1F2937));
    m_open->setFocusPolicy(Qt::TabFocus); // a click leaves the focus in the lists
    connect(m_open, &QAbstractButton::clicked, this, &SalePanelPage::openSelectedSale);
    m_linesCard->setHeaderTrailing(m_open);
    // buildLinesList reads m_linesController and m_lineFilter, which is why both are set in the
    // initializer list.
    m_linesCard->setContent(buildLinesList());
    lowerRow->addWidget(m_linesCard, 12);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(scale.sw(16)),
                               int(scale.sh(12)),
                               int(scale.sw(16)),
                               int(scale.sh(12)));
    layout->setSpacing(int(scale.sh(12)));
    layout->addWidget(buildSalesList(), 57);
    // The lower part keeps its share while empty, so the list does not jump.
    auto *lowerSlot = new QWidget;
    auto *slotLayout = new QVBoxLayout(lowerSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    slotLayout->addWidget(m_lower);
    layout->addWidget(lowerSlot, 44);
    // The button was made without a text and gets it here; showSelection then hides the lower
    // part, as no sale is selected yet.
    retranslate();
    showSelection();
}

SalePanelPage::~SalePanelPage()
{
    // The lists go before their controllers (members), not after them with the children.
    delete m_lines;
    delete m_sales;
}

ZavoDataListController<SaleHeader> &SalePanelPage::salesController() const
{
    return m_sales->listController();
}

QWidget *SalePanelPage::buildSalesList()
{
    DocumentListSetup<SaleHeader> setup;
    setup.objectName = QStringLiteral("salePanelSales");
    setup.filters = encodeFilterMap(initialSaleFilter());
    setup.columns = &salePanelSaleColumns;
    setup.load = [this](QWidget *, const QVariantMap &map) { return loadSales(map); };
    setup.filterFields = &SaleFunctionHelper::initSaleFilters;
    // A click or Enter on a row loads it again; moving the highlight loads its sale.
    setup.onPick = [this](const SaleHeader &sale, int) { select(sale); };
    // An empty highlight is ignored, so the last sale stays on view; clearing it is left to
    // afterSalesLoad.
    setup.onHighlightChanged = [this](const std::optional<SaleHeader> &sale, std::optional<int>) {
        if (sale)
            select(*sale);
    };
    setup.onDoubleTap = [this](const SaleHeader &sale, int) { openSale(sale); };
    setup.onEscape = [this] {
        if (Router *router = Router::of(this))
            router->pop();
    };
    m_sales = new DocumentListView<SaleHeader>(std::move(setup));
    return m_sales;
}

QWidget *SalePanelPage::buildLinesList()
{
    ZavoFilterMap filters = lineFilterMap(m_lineFilter);
    const QList<ZavoTableColumnConfig<SaleDetail>> columns = salePanelLineColumns(this);
    ZavoDataListConfig<SaleDetail> config;
    config.filters = filters;
    config.controller = m_linesController.get();
    config.showHeader = false;
    config.showSearch = false;
    config.keyboardNavigation = true;
    // Both conditions count: after a search without results headerId still holds the previous
    // sale, and it is m_selected that tells there is none.
    config.loadItems = [this](ZavoFilterMap map) {
        // No document: nothing to read, an empty result rather than a failed read.
        if (!m_selected || !m_lineFilter.headerId)
            return QtFuture::makeReadyFuture(
                std::optional<ZavoList<SaleDetail>>(ZavoList<SaleDetail>{}));
        // Working on a copy leaves the starting page in m_lineFilter untouched when the user turns
        // to another page of lines.
        SaleDetailFilter filter = m_lineFilter;
        if (map) {
            filter.page = map->value(QStringLiteral("_Page"), 1).toInt();
            filter.take = map->value(QStringLiteral("_Take"), kLinesPerPage).toInt();
        }
        // The continuation below has no context object and may run after the page is gone; the
        // QPointer then gives null instead of a dangling address.
        QPointer<SalePanelPage> self(this);
        return SaleService::getSaleDetails(filter).then(
            [self](const ZavoResponseDTO<ZavoList<SaleDetail>> &envelope) {
                // result() takes the value out of the inner future, so the loader yields an
                // optional list and not a future inside a future; it would wait if that future
                // were unfinished.
                return ApiHelpers::readResponse(envelope, self.data(), false, true).result();
            });
    };
    config.columns = ZavoDataListFunctionHelper::buildColumns<SaleDetail>(this, columns);
    // The columns are copied into the lambda because rows are built after this function's local
    // list has gone.
    config.rowBuilder = [this, columns](const SelectionItem<SaleDetail> &item, int) {
        return ZavoDataListFunctionHelper::buildRow(this, item, columns);
    };
    m_lines = new ZavoDataList<SaleDetail>(std::move(config));
    m_lines->setObjectName(QStringLiteral("salePanelLines"));
    return m_lines;
}

QFuture<std::optional<ZavoList<SaleHeader>>> SalePanelPage::loadSales(const QVariantMap &map)
{
    return loadDocumentPage<SaleFilter, SaleHeader>(this, map, &SaleService::getSales)
        .then(this, [this](std::optional<ZavoList<SaleHeader>> result) {
            // A read without a value and an empty list count alike: both lead to the branch that
            // clears the selection.
            const bool found = result && !result->dataList.isEmpty();
            // Once the list shows the answer.
            QTimer::singleShot(0, this, [this, found] { afterSalesLoad(found); });
            return result;
        });
}

void SalePanelPage::afterSalesLoad(bool found)
{
    ZavoDataListController<SaleHeader> &sales = salesController();
    if (found) {
        // The user typing a search keeps the search box.
        const bool typing = sales.hasFocusInSearch().value_or(false);
        // The focus was asked for before this call, since the call may move it out of the search
        // box.
        sales.selectIndex(0);
        if (typing)
            sales.focusSearch();
        return;
    }
    sales.selectIndex(std::nullopt);
    m_selected.reset();
    // Goes before showSelection, which takes the line count for the title from the card's
    // synthesis and would otherwise use the old one.
    m_synthesisCard->setSynthesis(std::nullopt);
    showSelection();
}

void SalePanelPage::select(const SaleHeader &sale)
{
    // A selection made during a load is dropped whole, so m_selected does not run ahead of the id
    // and figures being loaded.
    if (m_busy)
        return;
    m_selected = sale;
    // Called before the load so that the code, the customer's name and the button follow the pick
    // at once; the figures come later.
    showSelection();
    loadSaleToView(sale.id);
}

// The steps run strictly one after another: each unwrap makes the chain wait for the inner future,
// so the lines are asked for once the synthesis is in, and the returned future finishes after the
// page is unlocked.
QFuture<void> SalePanelPage::loadSaleToView(qint64 saleId)
{
    if (m_busy)
        return QtFuture::makeReadyFuture();
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    m_busy = true;
    // Must be set before the lines are reloaded, because their loader takes the id from
    // m_lineFilter and not from the map it is given.
    m_lineFilter.headerId = saleId;
    // Puts the card back on its loader, so the previous sale's figures are not shown under the new
    // code.
    m_synthesisCard->setSynthesis(std::nullopt);
    QPointer<SalePanelPage> self(this);
    return SaleService::getSaleSynthesis(saleId)
        .then(this,
              [this](const ZavoResponseDTO<SaleSynthesis> &envelope) {
                  return ApiHelpers::readResponse(envelope, this, false, true);
              })
        .unwrap()
        .then(this,
              [this](std::optional<SaleSynthesis> synthesis) {
                  m_synthesisCard->setSynthesis(std::move(synthesis));
                  showSelection();
                  m_linesController->changeFilters(lineFilterMap(m_lineFilter));
                  // Brings a list left on page 3 of one sale back to the first lines of the next;
                  // returning the future keeps the loading dialog up until they are read.
                  return m_linesController->goToPage(1);
              })
        .unwrap()
        .then([self, ticket] {
            // This step is not bound to the page, so it runs even if the page has just gone. The
            // dialog is hidden before self is tested because it has to go in both cases.
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            self->showSelection();
            self->m_busy = false;
        })
        .onCanceled([self, ticket] {
            // Destroying the page cancels the steps bound to it, and a cancelled chain skips the
            // step above; the dialog is then taken down here, and the flag released if the page
            // still exists.
            DialogHelper::hideLoadingDialog(ticket);
            if (self)
                self->m_busy = false;
        });
}

void SalePanelPage::showSelection()
{
    m_lower->setVisible(m_selected.has_value());
    m_open->setEnabled(m_selected.has_value());
    m_synthesisCard->setDocument(m_selected ? m_selected->header : QString(),
                                 m_selected ? m_selected->customerCompanyName.value_or(QString())
                                            : QString());
    m_linesCard->setTitle(linesTitle());
}

QString SalePanelPage::linesTitle() const
{
    const auto &synthesis = m_synthesisCard->synthesis();
    // The count comes from the synthesis because the list holds one page at a time: a sale of 23
    // lines is titled with 23 while 8 are listed. Without a synthesis it is 0.
    const int count = synthesis ? synthesis->lineNumber : 0;
    return tx("Lines — %1 lines", "Lignes — %1 lignes").arg(count);
}

void SalePanelPage::openSelectedSale()
{
    if (m_selected)
        openSale(*m_selected);
}

void SalePanelPage::openSale(const SaleHeader &sale)
{
    if (Router *router = Router::of(this))
        router->push(QStringLiteral("/sale/detail"), sale);
}

void SalePanelPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // An accepted key is not passed on to the parent widget.
        event->accept();
        if (Router *router = Router::of(this))
            router->pop();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SalePanelPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// The synthesis card is left out here, as it handles the same language event itself.
void SalePanelPage::retranslate()
{
    m_open->setText(tx("Open order", "Ouvrir la commande"));
    m_linesCard->setTitle(linesTitle());
}

} // namespace zavo

#include "moc_sale_panel_page.cpp"
