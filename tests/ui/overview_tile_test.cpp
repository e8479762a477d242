// The dashboards' tiles: which keys activate them, the disabled look, and the
// layout of the value text.
#include "wait_for.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace zavo;

TEST(OverviewTile, OnlyAFreshMainEnterOrSpaceActivates)
{
    // Each row is checked twice, once against the static rule and once by sending a real event to
    // a tile, so the two cannot drift apart unnoticed.
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool repeat, activates;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, false, true},
        {Qt::Key_Space, Qt::NoModifier, false, true},
        {Qt::Key_Enter, Qt::KeypadModifier, false, false}, // the keypad's Enter
        {Qt::Key_Return, Qt::KeypadModifier, false, false},
        {Qt::Key_Return, Qt::NoModifier, true, false},     // a repeat
        {Qt::Key_Space, Qt::NoModifier, true, false},
        {Qt::Key_A, Qt::NoModifier, false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(OverviewTileWidget::activatesTile(c.key, c.modifiers, c.repeat), c.activates) << c.key;
        int runs = 0;
        OverviewTileWidget tile(QStringLiteral("Produits"), true, [&runs] { ++runs; });
        // Qt hands a key press to a widget already accepted, so isAccepted() is false below only
        // if the tile ignored the event.
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString(), c.repeat);
        QApplication::sendEvent(&tile, &press);
        EXPECT_EQ(runs, c.activates ? 1 : 0) << c.key;
        EXPECT_EQ(press.isAccepted(), c.activates) << "an unhandled key is passed on";

        // activatesTile() is not told whether the tile is enabled, so every row, Return and Space
        // included, is sent to a disabled tile as well.
        int disabledRuns = 0;
        OverviewTileWidget disabled(QStringLiteral("Produits"), false, [&disabledRuns] { ++disabledRuns; });
        QKeyEvent again(QEvent::KeyPress, c.key, c.modifiers, QString(), c.repeat);
        QApplication::sendEvent(&disabled, &again);
        EXPECT_EQ(disabledRuns, 0) << "a disabled tile ignores every key";
    }
}

TEST(OverviewTile, DisabledTileIsGreyAndDoesNotRise)
{
    // ARGB32 is not premultiplied: the colour channels read back below are independent of the
    // reduced alpha.
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(QColor(200, 40, 40, 255));
    const QImage grey = OverviewTileWidget::greyscale(red, 0.6);
    const QRgb pixel = grey.pixel(1, 1);
    // 42.52 + 28.608 + 2.888 = 74.016, so each channel is expected to be 74; the alpha is 255 *
    // 0.6 = 153.
    const int expected = int(std::lround(0.2126 * 200 + 0.7152 * 40 + 0.0722 * 40));
    EXPECT_EQ(qRed(pixel), expected);
    EXPECT_EQ(qGreen(pixel), expected);
    EXPECT_EQ(qBlue(pixel), expected);
    EXPECT_EQ(qAlpha(pixel), 153) << "60 % of the alpha";

    OverviewTileWidget disabled(QStringLiteral("Export"), false);
    disabled.resize(300, 80);
    disabled.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&disabled));
    QTest::mouseMove(&disabled, QPoint(20, 20));
    // Sent directly, so the hover check does not depend on the platform turning the mouse move
    // into an enter event.
    QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
    QApplication::sendEvent(&disabled, &enter);
    EXPECT_FALSE(disabled.isRaised());
    EXPECT_EQ(disabled.cursor().shape(), Qt::ArrowCursor);

    OverviewTileWidget enabled(QStringLiteral("Import"), true);
    enabled.resize(300, 80);
    // The event that left the disabled tile flat raises this one, which shows that the enabled
    // state makes the difference. A sent event needs no shown window.
    QApplication::sendEvent(&enabled, &enter);
    EXPECT_TRUE(enabled.isRaised());
    EXPECT_EQ(enabled.cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&enabled, &leave);
    EXPECT_FALSE(enabled.isRaised());
}

TEST(OverviewTile, ValueTextAtTheStartOrAtTheBottomEnd)
{
    OverviewTileWidget tile(KitIcon::money, QStringLiteral("Total HT"));
    tile.resize(320, 100);
    EXPECT_TRUE(tile.hasLeadingBox());
    EXPECT_TRUE(tile.valueRect().isNull()) << "no value, no value text";
    // Read before any setValueAlign() call, so this is the title's place under the default
    // alignment.
    const QRectF alone = tile.titleRect();
    tile.setValueAlign(Qt::AlignRight);
    EXPECT_EQ(tile.titleRect(), alone) << "end without a value lays out like start";

    tile.setValueText(QStringLiteral("1 250,00 €"));
    // Both rectangles are copies taken while the value is right-aligned; `value` is compared with
    // the left-aligned layout further down.
    const QRectF title = tile.titleRect(), value = tile.valueRect();
    EXPECT_LT(title.top(), value.top());
    // QRect::bottom() is top + height - 1, here 99, so the value's bottom may lie between 79 and
    // 103.
    EXPECT_NEAR(value.bottom(), tile.rect().bottom() - 8, 12) << "the amount sits at the bottom";
    tile.setValueAlign(Qt::AlignLeft);
    EXPECT_GE(tile.valueRect().top(), tile.titleRect().bottom() - 0.5) << "start: the value under the title";
    EXPECT_LT(tile.valueRect().bottom(), value.bottom());
    // Renders the tile without showing it, so the painting code runs with a value set; the image
    // itself is not checked.
    tile.grab();

    OverviewTileWidget plain(QStringLiteral("Clients"), true);
    plain.resize(200, 64);
    EXPECT_FALSE(plain.hasLeadingBox());
    // The left margins add up: 2 outside and 16 inside put the title at 18.
    plain.setPaddings(QMargins(2, 2, 2, 2), QMargins(16, 8, 16, 8));
    EXPECT_DOUBLE_EQ(plain.titleRect().left(), 18) << "the texts start at the inner space";
}

} // namespace
