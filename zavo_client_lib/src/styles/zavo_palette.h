#pragma once

#include <QColor>
#include <QString>

// The application's colours by meaning. Widgets take them from here, or from
// the current theme (ThemeSpec) where the colour changes with the theme.
namespace zavo::Palette {

// The same colour with another opacity (0 transparent, 255 opaque).
constexpr QRgb withAlpha(QRgb colour, int alpha)
{
    return qRgba(qRed(colour), qGreen(colour), qBlue(colour), alpha);
}

// "#rrggbb", for style sheets.
inline QString css(QRgb colour)
{
    return QColor(colour).name();
}

// ---- brand -----------------------------------------------------------------
inline constexpr QRgb kBrand = 0xFF476F95;        // the primary colour
inline constexpr QRgb kBrandButton = 0xFF5E81A2;  // buttons, highlights, links
inline constexpr QRgb kBrandDark = 0xFF305D88;    // badges, hovered and dragged items
inline constexpr QRgb kBrandDeep = 0xFF194A7A;    // the focused button's side
inline constexpr QRgb kBrandHover = 0xFF8CA5BD;   // hovered rows
inline constexpr QRgb kBrandPale = 0xFFBAC9D7;    // matched search text
inline constexpr QRgb kBrandSurface = 0xFFD1DBE4; // light theme surface
inline constexpr QRgb kStaging = 0xFFFDBA74;      // bands shown on a staging server

// ---- fields and buttons --------------------------------------------------------
inline constexpr QRgb kFocusedBorder = kBrand;
inline constexpr QRgb kDisabledBorder = 0xFFD4D4D4;
inline constexpr QRgb kFloatingLabel = 0xFF737373;
inline constexpr QRgb kBadgeBackground = kBrandDark;
inline constexpr QRgb kFocusedButtonSide = kBrandDeep;

// ---- status ----------------------------------------------------------------
inline constexpr QRgb kError = 0xFFE40F0F;
inline constexpr QRgb kWarning = 0xFFFD7F0B;
inline constexpr QRgb kSuccess = 0xFF00B243;
inline constexpr QRgb kInformation = kBrandButton;
inline constexpr QRgb kConfirmFocus = 0xFFAF52DE; // focused confirm button of dialogs
// Toasts.
inline constexpr QRgb kToastSuccess = 0xFF32BC32;
inline constexpr QRgb kToastError = 0xFFFF3A30;
inline constexpr QRgb kToastInformation = 0xFF47AFFF;
inline constexpr QRgb kToastWarning = 0xFFFFB600;
// Messages and switches (Material shades).
inline constexpr QRgb kErrorText = 0xFFD32F2F;
inline constexpr QRgb kErrorTextDark = 0xFFEF5350; // error text on a dark background
inline constexpr QRgb kDanger = 0xFFE53935;        // delete icons, closed, switch off
inline constexpr QRgb kInformationIcon = 0xFF1976D2;     // the "i" of information icons
inline constexpr QRgb kInformationIconDark = 0xFF90CAF9; // the same on a dark background
inline constexpr QRgb kPositive = 0xFF4CAF50;      // switch on, information banner
inline constexpr QRgb kPositiveDark = 0xFF2E7D32;
inline constexpr QRgb kDeliver = 0xFF43A047;
inline constexpr QRgb kCaution = 0xFFFF9800; // warning banner
inline constexpr QRgb kCautionStrong = 0xFFFB8C00;
inline constexpr QRgb kCautionText = 0xFFE65100;
inline constexpr QRgb kCautionFill = 0xFFFFF3E0;
inline constexpr QRgb kFocusRing = 0xFFFFC107;   // the switch's focus
inline constexpr QRgb kMutedStatus = 0xFF607D8B; // manual source, secondary details

// ---- accents: charts, tiles, status chips ------------------------------------
inline constexpr QRgb kRed = 0xFFDC2626;
inline constexpr QRgb kRedLight = 0xFFEF4444;
inline constexpr QRgb kOrange = 0xFFF97316;
inline constexpr QRgb kYellow = 0xFFEAB308;
inline constexpr QRgb kLime = 0xFF84CC16;
inline constexpr QRgb kGreen = 0xFF22C55E;
inline constexpr QRgb kGreenDark = 0xFF16A34A;
inline constexpr QRgb kCyan = 0xFF06B6D4;
inline constexpr QRgb kBlue = 0xFF3B82F6;
inline constexpr QRgb kBlueLight = 0xFF60A5FA;
inline constexpr QRgb kBluePale = 0xFF93C5FD;
inline constexpr QRgb kBlueFaint = 0xFFDBEAFE;
inline constexpr QRgb kBlueStrong = 0xFF1D4ED8;
inline constexpr QRgb kNavy = 0xFF1E40AF;
inline constexpr QRgb kNavyDeep = 0xFF1E3A8A;
inline constexpr QRgb kPurple = 0xFFA855F7;
inline constexpr QRgb kPink = 0xFFEC4899;
inline constexpr QRgb kBrown = 0xFFA3826C;

// ---- neutral greys -----------------------------------------------------------
inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kTransparent = 0x00000000;
inline constexpr QRgb kNeutral50 = 0xFFF6F6F6;
inline constexpr QRgb kNeutral100 = 0xFFF5F5F5;
inline constexpr QRgb kNeutral200 = 0xFFE5E5E5;
inline constexpr QRgb kNeutral300 = 0xFFD4D4D4;
inline constexpr QRgb kNeutral400 = 0xFFA3A3A3;
inline constexpr QRgb kNeutral500 = 0xFF737373;
inline constexpr QRgb kNeutral600 = 0xFF525252;
inline constexpr QRgb kNeutral700 = 0xFF404040;
inline constexpr QRgb kNeutral800 = 0xFF262626;
inline constexpr QRgb kNeutral900 = 0xFF171717;
inline constexpr QRgb kNeutral950 = 0xFF121212; // dark theme background
inline constexpr QRgb kGrey200 = 0xFFEEEEEE;
inline constexpr QRgb kGrey300 = 0xFFE0E0E0;
inline constexpr QRgb kGrey400 = 0xFFBDBDBD;
inline constexpr QRgb kGrey500 = 0xFF9E9E9E; // disabled text and icons
inline constexpr QRgb kGreyMid = 0xFF808080;
inline constexpr QRgb kListBackground = 0xFFF2F3F5;
// Slate: the dark theme's surfaces.
inline constexpr QRgb kSlate100 = 0xFFF1F5F9;
inline constexpr QRgb kSlate300 = 0xFFCBD5E1;
inline constexpr QRgb kSlate400 = 0xFF94A3B8;
inline constexpr QRgb kSlate600 = 0xFF475569;
inline constexpr QRgb kSlate700 = 0xFF334155;
inline constexpr QRgb kSlate800 = 0xFF1E293B;
inline constexpr QRgb kSlate900 = 0xFF0F172A;

// ---- flags of the language menu ----------------------------------------------
inline constexpr QRgb kFrenchBlue = 0xFF002395;
inline constexpr QRgb kFrenchRed = 0xFFED2939;
inline constexpr QRgb kAmericanRed = 0xFFB22234;
inline constexpr QRgb kAmericanBlue = 0xFF3C3B6E;

} // namespace zavo::Palette
