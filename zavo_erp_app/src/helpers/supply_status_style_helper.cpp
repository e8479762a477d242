/*
 * Works out the colours of a supply status from one base colour. The status's colour text is
 * parsed first, with the category's colour as fallback; the result is split into hue, saturation
 * and lightness, given a lightness fixed by the theme, and turned back into RGB. One table indexed
 * by category holds both the fallback colours and the label texts.
 */
#include "helpers/supply_status_style_helper.h"

#include "l10n/tx.h"
#include "styles/zavo_palette.h"

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {

struct CategoryEntry
{
    QRgb color;
    const char *english;
    const char *french;
};

// In the order of SupplyStatusCategoryEnum.
constexpr CategoryEntry kCategories[] = {
    {Palette::kError, "Pending", "En attente"},
    {Palette::kWarning, "In progress", "En cours"},
    {Palette::kBlueStrong, "To receive", "À réceptionner"},
    {Palette::kSuccess, "Done", "Fini"},
    {Palette::kNeutral500, "Cancelled", "Annulé"},
};

struct Hsl
{
    double hue = 0;        // degrees, 0..360
    double saturation = 0; // 0..1
    double lightness = 0;  // 0..1
};

Hsl toHsl(QRgb color)
{
    const double r = qRed(color) / 255.0;
    const double g = qGreen(color) / 255.0;
    const double b = qBlue(color) / 255.0;
    const double maxC = std::max({r, g, b});
    const double minC = std::min({r, g, b});
    const double delta = maxC - minC;
    Hsl hsl;
    hsl.lightness = (maxC + minC) / 2;
    // A grey has no hue, so hue and saturation stay 0. Leaving here also avoids dividing by zero
    // below: delta is 0, and for black or white so is the saturation's divisor.
    if (delta == 0)
        return hsl;
    hsl.saturation = delta / (1 - std::abs(2 * hsl.lightness - 1));
    double hue;
    if (maxC == r)
        hue = std::fmod((g - b) / delta, 6.0);
    else if (maxC == g)
        hue = (b - r) / delta + 2;
    else
        hue = (r - g) / delta + 4;
    hsl.hue = hue * 60;
    // fmod keeps the sign of its first argument: RGB (255, 0, 128) gives about -0.5, so -30
    // degrees, which becomes 330.
    if (hsl.hue < 0)
        hsl.hue += 360;
    return hsl;
}

QRgb fromHsl(const Hsl &hsl, int alpha)
{
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double sector = hsl.hue / 60;
    const double x = chroma * (1 - std::abs(std::fmod(sector, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    if (sector < 1) {
        r = chroma, g = x;
    } else if (sector < 2) {
        r = x, g = chroma;
    } else if (sector < 3) {
        g = chroma, b = x;
    } else if (sector < 4) {
        g = x, b = chroma;
    } else if (sector < 5) {
        r = x, b = chroma;
    } else {
        r = chroma, b = x;
    }
    const double m = hsl.lightness - chroma / 2;
    auto byte = [m](double c) { return std::clamp(int(std::lround((c + m) * 255)), 0, 255); };
    return qRgba(byte(r), byte(g), byte(b), alpha);
}

} // namespace

std::optional<QRgb> parseSupplyStatusColor(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString digits = *text;
    const qsizetype hash = digits.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        digits.remove(hash, 1);
    digits = digits.trimmed();
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    // Checked before toUInt, which may accept more than bare digits: "+12345" has six characters
    // but is no colour.
    for (const QChar c : digits)
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return std::nullopt;
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return digits.size() == 6 ? QRgb(0xFF000000u | value) : QRgb(value);
}

QRgb supplyStatusCategoryColor(SupplyStatusCategoryEnum category)
{
    // The enum's value is the row index, so a category added to the enum needs its row at the same
    // place.
    return kCategories[int(category)].color;
}

QString supplyStatusCategoryLabel(SupplyStatusCategoryEnum category)
{
    return tx(kCategories[int(category)].english, kCategories[int(category)].french);
}

SupplyStatusStyle supplyStatusStyle(const SupplyStatus &status, SupplyStatusBrightness brightness)
{
    // The argument of value_or is evaluated even when the text parses, so the category is looked
    // up for every status.
    const QRgb base = parseSupplyStatusColor(status.color)
                          .value_or(supplyStatusCategoryColor(status.categoryEnum()));
    const Hsl hsl = toHsl(base);
    const bool dark = brightness == SupplyStatusBrightness::dark;

    Hsl background = hsl;
    background.lightness = dark ? 0.18 : 0.94;
    background.saturation = std::clamp(hsl.saturation * 0.75, 0.0, 1.0);

    Hsl foreground = hsl;
    foreground.lightness = dark ? 0.78 : 0.32;

    // The base's alpha is kept in both. Opaque FF0000 in the light theme gives the fill FBE4E4
    // (saturation 0.75, lightness 0.94) and the text A30000 (lightness 0.32).
    return {fromHsl(background, qAlpha(base)), fromHsl(foreground, qAlpha(base)), base};
}

} // namespace zavo
