#include "theme/widgets/word_breaking_label.h"

#include "core/shown_text.h"
#include "extensions/visible_text.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

namespace zavo {

namespace {

// The narrowest a label that breaks its words asks to be, in average
// characters: narrower, a message reads a few letters a line.
constexpr int kLeastCharacters = 20;
// The width QLabel tries first for its preferred size, in average characters.
constexpr int kPreferredCharacters = 80;

} // namespace

// A selectable message, or one whose word is broken, is laid out by a text
// document rather than drawn by the style that shows a label's control
// characters: a message naming the file "fdp\u202Egnp.exe" would read
// "fdpexe.png" and turn the rest of its line around. The label holds the
// text as it is shown, cut as a long text is: a message naming a record
// whose name a server sent megabytes long was laid out whole at every
// measure and paint, and held the window for minutes.
WordBreakingLabel::WordBreakingLabel(const QString &text, QWidget *parent)
    : QLabel(visibleText(cutToShown(text)), parent)
{
    setWordWrap(true);
}

bool WordBreakingLabel::isPlainWrapped() const
{
    return wordWrap()
           && (textFormat() == Qt::PlainText
               || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text())));
}

double WordBreakingLabel::widestWord() const
{
    static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
    const QFontMetricsF metrics(font());
    double widest = 0;
    for (const QString &word : text().split(kBlanks, Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

bool WordBreakingLabel::breaksAWordAt(double textWidth) const
{
    return isPlainWrapped() && widestWord() > textWidth + 0.5;
}

QSize WordBreakingLabel::chrome() const
{
    const QMargins margins = contentsMargins();
    const int around = 2 * frameWidth() + 2 * margin();
    return {margins.left() + margins.right() + around, margins.top() + margins.bottom() + around};
}

void WordBreakingLabel::layOut(QTextDocument &document, double textWidth) const
{
    document.setDefaultFont(font());
    document.setDocumentMargin(0);
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setPlainText(text());
    document.setTextWidth(textWidth);
}

int WordBreakingLabel::laidOutHeight(double textWidth) const
{
    QTextDocument document;
    layOut(document, textWidth);
    return int(std::ceil(document.size().height()));
}

int WordBreakingLabel::heightForWidth(int width) const
{
    const QSize around = chrome();
    const int textWidth = width - around.width();
    if (!breaksAWordAt(textWidth))
        return QLabel::heightForWidth(width);
    return laidOutHeight(std::max(1, textWidth)) + around.height();
}

QSize WordBreakingLabel::sizeHint() const
{
    const QSize natural = QLabel::sizeHint();
    if (!isPlainWrapped())
        return natural;
    const QSize around = chrome();
    const int tried = std::min(fontMetrics().averageCharWidth() * kPreferredCharacters,
                               maximumWidth())
                      - around.width();
    if (!breaksAWordAt(tried))
        return natural;
    return {tried + around.width(), laidOutHeight(std::max(1, tried)) + around.height()};
}

QSize WordBreakingLabel::minimumSizeHint() const
{
    const QSize natural = QLabel::minimumSizeHint();
    if (!isPlainWrapped())
        return natural;
    const int least = fontMetrics().averageCharWidth() * kLeastCharacters + chrome().width();
    return natural.width() > least ? QSize(least, natural.height()) : natural;
}

void WordBreakingLabel::paintEvent(QPaintEvent *event)
{
    const QRect room = contentsRect().marginsRemoved(
        QMargins(margin(), margin(), margin(), margin()));
    if (!breaksAWordAt(room.width())) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    QTextDocument document;
    layOut(document, room.width());
    const double height = document.size().height();
    double top = room.top() + (room.height() - height) / 2;
    if (alignment() & Qt::AlignTop)
        top = room.top();
    else if (alignment() & Qt::AlignBottom)
        top = room.bottom() + 1 - height;
    painter.translate(room.left(), top);
    painter.setClipRect(QRectF(0, 0, room.width(), std::max<double>(height, room.height())));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    document.documentLayout()->draw(&painter, context);
}

} // namespace zavo
