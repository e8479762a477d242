/*
 * Builds the screen on which customers are picked and the mail, print and PDF options of a tariff
 * edition are set, and loads what it shows. The widgets write their choices into members, and
 * refresh() brings the widgets back in line with those members, so a setter changes the member
 * first and then calls refresh(). The ticked customers live in the list's controller, which
 * selection() reads. After construction two loads start, the document settings that decide whether
 * mailing is possible and the value lists of the filters; both count down m_loadsLeft, and
 * reaching zero emits ready(). The edit button hands the current choices to editTariffs().
 */
#include "pages/tariff/views/tariff_edition_view.h"

#include "components/small/zavo_banners.h"
#include "components/zavo_checkbox.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "models/json/codec.h"
#include "pages/common/batch_edition_parts.h"
#include "pages/common/batch_printer_choice.h"
#include "pages/common/batch_selection.h"
#include "pages/common/issuing_run/issuing_options_panel.h"
#include "pages/tariff/tariff_page_parts.h"
#include "printing/printer_backend.h"
#include "services/customer/customer_service.h"
#include "services/document/document_service.h"
#include "services/mail/mail_service.h"
#include "services/print/print_service.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QButtonGroup>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

// ---- the view ----------------------------------------------------------------

TariffEditionView::TariffEditionView(QWidget *parent)
    : QWidget(parent)
    , m_controller(std::make_unique<ZavoDataListController<Customer>>())
{
    setObjectName(QStringLiteral("TariffEditionView"));
    auto *left = new QVBoxLayout;
    // The filters are built before the list, because loadCustomers() reads the three filter fields
    // without testing them for null.
    left->addWidget(buildFilterSection());
    left->addWidget(buildCustomerListSection(), 1);
    auto *options = new QWidget(this);
    auto *right = new QVBoxLayout(options);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(buildEmailSection());
    right->addWidget(buildPrintingSection());
    right->addWidget(buildPdfSection());
    right->addStretch(1);
    auto *bottom = new QWidget(this);
    auto *buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    auto *cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), bottom);
    cancel->setObjectName(QStringLiteral("editionCancel"));
    connect(cancel, &QAbstractButton::clicked, this, [this] { DialogHelper::close(this); });
    m_edit = new ZavoElevatedButton(tx("Edit tariff", "Éditer les tarifs"), bottom);
    m_edit->setObjectName(QStringLiteral("editionRun"));
    m_edit->setBackgroundColor(QColor(DialogHelper::kSuccessColour));
    m_edit->setForegroundColor(QColor(Qt::white));
    connect(m_edit, &QAbstractButton::clicked, this, &TariffEditionView::editTariffs);
    buttons->addWidget(cancel);
    buttons->addWidget(m_edit);
    // The style's own margin around the screen, as this screen always had.
    batch_edition::layOutFrame(this, style()->pixelMetric(QStyle::PM_LayoutLeftMargin), left, options, bottom);
    // Has to come after all sections and buttons exist: refresh() uses the radio lists, the
    // counter and the edit button without checking them.
    refresh();
    // Delays the requests until the event loop runs, so the creator of the view can connect to
    // ready() first.
    QTimer::singleShot(0, this, [this] {
        fetchDocumentConfig();
        fetchDataList();
    });
}

TariffEditionView::~TariffEditionView() = default;

void TariffEditionView::setPrinterPicker(PrinterPicker picker)
{
    setBatchPrinterPicker(std::move(picker));
}

bool TariffEditionView::event(QEvent *event)
{
    batch_edition::keepScreenSize(this, event);
    return QWidget::event(event);
}

// The customers ticked in the list, read from the controller on each call; no second copy is kept
// here. When the controller has none to give, the result is an empty list, so callers need only
// test for empty.
QList<Customer> TariffEditionView::selection() const
{
    const auto kept = m_controller->getSelectedItems();
    return kept ? *kept : QList<Customer>();
}

QWidget *TariffEditionView::buildFilterSection()
{
    const batch_edition::Card filters = batch_edition::card(this);
    QWidget *body = filters.body;
    QVBoxLayout *column = filters.rows;
    // Makes one labelled filter field and returns it. The three filters differ only in label and
    // object name; their entries arrive later through fetchDataList().
    const auto select = [body, column](const QString &label, const char *name) {
        ValueSelect::Params params;
        params.itemLabel = [](const ValueSelect::Item &item) {
            return item.data.code + QStringLiteral(" - ") + item.data.name;
        };
        // The callback must be in the parameters before the field is constructed, so it gets a
        // shared slot that is filled just afterwards. The QPointer inside turns null when the
        // field is destroyed, and a late call then does nothing.
        auto holder = std::make_shared<QPointer<ValueSelect>>();
        // Writes the reported choice back into the field, which is where loadCustomers() looks for
        // it. The list is not reloaded at this point; that waits for the filter button.
        params.onChanged = [holder](const QList<ValueSelect::Item> &chosen) {
            if (*holder)
                (*holder)->setSelectedItems(chosen);
        };
        auto *field = new ValueSelect(params, body);
        *holder = field;
        field->setObjectName(QString::fromLatin1(name));
        auto *row = new QHBoxLayout;
        auto *caption = new QLabel(label, body);
        caption->setMinimumWidth(160);
        row->addWidget(caption);
        row->addWidget(field, 1);
        column->addLayout(row);
        return field;
    };
    m_families = select(tx("Customer family", "Famille client"), "editionFamilies");
    m_subFamilies = select(tx("Customer subfamily", "Sous-famille client"), "editionSubFamilies");
    m_tariffs = select(tx("Tariff", "Tarif"), "editionTariffs");
    const auto buttons = batch_edition::filterButtons(filters,
                                                      QStringLiteral("edition"),
                                                      batch_edition::ResetLook::button);
    connect(buttons.reset, &QAbstractButton::clicked, this, &TariffEditionView::resetFilters);
    connect(buttons.see, &QAbstractButton::clicked, this, &TariffEditionView::applyFilters);
    return filters.card;
}

// Builds the customer table and ties it to the controller. Paging, ticking and unticking go
// through that controller, while the rows come from loadCustomers().
QWidget *TariffEditionView::buildCustomerListSection()
{
    const batch_edition::Card list = batch_edition::card(this);
    QWidget *body = list.body;
    QVBoxLayout *column = list.rows;
    const auto header = batch_edition::selectionHeader(body, column, QStringLiteral("edition"));
    m_counter = header.counter;
    connect(header.none, &QAbstractButton::clicked, this, &TariffEditionView::deselectAll);
    connect(header.all, &QAbstractButton::clicked, this, &TariffEditionView::selectAll);

    // The starting query: first ten customers by code, limited to those with a tariff. It travels
    // as a filter map in the list's configuration and is decoded again in loadCustomers(), which
    // then adds the ids from the filter fields.
    CustomerFilter filter;
    filter.page = 1;
    filter.take = 10;
    filter.sortBy = {SortLevel{QStringLiteral("code"), QStringLiteral("ASC")}};
    filter.haveTariff = true;
    ZavoDataListConfig<Customer> config;
    config.showHeader = false;
    config.showCheckbox = true;
    config.keyboardNavigation = true;
    config.dataRowHeight = 40;
    config.headingRowHeight = 40;
    const auto columnOf = [](const QString &label, ZavoColumnSize size) {
        ZavoDataColumn c;
        c.label = label;
        c.size = size;
        return c;
    };
    config.columns = {columnOf(QStringLiteral("Code"), ZavoColumnSize::medium),
                      columnOf(tx("Name", "Nom"), ZavoColumnSize::large),
                      columnOf(tx("Family", "Famille"), ZavoColumnSize::medium),
                      columnOf(tx("Tariff", "Tarif"), ZavoColumnSize::medium)};
    config.filters = std::make_shared<QVariantMap>(encodeFilterMap(filter));
    config.loadItems = [this](ZavoFilterMap filters) { return loadCustomers(filters); };
    // Turns a customer into cells in the order of the columns above; a change to one needs the
    // same change to the other. A customer without family or tariff gets an empty cell.
    config.rowBuilder = [](const SelectionItem<Customer> &item, int) {
        ZavoDataCell name(item.item.companyName);
        name.bold = true;
        ZavoDataRow row;
        row.row.cells = {ZavoDataCell(item.item.code),
                         name,
                         ZavoDataCell(item.item.family ? item.item.family->name : QString()),
                         ZavoDataCell(item.item.tariff ? item.item.tariff->code : QString())};
        row.row.selected = item.isSelected;
        return row;
    };
    // The check marks are the selection: every change shows in the counter.
    config.onSelectionChanged = [this](const Customer &, int, std::optional<bool>) { refresh(); };
    // Ticking all rows is reported through its own callback, so the counter and the edit button
    // need this one too.
    config.onSelectAll = [this](bool) { refresh(); };
    // The list receives a plain pointer; the view keeps the ownership through its unique_ptr.
    config.controller = m_controller.get();
    m_list = new ZavoDataList<Customer>(std::move(config), body);
    m_list->setObjectName(QStringLiteral("editionCustomers"));
    column->addWidget(m_list, 1);
    return list.card;
}

namespace {

QString noSenderText()
{
    return tx("No email address configured. Please configure your email in the settings.",
              "Aucune adresse e-mail configurée. Veuillez configurer votre e-mail dans les "
              "paramètres.");
}

} // namespace

// Builds the mail card. The sender banner and the retry button start hidden, and refresh() decides
// from the state of the document settings what they show.
QWidget *TariffEditionView::buildEmailSection()
{
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(QStringLiteral("Email"));
    auto *body = new QWidget(card);
    m_emailColumn = new QVBoxLayout(body);
    m_senderBox = new ZavoWarningBox(noSenderText(), body);
    m_senderBox->setObjectName(QStringLiteral("editionSender"));
    m_senderBox->hide();
    m_emailColumn->addWidget(m_senderBox);
    m_readDocumentAgain = new ZavoElevatedButton(tx("Retry", "Réessayer"), body);
    m_readDocumentAgain->setObjectName(QStringLiteral("editionSenderRetry"));
    m_readDocumentAgain->hide();
    // Disabled at once so that a second click can't start another request; the refresh() after the
    // answer hides the button or enables it again.
    connect(m_readDocumentAgain, &QAbstractButton::clicked, this, [this] {
        m_readDocumentAgain->setEnabled(false);
        fetchDocumentConfig();
    });
    m_emailColumn->addWidget(m_readDocumentAgain, 0, Qt::AlignLeft);
    m_mailBox = new ZavoCheckbox(tx("Automatically send price lists by email",
                                    "Envoyer les tarifs par email automatiquement"),
                                 m_sendByMail,
                                 body);
    m_mailBox->setObjectName(QStringLiteral("editionMail"));
    connect(m_mailBox, &ZavoCheckbox::toggled, this, [this](bool on) {
        // Mailing can only be switched on with a sending address. Without one, refresh() puts the
        // box back to m_sendByMail, undoing the click.
        if (m_document && m_document->hasSendingAddress())
            setSendByMail(on);
        else
            refresh();
    });
    m_emailColumn->addWidget(m_mailBox);
    auto *formats = new QHBoxLayout;
    formats->addWidget(new QLabel(QStringLiteral("Format"), body));
    m_pdfFormat = new QRadioButton(QStringLiteral("Pdf"), body);
    m_xlsxFormat = new QRadioButton(QStringLiteral("Excel"), body);
    // Checked before the handler is connected, so this first check does not go through it and
    // m_format keeps its starting value.
    m_pdfFormat->setChecked(true);
    // A change of format makes both buttons emit toggled. Only the one that was switched on writes
    // m_format, so the order of the two signals doesn't matter. Both radios have the same parent,
    // which makes them exclusive without a button group.
    connect(m_pdfFormat, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_format = QStringLiteral("PDF");
    });
    connect(m_xlsxFormat, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_format = QStringLiteral("XLSX");
    });
    formats->addWidget(m_pdfFormat);
    formats->addWidget(m_xlsxFormat);
    formats->addStretch(1);
    m_emailColumn->addLayout(formats);
    card->setContent(body);
    return card;
}

// Builds the print card: one radio button for each option and the row with the chosen printer. The
// printer can be set only while some printing is chosen, which refresh() enforces.
QWidget *TariffEditionView::buildPrintingSection()
{
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(tx("Print", "Impression"));
    auto *body = new QWidget(card);
    auto *column = new QVBoxLayout(body);
    auto *group = new QButtonGroup(body);
    // The order must follow the values of PrintOption, because refresh() finds the button to check
    // by using the option as an index into m_printRadios.
    const QList<std::pair<PrintOption, QString>> options{
        {PrintOption::noPrint, tx("Do not print price lists", "Ne pas imprimer les tarifs")},
        {PrintOption::printUnique,
         tx("Print only price lists for customers without email addresses",
            "Imprimer uniquement les tarifs des clients sans mail")},
        {PrintOption::printAll, tx("Print all price lists", "Imprimer tout les tarifs")}};
    for (const auto &[option, label] : options) {
        auto *radio = new QRadioButton(label, body);
        radio->setObjectName(QStringLiteral("editionPrint%1").arg(int(option)));
        group->addButton(radio);
        // The button that loses the check also emits toggled, with false; acting on that would set
        // the option the user has just left.
        connect(radio, &QRadioButton::toggled, this, [this, option](bool on) {
            if (on)
                setPrintOption(option);
        });
        m_printRadios << radio;
        column->addWidget(radio);
    }
    auto *printerRow = new QHBoxLayout;
    auto *caption = new QLabel(tx("Printer", "Imprimante"), body);
    caption->setStyleSheet(QStringLiteral("font-weight:bold"));
    m_printerName = new QLabel(body);
    m_printerName->setObjectName(QStringLiteral("editionPrinterName"));
    m_choosePrinter = new ZavoElevatedButton(tx("Choose printer", "Choisir imprimante"), body);
    m_choosePrinter->setObjectName(QStringLiteral("editionChoosePrinter"));
    connect(m_choosePrinter, &QAbstractButton::clicked, this, &TariffEditionView::selectPrinter);
    printerRow->addWidget(caption);
    printerRow->addWidget(m_printerName, 1);
    printerRow->addWidget(m_choosePrinter);
    column->addLayout(printerRow);
    card->setContent(body);
    return card;
}

// Builds the PDF card in the same way as the print card. Here too the entries must stand in the
// order of the PdfOption values, as refresh() indexes m_pdfRadios with the option.
QWidget *TariffEditionView::buildPdfSection()
{
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(QStringLiteral("PDF"));
    auto *body = new QWidget(card);
    auto *column = new QVBoxLayout(body);
    auto *group = new QButtonGroup(body);
    const QList<std::pair<PdfOption, QString>> options{
        {PdfOption::noPdf, tx("Do not generate PDFs", "Ne pas générer les PDF")},
        {PdfOption::pdfNoEmail,
         tx("Generate PDFs only for customers tariffs without email addresses",
            "Générer uniquement les PDF des tarifs des clients sans mail")},
        {PdfOption::pdfAll, tx("Generate PDFs for all tariffs lists", "Générer les PDF de tous les tarifs")}};
    for (const auto &[option, label] : options) {
        auto *radio = new QRadioButton(label, body);
        radio->setObjectName(QStringLiteral("editionPdf%1").arg(int(option)));
        group->addButton(radio);
        connect(radio, &QRadioButton::toggled, this, [this, option](bool on) {
            if (on)
                setPdfOption(option);
        });
        m_pdfRadios << radio;
        column->addWidget(radio);
    }
    card->setContent(body);
    return card;
}

// Brings the widgets in line with the members. Checking a radio button here emits toggled and
// calls its setter, which calls refresh() again; this ends because the member already holds the
// value and a button that is checked does not emit a second time. A setter that refreshed before
// storing its value would break that.
void TariffEditionView::refresh()
{
    const bool configured = m_document && m_document->hasSendingAddress();
    if (auto *banner = static_cast<ZavoBanner *>(m_senderBox)) {
        // Keeps the banner hidden while m_loadsLeft is still 2 or more and no document is known,
        // so a missing address isn't announced before anything has been read.
        banner->setVisible(m_loadsLeft < 2 || m_document.has_value());
        // Three cases in order: an address to send from is shown; settings that could not be read
        // say so; settings without an address ask for one. The address is dereferenced only behind
        // the configured test.
        if (configured)
            banner->setMessage(tx("Sender email:", "Email expéditeur :") + QLatin1Char(' ')
                               + m_document->mail->mail);
        else if (m_documentUnread)
            banner->setMessage(mailSettingsUnreadText());
        else
            banner->setMessage(noSenderText());
    }
    m_readDocumentAgain->setVisible(m_documentUnread);
    m_readDocumentAgain->setEnabled(m_documentUnread);
    m_mailBox->setValue(m_sendByMail);
    m_mailBox->setEnabled(configured);
    // The format matters to mails only, so it can't be changed while mailing is off. The chosen
    // one stays in m_format.
    m_pdfFormat->setEnabled(m_sendByMail);
    m_xlsxFormat->setEnabled(m_sendByMail);
    m_printRadios[int(m_printOption)]->setChecked(true);
    m_pdfRadios[int(m_pdfOption)]->setChecked(true);
    m_printerName->setText(m_printer ? *m_printer
                                     : tx("No printer selected", "Aucune imprimante sélectionnée"));
    m_printerName->setEnabled(m_printOption != PrintOption::noPrint);
    // The printer can't be changed during a run, which took its copy at the start. The name beside
    // it depends on the print option alone.
    m_choosePrinter->setEnabled(m_printOption != PrintOption::noPrint && !m_running);
    const int count = int(selection().size());
    m_counter->setText(tx("%1 selected", "%1 selectionné(s)").arg(count));
    // Needs at least one ticked customer and no run in progress, the same two conditions
    // editTariffs() tests at its start.
    m_edit->setEnabled(count > 0 && !m_running);
}

// Switching mailing on or off replaces the choices limited to customers without mail by the ones
// for all customers: printUnique becomes printAll and pdfNoEmail becomes pdfAll. Other choices are
// kept. All three members are set before the one refresh(), so the nested calls it triggers see
// the final state.
void TariffEditionView::setSendByMail(bool on)
{
    if (m_pdfOption == PdfOption::pdfNoEmail)
        m_pdfOption = PdfOption::pdfAll;
    if (m_printOption == PrintOption::printUnique)
        m_printOption = PrintOption::printAll;
    m_sendByMail = on;
    refresh();
}

// Goes through the radio buttons instead of writing m_format, so button and member change
// together. Anything other than XLSX selects PDF.
void TariffEditionView::setMailFormat(const QString &format)
{
    (format == QLatin1String("XLSX") ? m_xlsxFormat : m_pdfFormat)->setChecked(true);
}

void TariffEditionView::setPrintOption(PrintOption option)
{
    m_printOption = option;
    refresh();
}

void TariffEditionView::setPdfOption(PdfOption option)
{
    m_pdfOption = option;
    refresh();
}

// An empty optional clears the printer: the label then says none is selected, and a run that
// should print reports it and goes on to the PDFs.
void TariffEditionView::setPrinter(const std::optional<QString> &printer)
{
    m_printer = printer;
    refresh();
}

// ---- loading ----------------------------------------------------------------

void TariffEditionView::fetchDocumentConfig()
{
    QPointer<TariffEditionView> self(this);
    DocumentService::get(QStringLiteral("CUSTOMER_TARIFF"))
        .then(this, [self](const ZavoResponseDTO<Document> &reply) {
            if (!self)
                return;
            const auto document = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            // A failed read leaves an earlier document in place instead of clearing it.
            if (document)
                self->m_document = document;
            // Settings that could not be read are not settings without an address.
            self->m_documentUnread = !self->m_document;
            // Mailing is preset to on when there is an address and off otherwise. This writes the
            // member directly and not through setSendByMail(), so the print and PDF choices stay
            // as they are.
            self->m_sendByMail = self->m_document && self->m_document->hasSendingAddress();
            // Compares with exactly zero, so a retry that takes the counter below zero does not
            // emit ready() again.
            if (--self->m_loadsLeft == 0)
                emit self->ready();
            self->refresh();
        });
}

// Loads the three value lists one after the other and fills the filters when the last has arrived.
// The lambda calls itself with the next index: 0, 1 and 2 each request a list, and 3 finds them
// all present.
void TariffEditionView::fetchDataList()
{
    QPointer<TariffEditionView> self(this);
    // Filled strictly in the order of the names below, which is why the positions 0, 1 and 2 can
    // be read as family, sub-family and tariff at the end. Running the requests in parallel would
    // lose that.
    auto items = std::make_shared<QList<QList<ValueItem>>>();
    auto next = std::make_shared<std::function<void(int)>>();
    const QStringList lists{QStringLiteral("CUSTOMER_FAMILY"),
                            QStringLiteral("CUSTOMER_SUB_FAMILY"),
                            QStringLiteral("TARIFF")};
    // The step holds itself weakly; the pending answer holds it strongly.
    std::weak_ptr<std::function<void(int)>> step = next;
    *next = [self, items, step, lists](int index) {
        // Locks the step for the time of this call and passes the strong pointer to the answer
        // below. Once this function has returned and its local pointer is gone, that capture keeps
        // the step alive until the next answer.
        const auto again = step.lock();
        if (!self || !again)
            return;
        if (index == lists.size()) {
            self->m_familyItems = items->at(0);
            self->m_subFamilyItems = items->at(1);
            self->m_tariffItems = items->at(2);
            // The id becomes the value of the entry, which loadCustomers() later sends as a
            // filter, and the whole item goes along for the label with code and name.
            const auto entries = [](const QList<ValueItem> &values) {
                QList<ValueSelect::Item> out;
                for (const ValueItem &value : values)
                    out.append(ValueSelect::Item{value.id, value});
                return out;
            };
            self->m_families->setItems(entries(self->m_familyItems));
            self->m_subFamilies->setItems(entries(self->m_subFamilyItems));
            self->m_tariffs->setItems(entries(self->m_tariffItems));
            if (--self->m_loadsLeft == 0)
                emit self->ready();
            return;
        }
        ValueListService::getValueList(lists[index])
            .then(self.data(), [self, items, again, index](const ZavoResponseDTO<QList<ValueItem>> &reply) {
                if (!self)
                    return;
                const auto list = ApiHelpers::readResponse(reply, self.data(), false, true).result();
                // The chain stops here with the dialog closing, and this load does not count down
                // m_loadsLeft.
                if (!list) {
                    // The filters cannot be offered without their lists.
                    DialogHelper::close(self.data());
                    return;
                }
                items->append(*list);
                (*again)(index + 1);
            });
    };
    (*next)(0);
}

// Supplies the rows for the list's pages and for selectAll(). Page, size and sorting come from the
// map, while the family, sub-family and tariff ids are read from the filter fields at the moment
// of the call, so both callers see the same filters.
QFuture<std::optional<ZavoList<Customer>>> TariffEditionView::loadCustomers(const ZavoFilterMap &filters)
{
    CustomerFilter filter;
    // A map that can't be decoded falls back to the first ten customers with a tariff, so the list
    // still has something to show. The ids from the fields are applied in this case as well.
    try {
        filter = decodeFilterMap<CustomerFilter>(*filters);
    } catch (const json::DecodeError &) {
        filter.page = 1;
        filter.take = 10;
        filter.haveTariff = true;
    }
    const auto ids = [](const ValueSelect *select) {
        QList<qint64> out;
        for (const auto &item : select->selectedItems())
            out << item.value;
        return out;
    };
    // Replaces whatever ids the map may hold; the fields are the only source for these three
    // filters.
    filter.familyIds = ids(m_families);
    filter.subFamilyIds = ids(m_subFamilies);
    filter.tariffIds = ids(m_tariffs);
    QPointer<TariffEditionView> self(this);
    return CustomerService::getCustomers(filter).then(
        this, [self](const ZavoResponseDTO<ZavoList<Customer>> &reply) {
            return ApiHelpers::readResponse(reply, self.data(), false, true).result();
        });
}

// ---- selection ----------------------------------------------------------------

void TariffEditionView::selectAll()
{
    // Fetches through loadCustomers(), so the ticks go to customers matching the filter fields as
    // they stand now, including a choice not yet applied to the visible list. A map the decoder
    // refused would silently end in the fallback of ten customers, so the keys here must stay in
    // step with CustomerFilter.
    tickEveryRow(
        this,
        m_controller.get(),
        [this] {
            return loadCustomers(makeFilterMap(-1,
                                               {{QStringLiteral("_Page"), 1},
                                                {QStringLiteral("have_tariff"), true}}));
        },
        [this] { refresh(); });
}

void TariffEditionView::deselectAll()
{
    m_controller->unselectAll();
    refresh();
}

// The selection stays as it is: its check marks show again on the rows.
void TariffEditionView::applyFilters()
{
    // Reloads through loadCustomers(), which picks up the fields itself, so nothing is passed on.
    // The first page is used because a narrower filter may leave fewer pages than the one on
    // display.
    m_controller->goToPage(1);
}

// Empties the filter fields and reloads. The fields must be cleared first, since the reload reads
// them; ticked customers are not touched here.
void TariffEditionView::resetFilters()
{
    for (ValueSelect *field : {m_families, m_subFamilies, m_tariffs})
        field->setSelectedItems({});
    m_controller->goToPage(1);
}

void TariffEditionView::selectPrinter()
{
    // A choice that comes back empty keeps the printer set before, and the guard covers a view
    // closed while the choice was open.
    QPointer<TariffEditionView> self(this);
    chooseBatchPrinter(this).then(this, [self](const std::optional<QString> &printer) {
        if (self && printer)
            self->setPrinter(printer);
    });
}

} // namespace zavo

#include "moc_tariff_edition_view.cpp"
