/*
 * Shows and runs a form that credits a chosen invoice or order and can bill its documents again.
 * Widgets report edits to the setters and change handlers, which update the members and call
 * entriesChanged; refresh then writes the whole state back to the widgets. m_applying marks text
 * written by code so the selector callbacks ignore it, and m_pickRequest lets a late line count be
 * dropped. Validating starts one asynchronous chain: the credit note first if chosen, then the
 * documents one after another, closed by endRun. The kit supplies the selectors, the texts that
 * vary and the functions that do the work.
 */
#include "pages/document_editor/rebilling/credit_note_edition_view.h"

#include "components/selectors/entity_selector.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace credit_note_edition {

QLabel *titleLabel(const QString &text, QWidget *parent, double pixels = 14)
{
    auto *label = new QLabel(text, parent);
    label->setFont(ZavoTheme::fontOfPixels(Scale::of(parent).sf(pixels), QFont::DemiBold));
    return label;
}

// The label's own palette is copied and one role changed, so the other colours stay. The faded
// tone is the theme's text colour at 60 %, read when the label is built.
QLabel *fadedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(ZavoTheme::fontOfPixels(Scale::of(parent).sf(11)));
    QPalette palette = label->palette();
    QColor faded = ZavoTheme::current().onSurface;
    faded.setAlphaF(0.6);
    palette.setColor(QPalette::WindowText, faded);
    label->setPalette(palette);
    return label;
}

QFrame *line(QWidget *parent, bool vertical = false)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    // QColor::name() gives #rrggbb, so a translucent divider colour would be drawn opaque.
    frame->setStyleSheet(QStringLiteral("color: %1;").arg(ZavoTheme::current().divider.name()));
    return frame;
}

// A titled card whose content is laid out in the returned layout.
QVBoxLayout *card(QWidget *parent, QVBoxLayout *into, const QString &title = {})
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Scale::of(parent).sh(8)));
    if (!title.isEmpty())
        layout->addWidget(titleLabel(title, content));
    auto *frame = new ZavoCard(content, parent);
    into->addWidget(frame);
    // The caller fills this inner layout; `into` already holds the finished card.
    return layout;
}

QString amountText(double amount)
{
    // QString::number ignores the locale: 1234.5 gives "1234.50 €", with a point and no grouping.
    return QString::number(amount, 'f', 2) + QStringLiteral(" €");
}

// The name of the control of `part` that holds the keyboard: the nearest
// named widget around the focus, `part` itself included (empty when the
// focus is elsewhere).
QString focusedNameIn(const QWidget *part)
{
    QWidget *focused = QApplication::focusWidget();
    // isAncestorOf is false for the widget itself, hence the separate comparison with `part`.
    if (!part || !focused || (focused != part && !part->isAncestorOf(focused)))
        return {};
    // The climb matters for composite fields: when an unnamed inner editor has the focus, the name
    // of the field around it is returned. That name can be found again after a rebuild, while the
    // inner widget cannot.
    for (QWidget *up = focused; up; up = up->parentWidget())
        if (!up->objectName().isEmpty() && (up == part || part->isAncestorOf(up)))
            return up->objectName();
    return {};
}

// The keyboard goes back to the control named `name` in the rebuilt `part`
// of `view`, once the layout has shown it (unless a dialog has it meanwhile).
void refocusNamed(QWidget *view, QWidget *part, const QString &name)
{
    if (name.isEmpty())
        return;
    // findChild looks at descendants and not at `part` itself, so its own name is compared first.
    // The QPointer turns null if the target is destroyed before the timer fires.
    QPointer<QWidget> target = part->objectName() == name ? part : part->findChild<QWidget *>(name);
    // `part` is the timer's context and lies inside `view` for both callers, so the lambda does
    // not run once either is destroyed.
    QTimer::singleShot(0, part, [view, target] {
        QWidget *now = QApplication::focusWidget();
        // With no focus at all, or focus still inside the view, the target takes it. Focus on a
        // widget outside the view is left where it is.
        if (!target || !target->isVisible() || (now && now != view && !view->isAncestorOf(now)))
            return;
        QWidget *stop = target;
        // A field that does not accept Tab itself passes the focus to its first visible, enabled
        // child that does. If there is none, the field itself is tried.
        if (!(stop->focusPolicy() & Qt::TabFocus))
            for (QWidget *child : target->findChildren<QWidget *>())
                if ((child->focusPolicy() & Qt::TabFocus) && child->isVisible() && child->isEnabled()) {
                    stop = child;
                    break;
                }
        stop->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace credit_note_edition

using namespace credit_note_edition;

// With A1 done and B2, B3 left, the result is "Refacturés : A1" and, on a second line, "Non
// refacturés : B2, B3". An empty list reads "aucun".
QString rebillingFailureText(const QStringList &rebilled, const QStringList &notRebilled)
{
    const QString none = QStringLiteral("aucun");
    return QStringLiteral("Refacturés : ") + (rebilled.isEmpty() ? none : rebilled.join(", "))
           + QStringLiteral("\nNon refacturés : ")
           + (notRebilled.isEmpty() ? none : notRebilled.join(", "));
}

QString creditRunStepText(const QStringList &steps, int index)
{
    // An index outside the list gives an empty text instead of reading past the end.
    if (index < 0 || index >= steps.size())
        return {};
    if (steps.size() < 2)
        return steps[index];
    // Index 1 of two steps gives "Étape 2/2 — " followed by the step. The step is appended after
    // arg(), so a percent sign in it would be left alone; a single step gets no counter.
    return QStringLiteral("Étape %1/%2 — ").arg(index + 1).arg(steps.size()) + steps[index];
}

CreditNoteEditionView::CreditNoteEditionView(CreditNoteEditionKit kit, QWidget *parent)
    : QWidget(parent)
    , m_kit(std::move(kit))
{
    setObjectName(m_kit.objectName);
    const Scale scale = Scale::of(this);
    setMinimumSize(int(scale.sw(1200)), int(scale.sh(600)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *columns = new QHBoxLayout;
    columns->setSpacing(int(scale.sw(16)));
    // Both builders read m_kit, which the initialiser list has already filled.
    columns->addWidget(buildLeft(), 1);
    columns->addWidget(line(this, true));
    columns->addWidget(buildRight(), 1);
    // The columns must remain the first item of the main layout: resetAll reaches them through
    // itemAt(0) to swap the right one.
    layout->addLayout(columns, 1);

    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new ZavoElevatedButton(QStringLiteral("Annuler"), this);
    m_cancel->setObjectName(QStringLiteral("creditEditionCancel"));
    connect(m_cancel, &ZavoElevatedButton::clicked, this, [this] { DialogHelper::close(this); });
    m_validate = new ZavoElevatedButton(QStringLiteral("Valider"), this);
    TypedDataGuard::markSaves(m_validate);
    m_validate->setObjectName(QStringLiteral("creditEditionValidate"));
    connect(m_validate, &ZavoElevatedButton::clicked, this, &CreditNoteEditionView::onValidate);
    actions->addWidget(m_cancel);
    actions->addWidget(m_validate);
    layout->addLayout(actions);
    // refresh writes to widgets of both columns and to both buttons, so it can run only when all
    // of them exist.
    refresh();
}

CreditNoteEditionView::~CreditNoteEditionView() = default;

QWidget *CreditNoteEditionView::buildLeft()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Scale::of(this).sh(12)));

    auto *types = card(column, layout, QStringLiteral("Type de document source"));
    auto *radios = new QHBoxLayout;
    m_invoiceRadio = new QRadioButton(m_kit.invoiceRadio, column);
    m_invoiceRadio->setObjectName(QStringLiteral("creditSourceInvoice"));
    m_orderRadio = new QRadioButton(QStringLiteral("Commande confirmée"), column);
    m_orderRadio->setObjectName(QStringLiteral("creditSourceOrder"));
    m_invoiceRadio->setChecked(true);
    auto *group = new QButtonGroup(column);
    group->addButton(m_invoiceRadio);
    group->addButton(m_orderRadio);
    // clicked comes from the user and not from setChecked, so refresh can set the radios without
    // starting a reset.
    connect(m_invoiceRadio, &QRadioButton::clicked, this, [this] {
        setSourceType(CreditNoteSourceType::invoice);
    });
    connect(m_orderRadio, &QRadioButton::clicked, this, [this] {
        setSourceType(CreditNoteSourceType::order);
    });
    radios->addWidget(m_invoiceRadio);
    radios->addWidget(m_orderRadio);
    radios->addStretch(1);
    types->addLayout(radios);

    auto *selection = card(column, layout, QStringLiteral("Sélection"));
    auto *row = new QHBoxLayout;
    // While m_applying is set the callback does nothing. Otherwise text written by code could lead
    // into onPartnerChanged, which starts the whole form over.
    m_partner = m_kit.partnerSelector(column, [this](const std::optional<CreditPartner> &partner) {
        if (!m_applying)
            onPartnerChanged(partner);
    });
    m_partner->setObjectName(QStringLiteral("creditPartner"));
    row->addWidget(m_partner, 1);
    m_sourceStack = new QStackedWidget(column);
    // One handler serves both source fields; m_sourceType tells which of them is on show.
    auto onSource = [this](const std::optional<CreditNoteSource> &source) {
        if (!m_applying)
            onSourceChanged(source);
    };
    m_invoiceField = m_kit.sourceSelector(m_sourceStack, CreditNoteSourceType::invoice, onSource);
    m_invoiceField.widget->setObjectName(QStringLiteral("creditInvoiceField"));
    m_orderField = m_kit.sourceSelector(m_sourceStack, CreditNoteSourceType::order, onSource);
    m_orderField.widget->setObjectName(QStringLiteral("creditOrderField"));
    // The page order is a contract with refresh: index 0 is the invoice field and index 1 the
    // order field.
    m_sourceStack->addWidget(m_invoiceField.widget);
    m_sourceStack->addWidget(m_orderField.widget);
    // Maximum caps the stack at its size hint, so it does not take spare height in the column.
    m_sourceStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    row->addWidget(m_sourceStack, 1);
    selection->addLayout(row);

    auto *info = card(column, layout, QStringLiteral("Informations du document"));
    m_infoStack = new QStackedWidget(column);
    auto *fields = new QWidget(m_infoStack);
    auto *fieldRow = new QHBoxLayout(fields);
    fieldRow->setContentsMargins(0, 0, 0, 0);
    // resetAll builds this field again with the same name, format and lock, so a change here
    // belongs there too. Its label is set by refresh, as it depends on the source type.
    m_documentDate = new ZavoDateFormField(fields);
    m_documentDate->setObjectName(QStringLiteral("creditDocumentDate"));
    m_documentDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_documentDate->setLocked(true);
    fieldRow->addWidget(m_documentDate, 1);
    m_partnerName = new ZavoTextForm(m_kit.partnerInfoLabel, fields);
    m_partnerName->setObjectName(QStringLiteral("creditPartnerName"));
    m_partnerName->setReadOnly(true);
    m_partnerName->setEnabled(false);
    fieldRow->addWidget(m_partnerName, 1);
    // Page 0 holds the fields and page 1 the loader; refresh picks one from m_loading.
    m_infoStack->addWidget(fields);
    auto *loader = new ZavoLoader(m_infoStack);
    loader->setFixedHeight(int(Scale::of(this).sh(80)));
    m_infoStack->addWidget(loader);
    m_infoStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    info->addWidget(m_infoStack);

    m_summary = new QWidget(column);
    auto *cards = new QHBoxLayout(m_summary);
    cards->setContentsMargins(0, 0, 0, 0);
    // Adds one card to the row and returns its value label, which stays empty until refresh fills
    // it.
    const auto summaryCard = [this, cards](const QString &title, const char *name) {
        auto *content = new QWidget;
        auto *inner = new QVBoxLayout(content);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(fadedLabel(title, content));
        auto *value = titleLabel(QString(), content, 18);
        value->setObjectName(QString::fromLatin1(name));
        inner->addWidget(value);
        cards->addWidget(new ZavoCard(content, m_summary), 1);
        return value;
    };
    m_amountValue = summaryCard(QStringLiteral("Montant TTC"), "creditAmount");
    m_documentValue = summaryCard(m_kit.documentCountTitle, "creditDocumentCount");
    m_lineValue = summaryCard(QStringLiteral("Nb ligne"), "creditLineCount");
    layout->addWidget(m_summary);
    layout->addStretch(1);
    return column;
}

// Runs at construction and again in every resetAll. Each run points the members of both cards at
// new widgets, so a pointer to a control of this column must not be kept across a reset.
QWidget *CreditNoteEditionView::buildRight()
{
    auto *column = new QWidget(this);
    // resetAll looks the column up by this name in order to replace it.
    column->setObjectName(QStringLiteral("creditRightColumn"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Scale::of(this).sh(12)));
    layout->addWidget(buildCreditCard());
    layout->addWidget(buildRebillingCard());
    layout->addStretch(1);
    return column;
}

QWidget *CreditNoteEditionView::buildCreditCard()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->addWidget(titleLabel(QStringLiteral("Génération de l'avoir"), content));
    titles->addWidget(fadedLabel(m_kit.creditSubtitle, content));
    head->addLayout(titles, 1);
    m_creditSwitch = new ZavoSwitch(QString(), false, [this](bool on) { setCreditNoteOn(on); }, content);
    m_creditSwitch->setObjectName(QStringLiteral("creditSwitch"));
    head->addWidget(m_creditSwitch);
    layout->addLayout(head);

    // The switch stays outside this body, so refresh can hide the details while the switch remains
    // in reach.
    m_creditBody = new QWidget(content);
    auto *body = new QVBoxLayout(m_creditBody);
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(line(m_creditBody));
    body->addWidget(fadedLabel(QStringLiteral("Type d'avoir"), m_creditBody));
    auto *kinds = new QHBoxLayout;
    m_priceRadio = new QRadioButton(QStringLiteral("Avoir sur prix"), m_creditBody);
    m_priceRadio->setObjectName(QStringLiteral("creditTypePrice"));
    m_returnRadio = new QRadioButton(QStringLiteral("Avoir sur retour"), m_creditBody);
    m_returnRadio->setObjectName(QStringLiteral("creditTypeReturn"));
    // A separate group from the source radios, so picking a credit type leaves the source type
    // alone.
    auto *group = new QButtonGroup(m_creditBody);
    group->addButton(m_priceRadio);
    group->addButton(m_returnRadio);
    connect(m_priceRadio, &QRadioButton::clicked, this, [this] { setReturnType(false); });
    connect(m_returnRadio, &QRadioButton::clicked, this, [this] { setReturnType(true); });
    kinds->addWidget(m_priceRadio);
    kinds->addWidget(m_returnRadio);
    kinds->addStretch(1);
    body->addLayout(kinds);

    ZavoTextFormSelectorOptions reasonOptions;
    reasonOptions.label = QStringLiteral("Motif d'avoir *");
    reasonOptions.listType = ETypeList::creditNoteReason;
    // The selector's own validators are off; canValidate is what asks for a reason here.
    reasonOptions.applyValidators = false;
    reasonOptions.valueFlex = 1;
    reasonOptions.onItemSubmitted = [this](const std::optional<ValueItem> &item) { setReason(item); };
    m_reason = new ZavoTextFormSelector(reasonOptions, m_creditBody);
    m_reason->setObjectName(QStringLiteral("creditReason"));
    body->addWidget(m_reason);

    m_creditDate = new ZavoDateFormField(m_creditBody);
    m_creditDate->setObjectName(QStringLiteral("creditDate"));
    m_creditDate->setLabel(QStringLiteral("Date de l'avoir *"));
    m_creditDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The date reaches the state through setCreditDate. An empty one makes canValidate refuse
    // while the credit note is on.
    connect(m_creditDate, &ZavoDateFormField::dateCommitted, this, [this](const std::optional<QDateTime> &date) {
        setCreditDate(date);
    });
    body->addWidget(m_creditDate);
    layout->addWidget(m_creditBody);
    return new ZavoCard(content, this);
}

QWidget *CreditNoteEditionView::buildRebillingCard()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->addWidget(titleLabel(QStringLiteral("Génération de la refacturation"), content));
    titles->addWidget(fadedLabel(m_kit.rebillingSubtitle, content));
    head->addLayout(titles, 1);
    m_rebillSwitch = new ZavoSwitch(QString(), false, [this](bool on) { setRebillingOn(on); }, content);
    m_rebillSwitch->setObjectName(QStringLiteral("rebillingSwitch"));
    head->addWidget(m_rebillSwitch);
    layout->addLayout(head);

    m_rebillBody = new QWidget(content);
    auto *body = new QVBoxLayout(m_rebillBody);
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(line(m_rebillBody));
    // Starts checked to agree with m_asIs, which resetAll sets to true.
    m_asIsBox = new ZavoCheckbox(QStringLiteral("Dupliquer à l'identique"), true, m_rebillBody);
    m_asIsBox->setObjectName(QStringLiteral("rebillingAsIs"));
    connect(m_asIsBox, &ZavoCheckbox::toggled, this, [this](bool checked) { setAsIs(checked); });
    body->addWidget(m_asIsBox);
    // The guard matters here because setAsIs and refresh both write the partner code into this
    // field.
    m_rebillPartner = m_kit.partnerSelector(m_rebillBody, [this](const std::optional<CreditPartner> &partner) {
        if (!m_applying)
            onRebillingPartnerChanged(partner);
    });
    m_rebillPartner->setObjectName(QStringLiteral("rebillingPartner"));
    body->addWidget(m_rebillPartner);
    m_rebillDate = new ZavoDateFormField(m_rebillBody);
    m_rebillDate->setObjectName(QStringLiteral("rebillingDate"));
    m_rebillDate->setLabel(QStringLiteral("Date de livraison *"));
    m_rebillDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    connect(m_rebillDate, &ZavoDateFormField::dateCommitted, this, [this](const std::optional<QDateTime> &date) {
        setRebillingDate(date);
    });
    body->addWidget(m_rebillDate);
    layout->addWidget(m_rebillBody);
    return new ZavoCard(content, this);
}

// Empties everything except m_sourceType. The state is cleared first, then the widgets are rebuilt
// or blanked, and entriesChanged at the end fills the new widgets from the cleared state.
void CreditNoteEditionView::resetAll()
{
    m_source.reset();
    m_partnerCode.reset();
    m_documentCount = 0;
    m_lineCount = 0;
    m_loading = false;
    // Makes a line count still under way stale, so its answer cannot fill the emptied screen.
    ++m_pickRequest;
    m_creditOn = false;
    m_rebillOn = false;
    m_type.reset();
    m_reasonItem.reset();
    m_creditDateValue.reset();
    m_asIs = true;
    m_rebillPartnerValue.reset();
    m_rebillDateValue.reset();
    // Fields that cannot be emptied are built again, empty.
    // A field that held the keyboard holds it again once built anew.
    QWidget *oldRight = findChild<QWidget *>(QStringLiteral("creditRightColumn"));
    // The names are taken before the rebuild, since the widgets that hold the focus are about to
    // go.
    const QString focusedRight = focusedNameIn(oldRight);
    const QString focusedDate = focusedNameIn(m_documentDate);
    QWidget *right = buildRight();
    if (oldRight) {
        // replaceWidget returns the layout item of the old widget and leaves it to the caller,
        // hence the delete. The widget itself is disposed of separately.
        if (auto *columns = qobject_cast<QBoxLayout *>(layout()->itemAt(0)->layout()))
            delete columns->replaceWidget(oldRight, right);
        oldRight->deleteLater();
        // deleteLater keeps the old column alive until the event loop runs again, so it is hidden
        // at once.
        oldRight->hide();
    }
    // The clearing is bracketed by m_applying so that the selectors' callbacks do not treat it as
    // a choice by the user.
    m_applying = true;
    m_partner->setText(QString());
    m_invoiceField.widget->setText(QString());
    m_orderField.widget->setText(QString());
    m_applying = false;
    auto *oldDate = m_documentDate;
    // The new field takes the old one's parent, so it can take over the same place in that
    // parent's layout.
    m_documentDate = new ZavoDateFormField(oldDate->parentWidget());
    m_documentDate->setObjectName(QStringLiteral("creditDocumentDate"));
    m_documentDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_documentDate->setLocked(true);
    delete oldDate->parentWidget()->layout()->replaceWidget(oldDate, m_documentDate);
    delete oldDate;
    refocusNamed(this, right, focusedRight);
    refocusNamed(this, m_documentDate, focusedDate);
    entriesChanged();
}

void CreditNoteEditionView::setSourceType(CreditNoteSourceType type)
{
    if (m_run.isRunning())
        return;
    m_sourceType = type;
    // There is no test for an unchanged type: clicking the radio already chosen also starts the
    // form over.
    resetAll();
}

void CreditNoteEditionView::onPartnerChanged(const std::optional<CreditPartner> &partner)
{
    if (m_run.isRunning())
        return;
    // The field left as it was (Tab through an empty one) starts nothing over.
    if (!partner && !m_partnerCode)
        return;
    // The reset comes first because it clears the partner code and the partner's text; both are
    // written again below.
    resetAll();
    m_partnerCode = partner ? std::optional(partner->code) : std::nullopt;
    if (partner) {
        m_applying = true;
        m_partner->setText(partner->code);
        m_applying = false;
    }
    // resetAll has already refreshed, but without a partner. This second pass hands the new code
    // to both source fields.
    entriesChanged();
}

void CreditNoteEditionView::onSourceChanged(const std::optional<CreditNoteSource> &source)
{
    if (m_run.isRunning())
        return;
    // Picking the same document again keeps the entries already made and asks for no new count.
    if (source && m_source && source->id == m_source->id)
        return;
    // With resetOnUnconfirmed set, an order whose status is not "C" is refused: the whole form is
    // emptied, partner included, and the order is not stored.
    if (source && m_kit.resetOnUnconfirmed && m_sourceType == CreditNoteSourceType::order
        && source->status != QLatin1String("C")) {
        resetAll();
        return;
    }
    m_source = source;
    m_documentCount = 0;
    m_lineCount = 0;
    m_loading = source.has_value();
    // Without a source neither operation can be on. The reason, dates and other entries are kept.
    if (!source) {
        m_creditOn = false;
        m_rebillOn = false;
    }
    // The number is remembered by the continuation below and compared with the latest one when the
    // count arrives.
    const int request = ++m_pickRequest;
    // The partner follows the document: a source of another partner replaces the code and the
    // text, and a source without one empties the field.
    if (source && source->partnerCode != m_partnerCode) {
        m_partnerCode = source->partnerCode;
        m_applying = true;
        m_partner->setText(source->partnerCode.value_or(QString()));
        m_applying = false;
    }
    if (source && source->date)
        m_documentDate->setValue(source->date->toQDateTime());
    // When the source brings its line count, nothing has to be fetched and loading ends at once.
    // Otherwise m_loading stays true until the answer comes, and canValidate refuses meanwhile.
    if (source && source->lineCount) {
        m_documentCount = int(source->documents.size());
        m_lineCount = *source->lineCount;
        m_loading = false;
    } else if (source) {
        QPointer<CreditNoteEditionView> self(this);
        m_kit.countLines(this, source->id).then(this, [self, request](std::optional<int> count) {
            // A later pick (or a reset) has taken the screen over.
            if (!self || request != self->m_pickRequest)
                return;
            // This path counts the source as one document. A count of nullopt is stored as it is,
            // and refresh shows a dash for it rather than 0.
            self->m_documentCount = 1;
            self->m_lineCount = count;
            self->m_loading = false;
            // No entry has changed, so a refresh is enough and the run state is left alone.
            self->refresh();
        });
    }
    entriesChanged();
}

void CreditNoteEditionView::setCreditNoteOn(bool on)
{
    if (!m_source || m_run.isRunning()) {
        // The switch may already show the refused position; refresh sets it back to m_creditOn.
        refresh();
        return;
    }
    m_creditOn = on;
    // A default is given only when no type is set, so a RETURN chosen earlier survives switching
    // the credit note off and on.
    if (on && !m_type)
        m_type = QStringLiteral("PRICE");
    entriesChanged();
}

void CreditNoteEditionView::setRebillingOn(bool on)
{
    if (!m_source || m_run.isRunning()) {
        // As with the credit note, refresh puts the switch back to the stored state.
        refresh();
        return;
    }
    m_rebillOn = on;
    entriesChanged();
}

void CreditNoteEditionView::setReturnType(bool isReturn)
{
    // The string goes unchanged into the credit note request, and refresh compares with "RETURN",
    // so the spelling must agree in all three places.
    m_type = isReturn ? QStringLiteral("RETURN") : QStringLiteral("PRICE");
    entriesChanged();
}

void CreditNoteEditionView::setReason(const std::optional<ValueItem> &reason)
{
    m_reasonItem = reason;
    entriesChanged();
}

void CreditNoteEditionView::setCreditDate(const std::optional<QDateTime> &date)
{
    m_creditDateValue = date;
    entriesChanged();
}

void CreditNoteEditionView::setAsIs(bool asIs)
{
    m_asIs = asIs;
    // Either change of the box forgets the partner chosen by hand. Unchecking it therefore means
    // canValidate waits for a new choice before rebilling.
    m_rebillPartnerValue.reset();
    m_applying = true;
    // Copying as is shows the source's partner; otherwise the field starts empty.
    m_rebillPartner->setText(asIs ? m_partnerCode.value_or(QString()) : QString());
    m_applying = false;
    entriesChanged();
}

void CreditNoteEditionView::onRebillingPartnerChanged(const std::optional<CreditPartner> &partner)
{
    m_rebillPartnerValue = partner;
    entriesChanged();
}

void CreditNoteEditionView::setRebillingDate(const std::optional<QDateTime> &date)
{
    m_rebillDateValue = date;
    entriesChanged();
}

void CreditNoteEditionView::entriesChanged()
{
    // What the last run worked on has changed: a new run may start.
    m_run.reset();
    refresh();
}

// Needs a loaded source and at least one operation, each with its own entries. For example,
// rebilling as is needs just a delivery date, while rebilling to another partner needs the partner
// too.
bool CreditNoteEditionView::canValidate() const
{
    if (!m_source || m_loading || (!m_creditOn && !m_rebillOn))
        return false;
    // runCreditNote dereferences the credit date and runRebilling the delivery date without a
    // check, relying on these tests having passed when the run starts.
    if (m_creditOn && (!m_reasonItem || !m_creditDateValue))
        return false;
    if (m_rebillOn && (!m_rebillDateValue || (!m_asIs && !m_rebillPartnerValue)))
        return false;
    return true;
}

// Writes the state to the widgets and decides nothing else, so it can be called as often as
// needed, also to undo a refused click.
void CreditNoteEditionView::refresh()
{
    const bool picked = m_source.has_value();
    m_invoiceRadio->setChecked(m_sourceType == CreditNoteSourceType::invoice);
    m_orderRadio->setChecked(m_sourceType == CreditNoteSourceType::order);
    m_sourceStack->setCurrentIndex(m_sourceType == CreditNoteSourceType::invoice ? 0 : 1);
    // Both source fields get the partner code, the hidden one included, so switching pages needs
    // no further update.
    m_invoiceField.setPartnerCode(m_partnerCode);
    m_orderField.setPartnerCode(m_partnerCode);
    m_infoStack->setCurrentIndex(m_loading ? 1 : 0);
    m_summary->setVisible(!m_loading);
    m_documentDate->setLabel(m_sourceType == CreditNoteSourceType::invoice
                                 ? QStringLiteral("Date de facture")
                                 : QStringLiteral("Date de livraison"));
    m_partnerName->setText(picked ? m_source->partnerName : QString());
    m_amountValue->setText(picked ? amountText(m_source->amount) : QString());
    m_documentValue->setText(picked ? QString::number(m_documentCount) : QString());
    // Lines that could not be counted are not none.
    m_lineValue->setText(!picked ? QString()
                         : m_lineCount ? QString::number(*m_lineCount)
                                       : QStringLiteral("—"));

    m_creditSwitch->setValue(m_creditOn);
    m_creditSwitch->setEnabled(picked);
    m_creditBody->setVisible(m_creditOn);
    // An unset type shows as price, the same default that runCreditNote uses.
    m_priceRadio->setChecked(m_type.value_or(QString()) != QLatin1String("RETURN"));
    m_returnRadio->setChecked(m_type.value_or(QString()) == QLatin1String("RETURN"));
    m_rebillSwitch->setValue(m_rebillOn);
    m_rebillSwitch->setEnabled(picked);
    m_rebillBody->setVisible(m_rebillOn);
    m_asIsBox->setValue(m_asIs);
    m_rebillPartner->setSelectorEnabled(!m_asIs);
    // Covers a partner code that arrived after the rebuild, such as one taken from the picked
    // source. The comparison avoids writing a text that is already there.
    if (m_asIs && m_partnerCode && m_rebillPartner->text() != *m_partnerCode) {
        m_applying = true;
        m_rebillPartner->setText(*m_partnerCode);
        m_applying = false;
    }
    // The entries must be complete and the run state must allow a start; entriesChanged resets
    // that state after an edit.
    m_validate->setEnabled(m_run.canStart() && canValidate());
    m_cancel->setEnabled(!m_run.isRunning());
}

void CreditNoteEditionView::onValidate()
{
    // The order counts: tryStart is reached only with complete entries, so an incomplete form does
    // not claim the run. Once it has succeeded, the chain has to end in endRun to release the
    // buttons and the loading dialog.
    if (!canValidate() || !m_run.tryStart())
        return;
    QStringList steps;
    if (m_creditOn)
        steps << QStringLiteral("Génération de l'avoir...");
    if (m_rebillOn)
        steps << QStringLiteral("Génération de la refacturation...");
    // The ticket is kept because endRun needs it to close this loading dialog.
    m_loadingTicket = DialogHelper::showLoadingDialog(this, creditRunStepText(steps, 0));
    refresh();
    // The credit note goes first and starts the rebilling itself when it succeeds. Without one,
    // rebilling begins at document 0 with nothing done yet.
    if (m_creditOn)
        runCreditNote(steps);
    else
        runRebilling(steps, 0, {});
}

// Sends the request and returns; the rest happens in the continuation. The steps are passed along
// so that runRebilling can tell whether it is the second one.
void CreditNoteEditionView::runCreditNote(QStringList steps)
{
    CreditNoteChoice choice;
    choice.type = m_type.value_or(QStringLiteral("PRICE"));
    choice.reasonId = m_reasonItem ? m_reasonItem->id : 0;
    choice.date = ZavoDateTime::fromQDateTime(*m_creditDateValue);
    QPointer<CreditNoteEditionView> self(this);
    m_kit.createCreditNote(this, m_sourceType, m_source->id, choice)
        .then(this, [self, steps](const std::optional<QString> &number) {
            // If the view is gone when the answer arrives, the chain stops here and no rebilling
            // is started.
            if (!self)
                return;
            if (!number) {
                // Nothing credited: the documents are not billed again either.
                self->endRun();
                return;
            }
            DialogHelper::showNotification(self,
                                           QStringLiteral("Opération réussie"),
                                           ToastKind::success,
                                           QStringLiteral("Avoir ") + *number
                                               + QStringLiteral(" créé avec succès."));
            if (self->m_rebillOn)
                self->runRebilling(steps, 0, {});
            else
                self->endRun();
        });
}

// Bills the document at `index` again, then calls itself for the next one from the continuation,
// so one copy is requested at a time. `rebilled` gathers the numbers done so far for the failure
// message.
void CreditNoteEditionView::runRebilling(QStringList steps, int index, QStringList rebilled)
{
    // The message moves to step 2 once, before the first document, and only when a credit note was
    // the first step.
    if (index == 0 && steps.size() == 2)
        DialogHelper::updateLoadingMessage(creditRunStepText(steps, 1));
    // The continuation captures this copy, so the list of what is left does not depend on m_source
    // at that time.
    QList<RebilledDocument> documents = m_source->documents;
    // Past the last document the run is complete. A source with no documents also ends here, on
    // the first call.
    if (index >= documents.size()) {
        endRun();
        return;
    }
    // As is, the copy goes to the source's partner. The 0 stands in for a missing choice, which
    // canValidate rules out at the start of the run.
    const qint64 partnerId = m_asIs ? m_source->partnerId
                                    : (m_rebillPartnerValue ? m_rebillPartnerValue->id : 0);
    const RebilledDocument document = documents[index];
    QPointer<CreditNoteEditionView> self(this);
    m_kit.duplicate(this, document.id, partnerId, ZavoDateTime::fromQDateTime(*m_rebillDateValue))
        .then(this, [self, steps, index, rebilled, documents](const std::optional<QString> &copy) mutable {
            if (!self)
                return;
            if (!copy) {
                // The copies made stay; say which documents were billed again.
                QStringList notRebilled;
                // The failed document counts as not done. With three documents and a failure at
                // index 1, `rebilled` holds the first number and this list the second and third.
                for (int i = index; i < documents.size(); ++i)
                    notRebilled << documents[i].number;
                // Ends the run before the warning opens, so the loading dialog is asked to close
                // first.
                self->endRun();
                DialogHelper::warning(self,
                                      rebillingFailureText(rebilled, notRebilled),
                                      QStringLiteral("Refacturation incomplète"));
                return;
            }
            DialogHelper::showNotification(self,
                                           QStringLiteral("Opération réussie"),
                                           ToastKind::success,
                                           QStringLiteral("Refacturation ") + *copy
                                               + QStringLiteral(" générée avec succès"));
            // The number recorded is the original document's, while the notification above shows
            // the copy's.
            rebilled << documents[index].number;
            self->runRebilling(steps, index + 1, rebilled);
        });
}

// Both chains finish here, after success and after failure. finish() must come before refresh,
// which reads the run state to set the two buttons.
void CreditNoteEditionView::endRun()
{
    DialogHelper::hideLoadingDialog(m_loadingTicket);
    m_run.finish();
    refresh();
}

} // namespace zavo

#include "moc_credit_note_edition_view.cpp"
