/*
 * Carries the state that a record's editor shares with its ways out: whether a write travels,
 * whether the record was read and whether the page is already leaving. A subclass hands its fields
 * to setFields(), calls markRead() once a record is on them and brackets its writes with
 * setSaving(). Escape, the back guard and a Cancel during a write all go through confirmLeave(),
 * which waits for savingEnded before it answers. Once a record is created or deleted,
 * endSavingAndLeave() settles whether the waiting way out or the sheet itself goes back.
 */
#include "pages/delivery/delivery_sheet.h"

#include "components/record_sheet/leave_question.h"
#include "components/record_sheet/page_back_guard.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "helpers/user_rights.h"
#include "pages/delivery/delivery_page_parts.h"
#include "router/router.h"
#include "theme/components/zavo_elevated_button.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace zavo {

DeliverySheet::DeliverySheet(std::optional<qint64> recordId,
                             bool withDelete,
                             ReadFailureText readFailure,
                             QWidget *parent)
    : QWidget(parent)
    , m_recordId(recordId)
{
    // Lets the page itself hold the focus, which openOnFirstField() and the check in showRead()
    // depend on.
    setFocusPolicy(Qt::StrongFocus);
    // Rounds and vehicles are the delivery right's to write: the bar offers
    // only what the profile may do.
    using UserRights::Grant;
    const bool mayDelete = UserRights::holds(UserRights::kDelivery, Grant::remove);
    m_actions = new DeliveryActionBar(withDelete && !isNew() && mayDelete, this);
    m_actions->saveButton()->setVisible(
        UserRights::holds(UserRights::kDelivery, isNew() ? Grant::create : Grant::update));
    connect(m_actions, &DeliveryActionBar::saveClicked, this, [this] { save(); });
    connect(m_actions, &DeliveryActionBar::cancelClicked, this, &DeliverySheet::cancel);
    connect(m_actions, &DeliveryActionBar::deleteClicked, this, [this] { confirmDelete(); });
    m_pages = new QStackedWidget(this);
    m_loader = new ZavoLoader(m_pages);
    m_failure = new DeliveryReadFailure(readFailure, m_pages);
    connect(m_failure, &DeliveryReadFailure::retryClicked, this, [this] { loadRecord(); });
    new PageBackGuard(this, [this] { return confirmLeave(); });
}

// A save under way is answered first: stored, it leaves nothing to ask
// about; refused, it is told before the question.
QFuture<bool> DeliverySheet::confirmLeave(bool askAboutEdits)
{
    // The exchange grants the way out once: a second one asking gets false, so a single page is
    // left.
    if (m_answeredGone)
        return QtFuture::makeReadyFuture(std::exchange(m_wayOutGoesOn, false));
    if (m_saving) {
        m_leaveWaits = true;
        // The same question is put again after the write, when m_saving is false and the branches
        // above or below decide.
        return askOnceSettled(this,
                              QtFuture::connect(this, &DeliverySheet::savingEnded),
                              [this, askAboutEdits] { return confirmLeave(askAboutEdits); });
    }
    return askAboutEdits && holdsEdits() ? askQuitWithoutSaving(this)
                                         : QtFuture::makeReadyFuture(true);
}

void DeliverySheet::cancel()
{
    // With nothing under way, Cancel drops the edits without a question.
    if (!m_saving && !m_answeredGone) {
        leave();
        return;
    }
    popWhenAllowed(
        this, [this] { return confirmLeave(false); }, &m_leaving);
}

void DeliverySheet::endSavingAndLeave(bool wayOutGoesOn)
{
    // These flags are set before setSaving(false), which emits savingEnded and lets the waiting
    // confirmLeave() read them.
    m_answeredGone = true;
    const bool waited = std::exchange(m_leaveWaits, false);
    m_wayOutGoesOn = waited && wayOutGoesOn;
    setSaving(false);
    if (m_wayOutGoesOn)
        return;
    if (!waited) {
        leave();
        return;
    }
    // After the way out that waited has been told to stay: a turn later.
    QTimer::singleShot(0, this, &DeliverySheet::leave);
}

void DeliverySheet::setFields(QWidget *fields, ZavoTextForm *code)
{
    m_code = code;
    m_fields = fields;
    // The fields must be added first: showRead() finds them at index 0, and a stacked widget shows
    // its first page, so a new record opens on them.
    m_pages->addWidget(fields);
    m_pages->addWidget(m_loader);
    m_pages->addWidget(m_failure);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_actions);
    column->addWidget(m_pages, 1);
}

// An existing record that was not read has nothing to save.
bool DeliverySheet::canSave() const
{
    if (m_saving)
        return false;
    if (isNew())
        return m_code && !m_code->text().trimmed().isEmpty();
    return m_read && isDirty();
}

bool DeliverySheet::holdsEdits() const
{
    // Untrimmed, unlike canSave(): a code of spaces cannot be saved, yet leaving still asks about
    // it.
    if (isNew())
        return (m_code && !m_code->text().isEmpty()) || isDirty();
    return m_read && isDirty();
}

void DeliverySheet::setSaving(bool saving)
{
    // Worked out before the flag changes, so ending a save that was not running emits nothing.
    const bool ended = m_saving && !saving;
    m_saving = saving;
    refresh();
    if (ended)
        emit savingEnded();
}

void DeliverySheet::showLoader()
{
    m_pages->setCurrentWidget(m_loader);
}

void DeliverySheet::showRead(bool read)
{
    m_pages->setCurrentWidget(read ? m_pages->widget(0) : m_failure);
    // The fields come once the record is read: the first one then takes the
    // focus, unless the user has already moved it.
    if (read && hasFocus())
        openOnFirstField();
}

// The page takes the focus at once and passes it on a turn later to the first enabled, writable
// text field. While the loader covers the fields none counts as visible, so the page keeps the
// focus and showRead() calls this again.
void DeliverySheet::openOnFirstField()
{
    // The page keeps the keys it handles (Escape) from its fields.
    setFocus();
    QPointer<DeliverySheet> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->m_fields)
            return;
        // The focus chain is a ring through the whole window, hence the stop on coming back to the
        // start and the check that the widget lies inside the fields.
        for (QWidget *w = self->m_fields->nextInFocusChain(); w && w != self->m_fields;
             w = w->nextInFocusChain()) {
            const bool typedIn = qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w);
            if (typedIn && self->m_fields->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(self)
                && !w->property("readOnly").toBool()) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    });
}

void DeliverySheet::refresh()
{
    m_actions->setState(canSave(), m_saving);
}

void DeliverySheet::leave()
{
    // popWhenAllowed() is given the same flag, so the ways out share one guard against leaving
    // twice.
    if (std::exchange(m_leaving, true))
        return;
    if (Router *router = Router::of(this))
        router->pop();
}

void DeliverySheet::keyPressEvent(QKeyEvent *event)
{
    // Unlike an idle Cancel, Escape asks when there are edits.
    if (event->key() == Qt::Key_Escape) {
        popWhenAllowed(
            this, [this] { return confirmLeave(); }, &m_leaving);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zavo

#include "moc_delivery_sheet.cpp"
