#include "pages/sale/sale_dashboard_view/sale_invoice_edition_view.h"

#include "components/data_list/columns/sale_header_columns.h"
#include "components/data_list/columns/sale_invoice_columns.h"
#include "components/selectors/zavo_customer_selector.h"
#include "components/small/zavo_banners.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "core/client_clock.h"
#include "extensions/num_extensions.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "models/sale/sale_filters.h"
#include "pages/common/batch_edition_parts.h"
#include "pages/common/batch_printer_choice.h"
#include "pages/common/batch_ticked_list.h"
#include "pages/common/document_list_loader.h"
#include "pages/common/issuing_run/document_issuing_run.h"
#include "pages/common/issuing_run/issuing_options_panel.h"
#include "services/document/document_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QButtonGroup>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace sale_invoice_edition {

constexpr int kNotePageSize = 8;
constexpr int kInvoicePageSize = 10;
constexpr int kLabelWidth = 250;
constexpr QRgb kBillingCardColour = 0xFFFFF8E1;

QLabel *fieldCaption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedWidth(kLabelWidth);
    return label;
}

QLabel *boldTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return label;
}

ZavoDateFormField *dateField(QWidget *parent, const QString &name)
{
    auto *field = new ZavoDateFormField(parent);
    field->setObjectName(name);
    field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return field;
}

ZavoElevatedButton *button(const QString &text, const QString &name, QWidget *parent)
{
    auto *made = new ZavoElevatedButton(text, parent);
    made->setObjectName(name);
    return made;
}

QString selectedText(int count)
{
    return QString::number(count) + tx(" selected", " selectionné(s)");
}

// A "between ... and ..." row of two date fields, each writing the date it
// commits into its bound value.
struct DateRange
{
    ZavoDateFormField *from = nullptr;
    ZavoDateFormField *to = nullptr;
};

DateRange addDateRange(const batch_edition::Card &card,
                       const QString &caption,
                       const QString &andText,
                       const QString &namePrefix,
                       std::optional<QDateTime> &from,
                       std::optional<QDateTime> &to)
{
    DateRange range;
    range.from = dateField(card.body, namePrefix + QStringLiteral("From"));
    range.to = dateField(card.body, namePrefix + QStringLiteral("To"));
    QObject::connect(range.from,
                     &ZavoDateFormField::dateCommitted,
                     card.body,
                     [&from](const auto &date) { from = date; });
    QObject::connect(range.to,
                     &ZavoDateFormField::dateCommitted,
                     card.body,
                     [&to](const auto &date) { to = date; });
    batch_edition::addRangeRow(card, fieldCaption(caption, card.body), range.from, andText, range.to);
    return range;
}

} // namespace sale_invoice_edition

using namespace sale_invoice_edition;

SaleInvoiceEditionView::SaleInvoiceEditionView(QWidget *parent)
    : QWidget(parent)
    , m_specificDate(ClientClock::now())
    , m_notes(std::make_unique<ZavoDataListController<SaleHeader>>())
    , m_invoices(std::make_unique<ZavoDataListController<SaleInvoice>>())
{
    m_run = new DocumentIssuingRun(this);
    setObjectName(QStringLiteral("SaleInvoiceEditionView"));
    SaleFilter noteFilter;
    noteFilter.page = 1;
    noteFilter.take = kNotePageSize;
    noteFilter.sortBy = {{QStringLiteral("code"), QStringLiteral("ASC")}};
    noteFilter.status = QList<QString>{QStringLiteral("C")};
    m_noteFilters = std::make_shared<QVariantMap>(encodeFilterMap(noteFilter));
    SaleInvoiceFilters invoiceFilter;
    invoiceFilter.page = 1;
    invoiceFilter.take = kInvoicePageSize;
    invoiceFilter.sortBy = {{QStringLiteral("invoice"), QStringLiteral("DESC")}};
    m_invoiceFilters = std::make_shared<QVariantMap>(encodeFilterMap(invoiceFilter));
    m_noteColumns = {SaleHeaderColumns::code(this),
                     SaleHeaderColumns::customerCode(),
                     SaleHeaderColumns::customerCompanyName(),
                     SaleHeaderColumns::deliveryDate(this),
                     SaleHeaderColumns::totalHT()};
    m_invoiceColumns = {SaleInvoiceColumns::invoiceNumber(this),
                        SaleInvoiceColumns::invoiceDate(this),
                        SaleInvoiceColumns::customerCode(this),
                        SaleInvoiceColumns::customerName(),
                        SaleInvoiceColumns::amountExcludingTax(this)};

    auto *left = new QVBoxLayout;
    left->addWidget(buildModeRow());
    m_filterStack = new QStackedWidget(this);
    auto *issueFilters = new QWidget(m_filterStack);
    auto *issueRow = new QHBoxLayout(issueFilters);
    issueRow->setContentsMargins(0, 0, 0, 0);
    issueRow->addWidget(buildIssueFilters(), 2);
    issueRow->addWidget(buildBillingCard(), 1);
    m_filterStack->addWidget(issueFilters);
    m_filterStack->addWidget(buildReissueFilters());
    m_filterStack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    left->addWidget(m_filterStack);
    m_listStack = new QStackedWidget(this);
    m_listStack->addWidget(buildNoteListCard());
    m_listStack->addWidget(buildInvoiceListCard());
    left->addWidget(m_listStack, 1);
    QWidget *options = buildOptions();
    batch_edition::layOutFrame(this, 16, left, options, buildFooter());
    refresh();
    QTimer::singleShot(0, this, [this] {
        fetchLastInvoiceDate();
        fetchDocumentConfig();
    });
}

SaleInvoiceEditionView::~SaleInvoiceEditionView()
{
    // The lists go before their controllers.
    delete m_listStack;
    m_listStack = nullptr;
}

void SaleInvoiceEditionView::setPrinterPicker(PrinterPicker picker)
{
    setBatchPrinterPicker(std::move(picker));
}

bool SaleInvoiceEditionView::event(QEvent *event)
{
    batch_edition::keepScreenSize(this, event);
    return QWidget::event(event);
}

// ---- layout -------------------------------------------------------------------

QWidget *SaleInvoiceEditionView::buildModeRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_reissueChip = new ZavoChip(QStringLiteral("Réédition"),
                                 QColor(DialogHelper::kInformationColour),
                                 ZavoChipStyle::tinted,
                                 row);
    m_reissueChip->setObjectName(QStringLiteral("invoiceEditionReissueChip"));
    layout->addWidget(m_reissueChip);
    layout->addStretch(1);
    m_modeSwitch = new ZavoSwitch(QStringLiteral("Mode réédition"),
                                  false,
                                  [this](bool on) { setReissueMode(on); },
                                  row);
    m_modeSwitch->setObjectName(QStringLiteral("invoiceEditionModeSwitch"));
    layout->addWidget(m_modeSwitch);
    return row;
}

ZavoCustomerSelector *SaleInvoiceEditionView::customerSelector(QWidget *parent, const QString &name)
{
    CustomerSelectorOptions options;
    options.showLabel = false;
    auto *selector = new ZavoCustomerSelector(
        options,
        [this](const std::optional<Customer> &customer) {
            m_customerCode = customer ? std::optional<QString>(customer->code) : std::nullopt;
        },
        parent);
    selector->setObjectName(name);
    return selector;
}

QWidget *SaleInvoiceEditionView::buildIssueFilters()
{
    const batch_edition::Card filters = batch_edition::card(this);
    QWidget *body = filters.body;
    const DateRange delivery = addDateRange(filters,
                                            tx("Delivery dates between", "Dates de livraison entre"),
                                            tx("and", "et"),
                                            QStringLiteral("invoiceEditionDelivery"),
                                            m_deliveryFrom,
                                            m_deliveryTo);
    m_deliveryFromField = delivery.from;
    m_deliveryToField = delivery.to;

    m_issueCustomer = customerSelector(body, QStringLiteral("invoiceEditionCustomer"));
    batch_edition::addFieldRow(filters,
                               fieldCaption(tx("Customer", "Client"), body),
                               m_issueCustomer);

    m_round = batch_edition::addValueFilter(filters,
                                            fieldCaption(tx("Round", "Tournée"), body),
                                            ETypeList::customerDeliveryRound,
                                            QStringLiteral("invoiceEditionRound"),
                                            m_deliveryRoundCode,
                                            false)
                  .selector;
    m_billingPeriod = batch_edition::addValueFilter(filters,
                                                    fieldCaption(tx("Billing period",
                                                                    "Période de facturation"),
                                                                 body),
                                                    ETypeList::billingPeriods,
                                                    QStringLiteral("invoiceEditionBillingPeriod"),
                                                    m_billingPeriodCode,
                                                    false)
                          .selector;
    addFilterButtons(filters, QStringLiteral("invoiceEdition"));
    return filters.card;
}

QWidget *SaleInvoiceEditionView::buildBillingCard()
{
    const batch_edition::Card billing = batch_edition::card(this);
    QWidget *body = billing.body;
    QVBoxLayout *column = billing.rows;
    ZavoDecoration decoration;
    decoration.color = QColor::fromRgba(kBillingCardColour);
    decoration.radius = 12;
    billing.card->setDecoration(decoration);
    column->addWidget(boldTitle(QStringLiteral("Informations de facturation"), body));
    auto *divider = new QFrame(body);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    column->addWidget(new QLabel(tx("Invoicing date", "Date de facturation"), body));
    auto *group = new QButtonGroup(body);
    m_deliveryDateRadio = new QRadioButton(tx("Delivery date", "Date de livraison"), body);
    m_deliveryDateRadio->setObjectName(QStringLiteral("invoiceEditionDeliveryDateOption"));
    m_specificDateRadio = new QRadioButton(tx("Specific date", "Date spécifique"), body);
    m_specificDateRadio->setObjectName(QStringLiteral("invoiceEditionSpecificDateOption"));
    group->addButton(m_deliveryDateRadio);
    group->addButton(m_specificDateRadio);
    connect(m_deliveryDateRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setDateOption(InvoiceGenerationOption::deliveryDate);
    });
    connect(m_specificDateRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setDateOption(InvoiceGenerationOption::invoiceDate);
    });
    column->addWidget(m_deliveryDateRadio);
    column->addWidget(m_specificDateRadio);
    m_specificDateField = dateField(body, QStringLiteral("invoiceEditionSpecificDate"));
    m_specificDateField->setValue(m_specificDate);
    // A cleared field keeps the date in force.
    connect(m_specificDateField,
            &ZavoDateFormField::dateCommitted,
            this,
            [this](const std::optional<QDateTime> &date) {
                if (date)
                    setSpecificDate(QDateTime(date->date(), QTime(0, 0)));
                else
                    m_specificDateField->setValue(m_specificDate);
            });
    column->addWidget(m_specificDateField);
    column->addStretch(1);
    return billing.card;
}

QWidget *SaleInvoiceEditionView::buildReissueFilters()
{
    const batch_edition::Card filters = batch_edition::card(this);
    QWidget *body = filters.body;
    const DateRange invoice = addDateRange(filters,
                                           QStringLiteral("Date facture entre"),
                                           QStringLiteral("et"),
                                           QStringLiteral("invoiceEditionInvoice"),
                                           m_invoiceFrom,
                                           m_invoiceTo);
    m_invoiceFromField = invoice.from;
    m_invoiceToField = invoice.to;
    for (ZavoDateFormField *field : {m_invoiceFromField, m_invoiceToField}) {
        field->setOpenOnTap(true);
        field->lineEdit()->setReadOnly(true);
    }
    m_reissueCustomer = customerSelector(body, QStringLiteral("invoiceEditionReissueCustomer"));
    batch_edition::addFieldRow(filters,
                               fieldCaption(tx("Customer", "Client"), body),
                               m_reissueCustomer);
    addFilterButtons(filters, QStringLiteral("invoiceEditionReissue"));
    return filters.card;
}

void SaleInvoiceEditionView::addFilterButtons(const batch_edition::Card &card, const QString &prefix)
{
    const auto buttons = batch_edition::filterButtons(card,
                                                      prefix,
                                                      batch_edition::ResetLook::button);
    connect(buttons.reset, &QAbstractButton::clicked, this, &SaleInvoiceEditionView::resetFilters);
    connect(buttons.see, &QAbstractButton::clicked, this, &SaleInvoiceEditionView::see);
}

QLabel *SaleInvoiceEditionView::addSelectionHeader(const batch_edition::Card &card,
                                                   const QString &prefix)
{
    const auto header = batch_edition::selectionHeader(card.body, card.rows, prefix);
    connect(header.none, &QAbstractButton::clicked, this, &SaleInvoiceEditionView::deselectAll);
    connect(header.all, &QAbstractButton::clicked, this, &SaleInvoiceEditionView::selectAll);
    return header.counter;
}

batch_edition::TickedListParts<SaleHeader> SaleInvoiceEditionView::noteListParts()
{
    batch_edition::TickedListParts<SaleHeader> parts;
    parts.filters = m_noteFilters;
    parts.controller = m_notes.get();
    parts.columns = &m_noteColumns;
    parts.headingRowHeight = 38;
    parts.load = [this](ZavoFilterMap filters) { return loadSales(filters); };
    parts.onSort = [this] { onSortDeliveryNotes(); };
    parts.recount = [this] { refresh(); };
    return parts;
}

batch_edition::TickedListParts<SaleInvoice> SaleInvoiceEditionView::invoiceListParts()
{
    batch_edition::TickedListParts<SaleInvoice> parts;
    parts.filters = m_invoiceFilters;
    parts.controller = m_invoices.get();
    parts.columns = &m_invoiceColumns;
    parts.load = [this](ZavoFilterMap filters) { return loadInvoiceList(filters); };
    parts.onSort = [this] { onSortInvoices(); };
    parts.recount = [this] { refresh(); };
    return parts;
}

QWidget *SaleInvoiceEditionView::buildNoteListCard()
{
    const batch_edition::Card list = batch_edition::card(m_listStack);
    // The delivery notes' buttons keep the screen's own names.
    m_noteCounter = addSelectionHeader(list, QStringLiteral("invoiceEdition"));
    m_noteCounter->setObjectName(QStringLiteral("invoiceEditionNoteCounter"));
    m_noteList = batch_edition::addTickedList(this, list, noteListParts());
    m_noteList->setObjectName(QStringLiteral("invoiceEditionNotes"));
    return list.card;
}

QWidget *SaleInvoiceEditionView::buildInvoiceListCard()
{
    const batch_edition::Card list = batch_edition::card(m_listStack);
    m_invoiceCounter = addSelectionHeader(list, QStringLiteral("invoiceEditionInvoice"));
    m_invoiceList = batch_edition::addTickedList(this, list, invoiceListParts());
    m_invoiceList->setObjectName(QStringLiteral("invoiceEditionInvoices"));
    return list.card;
}

QWidget *SaleInvoiceEditionView::buildOptions()
{
    IssuingOptionsTexts texts;
    texts.sendCheckbox = tx("Send invoices by email automatically",
                            "Envoyer les factures par email automatiquement");
    texts.printOptions[0] = tx("Do not print invoices", "Ne pas imprimer les factures");
    texts.printOptions[1] = tx("Print only invoices without email recipient",
                               "Imprimer uniquement les factures sans destinataire email");
    texts.printOptions[2] = tx("Print all invoices", "Imprimer toutes les factures");
    texts.pdfOptions[1] = tx("Generate PDFs only for invoices without email recipient",
                             "Générer uniquement les PDF des factures sans destinataire email");
    texts.pdfOptions[2] = tx("Generate PDFs for all invoices", "Générer les PDF de toutes les factures");
    texts.mailExtra = tx("Attach delivery notes to emails", "Joindre les bons de livraison aux emails");
    texts.printExtra = tx("Print delivery notes with invoices",
                          "Imprimer les bons de livraison avec les factures");
    texts.pdfExtra = tx("Generate delivery notes with invoices",
                        "Générer les bons de livraison avec les factures");
    m_options = new IssuingOptionsPanel(texts, this);
    connect(m_options,
            &IssuingOptionsPanel::documentReadRequested,
            this,
            &SaleInvoiceEditionView::fetchDocumentConfig);
    m_options->setObjectNamePrefix(QStringLiteral("invoiceEdition"));
    m_options->setWidensOnEveryMailChange(true);
    m_options->mailBox()->setObjectName(QStringLiteral("invoiceEditionMail"));
    m_options->mailExtraBox()->setObjectName(QStringLiteral("invoiceEditionAttach"));
    m_options->printExtraBox()->setObjectName(QStringLiteral("invoiceEditionPrintNotes"));
    m_options->pdfExtraBox()->setObjectName(QStringLiteral("invoiceEditionPdfNotes"));
    connect(m_options, &IssuingOptionsPanel::optionsChanged, this, [this] { refresh(); });
    return m_options;
}

QWidget *SaleInvoiceEditionView::buildFooter()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_footer = new QLabel(row);
    m_footer->setObjectName(QStringLiteral("invoiceEditionFooter"));
    m_footer->setTextFormat(Qt::RichText);
    layout->addWidget(m_footer);
    layout->addStretch(1);
    auto *cancel = button(tx("Cancel", "Annuler"), QStringLiteral("invoiceEditionCancel"), row);
    cancel->setBackgroundColor(QColor(Qt::white));
    cancel->setForegroundColor(QColor(Qt::black));
    connect(cancel, &QAbstractButton::clicked, this, [this] { DialogHelper::close(this); });
    m_issue = button(tx("Issue invoices", "Émettre les factures"), QStringLiteral("invoiceEditionIssue"), row);
    m_reissue = button(QStringLiteral("Réémettre"), QStringLiteral("invoiceEditionReissue"), row);
    for (ZavoElevatedButton *action : {m_issue, m_reissue}) {
        action->setBackgroundColor(QColor(DialogHelper::kSuccessColour));
        action->setForegroundColor(QColor(Qt::white));
        connect(action, &QAbstractButton::clicked, this, &SaleInvoiceEditionView::emitInvoices);
    }
    layout->addWidget(cancel);
    layout->addWidget(m_issue);
    layout->addWidget(m_reissue);
    return row;
}

void SaleInvoiceEditionView::refresh()
{
    m_reissueChip->setVisible(m_reissueMode);
    m_modeSwitch->setValue(m_reissueMode);
    m_filterStack->setCurrentIndex(m_reissueMode ? 1 : 0);
    m_listStack->setCurrentIndex(m_reissueMode ? 1 : 0);

    m_deliveryDateRadio->setChecked(m_dateOption == InvoiceGenerationOption::deliveryDate);
    m_specificDateRadio->setChecked(m_dateOption == InvoiceGenerationOption::invoiceDate);
    m_specificDateField->setEnabled(m_dateOption == InvoiceGenerationOption::invoiceDate);

    m_options->setBusy(m_running);

    const int notes = int(countedDeliveryNotes().size());
    const int invoices = int(countedInvoices().size());
    m_noteCounter->setText(selectedText(notes));
    m_invoiceCounter->setText(selectedText(invoices));
    const int counted = m_reissueMode ? invoices : notes;
    QString footer = selectedText(counted).toHtmlEscaped();
    if (counted > 0)
        footer += QStringLiteral("&nbsp;&nbsp;&nbsp;<span style=\"font-weight:600\">Total HT : ")
                  + NumExtensions::frenchCurrency(footerTotal()).toHtmlEscaped() + QStringLiteral("</span>");
    m_footer->setText(footer);
    m_issue->setVisible(!m_reissueMode);
    m_reissue->setVisible(m_reissueMode);
    m_issue->setEnabled(notes > 0 && !m_running);
    m_reissue->setEnabled(!m_running);
}

// ---- state ------------------------------------------------------------------

QList<SaleHeader> SaleInvoiceEditionView::countedDeliveryNotes() const
{
    const auto kept = m_notes->getSelectedItems();
    return kept ? *kept : QList<SaleHeader>();
}

QList<SaleInvoice> SaleInvoiceEditionView::countedInvoices() const
{
    const auto kept = m_invoices->getSelectedItems();
    return kept ? *kept : QList<SaleInvoice>();
}

double SaleInvoiceEditionView::footerTotal() const
{
    return m_reissueMode ? SaleInvoiceIssuing::totalExcludingTax(countedInvoices())
                         : SaleInvoiceIssuing::totalExcludingTax(countedDeliveryNotes());
}

void SaleInvoiceEditionView::setReissueMode(bool on)
{
    if (m_running)
        return;
    m_reissueMode = on;
    m_customerCode.reset();
    m_issueCustomer->setText(QString());
    m_reissueCustomer->setText(QString());
    refresh();
    // The list now shown starts again on its first page with the filters in force.
    if (on)
        m_invoices->goToPage(1);
    else
        m_notes->goToPage(1);
}

void SaleInvoiceEditionView::setCustomerCode(const std::optional<QString> &code)
{
    m_customerCode = code;
    (m_reissueMode ? m_reissueCustomer : m_issueCustomer)->setText(code.value_or(QString()));
}

void SaleInvoiceEditionView::setDeliveryDates(const std::optional<QDateTime> &from,
                                              const std::optional<QDateTime> &to)
{
    m_deliveryFrom = from;
    m_deliveryTo = to;
    m_deliveryFromField->setValue(from);
    m_deliveryToField->setValue(to);
}

void SaleInvoiceEditionView::setInvoiceDates(const std::optional<QDateTime> &from,
                                             const std::optional<QDateTime> &to)
{
    m_invoiceFrom = from;
    m_invoiceTo = to;
    m_invoiceFromField->setValue(from);
    m_invoiceToField->setValue(to);
}

void SaleInvoiceEditionView::setDateOption(InvoiceGenerationOption option)
{
    m_dateOption = option;
    refresh();
}

void SaleInvoiceEditionView::setSpecificDate(const QDateTime &date)
{
    m_specificDate = date;
    m_specificDateField->setValue(date);
}

bool SaleInvoiceEditionView::attachDeliveryNotes() const
{
    return m_options->mailExtra();
}

bool SaleInvoiceEditionView::printDeliveryNotes() const
{
    return m_options->printExtra();
}

bool SaleInvoiceEditionView::pdfDeliveryNotes() const
{
    return m_options->pdfExtra();
}

ZavoCheckbox *SaleInvoiceEditionView::attachBox() const
{
    return m_options->mailExtraBox();
}

void SaleInvoiceEditionView::setSendByMail(bool on)
{
    m_options->setSendMail(on);
}

void SaleInvoiceEditionView::setAttachDeliveryNotes(bool on)
{
    m_options->setMailExtra(on);
}

void SaleInvoiceEditionView::setPrintDeliveryNotes(bool on)
{
    m_options->setPrintExtra(on);
}

void SaleInvoiceEditionView::setPdfDeliveryNotes(bool on)
{
    m_options->setPdfExtra(on);
}

} // namespace zavo

#include "moc_sale_invoice_edition_view.cpp"
