#include "theme/zavo_theme.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "styles/zavo_input_styles.h"
#include "styles/zavo_palette.h"
#include "theme/interface_font.h"
#include "theme/push_button_box.h"
#include "theme/zavo_proxy_style.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace zavo {

namespace {

QString css(const QColor &c)
{
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}
QString px(double v)
{
    return QString::number(std::max(0L, std::lround(v))) + QStringLiteral("px");
}

// What the last apply set on the application, to know when the same look
// is asked for again and nothing outside has changed it since.
struct AppliedLook
{
    QString sheet;
    QPalette themePalette;
    QFont themeFont;
    qint64 paletteKey = 0;
    QFont applicationFont;
};
AppliedLook g_appliedLook;
// The style installed, alive while the application keeps it. Once a sheet is
// set, QApplication::style() is the sheet's style wrapped around it.
QPointer<ZavoProxyStyle> g_proxyStyle;

void installProxyStyle()
{
    if (g_proxyStyle)
        return;
    g_proxyStyle = new ZavoProxyStyle;
    QApplication::setStyle(g_proxyStyle);
}

bool isLookInForce(const QApplication &app, const QString &sheet, const QPalette &palette,
                   const QFont &font)
{
    const AppliedLook &last = g_appliedLook;
    return g_proxyStyle && last.sheet == sheet
           && app.styleSheet() == sheet && last.themePalette == palette && last.themeFont == font
           && QApplication::palette().cacheKey() == last.paletteKey
           && QApplication::font() == last.applicationFont;
}

double logicalDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

// The window and its caption are made before the first look is set: without
// this they keep the system font and lay out once in it, which loads a second
// font family at start for nothing.
void takeApplicationFont()
{
    QEvent change(QEvent::ApplicationFontChange);
    for (QWidget *widget : QApplication::allWidgets())
        QCoreApplication::sendEvent(widget, &change);
}

} // namespace

ZavoTheme &ZavoTheme::instance()
{
    static ZavoTheme *theme = new ZavoTheme; // lives as long as the process
    return *theme;
}

const ThemeSpec &ZavoTheme::current()
{
    return instance().m_spec;
}

QPalette ZavoTheme::palette(const ThemeSpec &s)
{
    QPalette p;
    auto all = [&p](QPalette::ColorRole role, const QColor &c) {
        p.setColor(QPalette::All, role, c);
    };
    all(QPalette::Window, s.background);
    all(QPalette::WindowText, s.onBackground);
    all(QPalette::Base, s.textFieldFill);
    all(QPalette::AlternateBase, s.tertiaryContainer);
    all(QPalette::Text, s.onBackground);
    all(QPalette::PlaceholderText, s.textFieldHint);
    all(QPalette::Button, s.primaryContainer);
    all(QPalette::ButtonText, s.onPrimaryContainer);
    all(QPalette::BrightText, s.error);
    all(QPalette::Highlight, s.primary);
    all(QPalette::HighlightedText, s.onPrimary);
    all(QPalette::Link, s.primary);
    all(QPalette::LinkVisited, s.primary);
    all(QPalette::ToolTipBase, s.tertiaryContainer);
    all(QPalette::ToolTipText, s.onTertiaryContainer);
    all(QPalette::Mid, s.outline);
    all(QPalette::Dark, s.outline.darker(130));
    all(QPalette::Light, s.isDark() ? s.tertiaryContainer : s.background);
    all(QPalette::Midlight, s.secondary);
    all(QPalette::Shadow, QColor(0, 0, 0));
    // Dimmed, yet still readable (4.5:1) on the page, a card or a dialog.
    QColor disabledText = s.onBackground;
    disabledText.setAlphaF(0.6f);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    return p;
}

QString ZavoTheme::styleSheet(const ThemeSpec &s, const Scale &k)
{
    const QString bodyLarge = px(fontPixelSize(TextStyle::bodyLarge, k));
    const QString buttonPadding = px(k.sh(12)) + QLatin1Char(' ') + px(k.sw(24));
    // Style-sheet minimums size the content box: take the padding off the 40×40 minimum.
    const QString minW = px(k.sw(40) - 2 * k.sw(24)), minH = px(k.sh(40) - 2 * k.sh(12));
    QString sheet;
    // Buttons: elevated by default, outlined and text variants by property.
    sheet += QStringLiteral(
                 "QPushButton { background-color: %1; color: #FFFFFF; border: none; border-radius: "
                 "%11px;"
                 " padding: %2; font-size: %3; font-weight: 600; min-width: %4; min-height: %5; }\n"
                 "QPushButton:disabled { background-color: %6; color: %7; }\n"
                 "QPushButton[zavoVariant=\"outlined\"] { background-color: transparent; color: %8;"
                 " border: 1px solid %8; }\n"
                 "QPushButton[zavoVariant=\"filled\"] { background-color: %10; color: %9; }\n"
                 "QPushButton[zavoVariant=\"text\"] { background-color: transparent; color: %8; "
                 "font-weight: normal; }\n")
                 .arg(css(s.buttonFill),
                      buttonPadding,
                      bodyLarge,
                      minW,
                      minH,
                      css(s.secondary),
                      css(s.disabledButtonForeground),
                      css(s.outlinedButtonForeground),
                      css(s.onPrimary))
                 .arg(css(s.primary))
                 .arg(kPushButtonRadius);
    // Segments: the choices of a two-way toggle, side by side; each shows its
    // label whether chosen (filled) or not (outlined), and keeps its size.
    sheet += QStringLiteral(
                 "QPushButton[zavoVariant=\"segment\"] { background-color: transparent; color: %1;"
                 " border: 1px solid %1; border-radius: 0; padding: %3; }\n"
                 "QPushButton[zavoVariant=\"segment\"]:checked { background-color: %2; color: #FFFFFF;"
                 " border-color: %2; }\n")
                 .arg(css(s.outlinedButtonForeground), css(s.buttonFill), px(k.sh(6)) + QLatin1Char(' ') + px(k.sw(12)));
    // Text fields: outlined, radius 5, dense padding. Their text takes the
    // palette's colours, so that placeholders and disabled fields keep the
    // theme's readable shades (a sheet's colour would halve the placeholder's).
    sheet += QStringLiteral(
                 "QLineEdit, QPlainTextEdit, QTextEdit, QComboBox, QSpinBox, QDoubleSpinBox, "
                 "QDateEdit {"
                 " background-color: transparent; border: 1px solid %1; border-radius: "
                 "5px;"
                 " padding: %2 %3; selection-background-color: %4; selection-color: %5; }\n"
                 "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus { "
                 "border-color: %6; }\n"
                 "QLineEdit[zavoError=\"true\"], QPlainTextEdit[zavoError=\"true\"] { "
                 "border-color: %7; }\n"
                 "QLineEdit:disabled, QPlainTextEdit:disabled, QComboBox:disabled { border-color: "
                 "%8; }\n")
                 .arg(css(s.textFieldEnabledBorder),
                      px(k.sh(8)),
                      px(k.sw(12)),
                      css(s.primary),
                      css(s.onPrimary),
                      css(ZavoInputStyles::focusColour(s.background,
                                                       s.textFieldFill,
                                                       s.tertiaryContainer)),
                      css(QColor::fromRgb(Palette::kError)),
                      css(QColor::fromRgb(Palette::kDisabledBorder)));
    // Scroll bars: always visible, 6 thick, margin 2, rounded thumb.
    sheet
        += QStringLiteral(
               "QScrollBar:vertical { background: %1; width: 10px; margin: 0; border: none; }\n"
               "QScrollBar:horizontal { background: %1; height: 10px; margin: 0; border: none; }\n"
               "QScrollBar::handle:vertical { background: %2; border: 1px solid %3; border-radius: "
               "3px;"
               " margin: 2px; min-height: 24px; }\n"
               "QScrollBar::handle:horizontal { background: %2; border: 1px solid %3; "
               "border-radius: 3px;"
               " margin: 2px; min-width: 24px; }\n"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }\n"
               "QScrollBar::add-page, QScrollBar::sub-page { background: none; }\n")
               .arg(css(s.scrollbarTrack), css(s.scrollbarThumb), css(s.outline));
    sheet += QStringLiteral("QDialog { background-color: %1; }\n"
                            "QCheckBox::indicator { border: 1px solid %2; border-radius: 2px; "
                            "background: transparent; }\n"
                            "QCheckBox::indicator:checked { background: %3; border-color: %3; }\n"
                            "QToolTip { background-color: %4; color: %5; border: 1px solid %6; }\n"
                            "QMenuBar, QToolBar { background-color: %7; }\n")
                 .arg(css(s.dialogBackground),
                      css(s.checkboxBorder),
                      css(s.primary),
                      css(s.tertiaryContainer),
                      css(s.onTertiaryContainer),
                      css(s.outline),
                      css(s.appBarBackground));
    return sheet;
}

double ZavoTheme::designFontSize(TextStyle style)
{
    static constexpr double sizes[] = {57, 45, 36, 32, 28, 24, 22, 16, 14, 16, 14, 12, 14, 12, 11};
    return sizes[int(style)];
}

QFont::Weight ZavoTheme::defaultWeight(TextStyle style)
{
    switch (style) {
    case TextStyle::titleMedium:
    case TextStyle::titleSmall:
    case TextStyle::labelLarge:
    case TextStyle::labelMedium:
    case TextStyle::labelSmall:
        return QFont::Medium;
    default:
        return QFont::Normal;
    }
}

QFont ZavoTheme::fontOfPixels(double pixels, QFont::Weight weight)
{
    QFont font;
    font.setFamilies(InterfaceFont::families());
    // Point sizes keep fractions where pixel sizes would round.
    if (pixels > 0 && std::isfinite(pixels))
        font.setPointSizeF(pixels * 72.0 / logicalDpi());
    font.setWeight(weight);
    return font;
}

QString ZavoTheme::sheetFontSize(double pixels)
{
    return QString::number(fontOfPixels(pixels).pointSizeF(), 'f', 3) + QStringLiteral("pt");
}

QFont ZavoTheme::font(TextStyle style, const Scale &scale, std::optional<QFont::Weight> weight)
{
    return fontOfPixels(fontPixelSize(style, scale), weight.value_or(defaultWeight(style)));
}

void ZavoTheme::apply(ThemeMode mode, const Scale &scale)
{
    auto &self = instance();
    self.m_spec = ThemeSpec::forMode(mode);
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        const QPalette themePalette = palette(self.m_spec);
        const QFont themeFont = font(TextStyle::bodyMedium, scale);
        const QString sheet = styleSheet(self.m_spec, scale);
        // Setting the same sheet again repolishes every widget of the
        // application: a sign-in's settings would restyle the whole shell.
        if (isLookInForce(*app, sheet, themePalette, themeFont))
            return;
        installProxyStyle();
        QApplication::setPalette(themePalette);
        QApplication::setFont(themeFont);
        takeApplicationFont();
        app->setStyleSheet(sheet);
        g_appliedLook = {sheet, themePalette, themeFont, QApplication::palette().cacheKey(),
                         QApplication::font()};
        // Painted components read the theme at paint time.
        for (QWidget *widget : QApplication::allWidgets())
            widget->update();
    }
    // The fields of the client library draw their outlines from this; after the
    // palette, which they read too.
    ZavoInputStyles::setTheme({self.m_spec.textFieldEnabledBorder,
                               self.m_spec.textFieldFill,
                               QColor::fromRgb(Palette::kError),
                               5.0});
    emit self.changed();
}

void ZavoTheme::apply(ThemeMode mode)
{
    apply(mode, Scale::of(nullptr));
}

QSizeF ZavoTheme::getModalContentSize(const Scale &k, QMarginsF padding)
{
    return {k.screenWidth() - k.sw(80) - padding.left() - padding.right(),
            k.screenHeight() - k.sh(205) - padding.top() - padding.bottom()};
}

QSizeF ZavoTheme::getModalContentSize(const QWidget *context, QMarginsF padding)
{
    return getModalContentSize(Scale::of(context), padding);
}

QSize ZavoTheme::getModalColumnSize(const Scale &scale, double designWidth)
{
    return QSize(int(scale.sw(designWidth)), int(getModalContentSize(scale).height()));
}

void ZavoTheme::keepSize(QWidget *content, ModalFit fit, std::function<QSize(const Scale &)> size)
{
    Scale::keep(content, [content, fit, size = std::move(size)] {
        const QSize given = size(Scale::of(content));
        if (fit == ModalFit::fixed)
            content->setFixedSize(given);
        else
            content->setMinimumSize(given);
    });
}

void ZavoTheme::keepModalContentSize(QWidget *content, ModalFit fit, QMarginsF designPadding)
{
    keepSize(content, fit, [designPadding](const Scale &k) {
        const QMarginsF padding(k.sw(designPadding.left()),
                                k.sh(designPadding.top()),
                                k.sw(designPadding.right()),
                                k.sh(designPadding.bottom()));
        return getModalContentSize(k, padding).toSize();
    });
}

std::shared_ptr<ZavoNumberTextInputFormatter> ZavoTheme::priceFormatter()
{
    return std::make_shared<ZavoNumberTextInputFormatter>(
        2, ZavoNumberFormatterOptions{}.negatives().integerDigits(7));
}

QSizeF ZavoTheme::getFullscreenModalStepperContentSize(const Scale &k)
{
    return {k.screenWidth() - k.sw(80), k.screenHeight() - k.sh(260)};
}

QSizeF ZavoTheme::getFullscreenModalStepperContentSize(const QWidget *context)
{
    return getFullscreenModalStepperContentSize(Scale::of(context));
}

} // namespace zavo

#include "moc_zavo_theme.cpp"
