/*
 * Keeps a list of addresses and mirrors it as chips in front of an inline input. Typed text enters
 * the list through commit(), and addresses set by the owner enter through setAddresses(), which
 * skips the check. Changes to the list are followed by rebuildChips() and then addressesChanged,
 * so listeners find list and chips in step. The error state is not stored: it is derived from
 * whatever text the input still holds.
 */
#include "components/mail/mail_recipients_field.h"

#include "extensions/scale.h"
#include "models/mail/recipient_placeholders.h"
#include "styles/zavo_input_styles.h"
#include "styles/zavo_palette.h"
#include "theme/components/chip_flow_layout.h"
#include "theme/components/zavo_chip.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace zavo {

MailRecipientsField::MailRecipientsField(const QString &label, AddressCheck check, QWidget *parent)
    : QWidget(parent)
    , m_check(std::move(check))
    , m_caption(new QLabel(this))
    , m_chipArea(new QWidget(this))
    , m_flow(new ChipFlowLayout(m_chipArea, 6, 6))
    , m_input(new QLineEdit(m_chipArea))
{
    const Scale scale = Scale::of(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(qRound(scale.sw(12)),
                               qRound(scale.sh(6)),
                               qRound(scale.sw(12)),
                               qRound(scale.sh(6)));
    layout->setSpacing(qRound(scale.sh(2)));
    QFont captionFont = m_caption->font();
    captionFont.setPointSizeF(captionFont.pointSizeF() * 0.85);
    m_caption->setFont(captionFont);
    layout->addWidget(m_caption);
    layout->addWidget(m_chipArea);
    m_input->setFrame(false);
    m_input->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; }"));
    m_input->setMinimumWidth(qRound(scale.sw(180)));
    m_input->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_input->installEventFilter(this);
    m_flow->setContentsMargins(0, 0, 0, 0);
    m_flow->addWidget(m_input);
    connect(m_input, &QLineEdit::returnPressed, this, [this] {
        if (commit())
            m_input->setFocus(Qt::OtherFocusReason);
    });
    connect(m_input, &QLineEdit::textChanged, this, &MailRecipientsField::updateLook);
    // Giving focus to the box puts the cursor in the input, so owners can call setFocus() on the
    // field itself.
    setFocusProxy(m_input);
    setLabel(label);
}

void MailRecipientsField::setLabel(const QString &label)
{
    m_label = label;
    m_caption->setText(label);
    updateLook();
}

void MailRecipientsField::setAddresses(const QStringList &addresses)
{
    // Replaces the whole list, keeping the first of equal entries: A, B, A becomes A, B. Text
    // still in the input is left alone.
    m_addresses.clear();
    for (const QString &address : addresses)
        if (!m_addresses.contains(address))
            m_addresses.append(address);
    rebuildChips();
    emit addressesChanged();
}

bool MailRecipientsField::hasPendingText() const
{
    // The raw text counts, not the trimmed one, so a single space is already pending and draws the
    // error border.
    return !m_input->text().isEmpty();
}

bool MailRecipientsField::commit()
{
    const QString text = m_input->text().trimmed();
    if (text.isEmpty())
        return false;
    if (!m_check || !m_check(text))
        return false;
    // A duplicate passes the check but is not added, and its text stays in the input. The result
    // is still true, so Enter returns the focus there.
    if (!m_addresses.contains(text)) {
        m_addresses.append(text);
        m_input->clear();
        rebuildChips();
        emit addressesChanged();
    }
    updateLook();
    return true;
}

void MailRecipientsField::removeAddress(const QString &address)
{
    if (!m_addresses.removeOne(address))
        return;
    rebuildChips();
    emit addressesChanged();
    m_input->setFocus(Qt::OtherFocusReason);
}

void MailRecipientsField::rebuildChips()
{
    for (ZavoChip *chip : std::as_const(m_chips)) {
        m_flow->removeWidget(chip);
        // Deferred, because a rebuild can be started by this very chip's deleteClicked signal,
        // which is still being delivered.
        chip->deleteLater();
    }
    m_chips.clear();
    // The input is taken out and added again after the chips, since the flow places its items in
    // the order they were added.
    m_flow->removeWidget(m_input);
    for (const QString &address : std::as_const(m_addresses)) {
        const QColor colour(isRecipientPlaceholder(address) ? kPlaceholderChipColour
                                                            : kAddressChipColour);
        auto *chip = new ZavoChip(address, colour, ZavoChipStyle::tinted, m_chipArea);
        chip->setAttribute(Qt::WA_Hover);
        chip->installEventFilter(this);
        connect(chip, &ZavoChip::deleteClicked, this, [this, address] { removeAddress(address); });
        m_flow->addWidget(chip);
        chip->show();
        m_chips.append(chip);
    }
    m_flow->addWidget(m_input);
    // Place the new chips now: the box keeps its size, so no layout request
    // would move the input after them.
    m_flow->setGeometry(m_chipArea->rect());
    m_chipArea->updateGeometry();
    updateLook();
}

bool MailRecipientsField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_input) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Auto-repeat is ignored so that holding Backspace to clear a long text stops at the
            // empty input instead of going on to remove chips.
            if (key->key() == Qt::Key_Backspace && !key->isAutoRepeat() && m_input->text().isEmpty()
                && !m_addresses.isEmpty()) {
                removeAddress(m_addresses.last());
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            if (m_commitOnFocusOut)
                commit();
            update();
        } else if (event->type() == QEvent::FocusIn) {
            update();
        }
        // Returning false lets the input handle the event too, so typing and focus changes work as
        // usual.
        return false;
    }
    if (auto *chip = qobject_cast<ZavoChip *>(watched)) {
        // Only the chip under the pointer offers its delete control.
        if (event->type() == QEvent::Enter)
            chip->setDeletable(true);
        else if (event->type() == QEvent::Leave)
            chip->setDeletable(false);
    }
    return QWidget::eventFilter(watched, event);
}

void MailRecipientsField::updateLook()
{
    // The label shows in one place at a time: as the placeholder of an empty box, or as the
    // caption once there is a chip or text.
    m_caption->setVisible(!m_addresses.isEmpty() || hasPendingText());
    m_input->setPlaceholderText(m_addresses.isEmpty() ? m_label : QString());
    update();
}

void MailRecipientsField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border = palette().color(QPalette::Mid);
    double width = 1;
    if (isInErrorState()) {
        border = QColor(Palette::kError);
        width = 1.5;
    } else if (m_input->hasFocus()) {
        border = ZavoInputStyles::focusColour();
        width = 1.5;
    }
    painter.setPen(QPen(border, width));
    painter.setBrush(palette().color(QPalette::Base));
    // A pen is centred on its path, so half its width is taken off each side to keep the stroke
    // inside the widget: 0.75 for the 1.5 border.
    const double inset = width / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 5, 5);
}

} // namespace zavo

#include "moc_mail_recipients_field.cpp"
