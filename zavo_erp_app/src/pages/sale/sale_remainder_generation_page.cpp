/*
 * Shows the order lines waiting for a remainder, grouped by customer, and lets the user tick lines
 * and generate or abandon their remainders in one run. Filters set by the widgets go into
 * m_filter, loadData() sends it to the server, listLoaded() keeps the newest answer, and
 * showList() narrows that by the search text before giving it to the model and the view. Ticks
 * live in m_selection, which the model reads through a pointer, so a change to them is followed by
 * selectionChanged(). Both runs ask for confirmation, share m_running as their lock and reload the
 * list after a success.
 */
#include "pages/sale/sale_remainder_generation_page.h"

#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "core/client_clock.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "l10n/ui_language.h"
#include "models/sale/sale_header.h"
#include "pages/sale/remainder_generation/remainder_generation_failures_view.h"
#include "pages/sale/remainder_generation/remainder_group_model.h"
#include "pages/sale/remainder_generation/remainder_group_view.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace remainder_page {

// Written as 0xAARRGGBB; the FF in front makes them opaque, which matters because they are read
// with QColor::fromRgba().
constexpr QRgb kMuted = 0xFF737373;
constexpr QRgb kAccent = 0xFF5E81A2;
constexpr QRgb kIdle = 0xFFE5E5E5;
constexpr QRgb kDisabled = 0xFFD4D4D4;

// `colour` in a shade that reads on the theme's page and cards.
QColor readableOnPage(QRgb colour)
{
    // The fill is passed as transparent because the text has no background of its own.
    return readableOnThemeFill(ZavoTheme::current(), QColor::fromRgba(colour), Qt::transparent);
}

// A counter card: a grey label above a large bold value.
QWidget *statCard(QLabel *&title, QLabel *&value, const QString &name, QRgb valueColour)
{
    // The two labels go back through the reference parameters, so the caller's members point at
    // them once this returns. The title stays empty here; retranslate() writes it.
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 10, 16, 10);
    title = new QLabel;
    QLabel *caption = title;
    // The shade is worked out inside the callback, so a later run picks up the theme of that
    // moment instead of a colour fixed at construction.
    followTheme(caption, [caption] {
        caption->setStyleSheet(QStringLiteral("color: %1;").arg(readableOnPage(kMuted).name()));
    });
    value = new QLabel(QStringLiteral("0"));
    value->setObjectName(name + QStringLiteral("Value"));
    QLabel *figure = value;
    followTheme(figure, [figure, valueColour] {
        // A valueColour of 0 means no colour of its own: the style sheet then holds just the font
        // size and weight, and the label keeps the theme's text colour.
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
    return button;
}

// Sets the state and its colour together, so a disabled button is grey whatever colour it has when
// enabled. The text stays white in both cases.
void paintEnabled(ZavoElevatedButton *button, bool enabled, QRgb colour = kAccent)
{
    button->setEnabled(enabled);
    button->setBackgroundColor(QColor::fromRgba(enabled ? colour : kDisabled));
    button->setForegroundColor(Qt::white);
}

} // namespace remainder_page

using namespace remainder_page;
namespace rules = remainder_generation;

// The model is created in the initialiser list because buildList() hands it to the view. The build
// methods must all have run before retranslate(), which writes to the labels, fields and buttons
// they create.
SaleRemainderGenerationPage::SaleRemainderGenerationPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new RemainderGroupModel(this))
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
    // Kept as a plain QBoxLayout because resizeEvent() turns its direction when the window gets
    // narrow.
    m_bar = new QBoxLayout(QBoxLayout::LeftToRight);
    m_filterRow = buildFilterRow();
    m_actionsRow = buildActions();
    m_bar->addWidget(m_filterRow, 1);
    m_bar->addWidget(m_actionsRow, 0, Qt::AlignRight);
    bodyLayout->addLayout(m_bar);
    bodyLayout->addWidget(buildList(), 1);
    frame->setContent(body);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(buildStats());
    layout->addWidget(frame, 1);
    // Focus given to the page goes on to the grouped list, so the keyboard works there at once.
    setFocusProxy(m_groups);
    retranslate();
    // The list is read once the page has been drawn.
    m_firstLoad.queue(this, [this] { loadData(); });
}

SaleRemainderGenerationPage::~SaleRemainderGenerationPage() = default;

// Stacks the loader, the empty message and the grouped list as three pages of which one is
// visible; showList() chooses it. The view's signals carry positions, which the slots check
// against the model before using them.
QWidget *SaleRemainderGenerationPage::buildList()
{
    m_listStack = new QStackedWidget;
    m_loader = new ZavoLoader;
    m_loader->setObjectName(QStringLiteral("saleRemainderGenerationLoader"));
    m_empty = new QLabel;
    m_empty->setObjectName(QStringLiteral("saleRemainderGenerationEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_groups = new RemainderGroupView(m_model);
    connect(m_groups,
            &RemainderGroupView::groupToggled,
            this,
            &SaleRemainderGenerationPage::toggleCustomer);
    connect(m_groups,
            &RemainderGroupView::lineToggled,
            this,
            &SaleRemainderGenerationPage::toggleLine);
    connect(m_groups,
            &RemainderGroupView::orderOpened,
            this,
            &SaleRemainderGenerationPage::openOrderOf);
    m_listStack->addWidget(m_loader);
    m_listStack->addWidget(m_empty);
    m_listStack->addWidget(m_groups);
    m_listStack->setCurrentWidget(m_groups);
    return m_listStack;
}

// The returned future finishes after listLoaded() has run, which lets reloadAfterRun() wait for
// the new list before it reports the end of a run.
QFuture<void> SaleRemainderGenerationPage::loadData()
{
    m_loading = true;
    // Numbers the loads so that a slow answer can't overwrite a newer one. With loads 1 and 2
    // under way, m_request is 2; if answer 1 comes last, listLoaded() compares 1 with 2 and drops
    // it.
    const int request = ++m_request;
    // Called after m_loading is set, so the old lines leave the view and the loader appears before
    // the request is sent.
    showList();
    using Answer = ZavoResponseDTO<ZavoList<RemainderGenerationCustomer>>;
    return SaleRemainderService::getRemaindersForGeneration(m_filter)
        .then(this, [this, request](const Answer &envelope) {
            const auto answer = ApiHelpers::readResponse(envelope, this, false, true).result();
            // Separates a read that failed from one that brought nothing. Only a failed outcome
            // without an answer counts as unread; an empty answer gives the ordinary "no
            // remainders" message.
            const bool unread = ApiHelpers::readOutcome(envelope)
                                == ApiHelpers::ReadOutcome::failed;
            listLoaded(request,
                       answer ? answer->dataList : QList<RemainderGenerationCustomer>(),
                       unread && !answer);
        });
}

// A failed load leaves the list empty and says it could not be read; an
// answer to an older load is dropped.
void SaleRemainderGenerationPage::listLoaded(int request,
                                             const QList<RemainderGenerationCustomer> &customers,
                                             bool unread)
{
    if (request != m_request)
        return;
    m_loading = false;
    m_unread = unread;
    m_customers = customers;
    // The ticks belong to the list being replaced, so they go before showList() draws the new one.
    m_selection.clear();
    showList();
    emit dataLoaded();
}

void SaleRemainderGenerationPage::setSearchText(const QString &text)
{
    // The same text again would rebuild the model for nothing.
    if (text == m_searchText)
        return;
    m_searchText = text;
    showList();
}

// The search narrows what was loaded: no request, the ticks stay.
void SaleRemainderGenerationPage::showList()
{
    // m_shown is what the user can see: empty during a load, otherwise the customers that match
    // the search. The counters and "Select all" work on it, while m_customers keeps the whole
    // answer.
    m_shown = m_loading ? QList<RemainderGenerationCustomer>()
                        : rules::filteredCustomers(m_customers, m_searchText);
    // The model receives the address of m_selection, not a list of ticks of its own. Changes made
    // to the ticks afterwards reach the screen through RemainderGroupModel::selectionChanged().
    m_model->setCustomers(m_shown, &m_selection, ClientClock::today(), uiIsFrench());
    // Asked before the page of the stack changes, because hiding a page that has the focus makes
    // Qt move the focus elsewhere.
    const bool focused = m_listStack->hasFocus() || m_listStack->isAncestorOf(focusWidget());
    QWidget *shown = m_groups;
    if (m_loading)
        shown = m_loader;
    else if (m_shown.isEmpty())
        shown = m_empty;
    m_empty->setText(emptyMessage());
    m_listStack->setCurrentWidget(shown);
    // Focus returns to the list only if it was inside the stack; someone typing in the search
    // field keeps the cursor there while the list narrows.
    if (focused && m_listStack->currentWidget() == m_groups)
        m_groups->setFocus(Qt::OtherFocusReason);
    refreshChrome();
}

// Stores one bound of the delivery period, the start if `from` is true and the end if not, and
// resets paging and sorting. It sends no request; an empty date removes the bound.
void SaleRemainderGenerationPage::setDate(bool from, const std::optional<QDateTime> &date)
{
    const std::optional<ZavoDateTime> value = date ? std::optional(ZavoDateTime::fromQDateTime(*date))
                                                   : std::nullopt;
    (from ? m_filter.deliveryDateFrom : m_filter.deliveryDateTo) = value;
    m_filter.page = 0;
    m_filter.take = -1;
    m_filter.sortBy.clear();
}

// A date typed without Enter counts from the next load on.
void SaleRemainderGenerationPage::takeTypedDates()
{
    // Both fields are read again, so a field that has been emptied also clears its bound.
    for (bool from : {true, false})
        setDate(from, (from ? m_from : m_to)->date());
}

void SaleRemainderGenerationPage::toggleCancelled()
{
    m_filter.showCancelled = !m_filter.showCancelled;
    m_filter.page = 0;
    m_filter.take = -1;
    m_filter.sortBy.clear();
    // The switch's text and colours depend on showCancelled, so they are redrawn right after the
    // flip, without waiting for the answer.
    retranslate();
    loadData();
}

void SaleRemainderGenerationPage::toggleSelectAll()
{
    // Takes the ids from m_shown, so lines hidden by the search are not among those handed over.
    m_selection.toggleAll(rules::plannedIds(m_shown));
    selectionChanged();
}

void SaleRemainderGenerationPage::toggleCustomer(int group)
{
    // The position comes from the view; one outside the model's groups is ignored rather than used
    // as an index.
    if (group < 0 || group >= m_model->groupCount())
        return;
    m_selection.toggleAll(m_model->group(group).plannedIds);
    selectionChanged();
}

void SaleRemainderGenerationPage::toggleLine(int group, int line)
{
    if (group < 0 || group >= m_model->groupCount())
        return;
    const auto &lines = m_model->group(group).lines;
    if (line < 0 || line >= lines.size())
        return;
    // `line` is a position within its group, not an id; it has to be checked against this group's
    // own lines first.
    m_selection.toggleLine(lines[line].entry.line);
    selectionChanged();
}

// Repaints the ticks and the chrome without setting the customers again, so the model keeps its
// content. Call it after each change to m_selection made by a click.
void SaleRemainderGenerationPage::selectionChanged()
{
    m_model->selectionChanged();
    refreshChrome();
}

void SaleRemainderGenerationPage::openOrderOf(int group, int line)
{
    if (group < 0 || group >= m_model->groupCount())
        return;
    const auto &lines = m_model->group(group).lines;
    if (line >= 0 && line < lines.size())
        openOrder(lines[line].entry.headerId);
}

// Reads the order afresh from the server, opens it in the editor and reloads the list on return.
// If the order can't be read or the page has no router, nothing opens.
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
    // The ids are fixed at this point and captured by the callbacks, so the number in the
    // question, the lines sent and the lines checked against the answer are the same set.
    const QList<qint64> ids = selectedIds();
    // m_running is shared with cancelSelected(): neither run can start while the other is waiting
    // for its answer.
    if (ids.isEmpty() || m_running)
        return;
    const QString message = tx("Do you want to generate the %1 selected remainder(s)?",
                               "Voulez-vous générer les %1 reliquat(s) sélectionné(s) ?")
                                .arg(ids.size());
    QPointer<SaleRemainderGenerationPage> self(this);
    DialogHelper::confirm(this, message, tx("Generate remainders", "Générer les reliquats"))
        .then(this, [self, ids](std::optional<bool> yes) {
            // A dialog closed without a choice gives no value, which counts as a no.
            if (!self || !yes.value_or(false))
                return;
            // One run at a time: a second press while the first runs would send the lines twice.
            self->m_running = true;
            self->refreshChrome();
            const LoadingTicket ticket = DialogHelper::showLoadingDialog(self.data());
            SaleRemainderService::generateRemainders(ids)
                .then(self.data(),
                      [self, ticket, ids](
                          const ZavoResponseDTO<QList<RemainderGenerationResult>> &envelope) {
                          DialogHelper::hideLoadingDialog(ticket);
                          if (!self)
                              return;
                          // Must come before refreshChrome(), which keeps both run buttons
                          // disabled as long as it is set.
                          self->m_running = false;
                          const auto results = changeAnswer(envelope, self.data());
                          // Without a usable answer the list and its ticks stay as they are, so
                          // the user can try again. runFinished() is still emitted, so a listener
                          // is told of the end in this case too.
                          if (!results) {
                              self->refreshChrome();
                              emit self->runFinished();
                              return;
                          }
                          self->generationAnswered(ids, *results);
                      });
        });
}

// A line sent that the answer gives no result for was not generated either:
// it is reported with the failures, by what the list shows of it.
QList<RemainderGenerationResult> SaleRemainderGenerationPage::unansweredLines(
    const QList<qint64> &sent, const QList<RemainderGenerationResult> &results) const
{
    // Compares the ids sent with the detailId of the results. For 11, 12 and 13 sent and results
    // for 11 and 13, the list returned holds one entry, for 12.
    QList<RemainderGenerationResult> missing;
    for (const qint64 id : sent) {
        if (std::any_of(results.cbegin(),
                        results.cend(),
                        [id](const RemainderGenerationResult &result) {
                            return result.detailId == id;
                        }))
            continue;
        // `success` is not set here; its default has to be false for generationAnswered() to count
        // the line as a failure.
        RemainderGenerationResult line;
        line.detailId = id;
        line.errorMessage
            = tx("The server gave no result for this line: its remainder was not "
                 "generated.",
                 "Le serveur n'a donné aucun résultat pour cette ligne : son reliquat "
                 "n'a pas été généré.");
        // Searches m_customers rather than m_shown, so a line the search hides is still described.
        // An id found nowhere is reported all the same, with just its id and the message.
        for (const RemainderGenerationCustomer &customer : m_customers)
            for (const RemainderGenerationOrder &order : customer.orders)
                for (const RemainderGenerationLine &shown : order.lines)
                    if (shown.detailId == id) {
                        line.header = order.header;
                        line.productCode = shown.productCode;
                        line.label1 = shown.label1;
                    }
        missing.append(line);
    }
    return missing;
}

void SaleRemainderGenerationPage::generationAnswered(const QList<qint64> &sent,
                                                     QList<RemainderGenerationResult> results)
{
    // The unanswered lines are added before the failures are picked out; otherwise a run with
    // missing results could be announced as a full success. Three lines sent with two successes
    // returned give three results, one of them a failure.
    results.append(unansweredLines(sent, results));
    QList<RemainderGenerationResult> failures;
    for (const RemainderGenerationResult &result : results)
        if (!result.success)
            failures.append(result);
    if (failures.isEmpty()) {
        DialogHelper::showNotification(this,
                                       tx("Remainders successfully generated.",
                                          "Reliquats générés avec succès."),
                                       ToastKind::success);
        reloadAfterRun();
        return;
    }
    // The list is read again once the report is closed.
    QPointer<SaleRemainderGenerationPage> self(this);
    showFailures(failures).then(this, [self](std::optional<QVariant>) {
        if (self)
            self->reloadAfterRun();
    });
}

void SaleRemainderGenerationPage::reloadAfterRun()
{
    QPointer<SaleRemainderGenerationPage> self(this);
    // runFinished() waits for the reload, so a listener normally finds the new list in place. It
    // is emitted even if that load's answer was dropped for a newer one.
    loadData().then(this, [self] {
        if (self)
            emit self->runFinished();
    });
}

// The returned future finishes when the dialog closes, which is what the reload after a partly
// failed run waits for.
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

// Follows the same path as generateSelected(), except that the server answers with one bool for
// the whole batch: there is no report by line.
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
            // Set before the request leaves and drawn at once, so both run buttons are disabled
            // until the answer arrives.
            self->m_running = true;
            self->refreshChrome();
            SaleRemainderService::cancelRemainders(ids).then(
                self.data(), [self](const ZavoResponseDTO<bool> &envelope) {
                    if (!self)
                        return;
                    self->m_running = false;
                    // An answer of false abandoned nothing: the ticks stay for another try.
                    if (!changeMade(envelope, self.data())) {
                        self->refreshChrome();
                        emit self->runFinished();
                        return;
                    }
                    DialogHelper::showNotification(self.data(),
                                                   tx("Remainders successfully abandoned.",
                                                      "Reliquats abandonnés avec succès."),
                                                   ToastKind::success);
                    self->reloadAfterRun();
                });
        });
}
QWidget *SaleRemainderGenerationPage::buildStats()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 8);
    // The 0 leaves these figures in the theme's text colour; the selection count below gets the
    // accent colour.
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
    m_search->setMinimumWidth(160);
    m_search->setMaximumWidth(260);
    // Each edit filters the loaded list directly, without a request to the server.
    connect(m_search, &ZavoTextForm::textEdited, this, &SaleRemainderGenerationPage::setSearchText);
    layout->addWidget(m_search);
    for (bool from : {true, false}) {
        auto *field = new ZavoDateFormField;
        field->setObjectName(from ? QStringLiteral("remainderDeliveryFrom")
                                  : QStringLiteral("remainderDeliveryTo"));
        field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        field->setMinimumWidth(140);
        field->setMaximumWidth(170);
        // A committed date is only stored. The list is read with it on Enter, on refresh or when
        // the cancelled switch is pressed.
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
        // Has to come first, because toggleCancelled() starts the load itself and would otherwise
        // send the dates stored before.
        takeTypedDates();
        toggleCancelled();
    });
    layout->addWidget(m_cancelledSwitch);
    m_refresh = actionButton(QStringLiteral("remainderRefresh"));
    m_refresh->setIcon(magnifierIcon(Qt::white));
    connect(m_refresh, &QAbstractButton::clicked, this, [this] {
        takeTypedDates();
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

// Works out the counters and the state of the action buttons from the lists, the ticks and the
// loading and running flags. Call it whenever one of these changes; it must not run before the
// labels and buttons exist.
void SaleRemainderGenerationPage::refreshChrome()
{
    const int selected = int(m_selection.size());
    // Counts never read are not 0.
    const QString unreadCount = QStringLiteral("—");
    m_customersCount->setText(m_unread ? unreadCount : QString::number(m_shown.size()));
    m_linesCount->setText(m_unread ? unreadCount : QString::number(rules::lineCount(m_shown)));
    // Counts the ticks of the whole list, whereas the two counters above follow the search. With 5
    // lines ticked and a search that leaves 2, the lines card shows 2 and the selection card 5.
    m_selectionCount->setText(QString::number(selected));
    const QList<qint64> planned = rules::plannedIds(m_shown);
    // The test for an empty list keeps the "all ticked" icon from showing when there is nothing to
    // tick.
    const bool all = !planned.isEmpty() && m_selection.holdsAll(planned);
    m_selectAll->setIcon(kitIcon(all ? KitIcon::checkCircle : KitIcon::list, Qt::white));
    m_selectAll->setProperty("allTicked", all);
    paintEnabled(m_selectAll, !m_loading && !planned.isEmpty());
    m_abandon->setText(tx("Cancel (%1)", "Abandonner (%1)").arg(selected));
    paintEnabled(m_abandon, selected > 0 && !m_running, Palette::kError);
    m_generate->setText(tx("Generate remainders (%1)", "Générer les reliquats (%1)").arg(selected));
    paintEnabled(m_generate, selected > 0 && !m_running);
}

void SaleRemainderGenerationPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The dates are written in the language's order.
        if (!m_loading)
            m_model->setCustomers(m_shown, &m_selection, ClientClock::today(), uiIsFrench());
    }
    QWidget::changeEvent(event);
}

// A narrow window puts the actions under the filters rather than past the
// window's edge.
void SaleRemainderGenerationPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The filters count with their minimum width because they can shrink, the actions with their
    // preferred one. With 700 for the filters, 6 of spacing and 400 for the actions, 1106 is
    // needed: a room of 1000 stacks the two rows, one of 1200 keeps them side by side.
    const int needed = m_filterRow->minimumSizeHint().width() + m_bar->spacing()
                       + m_actionsRow->sizeHint().width();
    // The list's width is the room inside the frame, margins already taken off. The page's own
    // width stands in while the list has none.
    const int room = m_listStack->width() > 0 ? m_listStack->width() : width();
    m_bar->setDirection(room < needed ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void SaleRemainderGenerationPage::keyPressEvent(QKeyEvent *event)
{
    // Escape alone goes back. With a modifier, or without a router, the key goes on to the base
    // class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (Router *router = Router::of(this)) {
            router->pop();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

QString SaleRemainderGenerationPage::emptyMessage() const
{
    // The same empty list has two meanings, and m_unread tells them apart: a failed read must not
    // look like there being nothing to generate.
    return m_unread ? tx("The remainders could not be read: \"Refresh\" reads them again.",
                         "Les reliquats n'ont pas pu être lus : « Rafraîchir » les lit à nouveau.")
                    : tx("No remainders to generate.", "Aucun reliquat à générer.");
}

// Writes the texts that depend on the language and ends with refreshChrome() for those that carry
// a count. toggleCancelled() uses it as well, to redraw the switch.
void SaleRemainderGenerationPage::retranslate()
{
    m_customersTitle->setText(tx("Concerned customers", "Clients concernés"));
    m_linesTitle->setText(tx("Remainder lines", "Lignes en reliquat"));
    m_selectionTitle->setText(tx("Selection", "Sélection"));
    m_search->setLabel(tx("Search", "Recherche"));
    m_from->setLabel(tx("Delivery from", "Livraison du"));
    m_to->setLabel(tx("to", "au"));
    // The text names what a press will show, not what is on screen: with the cancelled lines
    // displayed it offers the planned ones.
    m_cancelledSwitch->setText(m_filter.showCancelled ? tx("View planned", "Voir à générés")
                                                      : tx("View cancelled", "Voir annulés"));
    m_cancelledSwitch->setBackgroundColor(
        QColor::fromRgba(m_filter.showCancelled ? Palette::kBrand : kIdle));
    m_cancelledSwitch->setForegroundColor(m_filter.showCancelled ? QColor(Qt::white)
                                                                 : QColor::fromRgba(kMuted));
    m_refresh->setToolTip(tx("Refresh", "Rafraîchir"));
    m_selectAll->setText(tx("Select all", "Tout cocher"));
    m_empty->setText(emptyMessage());
    refreshChrome();
}

} // namespace zavo

#include "moc_sale_remainder_generation_page.cpp"
