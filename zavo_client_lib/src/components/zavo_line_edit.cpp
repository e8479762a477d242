#include "components/zavo_line_edit.h"

#include "extensions/visible_text.h"
#include "styles/picture_icon.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QFocusEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <cstring>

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
    return pictureIcon(pixmap);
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
        showStartWhenUnfocused();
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
    if (m_typingLimit)
        fitLimitTo(this->text());
    if (result.text != before.text)
        emit userEdited(result.text);
}

void ZavoLineEdit::setTypingLimit(int limit)
{
    m_typingLimit.reset();
    setMaxLength(limit);
    fitLimitTo(text());
}

// QLineEdit cuts a text longer than its maxLength: the limit is raised to a
// longer text, and follows it down as the user shortens it.
void ZavoLineEdit::fitLimitTo(const QString &text)
{
    const int limit = typingLimit();
    if (text.size() > limit) {
        m_typingLimit = limit;
        setMaxLengthInPlace(int(text.size()));
    } else if (m_typingLimit) {
        m_typingLimit.reset();
        setMaxLengthInPlace(limit);
    }
}

// QLineEdit sets its text again on a new limit, which puts the caret at the
// end: a long text would show its end, and a key that shortens it in its
// middle would send the caret to the end.
void ZavoLineEdit::setMaxLengthInPlace(int length)
{
    const int caret = cursorPosition();
    const bool applying = m_applying;
    m_applying = true;
    setMaxLength(length);
    setCursorPosition(std::min(caret, int(text().size())));
    m_applying = applying;
}

void ZavoLineEdit::refreshText(const QString &given)
{
    const QString newText = visibleText(given);
    if (newText == text())
        return;
    const int caret = cursorPosition();
    m_applying = true;
    if (newText.size() > typingLimit())
        fitLimitTo(newText);
    setText(newText);
    if (m_typingLimit)
        fitLimitTo(newText);
    setCursorPosition(std::min(caret, int(newText.size())));
    showStartWhenUnfocused();
    m_applying = false;
    m_lastValue = editValue();
}

void ZavoLineEdit::showStartWhenUnfocused()
{
    // QLineEdit scrolls a text wider than the field to its caret, which setText
    // puts at the end: "Zone du marché de gros" would show "e du marché de gros".
    const bool edited = m_typing || hasFocus() || (window() && window()->focusWidget() == this);
    if (edited || cursorPosition() == 0)
        return;
    setCursorPosition(0);
    m_caretMovedToStart = true;
}

namespace {

// Qt's own Tab step, which is protected: reached through a class of ours.
struct TabStep : QWidget
{
    static bool from(QWidget *widget, bool forward)
    {
        return (widget->*(&TabStep::focusNextPrevChild))(forward);
    }
};

} // namespace

void moveFocusToNeighbour(QWidget *from, bool forward)
{
    if (!from)
        return;
    // A dialog its key opened meanwhile keeps the focus.
    QWidget *focused = QApplication::focusWidget();
    if (focused && focused != from)
        return;
    if (!focused && from->isEnabled() && from->isVisible())
        from->setFocus(Qt::OtherFocusReason);
    if (QApplication::focusWidget() == from) {
        TabStep::from(from, forward);
        return;
    }
    // Disabled or hidden meanwhile: the next widget of the window's chain.
    QWidget *window = from->window();
    for (QWidget *candidate = from;;) {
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

// A focused field shows its caret, a field under a drag the drop point; a
// selection may show the caret at its end even without the focus.
bool ZavoLineEdit::keepsImage() const
{
    return !hasFocus() && !m_dragOver && !hasSelectedText();
}

namespace {

// The window's pixels the painter paints straight into, on whole device
// pixels; none when it paints anywhere else (a grab, an effect).
QImage *windowPixels(QPainter &painter, QWidget &widget)
{
    QPaintEngine *engine = painter.paintEngine();
    QBackingStore *store = widget.backingStore();
    if (!engine || !store || engine->paintDevice() != store->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != t.m22() || t.dx() != std::floor(t.dx())
        || t.dy() != std::floor(t.dy()))
        return nullptr;
    return static_cast<QImage *>(engine->paintDevice());
}

// Whether the window's pixels in `region` (the widget's) are those of
// `kept`, a copy of the window's pixels at `at`.
bool samePixels(const QImage &window,
                const QTransform &toDevice,
                const QRegion &region,
                const QImage &kept,
                const QRect &at)
{
    if (kept.format() != window.format() || kept.size() != at.size())
        return false;
    const int bytes = window.depth() / 8;
    for (const QRect &area : region) {
        const QRect pixels = toDevice.mapRect(QRectF(area)).toAlignedRect() & at;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            const uchar *now = window.constScanLine(y) + pixels.left() * bytes;
            const uchar *then = kept.constScanLine(y - at.top())
                                + (pixels.left() - at.left()) * bytes;
            if (std::memcmp(now, then, size_t(pixels.width()) * size_t(bytes)) != 0)
                return false;
        }
    }
    return true;
}

} // namespace

void ZavoLineEdit::dropImage()
{
    m_imageShows.reset();
    m_image = QImage();
    m_backdrop = QImage();
}

// The kept image when it still holds; else, painting the whole field, a new
// one. False when the field is to be painted as QLineEdit paints it.
bool ZavoLineEdit::paintKeptImage(QPaintEvent *event)
{
    QPainter painter(this);
    QImage *window = windowPixels(painter, *this);
    if (!window)
        return false;
    const QTransform toDevice = painter.deviceTransform();
    const QRect at = toDevice.mapRect(QRectF(rect())).toAlignedRect();
    Shown now = shown();
    const bool kept = m_imageShows == now
                      && samePixels(*window, toDevice, event->region(), m_backdrop, at);
    if (!kept) {
        if (!(QRegion(rect()) - event->region()).isEmpty() || !window->rect().contains(at))
            return false;
        m_backdrop = window->copy(at);
        m_image = m_backdrop.copy();
        m_image.setDevicePixelRatio(window->devicePixelRatio());
        painter.end();
        // The painters of the field's paint draw into the image (redirected()).
        m_paintsImage = true;
        paintField(event);
        m_paintsImage = false;
        m_imageShows = std::move(now);
        painter.begin(this);
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(), m_image);
    return true;
}

void ZavoLineEdit::paintEvent(QPaintEvent *event)
{
    if (m_paintsImage) {
        paintField(event);
        return;
    }
    if (keepsImage() && paintKeptImage(event))
        return;
    dropImage();
    paintField(event);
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
        dropImage();
        break;
    case QEvent::FocusIn:
        // Reached by the keyboard, the field's caret is where setText left it.
        if (m_caretMovedToStart
            && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            setCursorPosition(int(text().size()));
        m_caretMovedToStart = false;
        break;
    default:
        break;
    }
    // What the user types or drops moves the caret as QLineEdit moves it.
    const bool typing = event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod
                        || event->type() == QEvent::Drop;
    m_typing = m_typing || typing;
    const bool handled = QLineEdit::event(event);
    if (typing)
        m_typing = false;
    if (m_ink && (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange))
        applyInk();
    return handled;
}

} // namespace zavo

#include "moc_zavo_line_edit.cpp"
