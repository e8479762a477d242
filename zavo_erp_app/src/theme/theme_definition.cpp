#include "theme/theme_definition.h"

namespace zavo {

namespace {
QColor rgb(QRgb value) { return QColor::fromRgb(value); }
const QColor kWhite = rgb(0xFFFFFFFF);
const QColor kBlack = rgb(0xFF000000);
} // namespace

ThemeSpec ThemeSpec::light()
{
    ThemeSpec s;
    s.mode = ThemeMode::light;
    s.primary = rgb(0xFF476F95);
    s.onPrimary = kWhite;
    s.primaryContainer = kWhite;
    s.onPrimaryContainer = rgb(0xFF171717);
    s.secondary = rgb(0xFFE5E5E5);
    s.onSecondary = kBlack;
    s.onTertiary = rgb(0xFF404040);
    s.tertiaryContainer = rgb(0xFFF6F6F6);
    s.onTertiaryContainer = rgb(0xFF404040);
    s.error = rgb(0xFFE40F0F);
    s.onError = kWhite;
    s.surface = rgb(0xFFD1DBE4);
    s.onSurface = kBlack;
    s.outline = rgb(0xFFD4D4D4);
    s.background = kWhite;
    s.onBackground = kBlack;

    s.divider = rgb(0xFFD4D4D4);
    s.dialogBackground = kWhite;
    s.drawerBackground = kWhite;
    s.appBarBackground = kWhite;
    s.checkboxBorder = rgb(0xFF737373);
    s.scrollbarThumb = kWhite;
    s.scrollbarTrack = rgb(0xFFE5E5E5);
    s.iconColor = std::nullopt;
    s.textFieldFill = kWhite;
    s.textFieldEnabledBorder = rgb(0xFFD4D4D4);
    s.textFieldHint = rgb(0xFF404040);
    return s;
}

ThemeSpec ThemeSpec::dark()
{
    ThemeSpec s;
    s.mode = ThemeMode::dark;
    s.primary = rgb(0xFF476F95);
    s.onPrimary = kWhite;
    s.primaryContainer = rgb(0xFF1E293B);
    s.onPrimaryContainer = kWhite;
    s.secondary = rgb(0xFFE5E5E5);
    s.onSecondary = kBlack;
    s.onTertiary = rgb(0xFFE5E5E5);
    s.tertiaryContainer = rgb(0xFF334155);
    s.onTertiaryContainer = rgb(0xFFE5E5E5);
    s.error = rgb(0xFFE40F0F);
    s.onError = kBlack;
    s.surface = rgb(0xFF0F172A);
    s.onSurface = kWhite;
    s.outline = rgb(0xFF525252);
    s.background = rgb(0xFF121212);
    s.onBackground = kWhite;

    s.divider = rgb(0xFFE5E5E5);
    s.dialogBackground = rgb(0xFF1E293B);
    s.drawerBackground = rgb(0xFF1E293B);
    s.appBarBackground = rgb(0xFF1E293B);
    s.checkboxBorder = rgb(0xFFA3A3A3);
    s.scrollbarThumb = rgb(0xFF1E293B);
    s.scrollbarTrack = rgb(0xFF334155);
    s.iconColor = kWhite;
    s.textFieldFill = rgb(0xFF1E293B);
    s.textFieldEnabledBorder = rgb(0xFF525252);
    s.textFieldHint = rgb(0xFFE5E5E5);
    return s;
}

namespace HalvoAppColors {
QColor kError20Op()
{
    static const QColor c = [] { QColor x = QColor::fromRgb(ThemeColors::kError); x.setAlphaF(0.2f); return x; }();
    return c;
}
QColor kWarning20Op()
{
    static const QColor c = [] { QColor x = QColor::fromRgb(ThemeColors::kWarning); x.setAlphaF(0.2f); return x; }();
    return c;
}
} // namespace HalvoAppColors

} // namespace zavo
