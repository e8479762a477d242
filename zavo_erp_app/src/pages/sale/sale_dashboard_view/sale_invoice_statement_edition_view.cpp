/*
 * Shows one statement row per customer for an invoicing period and emits the ticked ones by mail,
 * on paper or as PDF. The period gates everything: without a valid one the list is replaced by a
 * message, no request is sent and a run is refused. Filters and sorting feed loadStatements(),
 * whose reply fills both the page and the period totals. The list's controller holds the ticks,
 * m_selection is the view's copy of them for totals and emission, and refresh() redraws the
 * widgets from this state, so it has to follow each change.
 */
#include "pages/sale/sale_dashboard_view/sale_invoice_statement_edition_view.h"

#include "components/small/zavo_banners.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_picker.h"
#include "extensions/num_extensions.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/document/document.h"
#include "pages/common/batch_edition_parts.h"
#include "pages/common/issuing_run/issuing_options_panel.h"
#include "services/document/document_service.h"
#include "services/print/print_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace statement_edition_detail {

// Rows per page of the list; selectAll() passes -1 instead to get them all at once.
constexpr int kStatementRows = 9;

// "#,##0.00" in the French way: "1 234,50".
QString statementAmount(double value)
{
    // The locale is named explicitly so that the amounts look the same whatever the language
    // settings of the machine.
    QLocale french(QLocale::French, QLocale::France);
    return french.toString(value, 'f', 2);
}

// One scaled width for every caption, so the fields of the filter rows start at the same position.
QLabel *statementCaption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedWidth(int(Scale::of(parent).sw(250)));
    return label;
}

// Shared by the period and the selection totals so the two lines read alike. The three amounts are
// all doubles: swapping them would compile and show them under the wrong labels.
QString totalsLine(const QString &label, double excludingTax, double vat, double amount)
{
    using NumExtensions::frenchCurrency;
    return label + QStringLiteral("    ") + tx("Excl. tax", "HT") + QLatin1Char(' ')
           + frenchCurrency(excludingTax) + QStringLiteral("    ") + tx("VAT", "TVA")
           + QLatin1Char(' ') + frenchCurrency(vat) + QStringLiteral("    ")
           + tx("Incl. tax", "TTC") + QLatin1Char(' ') + frenchCurrency(amount);
}

ZavoDateTime statementDate(const QDate &date)
{
    return ZavoDateTime::local(date.year(), date.month(), date.day());
}

} // namespace statement_edition_detail

using namespace statement_edition_detail;

// The two dates are converted once and captured by value. The mails and the fetched files of a run
// therefore cover the same period, even if the pickers change while it is under way.
IssuingRunMember SaleInvoiceStatementEditionView::statementMember(const QDate &start, const QDate &end)
{
    const ZavoDateTime from = statementDate(start);
    const ZavoDateTime to = statementDate(end);
    IssuingRunMember member;
    member.mailTemplate = QStringLiteral("SALE_INVOICE_STATEMENT");
    member.mailParameters = QMap<QString, QString>{{QStringLiteral("from"), from.toIso8601String()},
                                                   {QStringLiteral("to"), to.toIso8601String()}};
    member.mailProgressPerDocument = true;
    member.defaultFileName = QStringLiteral("releve.pdf");
    member.fetchFile = [from, to](const IssuingDocument &document) {
        return PrintService::printSaleInvoiceStatement(document.id, from, to);
    };

    // Texts that are not replaced below keep the delivery note wording.
    IssuingRunTexts t = IssuingRunTexts::deliveryNotes();
    t.emptySelectionIsInformation = true;
    t.emptySelectionMessage = tx("No customer selected.", "Aucun client sélectionné.");
    t.confirmTitle = tx("Confirm emission", "Confirmer l'émission");
    t.confirmMessage = [](int n) {
        return tx("Do you want to emit the statements for %1 selected customer(s)?",
                  "Voulez-vous émettre les relevés pour %1 client(s) sélectionné(s) ?")
            .arg(n);
    };
    t.processing = tx("Processing statements...", "Traitement des relevés...");
    t.mailing = tx("Sending statements by email...", "Envoi des relevés par email...");
    t.allMailed = tx("All statements have been sent by email.",
                     "Tous les relevés ont été envoyés par email.");
    // Copied out because the function must own its text: `t` is local to this method. The count is
    // ignored, so `processed` gives the very sentence of allMailed, which the flag below declares
    // to the run.
    const QString allMailed = t.allMailed;
    t.processed = [allMailed](int) { return allMailed; };
    t.processedSaysAllMailed = true;
    t.pdfSaving = tx("Saving PDFs...", "Enregistrement des PDF...");
    t.pdfProgress = [](int position, int count, const QString &code) {
        return tx("Saving %1 / %2 (Customer: %3)", "Enregistrement %1 / %2 (Client : %3)")
            .arg(position)
            .arg(count)
            .arg(code);
    };
    // The documents are left unnamed in this signature: the message lists only the failed
    // customers, not the whole batch.
    t.pdfFailed = [](const QStringList &failed, const QList<IssuingDocument> &) {
        return tx("Saving failed for: ", "Échec de l'enregistrement pour : ")
               + failed.join(QStringLiteral(", "));
    };
    t.pdfSaved = [](const QList<IssuingDocument> &) {
        return tx("Statement PDFs saved.", "PDF des relevés enregistrés.");
    };
    t.printing = tx("Printing statements...", "Impression des relevés...");
    t.printProgress = [](int position, int count, const QString &code) {
        return tx("Printing %1 / %2 (Customer: %3)", "Impression %1 / %2 (Client : %3)")
            .arg(position)
            .arg(count)
            .arg(code);
    };
    t.printed = [](const QList<IssuingDocument> &) {
        return tx("Statements printed.", "Relevés imprimés.");
    };
    t.partialTitle = tx("Partial success", "Succès partiel");
    // The id is filled in first, then label and error in a single pass, so a percent sign and
    // digit inside the label are not taken for a place to fill. Id 42, label C001 and error
    // "timeout" give "Error saving statement PDF 42-C001: timeout".
    t.pdfSaveErrorLog = [](const IssuingDocument &document, const QString &error) {
        return QStringLiteral("Error saving statement PDF %1-%2: %3")
            .arg(document.id)
            .arg(document.label, error);
    };
    // The texts are copied here, so a change made to `t` after this line would be lost.
    member.texts = t;
    return member;
}

// The filter map and the controller are created in the initialiser list because buildListCard()
// hands both to the list. The cards come next, since assemble() takes them finished.
SaleInvoiceStatementEditionView::SaleInvoiceStatementEditionView(QWidget *parent)
    : BatchIssuingView(parent)
    , m_filters(makeFilterMap(kStatementRows, {{QStringLiteral("_Page"), 1}}))
    , m_controller(std::make_unique<ZavoDataListController<SaleInvoiceStatement>>())
{
    setObjectName(QStringLiteral("SaleInvoiceStatementEditionView"));
    auto *filterCard = buildFilterCard();
    auto *listCard = buildListCard();
    IssuingOptionsTexts texts;
    texts.sendCheckbox = tx("Send statements by email automatically",
                            "Envoyer les relevés par email automatiquement");
    texts.noSender = tx("No email address configured for statements. Please configure it in the "
                        "settings.",
                        "Aucune adresse e-mail configurée pour les relevés. Veuillez la configurer "
                        "dans les paramètres.");
    // The index carries the meaning in both option arrays: 0 for none, 1 for customers without
    // email, 2 for all. Reordering the texts would change what a choice says, not what it does.
    texts.printOptions[0] = tx("Do not print the statements", "Ne pas imprimer les relevés");
    texts.printOptions[1] = tx("Only print the statements of customers without email",
                               "Imprimer uniquement les relevés des clients sans email");
    texts.printOptions[2] = tx("Print all the statements", "Imprimer tous les relevés");
    texts.pdfOptions[0] = tx("Do not generate the PDFs", "Ne pas générer les PDF");
    texts.pdfOptions[1] = tx("Only generate the PDFs of customers without email",
                             "Générer uniquement les PDF des relevés des clients sans email");
    texts.pdfOptions[2] = tx("Generate all the statement PDFs", "Générer tous les PDF des relevés");
    IssueBar bar;
    bar.counterName = QStringLiteral("statementBottomCounter");
    bar.cancelName = QStringLiteral("statementCancel");
    bar.issueName = QStringLiteral("statementIssue");
    bar.issueText = tx("Emit", "Émettre");
    bar.onIssue = [this] { emitStatements(); };
    assemble(filterCard, listCard, texts, bar);
    // A zero delay puts the request off until the event loop runs, after the constructor has
    // returned. With `this` as context, the call is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this] {
        fetchDocumentConfig(QStringLiteral("SALE_INVOICE_STATEMENT"));
    });
}

SaleInvoiceStatementEditionView::~SaleInvoiceStatementEditionView() = default;

// Both ends are needed and both count: a start and an end on the same day are valid, a start on
// the 5th with an end on the 1st is not. Loading, the buttons and the start of a run all rely on
// this one test.
bool SaleInvoiceStatementEditionView::hasPeriod() const
{
    return m_start && m_end && *m_start <= *m_end;
}

QWidget *SaleInvoiceStatementEditionView::buildFilterCard()
{
    const batch_edition::Card filters = batch_edition::card(this);
    QWidget *body = filters.body;

    QLabel *periodCaption
        = statementCaption(tx("Invoice statement between", "Relevé des factures entre"), body);
    m_startPicker = new ZavoDatePicker(body);
    m_startPicker->setObjectName(QStringLiteral("statementStart"));
    m_endPicker = new ZavoDatePicker(body);
    m_endPicker->setObjectName(QStringLiteral("statementEnd"));
    // A picker commits on every focus loss: only a new date changes the period.
    connect(m_startPicker, &ZavoDatePicker::dateCommitted, this, [this](const auto &date) {
        // Reduced to the day, so a different time of day is not a change; an emptied picker gives
        // no value and clears this end. setPeriod() stores the day before it writes to the picker,
        // so a commit of that same day would find nothing to do.
        const auto day = date ? std::optional(date->date()) : std::nullopt;
        if (day != m_start)
            setPeriod(day, m_end);
    });
    connect(m_endPicker, &ZavoDatePicker::dateCommitted, this, [this](const auto &date) {
        const auto day = date ? std::optional(date->date()) : std::nullopt;
        if (day != m_end)
            setPeriod(m_start, day);
    });
    batch_edition::addRangeRow(filters, periodCaption, m_startPicker, tx("and", "et"), m_endPicker);

    QLabel *searchCaption = statementCaption(tx("Customer", "Client"), body);
    m_search = new QLineEdit(body);
    m_search->setObjectName(QStringLiteral("statementSearch"));
    m_search->setPlaceholderText(tx("Search", "Recherche"));
    m_search->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                        QLineEdit::LeadingPosition);
    // Typing alone starts no search; Enter applies the filters as the See button does.
    connect(m_search, &QLineEdit::returnPressed, this, &SaleInvoiceStatementEditionView::applyFilters);
    batch_edition::addFieldRow(filters, searchCaption, m_search);

    // Builds both period filters the same way. The id field is handed out through the reference
    // parameter and the selector is returned, because resetFilters() needs the two of them to
    // empty a filter.
    const auto valueField = [&filters, body](const QString &label,
                                             ETypeList kind,
                                             const char *name,
                                             QLineEdit *&id,
                                             std::optional<QString> &code) {
        const auto made = batch_edition::addValueFilter(filters,
                                                        statementCaption(label, body),
                                                        kind,
                                                        QString::fromLatin1(name),
                                                        code,
                                                        true);
        id = made.id;
        return made.selector;
    };
    m_billing = valueField(tx("Billing period", "Période de facturation"),
                           ETypeList::billingPeriods,
                           "statementBillingPeriod",
                           m_billingId,
                           m_billingPeriod);
    m_statement = valueField(tx("Statement period", "Période de relevé"),
                             ETypeList::statementPeriods,
                             "statementStatementPeriod",
                             m_statementId,
                             m_statementPeriod);

    const auto buttons = batch_edition::filterButtons(filters,
                                                      QStringLiteral("statement"),
                                                      batch_edition::ResetLook::link);
    // Kept as a member so that refresh() can disable it while there is no valid period; the reset
    // button stays usable and needs no member.
    m_see = buttons.see;
    connect(buttons.reset,
            &QAbstractButton::clicked,
            this,
            &SaleInvoiceStatementEditionView::resetFilters);
    connect(m_see, &QAbstractButton::clicked, this, &SaleInvoiceStatementEditionView::applyFilters);
    return filters.card;
}

// Built anew from m_sort each time: the sort arrow is part of the column, so a change of order
// shows only after the list receives a new set.
QList<ZavoDataColumn> SaleInvoiceStatementEditionView::columns() const
{
    QList<ZavoDataColumn> out;
    // The key serves twice: it is compared with m_sort to place the arrow, and it comes back
    // through onSort to become the field name in the request.
    const auto add = [&](const QString &label, const char *key, ZavoColumnSize size, bool numeric) {
        ZavoDataColumn c;
        c.label = label;
        c.size = size;
        c.numeric = numeric;
        if (numeric)
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        c.sortKey = QString::fromLatin1(key);
        if (m_sort && m_sort->first == QLatin1String(key))
            c.sortState = m_sort->second == QLatin1String("ASC") ? ZavoSortState::ascending
                                                                  : ZavoSortState::descending;
        // The cast is needed because this method is const while a click on the heading changes the
        // view. The callback lives in the list's copies of the column, so it holds a guarded
        // pointer and does nothing once the view is gone.
        QPointer<SaleInvoiceStatementEditionView> self(const_cast<SaleInvoiceStatementEditionView *>(this));
        c.onSort = [self](const QString &sortKey) {
            if (self)
                self->sortBy(sortKey);
        };
        out << c;
    };
    // The order must match the cells made in rowBuilder, from code to amount including tax. A
    // column added or moved here needs the same change there, or values appear under the wrong
    // heading.
    add(QStringLiteral("Code"), "code", ZavoColumnSize::small, false);
    add(tx("Company name", "Nom société"), "company_name", ZavoColumnSize::large, false);
    add(tx("Trading name", "Raison"), "commercial_name", ZavoColumnSize::medium, false);
    add(QStringLiteral("Email"), "statement_email", ZavoColumnSize::large, false);
    add(tx("Excl. tax", "HT"), "amount_excluding_tax", ZavoColumnSize::small, true);
    add(tx("VAT", "TVA"), "vat_amount", ZavoColumnSize::small, true);
    add(tx("Incl. tax", "TTC"), "amount", ZavoColumnSize::small, true);
    return out;
}

// Stacks two pages, the message for a missing period and the table, between which refresh()
// switches.
QWidget *SaleInvoiceStatementEditionView::buildListCard()
{
    auto *card = new ZavoShadowContainer(this);
    card->setHeaderShown(false);
    auto *body = new QWidget(card);
    auto *outer = new QVBoxLayout(body);
    m_listArea = new QStackedWidget(body);
    auto *information = new QWidget(m_listArea);
    auto *centre = new QVBoxLayout(information);
    m_noPeriod = new ZavoInstructionBox(tx("Enter an invoicing period to display the statements "
                                           "to emit.",
                                           "Saisissez une période de facturation pour afficher "
                                           "les relevés à émettre."),
                                        information);
    m_noPeriod->setObjectName(QStringLiteral("statementNoPeriod"));
    // Across the card: as tall as its wrapped message needs (a centred
    // box is only ever given the height of its hint).
    centre->addStretch(1);
    centre->addWidget(m_noPeriod);
    centre->addStretch(1);
    // Must be added before the table pane: refresh() finds the message page as widget(0).
    m_listArea->addWidget(information);

    m_tablePane = new QWidget(m_listArea);
    auto *column = new QVBoxLayout(m_tablePane);
    column->setContentsMargins(0, 0, 0, 0);
    const auto header = batch_edition::selectionHeader(m_tablePane,
                                                       column,
                                                       QStringLiteral("statement"));
    m_counter = header.counter;
    connect(header.none,
            &QAbstractButton::clicked,
            this,
            &SaleInvoiceStatementEditionView::deselectAll);
    connect(header.all,
            &QAbstractButton::clicked,
            this,
            &SaleInvoiceStatementEditionView::selectAll);

    ZavoDataListConfig<SaleInvoiceStatement> config;
    config.showHeader = false;
    config.showCheckbox = true;
    config.dataRowHeight = 40;
    config.headingRowHeight = 40;
    config.columns = columns();
    config.filters = m_filters;
    // The list calls this for its pages, and selectAll() calls the same method directly, so both
    // apply the same period and filters.
    config.loadItems = [this](ZavoFilterMap filters) { return loadStatements(filters); };
    config.rowBuilder = [](const SelectionItem<SaleInvoiceStatement> &item, int) {
        const SaleInvoiceStatement &s = item.item;
        ZavoDataCell company(s.companyName);
        company.bold = true;
        const auto amount = [](double value, bool bold) {
            ZavoDataCell cell(statementAmount(value));
            cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
            cell.bold = bold;
            return cell;
        };
        ZavoDataRow row;
        row.row.cells = {ZavoDataCell(s.code),
                         company,
                         ZavoDataCell(s.commercialName),
                         ZavoDataCell(s.statementEmail.value_or(QString())),
                         amount(s.amountExcludingTax, false),
                         amount(s.vatAmount, false),
                         amount(s.amount, true)};
        // The tick comes from the item the list passes in, not from m_selection.
        row.row.selected = item.isSelected;
        return row;
    };
    // The list keeps the ticked customers across pages, in the order ticked,
    // and recognises a reloaded row by its customer.
    const auto follow = [this] {
        // Takes the controller's selection as it stands after the change, or an empty list if it
        // has none, in place of adding and removing rows one by one. The two copies thus cannot
        // drift apart on a click.
        const auto kept = m_controller->getSelectedItems();
        m_selection = kept ? *kept : QList<SaleInvoiceStatement>();
        refresh();
    };
    config.onSelectionChanged = [follow](const SaleInvoiceStatement &, int, std::optional<bool>) {
        follow();
    };
    config.onSelectAll = [follow](bool) { follow(); };
    config.controller = m_controller.get();
    // The configuration is moved into the list, so `config` must not be used after this line.
    // Later changes go through m_list->config() and setConfig(), as in sortBy().
    m_list = new ZavoDataList<SaleInvoiceStatement>(std::move(config), m_tablePane);
    m_list->setObjectName(QStringLiteral("statementList"));
    column->addWidget(m_list, 1);

    auto *line = new QFrame(m_tablePane);
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);
    m_periodTotal = new QLabel(m_tablePane);
    m_periodTotal->setObjectName(QStringLiteral("statementPeriodTotal"));
    QFont strong = m_periodTotal->font();
    strong.setBold(true);
    m_periodTotal->setFont(strong);
    m_selectionTotal = new QLabel(m_tablePane);
    m_selectionTotal->setObjectName(QStringLiteral("statementSelectionTotal"));
    column->addWidget(m_periodTotal);
    column->addWidget(m_selectionTotal);
    m_listArea->addWidget(m_tablePane);
    outer->addWidget(m_listArea, 1);
    card->setContent(body);
    return card;
}

// Turns the filter map and the state of the view into one request. Page, size and the presence of
// a sort come from the map; the period, search text and period codes come from the view. The reply
// also updates the period totals, so even a load made by selectAll() refreshes them.
QFuture<std::optional<ZavoList<SaleInvoiceStatement>>> SaleInvoiceStatementEditionView::loadStatements(
    const ZavoFilterMap &map)
{
    using Answer = std::optional<ZavoList<SaleInvoiceStatement>>;
    // Answers at once with no value and sends nothing. The two dates are dereferenced further
    // down, which this test makes valid.
    if (!hasPeriod())
        return QtFuture::makeReadyFuture(Answer());
    SaleInvoiceStatementFilters filters;
    filters.page = map->value(QStringLiteral("_Page"), 0).toInt();
    filters.take = map->value(QStringLiteral("_Take"), -1).toInt();
    // Both conditions matter: the map of selectAll() has no sort key, so its request goes out
    // unsorted even when the list has an order.
    if (map->contains(QStringLiteral("_SortBy")) && m_sort)
        filters.sortBy = {SortLevel{m_sort->first, m_sort->second}};
    filters.invoiceDateFrom = statementDate(*m_start);
    filters.invoiceDateTo = statementDate(*m_end);
    // Read at load time and trimmed; a field holding only spaces sets no search filter.
    const QString search = m_search->text().trimmed();
    if (!search.isEmpty())
        filters.search = search;
    if (m_billingPeriod)
        filters.billingPeriods = QList<QString>{*m_billingPeriod};
    if (m_statementPeriod)
        filters.statementPeriods = QList<QString>{*m_statementPeriod};
    QPointer<SaleInvoiceStatementEditionView> self(this);
    return SaleService::searchSaleInvoiceStatements(filters).then(
        this, [self](const ZavoResponseDTO<SaleInvoiceStatementList> &reply) -> Answer {
            if (!self)
                return std::nullopt;
            const auto found = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            // A failed read zeroes the totals too, so this flag is what lets refresh() tell it
            // from a period with no statements.
            self->m_periodUnread = !found;
            // The count and the amounts come from the reply's own totals, not from adding up the
            // rows of the page.
            self->m_periodCount = found ? found->statements.totalListCount : 0;
            self->m_periodAmountExcludingTax = found ? found->totalAmountExcludingTax : 0;
            self->m_periodVatAmount = found ? found->totalVatAmount : 0;
            self->m_periodAmount = found ? found->totalAmount : 0;
            // The labels are updated before the signal, so a listener on loaded() finds the screen
            // already in step with the reply.
            self->refresh();
            emit self->loaded();
            if (!found)
                return std::nullopt;
            return found->statements;
        });
}

// Changes the period as a whole: values, pickers, ticks and totals together. The ticked rows hold
// amounts of the former period, so they cannot be kept. The reload comes last because
// loadStatements() reads m_start and m_end.
void SaleInvoiceStatementEditionView::setPeriod(std::optional<QDate> start, std::optional<QDate> end)
{
    m_start = start;
    m_end = end;
    m_startPicker->setValue(start ? std::optional(QDateTime(*start, QTime(0, 0))) : std::nullopt);
    m_endPicker->setValue(end ? std::optional(QDateTime(*end, QTime(0, 0))) : std::nullopt);
    m_selection.clear();
    // Clears the previous totals before the new reply. Without a valid period no reply comes at
    // all, so old figures would otherwise stay in the fields.
    m_periodUnread = false;
    m_periodCount = 0;
    m_periodAmountExcludingTax = m_periodVatAmount = m_periodAmount = 0;
    m_controller->unselectAll();
    refresh();
    m_controller->goToPage(1);
}

// The ticks are dropped first, since customers left out by the new filters could otherwise still
// be emitted unseen. Going to page 1 matters because the narrower list may not reach the current
// page.
void SaleInvoiceStatementEditionView::applyFilters()
{
    deselectAll();
    m_controller->goToPage(1);
}

// Emptying an id field is followed by idControllerChanged() so that its selector takes note of the
// change. setPeriod() closes the sequence: it clears the ticks and refreshes, and with no period
// left the reload sends no request.
void SaleInvoiceStatementEditionView::resetFilters()
{
    m_search->clear();
    m_billingPeriod.reset();
    m_statementPeriod.reset();
    m_billingId->clear();
    m_statementId->clear();
    m_billing->idControllerChanged();
    m_statement->idControllerChanged();
    setPeriod(std::nullopt, std::nullopt);
}

// Reads all matching rows in one request of its own, because the list holds only the current page.
void SaleInvoiceStatementEditionView::selectAll()
{
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<SaleInvoiceStatementEditionView> self(this);
    // Every row of the period and filters, in no particular order.
    loadStatements(makeFilterMap(-1, {{QStringLiteral("_Page"), 1}}))
        .then(this, [self, ticket](const std::optional<ZavoList<SaleInvoiceStatement>> &found) {
            // Comes before the early return, so the dialog is closed on a failed read as well; the
            // ticket tells which dialog to hide.
            DialogHelper::hideLoadingDialog(ticket);
            // A failed read keeps the selection the user had.
            if (!self || !found)
                return;
            // The reply replaces the earlier ticks and is not added to them, so no customer ticked
            // before appears twice. The controller gets the same rows to show them ticked.
            self->m_selection = found->dataList;
            self->m_controller->setSelectedItems(self->m_selection);
            self->refresh();
        });
}

// Both copies are emptied: the controller's for the ticks on screen, m_selection for the totals
// and the run.
void SaleInvoiceStatementEditionView::deselectAll()
{
    m_controller->unselectAll();
    m_selection.clear();
    refresh();
}

// Cycles through three states on one column: clicking "code" gives ASC, then DESC, then no sort. A
// click on another column starts again at ASC, whatever the state of the first. The ticked
// customers are kept.
void SaleInvoiceStatementEditionView::sortBy(const QString &key)
{
    if (!m_sort || m_sort->first != key)
        m_sort = std::pair{key, QStringLiteral("ASC")};
    else if (m_sort->second == QLatin1String("ASC"))
        m_sort->second = QStringLiteral("DESC");
    else
        m_sort.reset();
    // The key must follow m_sort, since loadStatements() sorts only when both are present.
    if (m_sort)
        m_filters->insert(QStringLiteral("_SortBy"),
                          QVariantMap{{m_sort->first, m_sort->second}});
    else
        m_filters->remove(QStringLiteral("_SortBy"));
    // Has to come after m_sort is settled, because columns() reads it to place the arrow; the
    // reload then fetches the rows in the new order.
    auto config = m_list->config();
    config.columns = columns();
    m_list->setConfig(std::move(config));
    m_controller->reload();
    refresh();
}

// Derives the visible state from the members and changes none of them, so it can be called again
// at no risk to the selection. The order of calls elsewhere is therefore state first, refresh()
// after.
void SaleInvoiceStatementEditionView::refresh()
{
    m_listArea->setCurrentWidget(hasPeriod() ? m_tablePane : m_listArea->widget(0));
    m_see->setEnabled(hasPeriod());
    const QString count = tx("%1 selected", "%1 selectionné(s)").arg(m_selection.size());
    m_counter->setText(count);
    m_bottomCounter->setText(count);
    // Totals whose read failed are not a period without statements.
    m_periodTotal->setText(m_periodUnread
                               ? tx("Period total: could not be read", "Total période : lecture impossible")
                               : totalsLine(tx("Period total (%1 statement(s))",
                                               "Total période (%1 relevé(s))")
                                                .arg(m_periodCount),
                                            m_periodAmountExcludingTax,
                                            m_periodVatAmount,
                                            m_periodAmount));
    // Adds up the ticked rows on every page, not just the visible one, from the amounts stored
    // with them. Rows of 100 + 20 = 120 and 50 + 10 = 60 show 150, 30 and 180.
    double excludingTax = 0, vat = 0, amount = 0;
    for (const SaleInvoiceStatement &s : std::as_const(m_selection)) {
        excludingTax += s.amountExcludingTax;
        vat += s.vatAmount;
        amount += s.amount;
    }
    // Hidden when nothing is ticked, so no line of zeros appears below the period total.
    m_selectionTotal->setVisible(!m_selection.isEmpty());
    m_selectionTotal->setText(
        totalsLine(tx("Selection total", "Total sélection"), excludingTax, vat, amount));
    // While a run is under way the issue button is disabled and the options are marked busy; the
    // button also needs at least one ticked customer.
    const bool busy = m_run->state() == DocumentIssuingRun::State::running;
    m_issue->setEnabled(!m_selection.isEmpty() && !busy);
    m_options->setBusy(busy);
}

// Takes a snapshot of the ticked customers and the period, then leaves the delivery to startRun(),
// whose future it returns.
QFuture<IssuingRunResult> SaleInvoiceStatementEditionView::emitStatements()
{
    QList<IssuingDocument> documents;
    // A document here stands for a customer: its id is the customer's, which the statement fetch
    // expects, its label the customer code shown in progress and failure texts. The third value
    // says whether the customer has a statement address.
    for (const SaleInvoiceStatement &s : std::as_const(m_selection))
        documents << IssuingDocument{s.customerId, s.code, s.hasStatementEmail()};
    // Without a period an empty date stands in, only so that the member can be built; startCheck
    // below then answers its message.
    IssuingRunMember member = statementMember(m_start.value_or(QDate()), m_end.value_or(QDate()));
    QPointer<SaleInvoiceStatementEditionView> self(this);
    // No value means the run may start; a text is the reason it may not. The period is tested when
    // the check is called, not when the member is built, and a view that is gone also answers the
    // refusal.
    member.startCheck = [self]() -> std::optional<QString> {
        if (self && self->hasPeriod())
            return std::nullopt;
        return tx("Please select a valid invoice period (start and end date).",
                  "Veuillez sélectionner une période de facture valide (date de début et de fin).");
    };
    // The selection stays as it was.
    return startRun(member, documents);
}

void SaleInvoiceStatementEditionView::reloadList()
{
    m_controller->reload();
}

} // namespace zavo

#include "moc_sale_invoice_statement_edition_view.cpp"
