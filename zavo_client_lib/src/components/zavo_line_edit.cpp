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

ZavoLineEdit::Shown ZavoLineEdit::shown() const
{
    Shown s;
    s.text = text();
    s.placeholder = placeholderText();
    s.inputMask = inputMask();
    s.size = size();
    s.pixelRatio = devicePixelRatioF();
    s.paletteKey = palette().cacheKey();
    s.font = font();
    s.cursor = cursorPosition();
    s.selectionStart = selectionStart();
    s.selectionLength = selectionLength();
    s.echoMode = int(echoMode());
    s.alignment = int(alignment());
    s.textMargins = textMargins();
    s.enabled = isEnabled();
    s.readOnly = isReadOnly();
    s.framed = hasFrame();
    s.activeWindow = isActiveWindow();
    s.rightToLeft = isRightToLeft();
    s.error = property("zavoError").toString();
    s.actions = actions().size();
    s.frame = m_frame;
    return s;
}

// A focused field shows its caret, a field under a drag the drop point.
bool ZavoLineEdit::keepsImage() const
{
    return !hasFocus() && !m_dragOver;
}

void ZavoLineEdit::paintEvent(QPaintEvent *event)
{
    if (m_paintsImage || !keepsImage()) {
        m_imageShows.reset();
        paintField(event);
        return;
    }
    Shown now = shown();
    if (m_imageShows != now) {
        const qreal ratio = now.pixelRatio;
        m_image = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        m_image.setDevicePixelRatio(ratio);
        m_image.fill(Qt::transparent);
        // The painters of the field's paint draw into the image (redirected()).
        m_paintsImage = true;
        paintField(event);
        m_paintsImage = false;
        m_imageShows = std::move(now);
    }
    QPainter painter(this);
    painter.drawImage(QPoint(), m_image);
}

QPaintDevice *ZavoLineEdit::redirected(QPoint *offset) const
{
    if (!m_paintsImage)
        return QLineEdit::redirected(offset);
    if (offset)
        *offset = QPoint();
    return const_cast<QImage *>(&m_image);
}

void ZavoLineEdit::paintField(QPaintEvent *event)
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
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        m_dragOver = true;
        break;
    case QEvent::DragLeave:
    case QEvent::Drop:
        m_dragOver = false;
        break;
    case QEvent::StyleChange:
    case QEvent::Polish:
    case QEvent::DynamicPropertyChange:
        m_imageShows.reset();
        break;
    case QEvent::Hide:
        m_imageShows.reset();
        m_image = QImage();
        break;
    default:
        break;
    }
    const bool handled = QLineEdit::event(event);
    if (m_ink && (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange))
        applyInk();
    return handled;
}

} // namespace zavo

#include "moc_zavo_line_edit.cpp"
