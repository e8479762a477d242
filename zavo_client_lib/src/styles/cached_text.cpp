#include "styles/cached_text.h"

#include "extensions/visible_text.h"

#include <QCache>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QThread>

#include <algorithm>

namespace zavo {

namespace {

// Enough for the texts of a few screens: labels, buttons and the cells of a
// page of rows.
constexpr int kKeptShapedLines = 2000;
constexpr int kKeptElidedTexts = 2000;
// QPainter lays a line of text out in a line this wide: it never wraps.
constexpr double kUnwrappedLineWidth = 0x01000000;

struct ShapedLineKey
{
    QString text;
    QFont font;
    int dpi = 0;
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
    bool operator==(const ShapedLineKey &) const = default;
};

size_t qHash(const ShapedLineKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.dpi, int(key.direction));
}

struct ElidedTextKey
{
    QString text;
    QFont font;
    int mode = 0;
    double width = 0;
    bool operator==(const ElidedTextKey &) const = default;
};

size_t qHash(const ElidedTextKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.mode, key.width);
}

// One line laid out as QPainter::drawText lays it out: left-aligned in the
// painter's direction, in a line too wide to wrap, at the origin.
struct ShapedLine
{
    explicit ShapedLine(const ShapedLineKey &key)
        : layout(key.text, key.font)
    {
        QTextOption option(Qt::AlignLeft);
        option.setTextDirection(key.direction);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(kUnwrappedLineWidth);
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        naturalWidth = std::max(0.0, line.naturalTextWidth());
        advance = line.horizontalAdvance();
        // What QPainter centres: the line's ascent and descent, not the
        // whole pixels QTextLine::height() rounds them up to.
        height = line.ascent() + line.descent();
    }

    QTextLayout layout;
    double naturalWidth = 0;
    double advance = 0;
    double height = 0;
};

class ShapedTextCache
{
public:
    static ShapedTextCache &instance()
    {
        static ShapedTextCache cache;
        return cache;
    }

    const ShapedLine &line(const ShapedLineKey &key)
    {
        if (const ShapedLine *kept = m_lines.object(key))
            return *kept;
        auto *shaped = new ShapedLine(key);
        m_lines.insert(key, shaped);
        return *shaped;
    }

    QString elided(const ElidedTextKey &key)
    {
        if (const QString *kept = m_elisions.object(key))
            return *kept;
        const QString elided = QFontMetricsF(key.font).elidedText(key.text,
                                                                  Qt::TextElideMode(key.mode),
                                                                  key.width);
        m_elisions.insert(key, new QString(elided));
        return elided;
    }

    std::size_t count() const { return std::size_t(m_lines.size() + m_elisions.size()); }

    void clear()
    {
        m_lines.clear();
        m_elisions.clear();
    }

private:
    ShapedTextCache()
    {
        // Shaped lines hold the font engines of the fonts installed when they
        // were shaped; a font added or removed may change what a font resolves to.
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [this] {
                clear();
            });
    }

    QCache<ShapedLineKey, ShapedLine> m_lines{kKeptShapedLines};
    QCache<ElidedTextKey, QString> m_elisions{kKeptElidedTexts};
};

// The cache belongs to the application's thread; images painted elsewhere
// shape their texts themselves.
bool paintsOnApplicationThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && qGuiApp && app->thread() == QThread::currentThread();
}

bool hasCharactersQPainterRewrites(const QString &text, bool mnemonics)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\n':
        case u'\r':
        case u'\t':
        case 0x9c: // a text with several length variants
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
            return true;
        case u'&':
            if (mnemonics)
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

// Whether drawCachedText paints `text` exactly as QPainter::drawText: one
// line of plain text, left to right, in a painter that is moved or scaled only.
bool paintsAsOneLine(const QPainter &painter,
                     Qt::LayoutDirection direction,
                     int flags,
                     const QString &text)
{
    // Qt::TextExpandTabs (which every QLabel asks for) changes nothing in a
    // text without tabs, and a text with tabs is handed on.
    constexpr int kNotOneLine = Qt::TextWordWrap | Qt::TextWrapAnywhere
                                | Qt::TextJustificationForced | Qt::TextDontPrint
                                | Qt::TextForceRightToLeft | Qt::AlignJustify;
    if ((flags & kNotOneLine) || direction == Qt::RightToLeft)
        return false;
    if (!painter.isActive() || !painter.device() || painter.transform().type() > QTransform::TxScale)
        return false;
    const QFont &font = painter.font();
    if (font.underline() || font.overline() || font.strikeOut())
        return false;
    const bool mnemonics = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic);
    return !hasCharactersQPainterRewrites(text, mnemonics) && !text.isRightToLeft()
           && paintsOnApplicationThread();
}

// Where QPainter puts a line of `height` in `rect`.
double shapedLineTop(const QRectF &rect, int flags, double height)
{
    if (flags & Qt::AlignBottom)
        return rect.height() - height;
    if (flags & Qt::AlignVCenter)
        return (rect.height() - height) / 2;
    return 0;
}

// Where QPainter puts a line `width` wide in `rect`: the text's bounds with
// its natural width (they decide whether it is clipped), the line itself with
// its advance.
double shapedLineLeft(const QRectF &rect, int flags, double width)
{
    if (flags & Qt::AlignRight)
        return rect.width() - width;
    if (flags & Qt::AlignHCenter)
        return (rect.width() - width) / 2;
    return 0;
}

} // namespace

void drawCachedText(QPainter &painter, const QRectF &rect, int flags, const QString &given)
{
    if (given.isEmpty() || painter.pen().style() == Qt::NoPen)
        return; // QPainter draws nothing either
    const QString text = visibleText(given);
    const Qt::LayoutDirection direction = (flags & Qt::TextForceLeftToRight)
                                              ? Qt::LeftToRight
                                              : painter.layoutDirection();
    if (!paintsAsOneLine(painter, direction, flags, text)) {
        painter.drawText(rect, flags, text);
        return;
    }
    const ShapedLineKey key{text, painter.font(), painter.device()->logicalDpiY(), direction};
    const ShapedLine &shaped = ShapedTextCache::instance().line(key);
    const double top = shapedLineTop(rect, flags, shaped.height);
    const QRectF bounds(rect.x() + shapedLineLeft(rect, flags, shaped.naturalWidth),
                        rect.y() + top,
                        shaped.naturalWidth,
                        shaped.height);
    const bool clip = !(flags & Qt::TextDontClip) && !rect.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    shaped.layout.lineAt(0).draw(&painter,
                                 QPointF(rect.x() + shapedLineLeft(rect, flags, shaped.advance),
                                         rect.y() + top));
    if (clip)
        painter.restore();
}

QString cachedElidedText(const QFont &font,
                         const QString &given,
                         Qt::TextElideMode mode,
                         double width)
{
    const QString text = visibleText(given);
    if (font.pixelSize() <= 0 || !paintsOnApplicationThread())
        return QFontMetricsF(font).elidedText(text, mode, width);
    return ShapedTextCache::instance().elided(ElidedTextKey{text, font, int(mode), width});
}

std::size_t cachedTextCount()
{
    return ShapedTextCache::instance().count();
}

void clearCachedTexts()
{
    ShapedTextCache::instance().clear();
}

} // namespace zavo
