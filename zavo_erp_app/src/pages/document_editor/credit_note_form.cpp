/*
 * Builds the parts that credit note dialogs share: the kind, reason and date fields, the button
 * row, the dialog options and the closing step. The free functions create widgets and report
 * through callbacks, while Fields keeps the chosen values and calls refresh() after each change. A
 * dialog calls addFields() before it sets the kind, since setReturnKind() uses the radio buttons,
 * and adds its buttons before dialogOptions() looks for them. The getters at the end turn the held
 * values into what a request needs.
 */
#include "pages/document_editor/credit_note_form.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/zavo_theme.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zavo::credit_note_form {

// Adds the three fields to the form in this order and returns pointers to them; content is their
// parent. The price kind starts selected without a call to kindChanged, so the caller must begin
// with the same kind.
KindReasonDate addKindReasonDate(QWidget *content, QVBoxLayout *form, QObject *receiver, Reactions reactions)
{
    KindReasonDate fields;
    auto *kinds = new QHBoxLayout;
    fields.price = new QRadioButton(QStringLiteral("Avoir sur prix"), content);
    fields.price->setObjectName(QStringLiteral("creditNotePrice"));
    fields.returned = new QRadioButton(QStringLiteral("Avoir sur retour"), content);
    fields.returned->setObjectName(QStringLiteral("creditNoteReturn"));
    fields.price->setChecked(true);
    auto *group = new QButtonGroup(content);
    group->addButton(fields.price);
    group->addButton(fields.returned);
    // One connection is enough: the group is exclusive, so each change of kind toggles this button
    // once, with true for a return and false for a price credit.
    QObject::connect(fields.returned, &QRadioButton::toggled, receiver, std::move(reactions.kindChanged));
    kinds->addWidget(fields.price);
    kinds->addWidget(fields.returned);
    kinds->addStretch(1);
    form->addLayout(kinds);

    ZavoTextFormSelectorOptions reasonOptions;
    reasonOptions.label = QStringLiteral("Motif d'avoir *");
    reasonOptions.listType = ETypeList::creditNoteReason;
    reasonOptions.applyValidators = false;
    reasonOptions.valueFlex = 1;
    // A submission without an item is not passed on, so the reason held by the caller stays. This
    // callback is not tied to receiver as the connections are, so what reasonChosen captures must
    // live as long as the selector.
    reasonOptions.onItemSubmitted = [chosen = std::move(reactions.reasonChosen)](
                                        const std::optional<ValueItem> &item) {
        if (item)
            chosen(item);
    };
    fields.reason = new ZavoTextFormSelector(reasonOptions, content);
    fields.reason->setObjectName(QStringLiteral("creditNoteReason"));
    form->addWidget(fields.reason);

    fields.date = new ZavoDateFormField(content);
    fields.date->setObjectName(QStringLiteral("creditNoteDate"));
    fields.date->setLabel(QStringLiteral("Date de l'avoir *"));
    fields.date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    QObject::connect(fields.date,
                     &ZavoDateFormField::dateCommitted,
                     receiver,
                     std::move(reactions.dateCommitted));
    form->addWidget(fields.date);
    return fields;
}

namespace {

// Outlined, so that the form's default button is the one drawn filled.
void markSecondary(ZavoElevatedButton *button)
{
    button->setBackgroundColor(QColor(Qt::transparent));
    followTheme(button, [button] {
        const ThemeSpec &theme = ZavoTheme::current();
        button->setForegroundColor(theme.outlinedButtonForeground);
        button->setBorderSide(BorderSide{theme.outlinedButtonForeground, 1});
    });
}

} // namespace

// Adds the two buttons at the bottom right; the stretch before the row takes up the spare height.
// The connections end with receiver, so neither callback runs after it is gone.
Buttons addButtons(QWidget *content,
                   QVBoxLayout *form,
                   QObject *receiver,
                   std::function<void()> cancel,
                   std::function<void()> confirm)
{
    Buttons buttons;
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    buttons.cancel = new ZavoElevatedButton(QStringLiteral("Annuler"), content);
    buttons.cancel->setObjectName(QStringLiteral("creditNoteCancel"));
    // "Valider" is the form's default: the one drawn filled.
    markSecondary(buttons.cancel);
    QObject::connect(buttons.cancel, &ZavoElevatedButton::clicked, receiver, std::move(cancel));
    buttons.confirm = new ZavoElevatedButton(QStringLiteral("Valider"), content);
    TypedDataGuard::markSaves(buttons.confirm);
    // dialogOptions() finds the default button by this name, so the two must change together.
    buttons.confirm->setObjectName(QStringLiteral("creditNoteConfirm"));
    QObject::connect(buttons.confirm, &ZavoElevatedButton::clicked, receiver, std::move(confirm));
    row->addWidget(buttons.cancel);
    row->addWidget(buttons.confirm);
    form->addStretch(1);
    form->addLayout(row);
    return buttons;
}

namespace {

// First widget inside the view that Tab can reach, or null when there is none. The focus chain is
// a ring through the whole window, so the walk skips widgets outside the view and ends when it is
// back at the start. Visibility is tested relative to the view because nothing counts as visible
// before the dialog is shown.
QWidget *firstField(QWidget *view)
{
    for (QWidget *w = view->nextInFocusChain(); w && w != view; w = w->nextInFocusChain())
        if (view->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisibleTo(view))
            return w;
    return nullptr;
}

} // namespace

// Call it once the view has its fields and buttons. Both lookups run right here, and on an
// unfinished view they would give null.
CustomDialogOptions dialogOptions(QWidget *view)
{
    CustomDialogOptions options;
    options.background = lightThemeFill(QColor(Qt::white));
    options.initialFocus = firstField(view);
    options.defaultButton = view->findChild<QAbstractButton *>(QStringLiteral("creditNoteConfirm"));
    return options;
}

ZavoDialogModalHeader *newCreditNoteHeader()
{
    return new ZavoDialogModalHeader(tx("New credit note", "Nouvel avoir"));
}

QFuture<void> showFromDocument(QWidget *context, QWidget *view)
{
    auto *header = new ZavoDialogModalHeader(QStringLiteral("Faire un avoir"));
    // The continuation drops the dialog's result, so the caller learns only that the dialog has
    // ended.
    return DialogHelper::customDialog(context, header, view, dialogOptions(view))
        .then([](std::optional<QVariant>) {});
}

// Without a number nothing was created: the dialog stays open with its entries and the caller gets
// false. With one, the notification is raised first, while the view it takes as context is still
// open.
bool closeAfterCreation(QWidget *view, const std::optional<QString> &creditNoteNumber)
{
    if (!creditNoteNumber)
        return false;
    DialogHelper::showNotification(view,
                                   QStringLiteral("Opération réussie"),
                                   ToastKind::success,
                                   QStringLiteral("Avoir ") + *creditNoteNumber
                                       + QStringLiteral(" créé avec succès."));
    DialogHelper::close(view);
    return true;
}

// ---- the fields a dialog holds ------------------------------------------------

void Fields::setReturnKind(bool isReturn)
{
    // Stored before the radio button is touched. setChecked() emits toggled, which calls this
    // method again with the same value; the buttons then agree, so the nested call only refreshes
    // and the recursion ends there. refresh() therefore runs twice for a change made from code.
    m_isReturn = isReturn;
    if (m_return->isChecked() != isReturn)
        (isReturn ? m_return : m_price)->setChecked(true);
    refresh();
}

void Fields::setReason(const std::optional<ValueItem> &reason)
{
    m_reasonItem = reason;
    refresh();
}

void Fields::setDate(const std::optional<QDateTime> &date)
{
    m_creditDate = date;
    refresh();
}

// The callbacks capture this, so the Fields object must outlive receiver and the widgets. The
// member pointers are set only after the fields are built.
void Fields::addFields(QWidget *content, QVBoxLayout *form, QObject *receiver)
{
    const KindReasonDate fields
        = addKindReasonDate(content,
                            form,
                            receiver,
                            {.kindChanged = [this](bool onReturn) { setReturnKind(onReturn); },
                             .reasonChosen =
                                 [this](const std::optional<ValueItem> &item) { setReason(item); },
                             .dateCommitted =
                                 [this](const std::optional<QDateTime> &date) { setDate(date); }});
    m_price = fields.price;
    m_return = fields.returned;
    m_reason = fields.reason;
    m_date = fields.date;
    // Enter in the last field commits the date, then presses "Valider" once
    // the form is complete; else the date keeps the focus.
    QObject::connect(m_date, &ZavoDateFormField::enterPressed, receiver, [this] {
        // Losing the focus commits the date, which runs setDate() and refresh(). It has to come
        // before the test below, as that commit may be what enables the button. m_confirm is read
        // at the key press, so the buttons may be added after the fields.
        m_date->lineEdit()->clearFocus();
        if (m_confirm && m_confirm->isEnabled() && m_confirm->isVisible())
            m_confirm->click();
        else
            m_date->lineEdit()->setFocus(Qt::OtherFocusReason);
    });
}

void Fields::addFormButtons(QWidget *content,
                            QVBoxLayout *form,
                            QObject *receiver,
                            std::function<void()> cancel,
                            std::function<void()> confirm)
{
    const Buttons buttons
        = addButtons(content, form, receiver, std::move(cancel), std::move(confirm));
    m_cancel = buttons.cancel;
    m_confirm = buttons.confirm;
}

QString Fields::creditNoteType() const
{
    return m_isReturn ? QStringLiteral("RETURN") : QStringLiteral("PRICE");
}

// 0 means that no reason has been chosen.
qint64 Fields::reasonId() const
{
    return m_reasonItem ? m_reasonItem->id : 0;
}

// Without a date this is a default ZavoDateTime, so callers should make sure a date is held before
// they send it.
ZavoDateTime Fields::creditDate() const
{
    return m_creditDate ? ZavoDateTime::fromQDateTime(*m_creditDate) : ZavoDateTime();
}

} // namespace zavo::credit_note_form
