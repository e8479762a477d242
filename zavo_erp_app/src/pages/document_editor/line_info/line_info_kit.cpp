#include "pages/document_editor/line_info/line_info_kit.h"

#include "models/trade_document/document_deposits.h"
#include "models/trade_document/document_line_tax.h"
#include "theme/follow_theme.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

namespace zavo {

namespace LineInfoFormat {

QString number(std::optional<double> value)
{
    if (!value)
        return {};
    if (*value == std::floor(*value) && std::abs(*value) < 1e15)
        return QString::number(qint64(*value));
    return QString::number(*value, 'f', QLocale::FloatingPointShortest);
}

QString money(std::optional<double> value, int decimals)
{
    if (!value)
        return {};
    return QString::number(*value, 'f', decimals) + QStringLiteral(" €");
}

QString percentage(std::optional<double> value)
{
    return value ? number(value) + QStringLiteral(" %") : QString();
}

QString weight(std::optional<double> value)
{
    return value ? number(value) + QStringLiteral(" kg") : QString();
}

QString volume(std::optional<double> value)
{
    return value ? number(value) + QStringLiteral(" L") : QString();
}

QString real(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString yesNo(std::optional<bool> value)
{
    if (!value)
        return {};
    return *value ? QStringLiteral("Oui") : QStringLiteral("Non");
}

} // namespace LineInfoFormat

bool LineInfoItem::shown() const
{
    return !first.value.isEmpty() || (second && !second->value.isEmpty());
}

namespace line_info_parts {

QLabel *caption(const QString &text)
{
    auto *label = new QLabel(text.toUpper());
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.8);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(ZavoTheme::isDark() ? QStringLiteral("#A3A3A3") : QStringLiteral("#737373")));
    return label;
}

} // namespace line_info_parts

namespace LineInfoKit {

QWidget *field(const LineInfoField &field)
{
    if (field.value.isEmpty())
        return nullptr;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("lineInfoField"));
    box->setProperty("label", field.label);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(line_info_parts::caption(field.label));
    auto *value = new QLabel(field.value);
    value->setObjectName(QStringLiteral("lineInfoValue"));
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(value);
    return box;
}

QWidget *item(const LineInfoItem &item)
{
    QWidget *first = field(item.first);
    QWidget *second = item.second ? field(*item.second) : nullptr;
    if (!first || !second)
        return first ? first : second;
    auto *pair = new QWidget;
    auto *layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first, 1);
    layout->addWidget(second, 1);
    return pair;
}

QWidget *card(const QString &objectName, KitIcon icon, const QString &title, QWidget *block)
{
    const ThemeSpec &theme = ZavoTheme::current();
    auto *frame = new QFrame;
    frame->setObjectName(objectName);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 8px; }")
                             .arg(objectName, theme.outline.name()));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    auto *band = new QFrame;
    band->setObjectName(QStringLiteral("lineInfoCardTitle"));
    QColor tint = theme.primary;
    tint.setAlphaF(0.10);
    band->setStyleSheet(QStringLiteral("QFrame#lineInfoCardTitle { background: %1; border: none; "
                                       "border-top-left-radius: 7px; border-top-right-radius: 7px; }")
                            .arg(tint.name(QColor::HexArgb)));
    auto *bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(10, 6, 10, 6);
    auto *bandIcon = new KitIconWidget(icon, theme.primary, 16);
    bandIcon->setObjectName(QStringLiteral("lineDossierBandIcon"));
    followThemeColour(bandIcon, themeColour(&ThemeSpec::primary));
    bandLayout->addWidget(bandIcon);
    auto *titleLabel = new QLabel(title.toUpper());
    titleLabel->setObjectName(QStringLiteral("lineInfoCardTitleText"));
    QFont font = titleLabel->font();
    font.setWeight(QFont::Bold);
    titleLabel->setFont(font);
    bandLayout->addWidget(titleLabel, 1);
    layout->addWidget(band);
    auto *body = new QWidget;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(10, 8, 10, 10);
    bodyLayout->addWidget(block);
    layout->addWidget(body, 1);
    return frame;
}

QWidget *fieldCard(const QString &objectName,
                   KitIcon icon,
                   const QString &title,
                   const QList<LineInfoItem> &items,
                   int columns,
                   QWidget *footer)
{
    QList<QWidget *> shown;
    for (const LineInfoItem &entry : items)
        if (QWidget *widget = item(entry))
            shown.append(widget);
    if (shown.isEmpty() && !footer)
        return nullptr;
    auto *block = new QWidget;
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (!shown.isEmpty()) {
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(6);
        for (int c = 0; c < columns; ++c)
            grid->setColumnStretch(c, 1);
        for (int i = 0; i < shown.size(); ++i)
            grid->addWidget(shown[i], i / columns, i % columns);
        layout->addLayout(grid);
    }
    if (footer)
        layout->addWidget(footer);
    layout->addStretch(1);
    return card(objectName, icon, title, block);
}

QColor bandShade(double strength)
{
    return colourOver(withAlpha(Qt::black, strength), ZavoTheme::current().primary);
}

QWidget *figureTile(const QString &objectName, const QString &label, const QString &value, bool highlighted)
{
    const ThemeSpec &theme = ZavoTheme::current();
    auto *tile = new QFrame;
    tile->setObjectName(objectName);
    const QColor background = bandShade(highlighted ? 0.28 : 0.14);
    tile->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: %2; border-radius: 6px; %3 } "
                       "QFrame#%1 QLabel { color: %4; }")
            .arg(objectName,
                 background.name(),
                 highlighted ? QStringLiteral("border: 1px solid %1;").arg(theme.onPrimary.name())
                             : QString(),
                 theme.onPrimary.name()));
    auto *layout = new QVBoxLayout(tile);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(2);
    auto *top = new QLabel(label.toUpper());
    QFont small = top->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    top->setFont(small);
    layout->addWidget(top);
    auto *shown = new QLabel(value.isEmpty() ? QStringLiteral("—") : value);
    shown->setObjectName(QStringLiteral("figureValue"));
    QFont bold = shown->font();
    bold.setWeight(QFont::Bold);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    shown->setFont(bold);
    layout->addWidget(shown);
    return tile;
}

QString taxLabel(const DocumentLineTax &tax)
{
    const QString name = tax.name.value_or(QString());
    return name.isEmpty() ? tax.code : tax.code + QStringLiteral(" – ") + name;
}

QString taxValue(const DocumentLineTax &tax)
{
    return LineInfoFormat::number(tax.taxEntryValue) + QLatin1Char(' ') + tax.unit + QStringLiteral("  (")
           + tax.taxType + QStringLiteral(")");
}

QWidget *taxesCard(const QList<DocumentLineTax> &taxes)
{
    if (taxes.isEmpty())
        return nullptr;
    QList<LineInfoItem> items;
    for (const DocumentLineTax &tax : taxes)
        items.append(LineInfoItem(taxLabel(tax), taxValue(tax)));
    return fieldCard(QStringLiteral("lineInfoTaxes"), KitIcon::percent, QStringLiteral("Taxes"), items, 2);
}

QStringList depositLines(const DocumentLineDeposit &deposit)
{
    const QString unit = deposit.unitName && !deposit.unitName->isEmpty() ? *deposit.unitName : deposit.unitCode;
    const QString vat = deposit.vatApplianceName && !deposit.vatApplianceName->isEmpty() ? *deposit.vatApplianceName
                                                                                         : deposit.vatApplianceCode;
    const QString name = deposit.depositProductName.value_or(QString());
    return {name.isEmpty() ? deposit.depositProductCode : deposit.depositProductCode + QStringLiteral(" – ") + name,
            QStringLiteral("Quantité unitaire : ") + LineInfoFormat::real(deposit.unitQuantity)
                + QStringLiteral(" par ") + unit,
            QStringLiteral("Quantité : ") + LineInfoFormat::real(deposit.quantity) + QLatin1Char(' ') + unit,
            QStringLiteral("Prix unitaire : ") + QString::number(deposit.unitPrice, 'f', 2) + QStringLiteral(" €"),
            QStringLiteral("Montant HT : ") + QString::number(deposit.amountExcludingTax, 'f', 2)
                + QStringLiteral(" €"),
            QStringLiteral("TVA : ") + vat};
}

QWidget *depositsCard(const QList<DocumentLineDeposit> &deposits)
{
    if (deposits.isEmpty())
        return nullptr;
    const ThemeSpec &theme = ZavoTheme::current();
    auto *block = new QWidget;
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const DocumentLineDeposit &deposit : deposits) {
        auto *frame = new QFrame;
        frame->setObjectName(QStringLiteral("lineInfoDeposit"));
        frame->setStyleSheet(QStringLiteral("QFrame#lineInfoDeposit { border: 1px solid %1; border-radius: 6px; }")
                                 .arg(theme.outline.name()));
        auto *inner = new QVBoxLayout(frame);
        inner->setContentsMargins(8, 6, 8, 6);
        const QStringList lines = depositLines(deposit);
        for (int i = 0; i < lines.size(); ++i) {
            auto *text = new QLabel(lines[i]);
            if (i == 0) {
                QFont bold = text->font();
                bold.setWeight(QFont::DemiBold);
                text->setFont(bold);
            }
            inner->addWidget(text);
        }
        layout->addWidget(frame);
    }
    return card(QStringLiteral("lineInfoDeposits"), KitIcon::inventory, QStringLiteral("Consignes"), block);
}

} // namespace LineInfoKit
} // namespace zavo
