/*
 * Checks the sizes, colours and copies that the toggle button and dropdown styles hand out. Both
 * styles are built on a widget and take their sizes from its window, so the windows are sized and
 * shown first.
 */
#include "theme/halvo_styles.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

using namespace zavo;

TEST(HalvoToggleButtonStyles, SizeFollowsTheWindowWidth)
{
    // Widths on both sides of each limit: 375 and 490 are the last of their size, 376 and 491 the
    // first of the next. The widest size takes the 16.5 passed in as its font size, the others
    // have fixed ones.
    const struct
    {
        double width;
        QMarginsF padding;
        double font;
    } cases[] = {
        {0, {8, 4, 8, 4}, 12},
        {375, {8, 4, 8, 4}, 12},
        {376, {10, 6, 10, 6}, 14},
        {380, {10, 6, 10, 6}, 14},
        {490, {10, 6, 10, 6}, 14},
        {491, {20, 12, 20, 12}, 16.5},
        {1920, {20, 12, 20, 12}, 16.5},
    };
    for (const auto &c : cases) {
        const SizingInfo info = HalvoToggleButtonStyles::sizeInfoForWidth(c.width, 16.5);
        EXPECT_EQ(info.padding, c.padding) << c.width;
        EXPECT_DOUBLE_EQ(info.fontPixelSize, c.font) << c.width;
        EXPECT_EQ(info.weight, QFont::DemiBold);
    }

    QWidget window;
    window.resize(380, 600);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(HalvoToggleButtonStyles(&window).sizeInfo().padding, QMarginsF(10, 6, 10, 6));
}

TEST(HalvoDropdownStyle, CopyKeepsTheMenuDecorationAndIconFollowsTheTheme)
{
    QWidget window;
    window.resize(1920, 1080);
    window.show();
    QApplication::processEvents();
    ZavoTheme::apply(ThemeMode::light, Scale(QSizeF(1920, 1080)));
    const HalvoDropdownStyle style(&window);
    const HalvoDropdownStyleData base = style.dropdownStyle();
    EXPECT_DOUBLE_EQ(base.maxHeight, 300);
    ASSERT_TRUE(base.background.isValid());

    const HalvoDropdownStyleData sized = base.copyWith(120, 200, QMarginsF());
    EXPECT_EQ(sized.background, base.background);
    EXPECT_DOUBLE_EQ(sized.radius, 6);
    EXPECT_DOUBLE_EQ(sized.maxHeight, 120);
    EXPECT_EQ(sized.width, 200.0);
    EXPECT_EQ(sized.padding, QMarginsF());
    // An absent width or padding differs from an empty one: the zero margins set above survive
    // this second copy.
    EXPECT_EQ(sized.copyWith(80, std::nullopt).padding, QMarginsF()); // kept when not given

    const auto item = style.menuItemStyle();
    EXPECT_NEAR(item.overlay.alphaF(), 0.25, 0.005);
    EXPECT_NEAR(item.selected.alphaF(), 0.125, 0.005);
    EXPECT_EQ(item.copyWith({60, 48}).height, item.height);

    // The same style object answers for both themes, so the colour is looked up at the call and
    // not kept from construction.
    EXPECT_EQ(style.iconStyle().color, QColor(0x40, 0x40, 0x40));
    ZavoTheme::apply(ThemeMode::dark, Scale(QSizeF(1920, 1080)));
    EXPECT_EQ(style.iconStyle().color, QColor(Qt::white));
    ZavoTheme::apply(ThemeMode::light, Scale(QSizeF(1920, 1080)));
    qApp->setStyleSheet({});
}
