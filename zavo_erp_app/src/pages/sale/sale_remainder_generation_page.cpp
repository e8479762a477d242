#include "pages/sale/sale_remainder_generation_page.h"

#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_text_form.h"
#include "core/client_clock.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "l10n/ui_language.h"
#include "models/sale/sale_header.h"
#include "pages/sale/remainder_generation/remainder_generation_failures_view.h"
#include "router/router.h"
#include "services/sale/sale_remainder_service.h"
#include "services/sale/sale_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace remainder_page {

constexpr QRgb kMuted = 0xFF737373;
constexpr QRgb kAccent = 0xFF5E81A2;
constexpr QRgb kLink = 0xFF3B82F6;
constexpr QRgb kBlocked = 0xFFE40F0F;
constexpr QRgb kToday = 0xFFFD7F0B;
constexpr QRgb kIdle = 0xFFE5E5E5;
constexpr QRgb kDisabled = 0xFFD4D4D4;

// A counter card: a grey label above a large bold value.
// `colour` in a shade that reads on the theme's page and cards.
QColor readableOnPage(QRgb colour)
{
    return readableOnThemeFill(ZavoTheme::current(), QColor::fromRgba(colour), Qt::transparent);
}

QWidget *statCard(QLabel *&title, QLabel *&value, const QString &name, QRgb valueColour)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 10, 16, 10);
    title = new QLabel;
    QLabel *caption = title;
    followTheme(caption, [caption] {
        caption->setStyleSheet(QStringLiteral("color: %1;").arg(readableOnPage(kMuted).name()));
    });
    value = new QLabel(QStringLiteral("0"));
    value->setObjectName(name + QStringLiteral("Value"));
    QLabel *figure = value;
    followTheme(figure, [figure, valueColour] {
        const QString colour = valueColour ? QStringLiteral("color: %1;")
                                                 .arg(readableOnPage(valueColour).name())
                                           : QString();
        figure->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold; ") + colour);
    });
    column->addWidget(title);
    column->addWidget(value);
    return card;
}

ZavoElevatedButton *actionButton(const QString &name)
{
    auto *button = new ZavoElevatedButton;
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void paintEnabled(ZavoElevatedButton *button, bool enabled, QRgb colour = kAccent)
{
    button->setEnabled(enabled);
    button->setBackgroundColor(QColor::fromRgba(enabled ? colour : kDisabled));
    button->setForegroundColor(Qt::white);
}

} // namespace remainder_page

using namespace remainder_page;
namespace rules = remainder_generation;

SaleRemainderGenerationPage::SaleRemainderGenerationPage(QWidget *parent)
    : QWidget(parent)
    , m_filters(makeFilterMap(kPageSize, {{QStringLiteral("_Page"), 1}}))
    , m_controller(std::make_unique<ZavoDataListController<Entry>>())
{
    setObjectName(QStringLiteral("saleRemainderGenerationPage"));
    setFocusPolicy(Qt::StrongFocus);
    m_filter.page = 0;
    m_filter.take = -1;

    auto *frame = new ZavoShadowContainer;
    frame->setObjectName(QStringLiteral("saleRemainderGenerationFrame"));
    frame->setHeaderShown(false);
    auto *body = new QWidget;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    bar->addWidget(buildFilterRow(), 1);
    bar->addWidget(buildActions());
    bodyLayout->addLayout(bar);
    m_list = new ZavoDataList<Entry>(config());
    m_list->setObjectName(QStringLiteral("saleRemainderGenerationList"));
    connect(m_list->table(),
            &ZavoDataListView::cellClicked,
            this,
            &SaleRemainderGenerationPage::cellClicked);
    bodyLayout->addWidget(m_list, 1);
    m_empty = new QLabel(body);
    m_empty->setObjectName(QStringLiteral("saleRemainderGenerationEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->hide();
    bodyLayout->addWidget(m_empty);
    frame->setContent(body);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(buildStats());
    layout->addWidget(frame, 1);
    setFocusProxy(m_list);
    retranslate();
}

SaleRemainderGenerationPage::~SaleRemainderGenerationPage()
{
    delete m_list;
    m_list = nullptr;
}

ZavoDataListConfig<SaleRemainderGenerationPage::Entry> SaleRemainderGenerationPage::config()
{
    ZavoDataListConfig<Entry> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showCheckbox = true;
    config.filters = m_filters;
    config.controller = m_controller.get();
    config.columns = columns();
    config.loadItems = [this](ZavoFilterMap filters) { return loadPage(filters); };
    config.rowBuilder = [this](const SelectionItem<Entry> &item, int index) {
        return rowOf(item, index);
    };
    config.canSelect = [](const Entry &entry) { return rules::isPlanned(entry.line); };
    // Taps are the page's (cellClicked): a tap on the order reference opens
    // the order and must not tick the line as well.
    config.onTap = [](const Entry &, int) {};
    config.onSelectionChanged = [this](const Entry &, int, std::optional<bool>) {
        refreshChrome();
    };
    config.onSelectAll = [this](bool) { refreshChrome(); };
    config.onEscape = [this] {
        if (Router *router = Router::of(this))
            router->pop();
    };
    return config;
}

QList<ZavoDataColumn> SaleRemainderGenerationPage::columns() const
{
    const Scale scale = Scale::of(this);
    auto column = [](const QString &label, ZavoColumnSize size) {
        ZavoDataColumn header;
        header.label = label;
        header.size = size;
        return header;
    };
    ZavoDataColumn state;
    state.fixedWidth = scale.sw(40);
    ZavoDataColumn quantity = column(tx("Quantity", "Quantité"), ZavoColumnSize::small);
    quantity.alignment = Qt::AlignRight | Qt::AlignVCenter;
    quantity.numeric = true;
    return {state,
            column(tx("Customer", "Client"), ZavoColumnSize::large),
            column(tx("Order", "Commande"), ZavoColumnSize::medium),
            column(tx("Product", "Article"), ZavoColumnSize::small),
            column(tx("Label", "Libellé"), ZavoColumnSize::large),
            quantity,
            column(tx("Reason", "Motif"), ZavoColumnSize::medium),
            column(tx("Remainder Date", "Date reliquat"), ZavoColumnSize::medium)};
}

ZavoDataRow SaleRemainderGenerationPage::rowOf(const SelectionItem<Entry> &item, int index) const
{
    const Entry &entry = item.item;
    const RemainderGenerationLine &line = entry.line;
    ZavoDataCell state;
    if (rules::isCancelled(line)) {
        state.icon = kitIcon(KitIcon::cross, QColor::fromRgba(kBlocked));
        state.tooltip = tx("Cancelled", "Annulé");
        state.payload = QStringLiteral("cancelled");
    }
    // The customer is named on its first row and at the top of each page;
    // the rows under it belong to it.
    ZavoDataCell customer;
    if (entry.firstOfCustomer || index == 0) {
        customer.text = entry.customerName + QStringLiteral(" (") + entry.customerCode
                        + QLatin1Char(')');
        if (entry.customerCity && !entry.customerCity->isEmpty())
            customer.text += QStringLiteral(" · ") + *entry.customerCity;
        customer.bold = true;
    }
    customer.tooltip = entry.customerName + QStringLiteral(" (") + entry.customerCode
                       + QLatin1Char(')');
    ZavoDataCell order(entry.header);
    order.icon = kitIcon(KitIcon::receipt, QColor::fromRgba(kLink));
    order.foreground = QColor::fromRgba(kLink);
    order.tooltip = tx("Open the order", "Ouvrir la commande");
    ZavoDataCell product(line.productCode);
    ZavoDataCell label(line.label1.value_or(QStringLiteral("-")));
    ZavoDataCell quantity(rules::quantityText(line));
    quantity.bold = true;
    quantity.alignment = Qt::AlignRight | Qt::AlignVCenter;
    ZavoDataCell motif(line.remainder.motif);
    ZavoDataCell date(rules::dateText(line.effectiveDeliveryDate, uiIsFrench()));
    QColor dateColour;
    switch (rules::dueState(line.effectiveDeliveryDate, ClientClock::today())) {
    case rules::DueState::past:
        dateColour = QColor::fromRgba(kBlocked);
        break;
    case rules::DueState::today:
        dateColour = QColor::fromRgba(kToday);
        break;
    case rules::DueState::later:
        dateColour = QColor::fromRgba(kMuted);
        break;
    }
    if (rules::dueState(line.effectiveDeliveryDate, ClientClock::today())
        != rules::DueState::later)
        date.foreground = dateColour;
    date.icon = kitIcon(KitIcon::clock, dateColour);
    ZavoDataRow row;
    row.row.cells = {state, customer, order, product, label, quantity, motif, date};
    row.row.selected = item.isSelected;
    return row;
}

QList<RemainderGenerationCustomer> SaleRemainderGenerationPage::shownCustomers() const
{
    return rules::filteredCustomers(m_customers, m_searchText);
}

QList<qint64> SaleRemainderGenerationPage::selectedIds() const
{
    QList<qint64> ids;
    if (const auto selected = m_controller->getSelectedItems())
        for (const Entry &entry : *selected)
            ids.append(entry.id);
    return ids;
}

QFuture<std::optional<ZavoList<SaleRemainderGenerationPage::Entry>>>
SaleRemainderGenerationPage::loadPage(const ZavoFilterMap &filters)
{
    const int page = std::max(1, filters->value(QStringLiteral("_Page"), 1).toInt());
    auto slice = [this, page]() -> std::optional<ZavoList<Entry>> {
        ZavoList<Entry> answer;
        answer.totalListCount = m_shown.size();
        const qsizetype first = qsizetype(page - 1) * kPageSize;
        answer.dataList = m_shown.mid(first, kPageSize);
        return answer;
    };
    if (!m_fetchPending)
        return QtFuture::makeReadyFuture(slice());
    m_fetchPending = false;
    m_loading = true;
    m_empty->hide();
    refreshChrome();
    QPointer<SaleRemainderGenerationPage> self(this);
    return SaleRemainderService::getRemaindersForGeneration(m_filter).then(
        this,
        [self, slice](const ZavoResponseDTO<ZavoList<RemainderGenerationCustomer>> &envelope)
            -> std::optional<ZavoList<Entry>> {
            const auto answer = ApiHelpers::readResponse(envelope, self.data(), false, true)
                                    .result();
            if (!self)
                return std::nullopt;
            self->m_loading = false;
            self->m_customers = answer ? answer->dataList : QList<RemainderGenerationCustomer>();
            self->m_shown = rules::entriesOf(self->shownCustomers());
            self->m_controller->unselectAll();
            QMetaObject::invokeMethod(
                self.data(),
                [self] {
                    if (!self)
                        return;
                    self->refreshChrome();
                    emit self->dataLoaded();
                },
                Qt::QueuedConnection);
            return slice();
        });
}

QFuture<void> SaleRemainderGenerationPage::loadData()
{
    m_fetchPending = true;
    return QFuture<void>(m_controller->goToPage(1));
}

void SaleRemainderGenerationPage::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    showList();
}

// The search narrows what was loaded: no request, the ticks stay.
void SaleRemainderGenerationPage::showList()
{
    m_shown = rules::entriesOf(shownCustomers());
    m_controller->goToPage(1);
    refreshChrome();
}

void SaleRemainderGenerationPage::setDate(bool from, const std::optional<QDateTime> &date)
{
    const std::optional<ZavoDateTime> value = date ? std::optional(ZavoDateTime::fromQDateTime(*date))
                                                   : std::nullopt;
    (from ? m_filter.deliveryDateFrom : m_filter.deliveryDateTo) = value;
    m_filter.page = 0;
    m_filter.take = -1;
    m_filter.sortBy.clear();
}

void SaleRemainderGenerationPage::toggleCancelled()
{
    m_filter.showCancelled = !m_filter.showCancelled;
    m_filter.page = 0;
    m_filter.take = -1;
    m_filter.sortBy.clear();
    retranslate();
    loadData();
}

void SaleRemainderGenerationPage::toggleSelectAll()
{
    const QList<Entry> planned = rules::plannedEntries(m_shown);
    if (planned.isEmpty())
        return;
    QList<Entry> selected = *m_controller->getSelectedItems();
    const bool all = std::all_of(planned.cbegin(), planned.cend(), [&](const Entry &entry) {
        return std::any_of(selected.cbegin(), selected.cend(), [&](const Entry &kept) {
            return kept.id == entry.id;
        });
    });
    if (all) {
        selected.removeIf([&](const Entry &kept) {
            return std::any_of(planned.cbegin(), planned.cend(), [&](const Entry &entry) {
                return kept.id == entry.id;
            });
        });
    } else {
        for (const Entry &entry : planned)
            if (std::none_of(selected.cbegin(), selected.cend(), [&](const Entry &kept) {
                    return kept.id == entry.id;
                }))
                selected.append(entry);
    }
    m_controller->setSelectedItems(selected);
    refreshChrome();
}

void SaleRemainderGenerationPage::toggleLine(const Entry &entry)
{
    if (!rules::isPlanned(entry.line))
        return;
    const auto &items = m_list->items();
    for (int index = 0; index < items.size(); ++index)
        if (items[index].item.id == entry.id) {
            m_list->toggleSelection(index, !items[index].isSelected);
            return;
        }
}

void SaleRemainderGenerationPage::cellClicked(int row, int column)
{
    const ZavoDataListModel *model = m_list->model();
    if (row < 0 || row >= model->rowCount() || !model->row(row).isMain())
        return;
    if (model->column(column).kind != ZavoDataListModel::ColumnKind::page)
        return;
    const int item = model->row(row).item;
    if (item < 0 || item >= m_list->items().size())
        return;
    const Entry entry = m_list->items()[item].item;
    if (model->column(column).pageColumn == orderColumn)
        openOrder(entry.headerId);
    else
        toggleLine(entry);
}

void SaleRemainderGenerationPage::openOrder(qint64 headerId)
{
    QPointer<SaleRemainderGenerationPage> self(this);
    SaleService::getSale(headerId).then(this, [self](const ZavoResponseDTO<SaleHeader> &envelope) {
        const auto header = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
        if (!self || !header)
            return;
        Router *router = Router::of(self.data());
        if (!router)
            return;
        // Back from the editor, where the line's back-order may have changed.
        router->push(QStringLiteral("/sale/detail"), *header).then(self.data(), [self](const std::any &) {
            if (self)
                self->loadData();
        });
    });
}

void SaleRemainderGenerationPage::generateSelected()
{
    const QList<qint64> ids = selectedIds();
    if (ids.isEmpty() || m_running)
        return;
    const QString message = tx("Do you want to generate the %1 selected remainder(s)?",
                               "Voulez-vous générer les %1 reliquat(s) sélectionné(s) ?")
                                .arg(ids.size());
    QPointer<SaleRemainderGenerationPage> self(this);
    DialogHelper::confirm(this, message, tx("Generate remainders", "Générer les reliquats"))
        .then(this, [self, ids](std::optional<bool> yes) {
            if (!self || !yes.value_or(false))
                return;
            // One run at a time: a second press while the first runs would send the lines twice.
            self->m_running = true;
            self->refreshChrome();
            const LoadingTicket ticket = DialogHelper::showLoadingDialog(self.data());
            SaleRemainderService::generateRemainders(ids).then(
                self.data(),
                [self, ticket](const ZavoResponseDTO<QList<RemainderGenerationResult>> &envelope) {
                    DialogHelper::hideLoadingDialog(ticket);
                    if (!self)
                        return;
                    self->m_running = false;
                    const auto results
                        = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
                    if (!results) {
                        self->refreshChrome();
                        emit self->runFinished();
                        return;
                    }
                    QList<RemainderGenerationResult> failures;
                    for (const RemainderGenerationResult &result : *results)
                        if (!result.success)
                            failures.append(result);
                    auto reload = [self] {
                        if (!self)
                            return;
                        self->loadData().then(self.data(), [self] {
                            if (self)
                                emit self->runFinished();
                        });
                    };
                    if (failures.isEmpty()) {
                        DialogHelper::showNotification(self.data(),
                                                       tx("Remainders successfully generated.",
                                                          "Reliquats générés avec succès."),
                                                       ToastKind::success);
                        reload();
                        return;
                    }
                    // The list is read again once the report is closed.
                    self->showFailures(failures).then(self.data(),
                                                      [reload](std::optional<QVariant>) {
                                                          reload();
                                                      });
                });
        });
}

QFuture<std::optional<QVariant>> SaleRemainderGenerationPage::showFailures(
    const QList<RemainderGenerationResult> &failures)
{
    auto *header = new ZavoDialogModalHeader(tx("Generation result", "Résultat de la génération"));
    CustomDialogOptions options;
    return DialogHelper::customDialog(this,
                                      header,
                                      new RemainderGenerationFailuresView(failures),
                                      options);
}

void SaleRemainderGenerationPage::cancelSelected()
{
    const QList<qint64> ids = selectedIds();
    if (ids.isEmpty() || m_running)
        return;
    const QString message = tx("Do you want to abandon the %1 selected remainder(s)?",
                               "Voulez-vous abandonner les %1 reliquat(s) sélectionné(s) ?")
                                .arg(ids.size());
    QPointer<SaleRemainderGenerationPage> self(this);
    DialogHelper::confirm(this, message, tx("Abandon remainders", "Abandonner les reliquats"))
        .then(this, [self, ids](std::optional<bool> yes) {
            if (!self || !yes.value_or(false))
                return;
            self->m_running = true;
            self->refreshChrome();
            SaleRemainderService::cancelRemainders(ids).then(
                self.data(), [self](const ZavoResponseDTO<bool> &envelope) {
                    if (!self)
                        return;
                    self->m_running = false;
                    const auto done
                        = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
                    if (!done) {
                        self->refreshChrome();
                        emit self->runFinished();
                        return;
                    }
                    DialogHelper::showNotification(self.data(),
                                                   tx("Remainders successfully abandoned.",
                                                      "Reliquats abandonnés avec succès."),
                                                   ToastKind::success);
                    self->loadData().then(self.data(), [self] {
                        if (self)
                            emit self->runFinished();
                    });
                });
        });
}

QWidget *SaleRemainderGenerationPage::buildStats()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(
        statCard(m_customersTitle, m_customersCount, QStringLiteral("remainderCustomersCard"), 0));
    layout->addWidget(
        statCard(m_linesTitle, m_linesCount, QStringLiteral("remainderLinesCard"), 0));
    layout->addWidget(statCard(m_selectionTitle,
                               m_selectionCount,
                               QStringLiteral("remainderSelectionCard"),
                               kAccent));
    layout->addStretch(1);
    return row;
}

QWidget *SaleRemainderGenerationPage::buildFilterRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_search = new ZavoTextForm;
    m_search->setObjectName(QStringLiteral("remainderSearch"));
    m_search->setShowSearch(true);
    m_search->setFixedWidth(260);
    connect(m_search, &ZavoTextForm::textEdited, this, &SaleRemainderGenerationPage::setSearchText);
    layout->addWidget(m_search);
    for (bool from : {true, false}) {
        auto *field = new ZavoDateFormField;
        field->setObjectName(from ? QStringLiteral("remainderDeliveryFrom")
                                  : QStringLiteral("remainderDeliveryTo"));
        field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        field->setFixedWidth(170);
        connect(field, &ZavoDateFormField::dateCommitted, this, [this, from](const auto &date) {
            setDate(from, date);
        });
        // Enter takes the typed date first, then reloads with it.
        connect(field, &ZavoDateFormField::enterPressed, this, [this, field, from] {
            field->lineEdit()->clearFocus();
            setDate(from, field->date());
            loadData();
        });
        (from ? m_from : m_to) = field;
        layout->addWidget(field);
    }
    m_cancelledSwitch = actionButton(QStringLiteral("remainderShowCancelled"));
    connect(m_cancelledSwitch, &QAbstractButton::clicked, this, [this] {
        // A date typed without Enter counts from this load on.
        for (bool from : {true, false})
            setDate(from, (from ? m_from : m_to)->date());
        toggleCancelled();
    });
    layout->addWidget(m_cancelledSwitch);
    m_refresh = actionButton(QStringLiteral("remainderRefresh"));
    m_refresh->setIcon(magnifierIcon(Qt::white));
    connect(m_refresh, &QAbstractButton::clicked, this, [this] {
        for (bool from : {true, false})
            setDate(from, (from ? m_from : m_to)->date());
        loadData();
    });
    layout->addWidget(m_refresh);
    layout->addStretch(1);
    return row;
}

QWidget *SaleRemainderGenerationPage::buildActions()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_selectAll = actionButton(QStringLiteral("remainderSelectAll"));
    connect(m_selectAll, &QAbstractButton::clicked, this, &SaleRemainderGenerationPage::toggleSelectAll);
    m_abandon = actionButton(QStringLiteral("remainderAbandon"));
    connect(m_abandon, &QAbstractButton::clicked, this, &SaleRemainderGenerationPage::cancelSelected);
    m_generate = actionButton(QStringLiteral("remainderGenerate"));
    connect(m_generate, &QAbstractButton::clicked, this, &SaleRemainderGenerationPage::generateSelected);
    layout->addWidget(m_selectAll);
    layout->addWidget(m_abandon);
    layout->addWidget(m_generate);
    return row;
}

void SaleRemainderGenerationPage::refreshChrome()
{
    const QList<RemainderGenerationCustomer> shown = shownCustomers();
    const int selected = int(selectedIds().size());
    m_customersCount->setText(QString::number(m_loading ? 0 : shown.size()));
    m_linesCount->setText(QString::number(m_loading ? 0 : rules::lineCount(shown)));
    m_selectionCount->setText(QString::number(selected));
    const QList<Entry> planned = rules::plannedEntries(m_shown);
    const auto kept = m_controller->getSelectedItems();
    const bool all = !planned.isEmpty() && kept
                     && std::all_of(planned.cbegin(), planned.cend(), [&](const Entry &entry) {
                            return std::any_of(kept->cbegin(), kept->cend(), [&](const Entry &k) {
                                return k.id == entry.id;
                            });
                        });
    m_selectAll->setIcon(kitIcon(all ? KitIcon::checkCircle : KitIcon::list, Qt::white));
    m_selectAll->setProperty("allTicked", all);
    paintEnabled(m_selectAll, !m_loading && !planned.isEmpty());
    m_abandon->setText(tx("Cancel (%1)", "Abandonner (%1)").arg(selected));
    paintEnabled(m_abandon, selected > 0 && !m_running, Palette::kError);
    m_generate->setText(tx("Generate remainders (%1)", "Générer les reliquats (%1)").arg(selected));
    paintEnabled(m_generate, selected > 0 && !m_running);
    m_empty->setVisible(!m_loading && shown.isEmpty());
}

void SaleRemainderGenerationPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        ZavoDataListConfig<Entry> next = m_list->config();
        next.columns = columns();
        m_list->setConfig(std::move(next));
        m_list->refreshRows();
    }
    QWidget::changeEvent(event);
}

void SaleRemainderGenerationPage::retranslate()
{
    m_customersTitle->setText(tx("Concerned customers", "Clients concernés"));
    m_linesTitle->setText(tx("Remainder lines", "Lignes en reliquat"));
    m_selectionTitle->setText(tx("Selection", "Sélection"));
    m_search->setLabel(tx("Search", "Recherche"));
    m_from->setLabel(tx("Delivery from", "Livraison du"));
    m_to->setLabel(tx("to", "au"));
    m_cancelledSwitch->setText(m_filter.showCancelled ? tx("View planned", "Voir à générés")
                                                      : tx("View cancelled", "Voir annulés"));
    m_cancelledSwitch->setBackgroundColor(
        QColor::fromRgba(m_filter.showCancelled ? Palette::kBrand : kIdle));
    m_cancelledSwitch->setForegroundColor(m_filter.showCancelled ? QColor(Qt::white)
                                                                 : QColor::fromRgba(kMuted));
    m_refresh->setToolTip(tx("Refresh", "Rafraîchir"));
    m_selectAll->setText(tx("Select all", "Tout cocher"));
    m_empty->setText(tx("No remainders to generate.", "Aucun reliquat à générer."));
    refreshChrome();
}

} // namespace zavo

#include "moc_sale_remainder_generation_page.cpp"
