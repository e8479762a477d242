/*
 * Lets a user pick a supplier's uninvoiced deliveries, check the accounting breakdown and VAT they
 * give, and post the invoice. The widgets hold little state of their own: filters, ticks and
 * buttons call the model, and its changed signal leads to refresh, which updates the page. The
 * model asks its questions and shows its messages through callbacks the page installs before
 * building anything. The delivery list is thrown away and made again whenever a key summing up
 * what it shows differs from the last one. Sizes that depend on the window are kept as closures
 * and run again on a rescale event.
 */
#include "pages/arrival/arrival_invoice_control_page.h"

#include "components/record_sheet/leave_question.h"
#include "components/record_sheet/page_back_guard.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/arrival/arrival_invoice_control/arrival_invoice_control_model.h"
#include "pages/arrival/arrival_invoice_control/invoice_control_widgets.h"
#include "router/router.h"
#include "services/arrival/arrival_service.h"
#include "theme/follow_theme.h"
#include "theme/readable_colour.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

using namespace invoice_control;

// The model is created in the initialiser list because installPrompts and buildFilterBar already
// call it. The build functions then run before any model signal is connected, so refresh and the
// row rebuilds find the widgets created here when they are called.
ArrivalInvoiceControlPage::ArrivalInvoiceControlPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new ArrivalInvoiceControlModel(this, this))
{
    setObjectName(QStringLiteral("arrivalInvoiceControlPage"));
    installPrompts();
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(16, 16, 16, 16);
    root->setSpacing(12);
    root->addWidget(buildFilterBar());
    auto *body = new QHBoxLayout;
    body->setSpacing(12);
    body->addWidget(buildNotesSection(), 1);
    auto *right = new QWidget;
    // The right-hand side has a fixed scaled width, while the notes section is added with stretch
    // 1 and takes what is left.
    keepScaled([this, right] { right->setFixedWidth(scaled(this, 800)); });
    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(buildBreakdownSection());
    column->addWidget(buildVatSection());
    column->addWidget(buildInvoiceSection(), 1);
    body->addWidget(right);
    root->addLayout(body, 1);

    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    // The shortcut works only while the focus is on this page or one of its children, so a page
    // elsewhere in the same window cannot post this invoice by accident.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (m_model->canPost())
            m_model->post();
    });
    // Qt gives the keypad's Enter a key code of its own, so Ctrl+Return alone would not cover it.
    // Its signal is chained to the first shortcut's signal, which keeps the canPost check in one
    // place.
    auto *enter = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter), this);
    enter->setContext(Qt::WidgetWithChildrenShortcut);
    connect(enter, &QShortcut::activated, shortcut, &QShortcut::activated);

    connect(m_model, &ArrivalInvoiceControlModel::changed, this, &ArrivalInvoiceControlPage::refresh);
    connect(m_model, &ArrivalInvoiceControlModel::rowsReset, this, [this] {
        rebuildBreakdownRows();
        rebuildVatRows();
    });
    new PageBackGuard(this, [this] { return confirmLeave(); });
    // Asked for after the model's signals are connected, so whatever the answer changes reaches
    // the page.
    m_model->loadVatRates();
    // The footers' state colours are chosen for the theme at each refresh.
    followTheme(this, [this] { refresh(); });
    // The starting width against which followScale compares. The sizes given through keepScaled
    // have already been applied during the build.
    m_scaledWidth = Scale::of(this).screenWidth();
    Scale::follow(this);
}

ArrivalInvoiceControlPage::~ArrivalInvoiceControlPage() = default;

// Answers whether the page may be left. With no invoice in progress the future is already finished
// with true, so leaving asks nothing; otherwise the result is the user's answer to the question.
QFuture<bool> ArrivalInvoiceControlPage::confirmLeave()
{
    if (!m_model->holdsInvoiceInProgress())
        return QtFuture::makeReadyFuture(true);
    return askQuitWithoutSaving(this);
}

bool ArrivalInvoiceControlPage::event(QEvent *event)
{
    if (event->type() == Scale::rescaleEventType())
        followScale();
    // The event goes on to QWidget even after a rescale has been handled here, so the base class
    // still sees every event.
    return QWidget::event(event);
}

// Runs `apply` at once, then stores it for followScale. The closures capture raw widget pointers
// and are run again much later, so use this only for widgets that live as long as the page. The
// delivery rows, which are deleted and remade, read their widths while they are built instead.
void ArrivalInvoiceControlPage::keepScaled(std::function<void()> apply)
{
    apply();
    m_scaledSizes.append(std::move(apply));
}

// The columns were sized for the window as it was: they are sized again, and
// the rows, whose cells cut their texts to their room, are made again.
void ArrivalInvoiceControlPage::followScale()
{
    const double width = Scale::of(this).screenWidth();
    // A rescale event that leaves the width as it was must not rebuild the rows for nothing.
    if (width == m_scaledWidth)
        return;
    m_scaledWidth = width;
    for (const auto &apply : std::as_const(m_scaledSizes))
        apply();
    sizeNoteHeaderRow(m_noteHeader, this);
    // The key in rebuildNotes does not contain the width. Without this reset it would match the
    // stored one and the rows would keep their old column widths.
    m_notesShown.clear();
    rebuildNotes();
    rebuildBreakdownRows();
    rebuildVatRows();
}

// Gives the model its questions and messages as callbacks, so that it needs no widgets of its own.
// Questions answer through futures and may finish long after the call, hence the guarded pointer
// to the page and the captures by value.
void ArrivalInvoiceControlPage::installPrompts()
{
    QPointer<QWidget> self(this);
    // Turns a dialog's answer into a plain yes or no. A dialog closed without an answer counts as
    // no, and so does a page that is already gone; the action that was waiting is then refused.
    auto confirm = [self](QString message, QString title) {
        if (!self)
            return QtFuture::makeReadyFuture(false);
        return DialogHelper::confirm(self, message, title)
            .then([](std::optional<bool> answer) { return answer.value_or(false); });
    };
    ArrivalInvoiceControlModel::Prompts prompts;
    prompts.confirmDiscardEdits = [confirm] {
        return confirm(tx("You have modified the breakdown or the VAT.\nChanging the selection "
                          "will discard these changes. Do you want to continue?",
                          "Vous avez modifié la ventilation ou la TVA.\nChanger la sélection fera "
                          "perdre ces modifications. Souhaitez-vous continuer ?"),
                       tx("Unsaved changes", "Modifications non enregistrées"));
    };
    prompts.confirmModify = [confirm] {
        return confirm(tx("Do you want to modify the computed breakdown ?\nBy confirming, you are "
                          "responsible for the consistency of the entered information.\nOnly "
                          "modify these values if you understand the accounting impact.",
                          "Souhaitez vous modifier la ventilation calculée ?\nEn validant ce "
                          "choix, vous serez responsables de la cohérence des informations "
                          "saisies.\nModifiez ces valeurs si vous en comprenez l'impact pour la "
                          "comptabilité."),
                       tx("Modify the computed breakdown", "Modifier la ventilation calculée"));
    };
    prompts.confirmPosting = [confirm] {
        return confirm(tx("Do you confirm posting this invoice?",
                          "Confirmez-vous la comptabilisation de cette facture ?"),
                       tx("Post the invoice", "Comptabiliser la facture"));
    };
    prompts.account = [self] {
        return pickValueItem(self,
                             QStringLiteral("ACCOUNTING_NUMBER"),
                             tx("Accounting number", "Numéro comptable"),
                             true,
                             {});
    };
    // Offers only the items whose id is in `ids`. The set is copied into the filter because the
    // dialog is still using it after this callback has returned.
    prompts.productAppliance = [self](const QSet<qint64> &ids) {
        return pickValueItem(self,
                             QStringLiteral("VAT_PRODUCT_APPLIANCE"),
                             tx("VAT product appliance", "Régime TVA article"),
                             false,
                             [ids](const ValueItem &item) { return ids.contains(item.id); });
    };
    // Makes one message callback for each kind of toast. A message that arrives once the page has
    // been destroyed is dropped.
    auto notify = [self](ToastKind kind) {
        return [self, kind](const QString &message) {
            if (self)
                DialogHelper::showNotification(self, message, kind);
        };
    };
    prompts.error = notify(ToastKind::error);
    prompts.warning = notify(ToastKind::warning);
    prompts.success = notify(ToastKind::success);
    m_model->setPrompts(std::move(prompts));
}

QWidget *ArrivalInvoiceControlPage::buildFilterBar()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(12);
    SupplierSelectorOptions options;
    m_supplier = new ZavoSupplierSelector(options, [this](const std::optional<Supplier> &supplier) {
        m_model->setSupplier(supplier);
    });
    m_supplier->setObjectName(QStringLiteral("invoiceControlSupplier"));
    keepScaled([this] { m_supplier->setFixedWidth(scaled(this, 280)); });
    layout->addWidget(labelled(tx("Supplier", "Fournisseur"), m_supplier));
    // Builds one end of the delivery period. The field works with date-times and the model with
    // days: a day goes in as its start, and only the date part comes back. A cleared field reaches
    // the model as no date, which lifts that end's value rather than keeping the old one.
    auto dateField = [this](const char *name, std::optional<QDate> value, auto apply) {
        auto *field = new ZavoDateFormField;
        field->setObjectName(QString::fromLatin1(name));
        field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        keepScaled([this, field] { field->setFixedWidth(scaled(this, 170)); });
        field->setValue(value ? std::optional(value->startOfDay()) : std::nullopt);
        // Connected after the initial value is set, so filling the field from the model does not
        // call the model back.
        connect(field, &ZavoDateFormField::dateCommitted, this, [apply](const std::optional<QDateTime> &date) {
            apply(date ? std::optional(date->date()) : std::nullopt);
        });
        return field;
    };
    m_start = dateField("invoiceControlStart", m_model->startDate(), [this](std::optional<QDate> d) {
        m_model->setStartDate(d);
    });
    m_end = dateField("invoiceControlEnd", m_model->endDate(), [this](std::optional<QDate> d) {
        m_model->setEndDate(d);
    });
    layout->addWidget(labelled(tx("Deliveries from", "Livraisons du"), m_start));
    layout->addWidget(labelled(tx("to", "au"), m_end));
    m_search = new ZavoTextForm;
    m_search->setObjectName(QStringLiteral("invoiceControlSearch"));
    connect(m_search, &ZavoTextForm::textEdited, this, [this](const QString &text) {
        m_model->setSearchText(text);
    });
    layout->addWidget(labelled(tx("Order no., supplier delivery note…",
                                  "N° de commande, BL fournisseur…"),
                               m_search),
                      1);
    auto *toggle = new QWidget;
    auto *toggleLayout = new QHBoxLayout(toggle);
    toggleLayout->setContentsMargins(0, 0, 0, 0);
    toggleLayout->setSpacing(0);
    m_byDueDate = segmentButton(tx("By due date", "Par échéance"));
    m_byDeliveryDate = segmentButton(tx("By delivery date", "Par date de livraison"));
    // The two segments only tell the model which grouping is wanted. The grouping is part of the
    // key in rebuildNotes, so switching it makes the rows again.
    connect(m_byDueDate, &QPushButton::clicked, this, [this] { m_model->setGroupByDueDate(true); });
    connect(m_byDeliveryDate, &QPushButton::clicked, this, [this] {
        m_model->setGroupByDueDate(false);
    });
    toggleLayout->addWidget(m_byDueDate);
    toggleLayout->addWidget(m_byDeliveryDate);
    layout->addWidget(labelled(QStringLiteral("Affichage"), toggle));
    m_modify = textButton(QStringLiteral("✎ ") + tx("Modify", "Modifier"));
    m_modify->setObjectName(QStringLiteral("invoiceControlModify"));
    connect(m_modify, &QPushButton::clicked, this, [this] { m_model->modify(); });
    layout->addWidget(m_modify, 0, Qt::AlignBottom);
    return card(row);
}

QWidget *ArrivalInvoiceControlPage::buildNotesSection()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QHBoxLayout;
    title->addWidget(sectionBadge(QStringLiteral("1")));
    title->addWidget(boldLabel(tx("Select deliveries", "Sélectionner les livraisons")));
    m_notesCount = chipLabel();
    title->addWidget(m_notesCount);
    m_selection = new QLabel;
    m_selection->setObjectName(QStringLiteral("invoiceControlSelection"));
    // The page's green, as dark or as light as its card needs.
    followTheme(m_selection, [label = m_selection] {
        // The label sits on the card and not on a ticked row, so the colour is fitted to the
        // unticked fill. It is worked out inside the callback because the card's colour changes
        // with the theme.
        label->setStyleSheet(QStringLiteral("color:%1;font-weight:bold;")
                                 .arg(readableOn(QColor(0xFF15803D), noteRowFill(false)).name()));
    });
    title->addWidget(m_selection);
    title->addStretch(1);
    m_selectAll = textButton(tx("Select all", "Tout cocher"));
    m_unselectAll = textButton(tx("Unselect all", "Tout décocher"));
    m_selectAll->setObjectName(QStringLiteral("invoiceControlSelectAll"));
    m_unselectAll->setObjectName(QStringLiteral("invoiceControlUnselectAll"));
    connect(m_selectAll, &QPushButton::clicked, this, [this] { m_model->selectAll(true); });
    connect(m_unselectAll, &QPushButton::clicked, this, [this] { m_model->selectAll(false); });
    title->addWidget(m_selectAll);
    title->addWidget(m_unselectAll);
    layout->addLayout(title);
    // The headings stay outside the scroll area, so they remain in view while the rows move. They
    // share noteColumnWidths with the rows, which keeps the columns in line.
    m_noteHeader = noteHeaderRow(this);
    layout->addWidget(m_noteHeader);
    auto *scroll = new QScrollArea;
    // The list takes the width of the viewport, which gives the one column without a fixed width
    // some room to stretch into.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("invoiceControlNotes"));
    m_noteRows = new QVBoxLayout(list);
    m_noteRows->setContentsMargins(0, 0, 0, 0);
    m_noteRows->setSpacing(0);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    return card(content);
}

// Shows one of four states, tested in this order: loading, no supplier chosen, read failed, or the
// rows themselves. The order matters, as the later branches count on the earlier ones being ruled
// out: the failure text appears only once a supplier is chosen and loading is over.
void ArrivalInvoiceControlPage::rebuildNotes()
{
    // The key joins what decides the rows. With supplier 7, grouping by due date, the search "bl",
    // notes 12 and 15 and only 15 ticked, it reads "00|7|1|bl,12,15;15". The unfiltered ids are
    // enough because the search text is there too. If a row starts to depend on something new, add
    // it here, or a change to it will not be drawn.
    QString key = QString::number(m_model->loadingNotes()) + QString::number(m_model->notesUnread()) + u'|'
                  + QString::number(m_model->supplier() ? m_model->supplier()->id : 0) + u'|'
                  + QString::number(m_model->groupByDueDate()) + u'|' + m_model->searchText();
    for (const auto &note : m_model->notes())
        key += u',' + QString::number(note.id);
    for (const qint64 id : m_model->selectedIds())
        key += u';' + QString::number(id);
    if (key == m_notesShown)
        return;
    m_notesShown = key;
    // The rows are made again: the box that had the focus gets it back.
    QWidget *focused = QApplication::focusWidget();
    // The name is kept rather than the pointer, since the focused widget goes away with its row.
    // Names carry the note's id or the group's day, so the new row's widget answers to the same
    // name.
    const QString focusedBox = focused && m_noteRows->parentWidget()->isAncestorOf(focused)
                                   ? focused->objectName()
                                   : QString();
    clearLayout(m_noteRows);
    if (m_model->loadingNotes()) {
        m_noteRows->addWidget(centredLabel(QStringLiteral("…")));
    } else if (!m_model->supplier()) {
        m_noteRows->addWidget(centredLabel(
            tx("Select a supplier to display its deliveries to invoice",
               "Sélectionnez un fournisseur pour afficher ses livraisons à facturer")));
    } else if (m_model->notesUnread()) {
        // Not a supplier without deliveries to invoice.
        QLabel *unread = centredLabel(tx("The deliveries to invoice could not be read.",
                                         "Les livraisons à facturer n'ont pas pu être lues."));
        unread->setObjectName(QStringLiteral("invoiceControlNotesUnread"));
        m_noteRows->addWidget(unread);
    } else {
        const auto notes = m_model->filteredNotes();
        if (m_model->groupByDueDate()) {
            // The map sorts by its key, so the groups come out with the earliest due date first.
            // Inside a group the notes keep the order filteredNotes gave them.
            QMap<QDate, QList<ArrivalDeliveryNoteToInvoice>> groups;
            for (const auto &note : notes)
                groups[calendarDay(note.dueDate)].append(note);
            for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
                m_noteRows->addWidget(groupRow(it.key(), it.value()));
                for (const auto &note : it.value())
                    m_noteRows->addWidget(noteRow(note));
            }
        } else {
            auto sorted = notes;
            // Sorts by delivery date, then by headerChrono within a day. Notes of 3 March with
            // chronos 7 and 5 and one of 1 March with chrono 9 come out as 9, 5, 7. Notes equal on
            // both keep their order, so they do not swap places between rebuilds.
            std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
                if (!(a.deliveryDate == b.deliveryDate))
                    return a.deliveryDate < b.deliveryDate;
                return a.headerChrono < b.headerChrono;
            });
            for (const auto &note : sorted)
                m_noteRows->addWidget(noteRow(note));
        }
    }
    // Takes the spare height, so a short list stays at the top instead of spreading out.
    m_noteRows->addStretch(1);
    chainNoteRows();
    // If the note or group is no longer listed, nothing is found and the focus is not forced
    // elsewhere.
    if (!focusedBox.isEmpty())
        if (auto *box = m_noteRows->parentWidget()->findChild<QWidget *>(focusedBox))
            box->setFocus(Qt::OtherFocusReason);
}

// Made after the rest of the page, the rows would come last in Tab's order:
// they go back after the notes' own buttons, before the breakdown (2).
void ArrivalInvoiceControlPage::chainNoteRows()
{
    QWidget *previous = m_unselectAll;
    for (int i = 0; i < m_noteRows->count(); ++i) {
        QWidget *row = m_noteRows->itemAt(i)->widget();
        // The closing stretch is a layout item without a widget.
        if (!row)
            continue;
        QList<QWidget *> stops{row};
        stops << row->findChildren<QWidget *>();
        // Each stop is placed right after the one before it, starting from the "Unselect all"
        // button: that button, then the tick and link of the first note, then those of the next.
        // Widgets that Tab cannot reach are passed over, as are those that hand their focus to a
        // proxy.
        for (QWidget *stop : std::as_const(stops))
            if ((stop->focusPolicy() & Qt::TabFocus) && !stop->focusProxy()) {
                QWidget::setTabOrder(previous, stop);
                previous = stop;
            }
    }
}

// Builds the heading of one due date. Its notes come from the filtered list, so the count, the sum
// and the ids to toggle leave out deliveries hidden by the search.
QWidget *ArrivalInvoiceControlPage::groupRow(const QDate &day,
                                             const QList<ArrivalDeliveryNoteToInvoice> &notes)
{
    QList<qint64> ids;
    double sum = 0;
    int selected = 0;
    for (const auto &note : notes) {
        ids.append(note.id);
        sum += note.amountExcludingTax;
        selected += m_model->isSelected(note.id) ? 1 : 0;
    }
    auto *row = new ClickableRow;
    row->setObjectName(QStringLiteral("invoiceControlGroup"));
    auto *layout = new QHBoxLayout(row);
    auto *box = new QCheckBox;
    box->setTristate(true);
    // With three notes, none ticked gives an empty box, three a full one, and one or two the
    // partial state.
    box->setCheckState(selected == 0               ? Qt::Unchecked
                       : selected == notes.size() ? Qt::Checked
                                                   : Qt::PartiallyChecked);
    // Mouse presses pass through the box to the row, so a click on it reaches the model once, by
    // the same path as a click beside it.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setObjectName(QStringLiteral("invoiceControlGroupTick_%1").arg(day.toString(Qt::ISODate)));
    // The mouse ticks through the row; Space on the focused box ticks the same way.
    connect(box, &QCheckBox::clicked, row, &ClickableRow::clicked);
    layout->addWidget(box);
    auto *title = new QLabel(tx("Due date ", "Échéance ") + listDate(day));
    title->setObjectName(QStringLiteral("invoiceControlGroupTitle"));
    layout->addWidget(title);
    layout->addWidget(new QLabel(invoice_control::deliveriesText(notes.size())));
    layout->addStretch(1);
    auto *amount = new QLabel(money(sum));
    layout->addWidget(amount);
    styleGroupRow(row, {title, amount});
    // The ids are copied into the handler, which outlives this function's local list.
    connect(row, &ClickableRow::clicked, this, [this, ids] { m_model->toggleGroup(ids); });
    return row;
}

// Builds one delivery's row. The ticked state is read once and fixed into the colours; this holds
// because the ticked ids are in the key of rebuildNotes, so ticking a note makes its row again.
QWidget *ArrivalInvoiceControlPage::noteRow(const ArrivalDeliveryNoteToInvoice &note)
{
    const bool selected = m_model->isSelected(note.id);
    auto *row = new ClickableRow;
    row->setObjectName(QStringLiteral("invoiceControlNote_%1").arg(note.id));
    row->setCursor(Qt::PointingHandCursor);
    // An unticked row needs no fill of its own, as the card behind it shows through.
    if (selected)
        followTheme(row, [row] { styleTickedRow(row); });
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 2, 4, 2);
    // Indexes follow the heading row: 0 tick, 1 delivery date, 2 type, 3 order link, 4 order
    // reference, 5 reception information, 6 due date, 7 amount. Index 5 is the column that takes
    // the rest, so its cell below gets -1 and a stretch of 1 instead of a width. A change of
    // column order must be made in both places.
    const QList<int> widths = noteColumnWidths(this);
    auto *box = new QCheckBox;
    box->setChecked(selected);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setObjectName(QStringLiteral("invoiceControlTick_%1").arg(note.id));
    connect(box, &QCheckBox::clicked, row, &ClickableRow::clicked);
    box->setFixedWidth(widths[0]);
    layout->addWidget(box);
    layout->addWidget(
        fixedCell(listDate(calendarDay(note.deliveryDate)), widths[1], Qt::AlignCenter));
    layout->addWidget(typeChip(note.type, widths[2], selected));
    auto *link = new QPushButton(note.header);
    link->setObjectName(QStringLiteral("invoiceControlOpen_%1").arg(note.id));
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setToolTip(tx("Open order", "Ouvrir la commande"));
    // A link, not a button: none of the buttons' fill and padding, which took
    // the room of the number.
    followTheme(link, [link, selected] {
        // The blue is fitted to the fill this row has, ticked or not, so the link stays readable
        // on both.
        link->setStyleSheet(
            QStringLiteral("font-weight:bold;text-decoration:underline;color:%1;"
                           "text-align:left;border:none;background:transparent;padding:0px 2px;")
                .arg(readableOn(QColor(0xFF1F5E9C), noteRowFill(selected)).name()));
    });
    link->setFixedWidth(widths[3]);
    // The link handles its own click and the row reports only presses outside its buttons, so
    // opening an order leaves the tick as it was.
    connect(link, &QPushButton::clicked, this, [this, id = note.id] { openOrder(id); });
    layout->addWidget(link);
    layout->addWidget(fixedCell(note.orderReference, widths[4], Qt::AlignLeft));
    layout->addWidget(fixedCell(note.receptionInfo, -1, Qt::AlignLeft), 1);
    layout->addWidget(fixedCell(listDate(calendarDay(note.dueDate)), widths[6], Qt::AlignCenter));
    auto *amount = fixedCell(money(note.amountExcludingTax), widths[7], Qt::AlignRight);
    amount->setStyleSheet(QStringLiteral("font-weight:bold;"));
    layout->addWidget(amount);
    connect(row, &ClickableRow::clicked, this, [this, id = note.id] { m_model->toggleNote(id); });
    return row;
}

// Fetches the arrival with the note's id and opens its detail page. The reply comes later, so the
// page may have been closed by then; the guarded pointer stops the work in that case.
void ArrivalInvoiceControlPage::openOrder(qint64 id)
{
    QPointer<ArrivalInvoiceControlPage> self(this);
    ArrivalService::getArrival(id).then(this, [self](const ZavoResponseDTO<ArrivalHeader> &reply) {
        if (!self)
            return;
        const auto header = ApiHelpers::readResponse(reply, self, false, true).result();
        // Without a readable header there is nothing to show, so the user stays on this page.
        if (!header)
            return;
        // The router is looked up from the page when the reply arrives, and without one no page is
        // opened.
        if (Router *router = Router::of(self))
            router->push(QStringLiteral("/arrival/detail"), *header);
    });
}

} // namespace zavo

#include "moc_arrival_invoice_control_page.cpp"
