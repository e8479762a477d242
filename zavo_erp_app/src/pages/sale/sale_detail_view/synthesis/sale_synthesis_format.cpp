#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_format.h"

#include "l10n/tx.h"

#include <QRegularExpression>

#include <algorithm>

#include <charconv>

namespace zavo::SaleSynthesisFormat {

QString money(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral(" €");
}

QList<QStringList> vatRows(QList<SaleVatInfo> &details)
{
    std::stable_sort(details.begin(), details.end(), [](const SaleVatInfo &a, const SaleVatInfo &b) {
        return a.productVatAppliance < b.productVatAppliance;
    });
    QList<QStringList> rows;
    for (const SaleVatInfo &info : details)
        rows.append({info.productVatAppliance,
                     QString::number(info.vatRate, 'f', 2) + QStringLiteral(" %"),
                     money(info.vatBase),
                     money(info.vatAmount)});
    return rows;
}

QString whole(double value)
{
    return QString::number(value, 'f', 0);
}

QString plain(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))
        && !text.contains(QLatin1String("inf")) && !text.contains(QLatin1String("nan")))
        text += QStringLiteral(".0");
    return text;
}

QString costValue(double value)
{
    static const QRegularExpression trailing(QStringLiteral("\\.?0+$"));
    QString text = QString::number(value, 'f', 5);
    const QRegularExpressionMatch match = trailing.match(text);
    if (match.hasMatch())
        text.chop(match.capturedLength());
    return text;
}

QString base(double value)
{
    return QString::number(value, 'f', 5);
}

QString unitLabel(const QString &unit)
{
    if (unit == QLatin1String("B"))
        return tx("Box", "Colis");
    if (unit == QLatin1String("U"))
        return tx("Piece", "Pièce");
    if (unit == QLatin1String("W"))
        return tx("Weight", "Poids");
    if (unit == QLatin1String("V"))
        return tx("Volume", "Volume");
    return tx("Percentage ex tax", "Pourcentage sur HT");
}

} // namespace zavo::SaleSynthesisFormat
