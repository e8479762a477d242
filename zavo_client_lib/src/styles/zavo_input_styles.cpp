#include "styles/zavo_input_styles.h"

#include "styles/readable_ink.h"
#include "styles/zavo_palette.h"

#include <QApplication>

#include <QLineEdit>
#include <QPointer>

namespace zavo {

namespace {
ZavoInputTheme &currentTheme()
{
    static ZavoInputTheme theme;
    return theme;
}
} // namespace

ZavoInputThemeNotifier &ZavoInputThemeNotifier::instance()
{
    static ZavoInputThemeNotifier notifier;
    return notifier;
}

const ZavoInputTheme &ZavoInputStyles::theme()
{
    return currentTheme();
}

void ZavoInputStyles::setTheme(const ZavoInputTheme &theme)
{
    if (currentTheme() == theme)
        return;
    currentTheme() = theme;
    emit ZavoInputThemeNotifier::instance().changed();
}

ZavoFieldBorder ZavoInputStyles::themedBorder()
{
    ZavoFieldBorder border;
    if (currentTheme().enabledBorder)
        border.color = *currentTheme().enabledBorder;
    if (currentTheme().radius)
        border.radius = *currentTheme().radius;
    return border;
}

QColor ZavoInputStyles::errorColor()
{
    return currentTheme().error.value_or(QColor(Palette::kErrorText));
}

ZavoTextFieldDecoration ZavoInputStyles::getTextFieldDefaultDecoration(
    const QString &label, const QWidget *context, const ZavoTextFieldOptions &options)
{
    ZavoTextFieldDecoration d;
    d.label = label;
    d.hintText = options.hintText;
    d.hintColor = context ? context->palette().color(QPalette::PlaceholderText)
                          : QColor(Palette::kGreyMid);

    if (!options.prefixIcon.isNull()) {
        d.leading = ZavoFieldLeading::Icon;
        d.prefixIcon = options.prefixIcon;
    } else if (options.showSearch) {
        d.leading = ZavoFieldLeading::Search;
    }

    if (!options.suffixIcon.isNull()) {
        d.trailing = ZavoFieldTrailing::Icon;
        d.suffixIcon = options.suffixIcon;
    } else if (options.showClear && options.controller && !options.controller->text().isEmpty()) {
        d.trailing = ZavoFieldTrailing::ClearButton;
        QPointer<QLineEdit> controller = options.controller;
        const auto submit = options.onFieldSubmitted;
        d.onClear = [controller, submit] {
            if (controller)
                controller->clear();
            // A search field reloads at once.
            if (submit)
                submit(QStringLiteral(""));
        };
    }

    d.showCounter = options.showCounter;
    d.showErrorText = options.showErrorText;
    d.contentPadding = options.padding;
    return d;
}

ZavoDatePickerDecoration ZavoInputStyles::getDatePickerDefaultDecoration(
    std::function<void()> onOpenCalendar)
{
    ZavoDatePickerDecoration d;
    d.onOpenCalendar = std::move(onOpenCalendar);
    return d;
}

QString ZavoInputStyles::outlineStyleSheet(const ZavoFieldBorder &border)
{
    return QStringLiteral("border: %1px solid %2; border-radius: %3px;")
        .arg(border.width)
        .arg(border.color.name(QColor::HexRgb))
        .arg(border.radius);
}

namespace {
// The theme's text, or on a fill it does not read on (a white box in the dark
// theme) the black or white that does: the nearest readable shade would be a
// mid grey, the look of a dimmed field.
QColor fieldText(const QColor &text, const QColor &behind)
{
    if (contrastRatio(text, behind) >= 4.5)
        return text;
    return contrastRatio(Qt::black, behind) >= contrastRatio(Qt::white, behind) ? QColor(Qt::black)
                                                                                : QColor(Qt::white);
}
} // namespace

ZavoFieldInk ZavoInputStyles::readableInk(const QColor &behind)
{
    // The dimmed shades keep a margin above 4.5:1: the edges of small type
    // are drawn lighter than its colour.
    constexpr double kDimmedContrast = 5.0;
    const QPalette theme = QApplication::palette();
    return {fieldText(theme.color(QPalette::Active, QPalette::Text), behind),
            readableOn(QColor::fromRgba(Palette::kGrey500), behind, kDimmedContrast),
            readableOn(colourOver(theme.color(QPalette::PlaceholderText), behind),
                       behind,
                       kDimmedContrast)};
}

QColor ZavoInputStyles::disabledShade()
{
    return {128, 128, 128, 36};
}

QColor ZavoInputStyles::disabledFill(const QColor &behind)
{
    return colourOver(disabledShade(), behind);
}

QColor ZavoInputStyles::disabledFillOver(const QColor &ownFill)
{
    return ownFill.isValid() && ownFill.alpha() == 255 ? disabledFill(ownFill) : disabledShade();
}

ZavoFieldInk ZavoInputStyles::fieldInk(const QColor &behind)
{
    // The grey text of a disabled field lies on its shade, where the thin
    // strokes of small type come out lightest: it keeps a wider margin.
    constexpr double kDisabledContrast = 6.5;
    ZavoFieldInk ink = readableInk(behind);
    ink.disabled = readableOn(QColor::fromRgba(Palette::kGrey500),
                              disabledFill(behind),
                              kDisabledContrast);
    return ink;
}

QColor ZavoInputStyles::focusColour()
{
    const QPalette theme = QApplication::palette();
    return focusColour(theme.color(QPalette::Active, QPalette::Window),
                       theme.color(QPalette::Active, QPalette::Base),
                       theme.color(QPalette::Active, QPalette::AlternateBase));
}

QColor ZavoInputStyles::focusColour(const QColor &page, const QColor &fill, const QColor &raised)
{
    // The brand's blue stands out on the light theme's white; on the dark
    // theme's dialogs and cards (2.8:1) it takes a paler shade.
    constexpr double kMarkContrast = 3.0;
    QColor mark = QColor::fromRgb(Palette::kFocusedBorder);
    for (const QColor &surface : {page, fill, raised})
        mark = readableOn(mark, surface, kMarkContrast);
    return mark;
}

} // namespace zavo

#include "moc_zavo_input_styles.cpp"
