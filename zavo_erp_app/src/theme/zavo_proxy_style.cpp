#include "theme/zavo_proxy_style.h"

#include "extensions/scale.h"
#include "extensions/visible_text.h"
#include "styles/cached_text.h"
#include "styles/zavo_input_styles.h"
#include "styles/zavo_palette.h"
#include "theme/readable_colour.h"
#include "theme/theme_definition.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QStyleOptionFrame>

#include <cmath>
#include <optional>

namespace zavo {

namespace {

// A label whose text can be selected is laid out by a text document, which
// draws its control and direction characters as they act rather than through
// drawItemText below: an error list naming the product "fdp\u202Egnp.exe"
// would read "fdpexe.png". Such a label is given the text as it is shown
// before it paints, whenever its text was set.
class SelectableLabelText : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto *label = qobject_cast<QLabel *>(watched);
        constexpr Qt::TextInteractionFlags selecting = Qt::TextSelectableByMouse
                                                       | Qt::TextSelectableByKeyboard;
        if (!label || label->textFormat() != Qt::PlainText
            || !(label->textInteractionFlags() & selecting))
            return false;
        const QString shown = visibleText(label->text());
        if (shown != label->text())
            label->setText(shown);
        return false;
    }
};

// Qt breaks a word wider than a plain text field's line by looking for the
// word's end again at each line it lays out: a text of one word of a
// megabyte (a minified JSON, a Base64 block, notes pasted from one) took half
// a minute to show and as long at each resize, the client frozen meanwhile.
// Past this many characters a word is no word of a text but a run of data,
// and the text breaks anywhere, as a viewer of data does.
constexpr qsizetype kLongestWord = 1000;

bool holdsRunOfData(const QString &text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestWord)
            return true;
    }
    return false;
}

void breakRunsOfData(QPlainTextEdit *field)
{
    const QTextOption::WrapMode wanted = holdsRunOfData(field->toPlainText())
                                             ? QTextOption::WrapAnywhere
                                             : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (field->wordWrapMode() != wanted)
        field->setWordWrapMode(wanted);
}

// Once for each field, before it is first laid out at its size, and again
// whenever its text changes.
void followRunsOfData(QPlainTextEdit *field)
{
    static const char *const kFollowed = "zavoFollowsRunsOfData";
    if (field->property(kFollowed).toBool())
        return;
    field->setProperty(kFollowed, true);
    QObject::connect(field, &QPlainTextEdit::textChanged, field, [field] {
        breakRunsOfData(field);
    });
    breakRunsOfData(field);
}

} // namespace

ZavoProxyStyle::ZavoProxyStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    , m_selectableLabelText(new SelectableLabelText(this))
{}

int ZavoProxyStyle::pixelMetric(PixelMetric metric,
                                const QStyleOption *option,
                                const QWidget *widget) const
{
    switch (metric) {
    case PM_SmallIconSize:
    case PM_ButtonIconSize:
    case PM_ToolBarIconSize:
        return std::max(1, int(std::lround(Scale::of(widget).sf(24))));
    case PM_ScrollBarExtent:
        return 6 + 2 * 2; // thickness 6, margin 2 on both sides
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return std::max(12, int(std::lround(Scale::of(widget).sf(18))));
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int ZavoProxyStyle::styleHint(StyleHint hint,
                              const QStyleOption *option,
                              const QWidget *widget,
                              QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_UnderlineShortcut:
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return 0;
    case SH_ScrollBar_Transient:
        return 0; // thumb and track always visible
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

// A scroll area takes the focus by default and then shows nothing: Tab goes
// to the controls it holds (and scrolls to them) instead; a click still
// gives it the keys. Any other policy a page chose is kept.
// A label shows its text as written: names, messages and file names come from
// the server, and Qt would draw one that looks like markup as rich text, with
// the images and links it names. A label that draws markup asks for it. A
// label that can be selected shows its control characters as the others do.
// A plain text field breaks a run of data anywhere.
void ZavoProxyStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (qobject_cast<QScrollArea *>(widget) && widget->focusPolicy() == Qt::StrongFocus)
        widget->setFocusPolicy(Qt::ClickFocus);
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText);
        label->installEventFilter(m_selectableLabelText);
    }
    if (auto *field = qobject_cast<QPlainTextEdit *>(widget))
        followRunsOfData(field);
}

namespace {

// The outline Fusion strokes round a styled frame: the window's colour
// darkened, then lightened a little; none when the window has a texture.
std::optional<QColor> fusionFrameColour(const QPalette &palette)
{
    if (palette.window().style() == Qt::TexturePattern)
        return std::nullopt;
    return palette.window().color().darker(140).lighter(108);
}

// Fusion strokes a styled frame as a rectangle of one pixel: along a list or
// a scroll area the size of the window that is thousands of pixels stroked
// one by one. An opaque outline on whole pixels is the same four thin
// rectangles filled; anything else is left to Fusion.
// Whether a one-pixel pen on `painter` covers exactly the whole pixels a
// filled rectangle covers: no antialiasing, moved by whole pixels only.
bool paintsWholePixels(const QPainter *painter)
{
    const QTransform t = painter->transform();
    return !painter->testRenderHint(QPainter::Antialiasing) && t.type() <= QTransform::TxTranslate
           && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

bool paintFrameOutline(const QStyleOption *option, QPainter *painter, const QWidget *widget)
{
    if (widget && widget->inherits("QComboBoxPrivateContainer"))
        return false;
    const std::optional<QColor> colour = fusionFrameColour(option->palette);
    const QRect r = option->rect;
    if (!colour || colour->alpha() != 255 || r.width() < 3 || r.height() < 3
        || !paintsWholePixels(painter))
        return false;
    const int l = r.left(), t = r.top(), w = r.width(), h = r.height();
    painter->fillRect(QRect(l, t, w, 1), *colour);
    painter->fillRect(QRect(l, t + h - 1, w, 1), *colour);
    painter->fillRect(QRect(l, t + 1, 1, h - 2), *colour);
    painter->fillRect(QRect(l + w - 1, t + 1, 1, h - 2), *colour);
    return true;
}

// A plain separator (a line frame of one pixel, no shadow) is stroked as a
// line along the whole width or height of its frame; in one opaque colour
// it is the same row or column of pixels filled.
bool paintPlainLine(const QStyleOption *option, QPainter *painter, const QWidget *widget)
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (!frame || (frame->frameShape != QFrame::HLine && frame->frameShape != QFrame::VLine)
        || (frame->state & (QStyle::State_Sunken | QStyle::State_Raised)) || frame->lineWidth != 1
        || !paintsWholePixels(painter))
        return false;
    const QBrush brush = option->palette.brush(widget ? widget->foregroundRole()
                                                      : QPalette::WindowText);
    if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255)
        return false;
    // The stroked line runs from one edge of the frame to the pixel just past
    // the other, both ends drawn.
    const QRect r = option->rect;
    if (frame->frameShape == QFrame::HLine)
        painter->fillRect(QRect(r.x(), r.y() + r.height() / 2, r.width() + 1, 1), brush.color());
    else
        painter->fillRect(QRect(r.x() + r.width() / 2, r.y(), 1, r.height() + 1), brush.color());
    return true;
}

} // namespace

void ZavoProxyStyle::drawControl(ControlElement element,
                                 const QStyleOption *option,
                                 QPainter *painter,
                                 const QWidget *widget) const
{
    if (element == CE_ShapedFrame && paintPlainLine(option, painter, widget))
        return;
    const DrawnWithSharedPalette shared(m_palettes, option);
    QProxyStyle::drawControl(element, option, painter, widget);
}

// Fusion draws the ring of a radio button in a pale shade of the window
// colour: it is drawn in the theme's check box border instead, with the
// chosen one's dot in the primary colour.
void ZavoProxyStyle::drawPrimitive(PrimitiveElement element,
                                   const QStyleOption *option,
                                   QPainter *painter,
                                   const QWidget *widget) const
{
    if (element == PE_Frame && paintFrameOutline(option, painter, widget))
        return;
    if (element != PE_IndicatorRadioButton) {
        const DrawnWithSharedPalette shared(m_palettes, option);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const ThemeSpec &theme = ZavoTheme::current();
    const bool enabled = option->state & State_Enabled;
    const bool on = option->state & State_On;
    // Readable wherever the theme lays a radio button: page, card, dialog.
    QColor ring = readableOnThemeFill(theme, on ? theme.primary : theme.checkboxBorder, Qt::transparent);
    if (!enabled)
        ring = withAlpha(ring, 0.45);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const double side = std::min(option->rect.width(), option->rect.height());
    QRectF box(0, 0, side, side);
    box.moveCenter(QRectF(option->rect).center());
    const double pen = std::max(1.5, side / 10);
    painter->setPen(QPen(ring, pen));
    painter->setBrush(option->palette.color(QPalette::Base));
    painter->drawEllipse(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
    if (on) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(ring);
        const double dot = side * 0.25;
        painter->drawEllipse(box.center(), dot, dot);
    }
    painter->restore();
}

// Fusion marks a focused tool button faintly or not at all (never when it
// is raised on hover only): a ring in the focus colour, as the other controls.
void ZavoProxyStyle::drawComplexControl(ComplexControl control,
                                        const QStyleOptionComplex *option,
                                        QPainter *painter,
                                        const QWidget *widget) const
{
    {
        const DrawnWithSharedPalette shared(m_palettes, option);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    if (control != CC_ToolButton || !(option->state & State_HasFocus))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const double width = 2;
    painter->setPen(QPen(ZavoInputStyles::focusColour(), width));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(option->rect).adjusted(width / 2, width / 2, -width / 2, -width / 2),
                             4,
                             4);
    painter->restore();
}

// As Fusion paints an item's text (in the role's colour, whether enabled or
// not: the palette given is already the right group), the shaping kept.
void ZavoProxyStyle::drawItemText(QPainter *painter,
                                  const QRect &rect,
                                  int flags,
                                  const QPalette &palette,
                                  bool enabled,
                                  const QString &text,
                                  QPalette::ColorRole textRole) const
{
    Q_UNUSED(enabled);
    if (text.isEmpty())
        return;
    const QPen savedPen = painter->pen();
    if (textRole != QPalette::NoRole)
        painter->setPen(QPen(palette.brush(textRole), savedPen.widthF()));
    drawCachedText(*painter, rect, flags, text);
    painter->setPen(savedPen);
}

} // namespace zavo

#include "moc_zavo_proxy_style.cpp"
