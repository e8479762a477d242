// Supply-status colours, category labels and the deep link into the outside
// supply-ordering application.
#include "helpers/provisioning_link_helper.h"
#include "helpers/supply_status_style_helper.h"

#include <QColor>
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using zavo::ProvisioningLinkHelper;
using zavo::SupplyStatus;
using zavo::SupplyStatusBrightness;
using zavo::SupplyStatusCategoryEnum;
using zavo::ZavoDateTime;

// The HSL lightness and saturation of a colour, from its components.
double lightnessOf(QRgb c)
{
    // HSL lightness is the mean of the largest and smallest channel on a scale of 0 to 1. For
    // 00B243 that is (178 / 255 + 0) / 2, about 0.35.
    const double r = qRed(c) / 255.0, g = qGreen(c) / 255.0, b = qBlue(c) / 255.0;
    return (std::max({r, g, b}) + std::min({r, g, b})) / 2;
}

// The hue runs from 0 to 1, and Qt gives -1 for a grey, so this is of use only for colours with
// some saturation.
double hueOf(QRgb c)
{
    return QColor::fromRgba(c).hslHueF();
}

// Spaces around the text and one "#" are removed, and exactly six or eight hex digits must remain.
// Six digits get full opacity, while eight start with the alpha, so 80E40F0F is half transparent.
// With "##" one sign is left over, the short form "#0b2" is not expanded, and "+0B243" has the
// right length but a sign is not a digit.
TEST(SupplyStatusColor, ParsesSixOrEightHexDigits)
{
    const std::pair<std::optional<QString>, std::optional<QRgb>> cases[] = {
        {QString("#00b243"), 0xFF00B243},
        {QString("  #00b243  "), 0xFF00B243},
        {QString("00B243#"), 0xFF00B243}, // the first "#" anywhere goes
        {QString("80E40F0F"), 0x80E40F0F},
        {QString("#80e40f0f"), 0x80E40F0F},
        {QString("#0b2"), std::nullopt},
        {QString("00B2"), std::nullopt},
        {QString("00B24G"), std::nullopt},
        {QString("+0B243"), std::nullopt},
        {QString("##00B243"), std::nullopt},
        {QString(""), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(zavo::parseSupplyStatusColor(text), expected)
            << text.value_or("null").toStdString();
}

// Only the hue comes from the status colour. The lightness is fixed by the theme: a pale
// background (0.94) with dark text (0.32) in light mode, and a dark background (0.18) with pale
// text (0.78) in dark mode. The tolerances leave room for rounding to 8-bit channels.
TEST(SupplyStatusColor, StyleTakesHueFromTheStatusAndLightnessFromTheTheme)
{
    SupplyStatus done;
    done.category = "DONE";
    const auto light = zavo::supplyStatusStyle(done, SupplyStatusBrightness::light);
    EXPECT_EQ(light.base, 0xFF00B243);
    EXPECT_NEAR(lightnessOf(light.background), 0.94, 0.01);
    EXPECT_NEAR(lightnessOf(light.foreground), 0.32, 0.01);
    EXPECT_NEAR(hueOf(light.background), hueOf(light.base), 0.01);
    EXPECT_NEAR(hueOf(light.foreground), hueOf(light.base), 0.01);
    const auto dark = zavo::supplyStatusStyle(done, SupplyStatusBrightness::dark);
    EXPECT_NEAR(lightnessOf(dark.background), 0.18, 0.01);
    EXPECT_NEAR(lightnessOf(dark.foreground), 0.78, 0.01);
    // The dark background is also toned down to three quarters of the base saturation. The base
    // here is fully saturated, so about 0.75 is expected.
    EXPECT_NEAR(QColor::fromRgba(dark.background).hslSaturationF(),
                0.75 * QColor::fromRgba(dark.base).hslSaturationF(),
                0.02);

    struct Case
    {
        const char *category;
        std::optional<QString> color;
        QRgb base;
    };
    // The status's own colour wins if it can be parsed, then the colour of its category, then that
    // of pending. A malformed colour thus never leaves a status without a style.
    const Case cases[] = {
        {"PENDING", std::nullopt, 0xFFE40F0F},
        {"IN_PROGRESS", std::nullopt, 0xFFFD7F0B},
        {"TO_RECEIVE", std::nullopt, 0xFF1D4ED8},
        {"CANCELLED", std::nullopt, 0xFF737373},
        {"ARCHIVED", std::nullopt, 0xFFE40F0F}, // unknown category: pending
        {"pending", std::nullopt, 0xFFE40F0F},
        {"DONE", QString("#123"), 0xFF00B243}, // malformed colour: the category's
        {"DONE", QString("801D4ED8"), 0x801D4ED8},
    };
    for (const Case &c : cases) {
        SupplyStatus status;
        status.category = c.category;
        status.color = c.color;
        const auto style = zavo::supplyStatusStyle(status, SupplyStatusBrightness::light);
        EXPECT_EQ(style.base, c.base) << c.category;
        // The alpha of the base must survive the change of lightness: 801D4ED8 gives a background
        // and a foreground that both have alpha 80.
        EXPECT_EQ(qAlpha(style.background), qAlpha(c.base)) << c.category;
        EXPECT_EQ(qAlpha(style.foreground), qAlpha(c.base)) << c.category;
    }

    // A grey keeps no saturation at any lightness.
    SupplyStatus grey;
    grey.category = "CANCELLED";
    const auto greyStyle = zavo::supplyStatusStyle(grey, SupplyStatusBrightness::light);
    // A grey has no hue to compare, so the test checks for equal channels instead. Any tint picked
    // up on the way would make them differ.
    EXPECT_EQ(qRed(greyStyle.background), qGreen(greyStyle.background));
    EXPECT_EQ(qGreen(greyStyle.background), qBlue(greyStyle.background));
}

TEST(SupplyStatusLabels, CategoriesInBothLanguages)
{
    const std::tuple<SupplyStatusCategoryEnum, const char *, const char *> cases[] = {
        {SupplyStatusCategoryEnum::pending, "Pending", "En attente"},
        {SupplyStatusCategoryEnum::inProgress, "In progress", "En cours"},
        {SupplyStatusCategoryEnum::toReceive, "To receive", "À réceptionner"},
        {SupplyStatusCategoryEnum::done, "Done", "Fini"},
        {SupplyStatusCategoryEnum::cancelled, "Cancelled", "Annulé"},
    };
    // Holds a copy of the current default locale. The default is shared by the whole process, so
    // it is put back at the end, or later tests would run in French.
    const QLocale previous;
    for (const auto &[category, english, french] : cases) {
        QLocale::setDefault(QLocale(QLocale::English));
        // The label takes no language argument and follows the default locale at the time of the
        // call, so the locale has to be set before each check. EXPECT is used because ASSERT would
        // return early and skip the restoring line.
        EXPECT_EQ(zavo::supplyStatusCategoryLabel(category), QString::fromUtf8(english));
        QLocale::setDefault(QLocale(QLocale::French));
        EXPECT_EQ(zavo::supplyStatusCategoryLabel(category), QString::fromUtf8(french));
    }
    QLocale::setDefault(previous);
}

TEST(ProvisioningLink, BuildsTheOrderAddress)
{
    // The time of day is there to show that only the date reaches the address. Both month and day
    // have one digit, so the zero padding is tested too.
    const ZavoDateTime march9 = ZavoDateTime::local(2025, 3, 9, 14, 30);
    const std::pair<std::optional<QString>, std::optional<QString>> cases[] = {
        {QString("https://appro.example.com"),
         QString("https://appro.example.com/#/home/day/2025-03-09/client/4/order/501")},
        {QString(" https://appro.example.com// "),
         QString("https://appro.example.com/#/home/day/2025-03-09/client/4/order/501")},
        {QString("http://10.0.0.5:8080/appro/"),
         QString("http://10.0.0.5:8080/appro/#/home/day/2025-03-09/client/4/order/501")},
        {QString("HTTPS://appro.example.com"),
         QString("HTTPS://appro.example.com/#/home/day/2025-03-09/client/4/order/501")},
        {QString("   "), std::nullopt},
        {QString("///"), std::nullopt},
        {std::nullopt, std::nullopt},
        // Only web addresses: a setting must not open files or launch programs.
        {QString("file:///etc/passwd"), std::nullopt},
        {QString("javascript:alert(1)"), std::nullopt},
        {QString("ms-settings:"), std::nullopt},
        {QString("C:/Windows/System32/calc.exe"), std::nullopt},
        {QString("appro.example.com"), std::nullopt},
        {QString("https://"), std::nullopt},
    };
    for (const auto &[base, expected] : cases)
        EXPECT_EQ(ProvisioningLinkHelper::orderUrl(base, 4, march9, 501), expected)
            << base.value_or("null").toStdString();
}

// The date is always year, month and day with four, two and two digits, so the year 987 becomes
// 0987.
TEST(ProvisioningLink, RouteDateIsTheDatesOwnDayPadded)
{
    EXPECT_EQ(ProvisioningLinkHelper::formatRouteDate(ZavoDateTime::local(2025, 3, 9)),
              "2025-03-09");
    EXPECT_EQ(ProvisioningLinkHelper::formatRouteDate(ZavoDateTime::local(987, 12, 31)),
              "0987-12-31");
    // A UTC value keeps its own calendar day, whatever the local zone.
    EXPECT_EQ(ProvisioningLinkHelper::formatRouteDate(ZavoDateTime::utc(2025, 3, 9, 23, 30)),
              "2025-03-09");
}

} // namespace
