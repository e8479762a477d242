#include "components/zavo_line_edit.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace zavo {

QIcon clearCrossIcon(const QColor &color)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9, 9), QPointF(23, 23));
    p.drawLine(QPointF(23, 9), QPointF(9, 23));
    return QIcon(pixmap);
}

ZavoLineEdit::ZavoLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // The value before a user edit is the last one remembered: QLineEdit reports the
    // edit (textEdited) before textChanged and before the caret and selection move.
    // Should textChanged come first, it keeps that value aside.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_applying)
            return;
        m_beforeChange = m_lastValue;
        m_lastValue = editValue();
    });
    connect(this, &QLineEdit::textEdited, this, &ZavoLineEdit::onTextEdited);
    connect(this, &QLineEdit::cursorPositionChanged, this, &ZavoLineEdit::rememberValue);
    connect(this, &QLineEdit::selectionChanged, this, &ZavoLineEdit::rememberValue);
    rememberValue();
}

void ZavoLineEdit::setFormatters(ZavoTextInputFormatters formatters)
{
    m_formatters = std::move(formatters);
}

ZavoTextEditValue ZavoLineEdit::editValue() const
{
    if (hasSelectedText()) {
        const int start = selectionStart();
        const int end = start + int(selectedText().size());
        // The base is where the selection started, the extent where the caret is.
        return cursorPosition() == start ? ZavoTextEditValue{text(), end, start}
                                         : ZavoTextEditValue{text(), start, end};
    }
    return ZavoTextEditValue::collapsed(text(), cursorPosition());
}

void ZavoLineEdit::rememberValue()
{
    if (!m_applying)
        m_lastValue = editValue();
}

void ZavoLineEdit::onTextEdited(const QString &text)
{
    if (m_applying)
        return;
    const ZavoTextEditValue before = m_lastValue.text != text ? m_lastValue : m_beforeChange;
    const ZavoTextEditValue proposed = ZavoTextEditValue::collapsed(text, cursorPosition());
    const ZavoTextEditValue result = applyFormatters(m_formatters, before, proposed);

    if (result != proposed) {
        m_applying = true;
        if (result.text != text)
            setText(result.text);
        const int size = int(result.text.size());
        const int base = result.hasSelection() ? std::clamp(result.selectionBase, 0, size) : size;
        const int extent = result.hasSelection() ? std::clamp(result.selectionExtent, 0, size)
                                                 : size;
        if (base == extent)
            setCursorPosition(extent);
        else
            setSelection(base, extent - base);
        m_applying = false;
    }
    m_lastValue = editValue();
    if (result.text != before.text)
        emit userEdited(result.text);
}

void ZavoLineEdit::refreshText(const QString &newText)
{
    if (newText == text())
        return;
    const int caret = cursorPosition();
    m_applying = true;
    setText(newText);
    setCursorPosition(std::min(caret, int(newText.size())));
    m_applying = false;
    m_lastValue = editValue();
}

void moveFocusToNeighbour(QWidget *from, bool forward)
{
    if (!from)
        return;
    QWidget *window = from->window();
    QWidget *candidate = from;
    for (;;) {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == from)
            return;
        if (candidate->window() == window && candidate->isVisible() && candidate->isEnabled()
            && (candidate->focusPolicy() & Qt::TabFocus) && !candidate->focusProxy()) {
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void ZavoLineEdit::setInk(const ZavoFieldInk &ink)
{
    m_ink = ink;
    applyInk();
}

void ZavoLineEdit::applyInk()
{
    QPalette shades = palette();
    shades.setColor(QPalette::Active, QPalette::Text, m_ink->text);
    shades.setColor(QPalette::Inactive, QPalette::Text, m_ink->text);
    shades.setColor(QPalette::Disabled, QPalette::Text, m_ink->disabled);
    shades.setColor(QPalette::All, QPalette::PlaceholderText, m_ink->placeholder);
    setPalette(shades);
}

void ZavoLineEdit::setFrame(std::optional<ZavoFieldFrame> frame)
{
    if (m_frame == frame)
        return;
    m_frame = std::move(frame);
    update();
}

void ZavoLineEdit::paintEvent(QPaintEvent *event)
{
    if (m_frame) {
        const RoundedBoxLook &look = !isEnabled() ? m_frame->disabled
                                     : hasFocus() ? m_frame->focused
                                                  : m_frame->normal;
        QPainter painter(this);
        paintRoundedBox(painter, rect(), look);
    }
    QLineEdit::paintEvent(event);
}

bool ZavoLineEdit::event(QEvent *event)
{
    const bool handled = QLineEdit::event(event);
    if (m_ink && (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange))
        applyInk();
    return handled;
}

} // namespace zavo

#include "moc_zavo_line_edit.cpp"
