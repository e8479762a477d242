#include "pages/sale/sale_detail_view/sub_page/sale_price_detail_parts.h"

#include "theme/follow_theme.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zavo::price_detail_parts {

QColor accentBlue()
{
    return QColor(25, 128, 230);
}

QColor noteOrange()
{
    return QColor::fromRgba(0xFFFD7F0B);
}

QColor secondaryGrey()
{
    return QColor::fromRgba(ZavoTheme::isDark() ? 0xFFA3A3A3 : 0xFF737373);
}

QColor accentFill()
{
    return readableOn(accentBlue(), Qt::white);
}

QColor secondaryGreyOn(const QColor &fill)
{
    return readableOnThemeFill(ZavoTheme::current(), secondaryGrey(), fill);
}

QColor footerTint()
{
    return withAlpha(accentBlue(), ZavoTheme::isDark() ? 0.18 : 0.08);
}

QColor footerAccent()
{
    const QColor fill = colourOver(footerTint(), ZavoTheme::current().dialogBackground);
    return readableOn(accentBlue(), fill, 3.0);
}

QColor appliedConditionTint()
{
    return withAlpha(accentBlue(), 0.10);
}

QColor tariffBoxTint()
{
    return withAlpha(secondaryGrey(), 0.12);
}

void followStyle(QWidget *widget, std::function<QString()> css)
{
    followTheme(widget, [widget, css = std::move(css)] { widget->setStyleSheet(css()); });
}

namespace {
void greyText(QWidget *label)
{
    followStyle(label, [] { return QStringLiteral("color: %1;").arg(secondaryGrey().name()); });
}
} // namespace

QLabel *pdLabel(const QString &text, TextRole role)
{
    const bool upper = role == TextRole::section || role == TextRole::subSection;
    auto *out = new QLabel(upper ? text.toUpper() : text);
    QFont font = out->font();
    switch (role) {
    case TextRole::title:
        font.setPointSizeF(font.pointSizeF() * 1.3);
        font.setWeight(QFont::Bold);
        break;
    case TextRole::section:
        font.setWeight(QFont::Bold);
        break;
    case TextRole::subSection:
        font.setPointSizeF(font.pointSizeF() * 0.85);
        font.setWeight(QFont::DemiBold);
        greyText(out);
        break;
    case TextRole::secondary:
        greyText(out);
        break;
    case TextRole::emphasis:
        font.setWeight(QFont::DemiBold);
        break;
    case TextRole::amount: {
        const double size = font.pointSizeF();
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(size);
        break;
    }
    case TextRole::body:
        break;
    }
    out->setFont(font);
    return out;
}

QLabel *pdLabelOnTint(const QString &text, std::function<QColor()> tint)
{
    auto *out = new QLabel(text);
    followStyle(out, [tint = std::move(tint)] {
        return QStringLiteral("color: %1;").arg(secondaryGreyOn(tint()).name());
    });
    return out;
}

QWidget *pdScrolling(QWidget *column)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(column);
    return scroll;
}

QWidget *verticalLine()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    followStyle(line, [] {
        return QStringLiteral("color: %1;").arg(ZavoTheme::current().divider.name());
    });
    return line;
}

QWidget *pdArrow()
{
    auto *arrow = new KitIconWidget(KitIcon::chevronRight, footerAccent(), 22);
    followThemeColour(arrow, footerAccent);
    return arrow;
}

QWidget *sectionTitle(KitIcon icon, const QString &title)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 6);
    auto *square = new QFrame;
    square->setObjectName(QStringLiteral("priceDetailIconSquare"));
    QColor tint = accentBlue();
    tint.setAlphaF(0.15);
    square->setStyleSheet(QStringLiteral("QFrame#priceDetailIconSquare { background: %1; border-radius: 6px; }")
                              .arg(tint.name(QColor::HexArgb)));
    auto *inner = new QHBoxLayout(square);
    inner->setContentsMargins(4, 4, 4, 4);
    inner->addWidget(new KitIconWidget(icon, accentBlue(), 18));
    layout->addWidget(square);
    layout->addWidget(pdLabel(title, TextRole::section), 1);
    return row;
}

QWidget *subSectionTitle(const QString &title)
{
    auto *out = pdLabel(title, TextRole::subSection);
    out->setContentsMargins(0, 10, 0, 2);
    return out;
}

QWidget *keyValueRow(const QString &objectName,
                     const QString &key,
                     const QString &value,
                     bool emphasised,
                     bool marked,
                     bool amount)
{
    auto *row = new QFrame;
    row->setObjectName(objectName);
    followStyle(row, [objectName] {
        return QStringLiteral("QFrame#%1 { border-bottom: 1px solid %2; }")
            .arg(objectName, ZavoTheme::current().divider.name());
    });
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto *keyLabel = pdLabel(key, marked ? TextRole::body : TextRole::secondary);
    keyLabel->setObjectName(QStringLiteral("key"));
    keyLabel->setWordWrap(true);
    layout->addWidget(keyLabel, 1);
    auto *valueLabel = pdLabel(value, amount ? TextRole::amount : TextRole::body);
    valueLabel->setObjectName(QStringLiteral("value"));
    valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (emphasised) {
        QFont font = valueLabel->font();
        font.setWeight(QFont::DemiBold);
        valueLabel->setFont(font);
    }
    if (marked) {
        followReadableInk(valueLabel, accentBlue());
        followReadableInk(keyLabel, accentBlue());
    }
    layout->addWidget(valueLabel);
    return row;
}

QWidget *pdNote(const QString &objectName, const QStringList &lines, const QColor &frame, bool italic)
{
    auto *box = new QFrame;
    box->setObjectName(objectName);
    box->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 6px; }")
                           .arg(objectName, frame.name()));
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 6, 8, 6);
    if (!italic) {
        auto *bulb = new KitIconWidget(KitIcon::lightbulb, frame, 18);
        followThemeColour(bulb, readableThemeColour(frame));
        layout->addWidget(bulb, 0, Qt::AlignTop);
    }
    auto *text = pdLabel(lines.join(QLatin1Char('\n')));
    text->setObjectName(QStringLiteral("noteText"));
    text->setWordWrap(true);
    if (italic) {
        QFont font = text->font();
        font.setItalic(true);
        text->setFont(font);
    }
    layout->addWidget(text, 1);
    return box;
}

QWidget *flowChip(const QString &objectName,
                  const QString &caption,
                  const QString &value,
                  const QString &subText,
                  int minimumWidth,
                  bool accentCaption)
{
    auto *chip = new QFrame;
    chip->setObjectName(objectName);
    chip->setMinimumWidth(minimumWidth);
    followStyle(chip, [objectName] {
        const ThemeSpec &theme = ZavoTheme::current();
        return QStringLiteral(
                   "QFrame#%1 { border: 1px solid %2; border-radius: 8px; background: %3; }")
            .arg(objectName, theme.outline.name(), theme.dialogBackground.name());
    });
    auto *layout = new QVBoxLayout(chip);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(2);
    auto *top = pdLabel(caption.toUpper(), accentCaption ? TextRole::body : TextRole::secondary);
    top->setObjectName(QStringLiteral("caption"));
    QFont small = top->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    top->setFont(small);
    if (accentCaption)
        followReadableInk(top, accentBlue());
    layout->addWidget(top);
    auto *line = new QHBoxLayout;
    auto *amount = pdLabel(value, TextRole::amount);
    amount->setObjectName(QStringLiteral("value"));
    QFont semi = amount->font();
    semi.setWeight(QFont::DemiBold);
    amount->setFont(semi);
    line->addWidget(amount);
    if (!subText.isEmpty() && !accentCaption) {
        auto *extra = pdLabel(subText, TextRole::secondary);
        extra->setObjectName(QStringLiteral("subText"));
        line->addWidget(extra);
    }
    line->addStretch(1);
    layout->addLayout(line);
    if (!subText.isEmpty() && accentCaption) {
        auto *extra = pdLabel(subText, TextRole::secondary);
        extra->setObjectName(QStringLiteral("subText"));
        extra->setWordWrap(true);
        extra->setFont(small);
        layout->addWidget(extra);
    }
    return chip;
}

QWidget *finalChip(const QString &value, const QString &source)
{
    auto *chip = new QFrame;
    chip->setObjectName(QStringLiteral("priceFlowFinal"));
    chip->setMinimumWidth(160);
    chip->setStyleSheet(
        QStringLiteral("QFrame#priceFlowFinal { background: %1; border-radius: 8px; } "
                       "QFrame#priceFlowFinal QLabel { color: white; }")
            .arg(accentFill().name()));
    auto *layout = new QVBoxLayout(chip);
    layout->setContentsMargins(14, 8, 14, 8);
    auto *caption = new QLabel(QStringLiteral("PRIX FINAL"));
    QFont small = caption->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    caption->setFont(small);
    layout->addWidget(caption);
    auto *amount = pdLabel(value, TextRole::amount);
    amount->setObjectName(QStringLiteral("value"));
    QFont big = amount->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setWeight(QFont::Bold);
    amount->setFont(big);
    layout->addWidget(amount);
    if (!source.isEmpty()) {
        auto *from = new QLabel(source);
        from->setObjectName(QStringLiteral("source"));
        from->setFont(small);
        layout->addWidget(from);
    }
    return chip;
}

} // namespace zavo::price_detail_parts
