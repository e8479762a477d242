/*
 * Draws the same frame or separator with Fusion and with ZavoProxyStyle and requires the two
 * images to match pixel for pixel. Both styles go through one painting helper that sets the
 * ground, the shift and the antialiasing, so the style is the one thing that differs within a
 * pair. Each case is then compared with Fusion drawing an empty rectangle, because two blank
 * images would also match. The case tables mix simple geometry with shifted, antialiased and
 * translucent drawing, where a filled shape could differ from a stroked line.
 */
#include "image_difference.h"
#include "theme/theme_definition.h"
#include "theme/zavo_proxy_style.h"
#include "theme/zavo_theme.h"

#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionFrame>

#include <gtest/gtest.h>

#include <memory>

namespace zavo::test {
namespace {

// What `draw` paints in an image of `size` on a ground of its own colour,
// through a painter moved by `shift`.
template<class Draw>
QImage painted(QSize size, QPointF shift, bool antialiased, Draw draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The opaque ground gives translucent ink something to blend with, so its strength shows in
    // the pixels.
    image.fill(QColor(246, 244, 238));
    QPainter painter(&image);
    // The shift moves the painter and leaves the option's rectangle in whole numbers; a shift of
    // 0.5 therefore puts the edges between pixels.
    painter.translate(shift);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    draw(painter);
    return image;
}

// A styled frame's outline drawn by `style`.
QImage frameImage(const QStyle &style,
                  const QRect &rect,
                  const QPalette &palette,
                  QPointF shift,
                  bool antialiased)
{
    // The option is filled by hand because no widget is involved; the style gets null for it and
    // has to draw from these fields alone.
    QStyleOptionFrame option;
    option.rect = rect;
    option.palette = palette;
    option.state = QStyle::State_Enabled;
    option.frameShape = QFrame::StyledPanel;
    option.lineWidth = 1;
    // The image has room for the largest case, which ends at 10 + 380 = 390 across and 12 + 220 =
    // 232 down.
    return painted({420, 260}, shift, antialiased, [&](QPainter &painter) {
        style.drawPrimitive(QStyle::PE_Frame, &option, &painter, nullptr);
    });
}

// The outline filled instead of stroked keeps every pixel Fusion's stroke
// gave, in both themes, on whole and half pixels, antialiased or not.
TEST(FrameOutline, KeepsThePixelsFusionStrokes)
{
    const ZavoProxyStyle zavo;
    // The factory hands over ownership of the style it creates, so the pointer must delete it.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette translucent = ZavoTheme::palette(ThemeSpec::forMode(ThemeMode::light));
    // Fusion derives the outline from the window colour, so this alpha makes the outline
    // translucent. A pixel covered twice, such as a corner shared by two filled strips, would then
    // come out stronger than in a single stroke.
    translucent.setColor(QPalette::Window, QColor(40, 60, 90, 120));
    struct Case
    {
        const char *name;
        QPalette palette;
        QRect rect;
        QPointF shift;
        bool antialiased;
    };
    // The narrow cases test how the sides meet: a width of 3 leaves one column between them and a
    // width of 2 leaves none.
    const Case cases[] = {
        {"light",
         ZavoTheme::palette(ThemeSpec::forMode(ThemeMode::light)),
         {10, 12, 380, 220},
         {},
         false},
        {"dark",
         ZavoTheme::palette(ThemeSpec::forMode(ThemeMode::dark)),
         {10, 12, 380, 220},
         {},
         false},
        {"moved by whole pixels", QPalette(), {0, 0, 97, 41}, {13, 7}, false},
        {"thin", QPalette(), {5, 5, 3, 90}, {}, false},
        {"too thin to have a middle", QPalette(), {5, 5, 2, 90}, {}, false},
        {"half a pixel off", QPalette(), {10, 12, 200, 100}, {0.5, 0.5}, false},
        {"antialiased", QPalette(), {10, 12, 200, 100}, {}, true},
        {"translucent window", translucent, {10, 12, 200, 100}, {}, false},
    };
    for (const Case &c : cases) {
        const QImage expected = frameImage(*fusion, c.rect, c.palette, c.shift, c.antialiased);
        const QImage drawn = frameImage(zavo, c.rect, c.palette, c.shift, c.antialiased);
        EXPECT_EQ(largestDifference(drawn, expected), 0) << c.name;
        // The empty rectangle gives the bare ground under the same shift and palette; the drawn
        // image must differ from it.
        EXPECT_NE(drawn, frameImage(*fusion, QRect(), c.palette, c.shift, c.antialiased))
            << c.name << ": an outline is drawn";
    }
}

// A line frame as the style draws it.
QImage lineImage(const QStyle &style,
                 const QStyleOptionFrame &option,
                 QPointF shift,
                 bool antialiased)
{
    // The widest separator ends at 4 + 280 = 284 and the lowest at 2 + 100 = 102, both inside the
    // image.
    return painted({300, 120}, shift, antialiased, [&](QPainter &painter) {
        // A shaped frame chooses between a horizontal and a vertical line by the option's
        // frameShape.
        style.drawControl(QStyle::CE_ShapedFrame, &option, &painter, nullptr);
    });
}

// A separator filled instead of stroked keeps its row or column of pixels;
// what it cannot fill exactly (a shadow, a wider or translucent line, a
// painter off whole pixels) Fusion draws as before.
TEST(FrameOutline, SeparatorsKeepTheirPixels)
{
    const ZavoProxyStyle zavo;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    struct Case
    {
        const char *name;
        QFrame::Shape shape;
        // Empty for a plain line; State_Sunken asks for the shadowed one.
        QStyle::State shadow;
        int lineWidth;
        QRect rect;
        QColor ink;
        QPointF shift;
        bool antialiased;
    };
    const QColor grey(0xD9, 0xD9, 0xD9);
    // A height of 3 from row 10 has its middle on row 11, while a height of 4 has its middle
    // between rows 11 and 12. The second case therefore checks that both styles round to the same
    // row.
    const Case cases[] = {
        {"horizontal", QFrame::HLine, {}, 1, {4, 10, 280, 3}, grey, {}, false},
        {"horizontal, even height", QFrame::HLine, {}, 1, {4, 10, 280, 4}, grey, {}, false},
        {"vertical", QFrame::VLine, {}, 1, {20, 2, 3, 100}, grey, {}, false},
        {"vertical, moved",
         QFrame::VLine,
         {},
         1,
         {0, 0, 6, 90},
         QColor(0x73, 0x73, 0x73),
         {31, 9},
         false},
        {"sunken", QFrame::HLine, QStyle::State_Sunken, 1, {4, 10, 280, 3}, grey, {}, false},
        {"two pixels wide", QFrame::HLine, {}, 2, {4, 10, 280, 6}, grey, {}, false},
        {"translucent", QFrame::HLine, {}, 1, {4, 10, 280, 3}, QColor(0, 0, 0, 90), {}, false},
        {"half a pixel off", QFrame::VLine, {}, 1, {20, 2, 3, 100}, grey, {0.5, 0}, false},
        {"antialiased", QFrame::HLine, {}, 1, {4, 10, 280, 3}, grey, {}, true},
    };
    for (const Case &c : cases) {
        QStyleOptionFrame option;
        option.rect = c.rect;
        option.state = QStyle::State_Enabled | c.shadow;
        option.frameShape = c.shape;
        option.lineWidth = c.lineWidth;
        // A plain line takes its colour from WindowText, so this sets the ink under test.
        option.palette.setColor(QPalette::WindowText, c.ink);
        const QImage expected = lineImage(*fusion, option, c.shift, c.antialiased);
        const QImage drawn = lineImage(zavo, option, c.shift, c.antialiased);
        EXPECT_EQ(largestDifference(drawn, expected), 0) << c.name;
        // The copy keeps colour, shape and width and loses just the rectangle, so the comparison
        // image has no line.
        QStyleOptionFrame none = option;
        none.rect = QRect();
        EXPECT_NE(drawn, lineImage(*fusion, none, c.shift, c.antialiased))
            << c.name << ": a line is drawn";
    }
}

} // namespace
} // namespace zavo::test
