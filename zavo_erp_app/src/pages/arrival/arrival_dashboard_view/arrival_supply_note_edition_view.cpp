#include "pages/arrival/arrival_dashboard_view/arrival_supply_note_edition_view.h"

#include "components/data_list/columns/list_cells.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/small/zavo_banners.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_date_picker.h"
#include "extensions/scale.h"
#include "extensions/zavo_double_extension.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "models/json/codec.h"
#include "pages/common/batch_edition_parts.h"
#include "pages/common/batch_selection.h"
#include "pages/common/issuing_run/issuing_options_panel.h"
#include "printing/printer_backend.h"
#include "services/arrival/arrival_service.h"
#include "services/document/document_service.h"
#include "services/mail/mail_service.h"
#include "services/print/print_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace supply_note_edition {

extern const QString kDocumentType = QStringLiteral("ARRIVAL_DELIVERY_NOTE");

std::optional<ZavoDateTime> dateOf(const std::optional<QDateTime> &date)
{
    return date ? std::optional(ZavoDateTime::fromQDateTime(*date)) : std::nullopt;
}

QString frenchMoney(double value)
{
    return QLocale(QLocale::French, QLocale::France).toCurrencyString(value, QStringLiteral("€"), 2);
}

ZavoDataColumn columnOf(const QString &label, ZavoColumnSize size)
{
    ZavoDataColumn column;
    column.label = label;
    column.size = size;
    return column;
}

} // namespace supply_note_edition

using namespace supply_note_edition;

ArrivalSupplyNoteEditionView::ArrivalSupplyNoteEditionView(QWidget *parent)
    : QWidget(parent)
    , m_controller(std::make_unique<ZavoDataListController<ArrivalHeader>>())
{
    setObjectName(QStringLiteral("ArrivalSupplyNoteEditionView"));
    auto *left = new QVBoxLayout;
    left->addWidget(buildFilters());
    left->addWidget(buildListCard(), 1);
    QWidget *options = buildOptions();
    auto *bottom = new QWidget(this);
    auto *bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(0, 0, 0, 0);
    m_bottomCounter = new QLabel(bottom);
    m_bottomCounter->setObjectName(QStringLiteral("supplyNoteBottomCounter"));
    m_total = new QLabel(bottom);
    m_total->setObjectName(QStringLiteral("supplyNoteTotal"));
    m_total->setTextFormat(Qt::RichText);
    auto *cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), bottom);
    cancel->setObjectName(QStringLiteral("supplyNoteCancel"));
    connect(cancel, &QAbstractButton::clicked, this, [this] { DialogHelper::close(this); });
    m_issue = new ZavoElevatedButton(tx("Issue supply notes", "Émettre les bons d'apports"), bottom);
    m_issue->setObjectName(QStringLiteral("supplyNoteIssue"));
    m_issue->setBackgroundColor(QColor(DialogHelper::kSuccessColour));
    m_issue->setForegroundColor(QColor(Qt::white));
    connect(m_issue, &QAbstractButton::clicked, this, &ArrivalSupplyNoteEditionView::emitSupplyNotes);
    bar->addWidget(m_bottomCounter);
    bar->addWidget(m_total);
    bar->addStretch(1);
    bar->addWidget(cancel);
    bar->addWidget(m_issue);
    batch_edition::layOutFrame(this, int(Scale::of(this).sf(16)), left, options, bottom);
    refresh();
    QTimer::singleShot(0, this, [this] { fetchDocumentConfig(); });
}

ArrivalSupplyNoteEditionView::~ArrivalSupplyNoteEditionView()
{
    // The list goes before its controller.
    delete m_list;
}

bool ArrivalSupplyNoteEditionView::event(QEvent *event)
{
    batch_edition::keepScreenSize(this, event);
    return QWidget::event(event);
}

double ArrivalSupplyNoteEditionView::amountExcludingTax(const ArrivalHeader &document)
{
    // Amounts in cents give a difference in cents: rounding drops the binary
    // noise the shortest form would otherwise print (83.41999999999999).
    return ZavoDoubleExtension::amountRounding(document.totalAmount.value_or(0)
                                               - document.totalAmountVat.value_or(0)
                                               - document.totalAmountDeposit.value_or(0));
}

QString ArrivalSupplyNoteEditionView::amountText(double value)
{
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

ZavoDataRow ArrivalSupplyNoteEditionView::rowOf(const SelectionItem<ArrivalHeader> &item)
{
    const ArrivalHeader &document = item.item;
    ZavoDataCell date(list_cells::slashDate(document.deliveryDate));
    date.bold = true;
    ZavoDataRow row;
    row.row.cells = {ZavoDataCell(document.header),
                     ZavoDataCell(document.supplierCode.value_or(QString())),
                     ZavoDataCell(document.supplierCommercialName.value_or(QString())),
                     date,
                     ZavoDataCell(amountText(amountExcludingTax(document)))};
    row.row.selected = item.isSelected;
    return row;
}

QList<ArrivalHeader> ArrivalSupplyNoteEditionView::selection() const
{
    const auto kept = m_controller->getSelectedItems();
    return kept ? *kept : QList<ArrivalHeader>();
}

double ArrivalSupplyNoteEditionView::selectionTotal() const
{
    double total = 0;
    for (const ArrivalHeader &document : selection())
        total += amountExcludingTax(document);
    return total;
}

// ---- layout -------------------------------------------------------------------

QWidget *ArrivalSupplyNoteEditionView::buildFilters()
{
    const batch_edition::Card filters = batch_edition::card(this);
    QWidget *body = filters.body;
    auto *dates = new QHBoxLayout;
    dates->addWidget(new QLabel(tx("Delivery dates between", "Dates de livraison entre"), body));
    m_fromField = new ZavoDatePicker(body);
    m_fromField->setObjectName(QStringLiteral("supplyNoteFrom"));
    m_toField = new ZavoDatePicker(body);
    m_toField->setObjectName(QStringLiteral("supplyNoteTo"));
    connect(m_fromField, &ZavoDatePicker::dateCommitted, this, [this](const std::optional<QDateTime> &d) {
        m_from = d;
    });
    connect(m_toField, &ZavoDatePicker::dateCommitted, this, [this](const std::optional<QDateTime> &d) {
        m_to = d;
    });
    dates->addWidget(m_fromField, 1);
    dates->addWidget(new QLabel(tx("and", "et"), body));
    dates->addWidget(m_toField, 1);
    filters.rows->addLayout(dates);
    auto *supplier = new QHBoxLayout;
    supplier->addWidget(new QLabel(tx("Supplier", "Fournisseur"), body));
    m_supplierField = new ZavoSupplierSelector(SupplierSelectorOptions{.showTitle = false},
                                               [this](const std::optional<Supplier> &chosen) {
                                                   m_supplierCode = chosen ? std::optional(chosen->code)
                                                                           : std::nullopt;
                                               },
                                               body);
    m_supplierField->setObjectName(QStringLiteral("supplyNoteSupplier"));
    supplier->addWidget(m_supplierField, 1);
    filters.rows->addLayout(supplier);
    const auto buttons = batch_edition::filterButtons(filters,
                                                      QStringLiteral("supplyNote"),
                                                      batch_edition::ResetLook::underlinedButton);
    connect(buttons.reset,
            &QAbstractButton::clicked,
            this,
            &ArrivalSupplyNoteEditionView::resetFilters);
    connect(buttons.see, &QAbstractButton::clicked, this, &ArrivalSupplyNoteEditionView::see);
    return filters.card;
}

QWidget *ArrivalSupplyNoteEditionView::buildListCard()
{
    const batch_edition::Card list = batch_edition::card(this);
    const auto header = batch_edition::selectionHeader(list.body,
                                                       list.rows,
                                                       QStringLiteral("supplyNote"));
    m_counter = header.counter;
    connect(header.none,
            &QAbstractButton::clicked,
            this,
            &ArrivalSupplyNoteEditionView::deselectAll);
    connect(header.all, &QAbstractButton::clicked, this, &ArrivalSupplyNoteEditionView::selectAll);

    ArrivalFilter filter;
    filter.page = 1;
    filter.take = kPageSize;
    filter.sortBy = {{QStringLiteral("code"), QStringLiteral("ASC")}};
    filter.status = QList<QString>{QStringLiteral("C")};
    ZavoDataListConfig<ArrivalHeader> config;
    config.showHeader = false;
    config.showCheckbox = true;
    config.keyboardNavigation = true;
    config.dataRowHeight = Scale::of(this).sh(40);
    config.headingRowHeight = Scale::of(this).sh(38);
    config.columns = {columnOf(tx("Order", "Commande"), ZavoColumnSize::large),
                      columnOf(tx("Supplier", "Fournisseur"), ZavoColumnSize::small),
                      columnOf(tx("Name", "Nom"), ZavoColumnSize::large),
                      columnOf(tx("Delivery Date", "Date Livraison"), ZavoColumnSize::large),
                      columnOf(tx("Total Ex Tax", "Total HT"), ZavoColumnSize::small)};
    config.filters = std::make_shared<QVariantMap>(encodeFilterMap(filter));
    config.loadItems = [this](ZavoFilterMap map) { return loadArrivals(map); };
    config.rowBuilder = [](const SelectionItem<ArrivalHeader> &item, int) { return rowOf(item); };
    config.onSelectionChanged = [this](const ArrivalHeader &, int, std::optional<bool>) { refresh(); };
    config.onSelectAll = [this](bool) { refresh(); };
    config.controller = m_controller.get();
    m_list = new ZavoDataList<ArrivalHeader>(std::move(config), list.body);
    m_list->setObjectName(QStringLiteral("supplyNoteList"));
    list.rows->addWidget(m_list, 1);
    return list.card;
}

QWidget *ArrivalSupplyNoteEditionView::buildOptions()
{
    const auto texts = IssuingOptionsTexts::forDocuments(QStringLiteral("supply notes"),
                                                         QStringLiteral("bons d'apports"));
    m_options = new IssuingOptionsPanel(texts, this);
    connect(m_options,
            &IssuingOptionsPanel::documentReadRequested,
            this,
            &ArrivalSupplyNoteEditionView::fetchDocumentConfig);
    m_options->setObjectNamePrefix(QStringLiteral("supplyNote"));
    m_options->mailBox()->setObjectName(QStringLiteral("supplyNoteMail"));
    connect(m_options, &IssuingOptionsPanel::optionsChanged, this, [this] { refresh(); });
    return m_options;
}

void ArrivalSupplyNoteEditionView::refresh()
{
    if (m_options)
        m_options->setBusy(m_running);
    const QList<ArrivalHeader> chosen = selection();
    const QString count = tx("%1 selected", "%1 selectionné(s)").arg(chosen.size());
    m_counter->setText(count);
    m_bottomCounter->setText(count);
    m_total->setVisible(!chosen.isEmpty());
    m_total->setText(QStringLiteral("   Total HT : <b>") + frenchMoney(selectionTotal())
                     + QStringLiteral("</b>"));
    m_issue->setEnabled(!chosen.isEmpty() && !m_running);
}

// ---- options ------------------------------------------------------------------

void ArrivalSupplyNoteEditionView::setSendByMail(bool on)
{
    m_options->setSendMail(on && canMail());
}

void ArrivalSupplyNoteEditionView::setDeliveryDates(const std::optional<QDateTime> &from,
                                                    const std::optional<QDateTime> &to)
{
    m_from = from;
    m_to = to;
    m_fromField->setValue(from);
    m_toField->setValue(to);
}

void ArrivalSupplyNoteEditionView::setSupplierCode(const std::optional<QString> &code)
{
    m_supplierCode = code;
    m_supplierField->setText(code.value_or(QString()));
}

// ---- loading ------------------------------------------------------------------

void ArrivalSupplyNoteEditionView::fetchDocumentConfig()
{
    QPointer<ArrivalSupplyNoteEditionView> self(this);
    DocumentService::get(kDocumentType).then(this, [self](const ZavoResponseDTO<Document> &reply) {
        if (!self)
            return;
        const auto document = ApiHelpers::readResponse(reply, self.data(), false, true).result();
        if (document)
            self->m_document = document;
        if (self->m_document)
            self->m_options->setDocument(self->m_document);
        else
            self->m_options->setDocumentUnread();
        self->refresh();
        emit self->ready();
    });
}

QFuture<std::optional<ZavoList<ArrivalHeader>>> ArrivalSupplyNoteEditionView::loadArrivals(
    const ZavoFilterMap &map)
{
    ArrivalFilter filter;
    try {
        filter = decodeFilterMap<ArrivalFilter>(map ? *map : QVariantMap());
    } catch (const json::DecodeError &) {
        filter.page = 1;
        filter.take = kPageSize;
        filter.status = QList<QString>{QStringLiteral("C")};
    }
    filter.supplierCode = m_supplierCode;
    filter.deliveryDateFrom = dateOf(m_from);
    filter.deliveryDateTo = dateOf(m_to);
    QPointer<ArrivalSupplyNoteEditionView> self(this);
    return ArrivalService::getArrivals(filter).then(
        this, [self](const ZavoResponseDTO<ZavoList<ArrivalHeader>> &reply) {
            return ApiHelpers::readResponse(reply, self.data(), false, true).result();
        });
}

void ArrivalSupplyNoteEditionView::showPage1()
{
    m_controller->unselectAll();
    refresh();
    m_controller->goToPage(1);
}

void ArrivalSupplyNoteEditionView::see()
{
    showPage1();
}

void ArrivalSupplyNoteEditionView::resetFilters()
{
    setDeliveryDates(std::nullopt, std::nullopt);
    setSupplierCode(std::nullopt);
    showPage1();
}

void ArrivalSupplyNoteEditionView::selectAll()
{
    tickEveryRow(
        this,
        m_controller.get(),
        [this] {
            return loadArrivals(std::make_shared<QVariantMap>(
                QVariantMap{{QStringLiteral("_Take"), -1},
                            {QStringLiteral("_Page"), 1},
                            {QStringLiteral("status"), QVariantList{QStringLiteral("C")}}}));
        },
        [this] { refresh(); });
}

void ArrivalSupplyNoteEditionView::deselectAll()
{
    m_controller->unselectAll();
    refresh();
}

} // namespace zavo

#include "moc_arrival_supply_note_edition_view.cpp"
