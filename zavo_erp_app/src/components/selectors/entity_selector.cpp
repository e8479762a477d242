/*
 * Ties a text field to a selection dialog, with m_resolved holding the text last handed to a
 * look-up. A submission goes through onSubmitted to the subclass's resolve(), while F4, a double
 * click and the magnifier go through openSelection to its showSelection(), which can call
 * openPicker. The subclass answers with showResolved, or with showUnread when the look-up failed.
 * While a dialog is open m_selectionOpen blocks both paths, and it falls before the chosen record
 * is handed over.
 */
#include "components/selectors/entity_selector.h"

#include "components/zavo_line_edit.h"
#include "core/shown_text.h"
#include "formatter/code_input_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/zavo_theme.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

#include <memory>

namespace zavo {

namespace {

constexpr int kCodeLength = 15;

// What travels through the dialog's result: the record the list chose.
struct PickedRecord
{
    std::any record;
};

} // namespace

} // namespace zavo

// Lets a QVariant carry the struct through the dialog's result. The macro must stand at global
// scope, hence the namespace closed above and opened again below.
Q_DECLARE_METATYPE(zavo::PickedRecord)

namespace zavo {

EntitySelector::EntitySelector(const EntitySelectorOptions &options, QWidget *parent)
    : QWidget(parent)
{
    m_field = new ZavoTextForm(options.label, this);
    m_field->setSubmitOnFocusChange(true);
    m_field->setApplyValidators(options.applyValidators);
    if (options.validator)
        m_field->setValidator(options.validator);
    m_field->setShowErrorText(false);
    if (options.codeInput) {
        m_field->setFormatters(
            {std::make_shared<UpperCaseTextFormatter>(), std::make_shared<CodeInputFormatter>()});
        m_field->setMaxLength(kCodeLength);
    }
    m_search = m_field->lineEdit()->addAction(magnifierIcon(QColor(Palette::kGrey500)),
                                              QLineEdit::TrailingPosition);
    m_search->setObjectName(QStringLiteral("selectorSearch"));
    m_search->setToolTip(tx("Search", "Rechercher"));
    connect(m_search, &QAction::triggered, this, &EntitySelector::openSelection);
    connect(m_field, &ZavoTextForm::f4Pressed, this, &EntitySelector::openSelection);
    connect(m_field, &ZavoTextForm::doubleTapped, this, &EntitySelector::openSelection);
    connect(m_field, &ZavoTextForm::submitted, this, &EntitySelector::onSubmitted);
    // An edit forgets the resolved text, so "A1" changed to "A12" and typed back to "A1" is looked
    // up again.
    connect(m_field, &ZavoTextForm::textEdited, this, [this] {
        m_resolved.reset();
        clearUnread();
    });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_field, 1);
    if (options.showName) {
        m_name = new QLabel(this);
        m_name->setObjectName(QStringLiteral("selectorName"));
        // A plain label asks for at least the width of its text; without this a long name would
        // keep the row from shrinking and would never be elided.
        m_name->setMinimumWidth(1);
        m_name->setTextFormat(Qt::PlainText);
        row->addWidget(m_name, 1, Qt::AlignVCenter);
    }
    setFocusProxy(m_field->lineEdit());
}

EntitySelector::~EntitySelector()
{
    // The field's focus loss during the widget's destruction must not reach a
    // selector already half destroyed.
    disconnect(m_field, nullptr, this, nullptr);
}

QString EntitySelector::text() const
{
    return m_field->text();
}

void EntitySelector::setText(const QString &text)
{
    m_field->setText(text);
    m_resolved.reset();
    clearUnread();
}

void EntitySelector::setSelectorEnabled(bool enabled)
{
    // Kept beside the field's own state because openSelection is public and can be called while
    // the field is greyed.
    m_enabled = enabled;
    m_field->setEnabled(enabled);
    m_search->setVisible(enabled);
}

void EntitySelector::openSelection()
{
    if (!m_enabled || m_selectionOpen)
        return;
    showSelection();
}

void EntitySelector::onSubmitted(const QString &text)
{
    // Returns before m_resolved is touched, so a text submitted behind the dialog can still be
    // resolved once it has closed.
    if (!m_enabled || m_selectionOpen)
        return;
    // Unset and empty differ here: a first empty submission goes on to resolve(), a second one
    // stops.
    if (m_resolved && *m_resolved == text)
        return;
    // Recorded before the call: the focus loss after Enter may come before the answer, and a
    // showUnread from inside resolve() must have the last word.
    m_resolved = text;
    resolve(text);
}

void EntitySelector::showResolved(const QString &text)
{
    m_field->setText(text);
    // The text shown counts, not the one typed: after "c12" is answered by "C12", leaving the
    // field with "C12" asks nothing.
    m_resolved = text;
    clearUnread();
}

void EntitySelector::showUnread()
{
    m_unread = true;
    // Without this onSubmitted would take the unchanged text for one already resolved and stop the
    // retry.
    m_resolved.reset();
    m_field->setMark(tx("Could not be read: Enter to try again",
                        "Lecture impossible : Entrée pour réessayer"));
    m_field->setResubmitOnLeave(true);
    emit readFailed();
}

void EntitySelector::initialReadFailed(qint64 id)
{
    // The user typed something while the record was being read, so its late failure no longer
    // concerns the field.
    if (!text().trimmed().isEmpty())
        return;
    showUnread();
    // Lives until clearUnread, that is until an edit, setText or showResolved.
    m_unreadId = id;
}

void EntitySelector::clearUnread()
{
    if (!m_unread)
        return;
    m_unread = false;
    m_unreadId.reset();
    m_field->setMark(QString());
    m_field->setResubmitOnLeave(false);
}

void EntitySelector::setName(const QString &name, const QString &tooltip)
{
    if (!m_name)
        return;
    // Cut as a long text is: a record's name another server sent a megabyte
    // long was elided whole at every resize.
    m_fullName = cutToShown(name);
    // The tooltip falls back to the name, so a name elided beside the field can still be read
    // there.
    m_name->setToolTip(cutToShown(tooltip.isEmpty() ? name : tooltip));
    elideName();
}

void EntitySelector::elideName()
{
    // Starts from m_fullName each time, since the label's own text is already shortened and could
    // not grow back when the row widens.
    if (m_name)
        m_name->setText(
            m_name->fontMetrics().elidedText(m_fullName, Qt::ElideRight, m_name->width()));
}

void EntitySelector::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    elideName();
}

void EntitySelector::openPicker(PickerKind kind,
                                const QString &title,
                                PickerRequest request,
                                std::function<void(std::optional<std::any>)> done,
                                std::function<void(const QList<std::any> &)> confirmed)
{
    // The callbacks are needed to build the list, before the frame exists, so they share a pointer
    // filled in later. It is null until then and again once the frame is destroyed, and a callback
    // then closes nothing.
    auto content = std::make_shared<QPointer<QWidget>>();
    auto confirmedRecords = std::make_shared<std::optional<QList<std::any>>>();
    PickerCallbacks callbacks;
    callbacks.onPick = [content](const std::any &record) {
        if (*content)
            DialogHelper::closeWith(content->data(), PickedRecord{record});
    };
    callbacks.onCancel = [content] {
        if (*content)
            DialogHelper::close(content->data());
    };
    callbacks.onConfirm = [content, confirmedRecords](const QList<std::any> &records) {
        *confirmedRecords = records;
        if (*content)
            DialogHelper::close(content->data());
    };
    QWidget *list = ListPickers::make(kind, request, std::move(callbacks));
    // No factory for this kind: nothing opens, no signal is sent and `done` is not called.
    if (!list)
        return;
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("selectorDialogContent"));
    ZavoTheme::keepModalContentSize(frame, ZavoTheme::ModalFit::fixed);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(list);
    *content = frame;

    auto *header = new ZavoDialogModalHeader(title);
    header->setTitleAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    if (request.autofocusSearch)
        options.initialFocus = list->focusProxy() ? list->focusProxy() : list;

    // Set before the dialog takes the focus: the field's focus loss that follows
    // must not resolve its text.
    m_selectionOpen = true;
    emit selectionOpened();
    QPointer<EntitySelector> self(this);
    DialogHelper::customDialog(this, header, frame, options)
        .then(this, [self, done, confirmed, confirmedRecords](std::optional<QVariant> value) {
            if (!self)
                return;
            // Lowered before the handlers run, so they can open another selection and the field's
            // submissions count again.
            self->m_selectionOpen = false;
            self->m_field->lineEdit()->setFocus(Qt::OtherFocusReason);
            emit self->selectionClosed();
            // A confirmation closes the dialog without a value; were it not handled first, `done`
            // would take it for a close without a choice.
            if (*confirmedRecords) {
                if (confirmed)
                    confirmed(**confirmedRecords);
                return;
            }
            std::optional<std::any> picked;
            // Closing without a pick leaves `picked` empty and still calls `done`, which may empty
            // the field on it.
            if (value && value->canConvert<PickedRecord>())
                picked = value->value<PickedRecord>().record;
            if (done)
                done(picked);
        });
}

} // namespace zavo

#include "moc_entity_selector.cpp"
