/*
 * Builds the light and dark colour sets by value from the shared palette, and holds two
 * translucent colours that are the same in both themes. Some fields depend on others set earlier
 * or are passed through readableOn. Five of the surfaces are also the backdrops of
 * readableOnThemeFill, so changing one can change inks elsewhere.
 */
#include "theme/theme_definition.h"

#include "styles/zavo_palette.h"
#include "theme/readable_colour.h"

namespace zavo {

namespace {
QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}
// Set during static initialisation of this unit, so build themes after start-up, not from another
// unit's static initialiser.
const QColor kWhite = rgb(Palette::kWhite);
const QColor kBlack = rgb(Palette::kBlack);
} // namespace

ThemeSpec ThemeSpec::light()
{
    // A default QColor is invalid, so a colour added to the struct has to be set both here and in
    // dark().
    ThemeSpec s;
    s.mode = ThemeMode::light;
    s.primary = rgb(Palette::kBrand);
    s.onPrimary = kWhite;
    s.primaryContainer = kWhite;
    s.onPrimaryContainer = rgb(Palette::kNeutral900);
    s.secondary = rgb(Palette::kNeutral200);
    s.onSecondary = kBlack;
    s.onTertiary = rgb(Palette::kNeutral700);
    s.tertiaryContainer = rgb(Palette::kNeutral50);
    s.onTertiaryContainer = rgb(Palette::kNeutral700);
    s.error = rgb(Palette::kError);
    s.onError = kWhite;
    s.surface = rgb(Palette::kBrandSurface);
    s.onSurface = kBlack;
    s.outline = rgb(Palette::kNeutral300);
    s.background = kWhite;
    s.onBackground = kBlack;

    s.divider = rgb(Palette::kNeutral300);
    s.dialogBackground = kWhite;
    s.drawerBackground = kWhite;
    s.appBarBackground = kWhite;
    s.checkboxBorder = rgb(Palette::kNeutral500);
    s.scrollbarThumb = kWhite;
    s.scrollbarTrack = rgb(Palette::kNeutral200);
    // Empty means that no icon colour is imposed; the dark theme sets white instead.
    s.iconColor = std::nullopt;
    s.textFieldFill = kWhite;
    s.textFieldEnabledBorder = rgb(Palette::kNeutral300);
    s.textFieldHint = rgb(Palette::kNeutral700);
    // The fill is passed as the ink and white as the ground. Contrast is the same both ways round,
    // so a fill that reads on white also carries a white label.
    s.buttonFill = readableOn(rgb(Palette::kBrandButton), kWhite);
    // Copies the value, so primary has to be assigned before this line.
    s.outlinedButtonForeground = s.primary;
    s.disabledButtonForeground = rgb(Palette::kNeutral700);
    return s;
}

ThemeSpec ThemeSpec::dark()
{
    ThemeSpec s;
    s.mode = ThemeMode::dark;
    s.primary = rgb(Palette::kBrand);
    s.onPrimary = kWhite;
    // The same slate serves dialogs, drawer, app bar and text fields below, which sets them all
    // off from the darker page.
    s.primaryContainer = rgb(Palette::kSlate800);
    s.onPrimaryContainer = kWhite;
    s.secondary = rgb(Palette::kNeutral200);
    s.onSecondary = kBlack;
    s.onTertiary = rgb(Palette::kNeutral200);
    s.tertiaryContainer = rgb(Palette::kSlate700);
    s.onTertiaryContainer = rgb(Palette::kNeutral200);
    s.error = rgb(Palette::kError);
    // The error colour is the same as in the light theme, but what is drawn on it is black here
    // and white there.
    s.onError = kBlack;
    s.surface = rgb(Palette::kSlate900);
    s.onSurface = kWhite;
    s.outline = rgb(Palette::kNeutral600);
    s.background = rgb(Palette::kNeutral950);
    s.onBackground = kWhite;

    s.divider = rgb(Palette::kNeutral200);
    s.dialogBackground = rgb(Palette::kSlate800);
    s.drawerBackground = rgb(Palette::kSlate800);
    s.appBarBackground = rgb(Palette::kSlate800);
    s.checkboxBorder = rgb(Palette::kNeutral400);
    s.scrollbarThumb = rgb(Palette::kSlate800);
    s.scrollbarTrack = rgb(Palette::kSlate700);
    s.iconColor = kWhite;
    s.textFieldFill = rgb(Palette::kSlate800);
    s.textFieldEnabledBorder = rgb(Palette::kNeutral600);
    s.textFieldHint = rgb(Palette::kNeutral200);
    // Same arguments as in light(), so elevated buttons have the same fill in both themes.
    s.buttonFill = readableOn(rgb(Palette::kBrandButton), kWhite);
    // The brand blue is too dark on the dark page for a label.
    s.outlinedButtonForeground = rgb(Palette::kBrandPale);
    s.disabledButtonForeground = rgb(Palette::kNeutral700);
    return s;
}

namespace HalvoAppColors {
// Built on the first call and copied out after that, so a caller may change its copy. An opacity
// of 0.2 is an alpha of 51 out of 255.
QColor kError20Op()
{
    static const QColor c = [] {
        QColor x = QColor::fromRgb(Palette::kError);
        x.setAlphaF(0.2f);
        return x;
    }();
    return c;
}
QColor kWarning20Op()
{
    static const QColor c = [] {
        QColor x = QColor::fromRgb(Palette::kWarning);
        x.setAlphaF(0.2f);
        return x;
    }();
    return c;
}
} // namespace HalvoAppColors

} // namespace zavo
