// Dashboard tiles, the rolling number and the home button.
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "theme/components/dashboard/zavo_home_button.h"
#include "theme/components/dashboard/zavo_overview_tile.h"
#include "theme/components/zavo_card.h"
#include "theme/zavo_theme.h"
#include "wait_for.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using zavo::ZavoAnimatedDigit;

// Covers the sign and the group boundaries of grouped(), which is called on the class, without a
// digit widget.
TEST(Kit3Digit, GroupsThousandsWithSingleSpaces)
{
    // 999 and 1000 sit on either side of the first separator. 100000 has two full groups, so it
    // would start with a space if one were put before a full group instead of between two. With
    // -1234 the sign stays outside the count: "-1 234", not "- 1 234".
    const std::pair<qint64, const char *> cases[] = {{0, "0"},
                                                     {999, "999"},
                                                     {1000, "1 000"},
                                                     {1234567, "1 234 567"},
                                                     {100000, "100 000"},
                                                     {-1234, "-1 234"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(ZavoAnimatedDigit::grouped(value), text) << value;
}

TEST(Kit3Digit, RollsUpFromZeroThenFromTheOldValue)
{
    // The duration is set on the class, not on one digit, so it outlasts this test's widget. It is
    // shortened to keep the waits brief, and the last line sets 300 for the tests that run later
    // in the same process.
    ZavoAnimatedDigit::setRollDuration(80);
    ZavoAnimatedDigit digit(15, QFont());
    EXPECT_EQ(digit.shownValue(), 0); // before the first frame
    // Samples what the digit shows while it rolls. At one sample per 5 ms an 80 ms roll leaves
    // room for about sixteen, enough for the check below to find a value strictly between 0 and
    // 15.
    QList<double> seen;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] { seen << digit.shownValue(); });
    sample.start(5);
    // Both conditions matter: the value must have arrived and the roll must have ended, so that
    // the next setValue() starts from a digit at rest on 15.
    ASSERT_TRUE(
        zavo::test::waitUntil([&] { return digit.shownValue() == 15 && !digit.isRolling(); }));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](double v) { return v > 0 && v < 15; }));

    digit.setValue(12);
    EXPECT_TRUE(digit.isRolling());
    // The samples of the first roll include values below 12, which would fail the range check that
    // follows.
    seen.clear();
    ASSERT_TRUE(
        zavo::test::waitUntil([&] { return digit.shownValue() == 12 && !digit.isRolling(); }));
    for (double v : seen)
        EXPECT_TRUE(v >= 12 && v <= 15) << v; // from 15 down to 12, never through 0
    // Setting the value already shown must start no roll.
    digit.setValue(12);
    EXPECT_FALSE(digit.isRolling());
    EXPECT_EQ(digit.shownText(), "12");
    ZavoAnimatedDigit::setRollDuration(300);
}

TEST(Kit3Tile, PaleTintKeepsHueAndOpacity)
{
    // This accent has an HSL saturation of 144/226, about 0.64, so the expected 0.6 shows that
    // paleTint() sets its own saturation and takes just the hue from the accent. The margins of
    // 0.003 leave room for rounding in the colour conversions.
    const QColor accent(0x29, 0x80, 0xB9);
    for (double lightness : {0.93, 0.18, 0.9, 0.22}) {
        const QColor tint = zavo::ZavoOverviewTile::paleTint(accent, lightness).toHsl();
        EXPECT_NEAR(tint.hslHueF(), accent.toHsl().hslHueF(), 0.003);
        EXPECT_NEAR(tint.hslSaturationF(), 0.6, 0.003);
        EXPECT_NEAR(tint.lightnessF(), lightness, 0.003);
        EXPECT_EQ(tint.alpha(), 255);
    }
}

TEST(Kit3Tile, StylesAndHover)
{
    // The theme is application-wide state, so it is set before the tiles are built: the expected
    // fills below are those of the light theme.
    zavo::ZavoTheme::apply(zavo::ThemeMode::light);
    using zavo::ZavoOverviewTileStyle;
    // Same number and accent as the next tile, so the differences checked below come from the
    // style and from the tap callback, which this one lacks.
    zavo::ZavoOverviewTile colored(3,
                                   "Commandes partielles",
                                   zavo::KitIcon::orders,
                                   QColor(0xFF2980B9),
                                   ZavoOverviewTileStyle::colored);
    zavo::ZavoOverviewTile outlined(3,
                                    "Produits",
                                    zavo::KitIcon::inventory,
                                    QColor(0xFF2980B9),
                                    ZavoOverviewTileStyle::outlined,
                                    [] {});
    EXPECT_EQ(colored.caption()->text(), "Commandes partielles");
    EXPECT_EQ(outlined.caption()->text(), "PRODUITS");
    // The two styles swap their colours: colored puts the tint on the tile and white in the icon
    // box, outlined does the reverse, with a lightness of 0.9 instead of 0.93.
    EXPECT_EQ(colored.tileFill(), zavo::ZavoOverviewTile::paleTint(QColor(0xFF2980B9), 0.93));
    EXPECT_EQ(colored.iconBoxFill(), QColor(Qt::white));
    EXPECT_EQ(outlined.tileFill(), QColor(Qt::white));
    EXPECT_EQ(outlined.iconBoxFill(), zavo::ZavoOverviewTile::paleTint(QColor(0xFF2980B9), 0.9));

    // Without a tap callback: no lift, default cursor.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent() delivers before it returns, so the hover state can be read on the next line
    // without running the event loop.
    QApplication::sendEvent(&colored, &enter);
    EXPECT_TRUE(colored.currentShadows().isEmpty());
    EXPECT_EQ(colored.cursor().shape(), Qt::ArrowCursor);
    QApplication::sendEvent(&outlined, &enter);
    // Stops the test here if there is no shadow, because the next line reads element 0.
    ASSERT_EQ(outlined.currentShadows().size(), 1);
    EXPECT_EQ(outlined.currentShadows()[0].offset, QPointF(0, 4));
    EXPECT_EQ(outlined.cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&outlined, &leave);
    EXPECT_TRUE(outlined.currentShadows().isEmpty());
}

TEST(Kit3HomeButton, LiftsWhileHovered)
{
    zavo::ZavoTheme::apply(zavo::ThemeMode::light);
    int taps = 0;
    zavo::ZavoHomeButton button("Nouvelle commande",
                                zavo::KitIcon::add,
                                QColor(0xFF476F95),
                                [&taps] { ++taps; });
    // The button is not shown or put in a layout, so it gets its size by hand. The click at the
    // end aims at the centre of this rectangle.
    button.resize(button.sizeHint());
    const auto &theme = zavo::ZavoTheme::current();
    EXPECT_EQ(button.borderColour(), theme.divider);
    EXPECT_TRUE(button.currentShadows().isEmpty());
    // targetDiscScale() is where the disc is heading and changes at once on hover, like the border
    // and the shadows. discScale() is the animated value, which is why it is waited for further
    // down.
    EXPECT_EQ(button.targetDiscScale(), 1.0);
    QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.borderColour(), theme.primary);
    EXPECT_EQ(button.currentShadows(), zavo::ZavoCard::shadowsFromStyle());
    EXPECT_EQ(button.targetDiscScale(), 1.1);
    // The running value is a double, so it is compared within 1e-9 instead of exactly. Two seconds
    // is the limit of the wait, not the expected length of the animation.
    ASSERT_TRUE(
        zavo::test::waitUntil([&] { return std::abs(button.discScale() - 1.1) < 1e-9; }, 2s));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.borderColour(), theme.divider);
    ASSERT_TRUE(
        zavo::test::waitUntil([&] { return std::abs(button.discScale() - 1.0) < 1e-9; }, 2s));
    // The pointer has left the button by now, and a press and release must still count as exactly
    // one tap.
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    EXPECT_EQ(taps, 1);
}

} // namespace
