/*
 * Formats the figures of the sale summary as text. Amounts, whole numbers and bases get 2, 0 and 5
 * decimals through QString::number, so the decimal sign is a point in every locale; the other
 * number and unit formats come from DocumentHeaderExtrasKit.
 */
#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_format.h"

#include "pages/document_editor/header_extras/document_header_extras_kit.h"

#include <algorithm>

namespace zavo::SaleSynthesisFormat {

QString money(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral(" €");
}

QList<QStringList> vatRows(QList<SaleVatInfo> &details)
{
    // The caller's own list is sorted, so afterwards row i describes details[i]. Equal appliances
    // keep their given order, and the comparison is by text: "10" precedes "2".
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
    return DocumentHeaderExtrasKit::plainNumber(value);
}

QString costValue(double value)
{
    return DocumentHeaderExtrasKit::costValue(value);
}

QString base(double value)
{
    return QString::number(value, 'f', 5);
}

QString unitLabel(const QString &unit)
{
    return DocumentHeaderExtrasKit::unitLabel(unit);
}

} // namespace zavo::SaleSynthesisFormat
