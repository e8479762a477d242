/*
 * Turns summary figures into display texts, either with QString::number, which ignores the user's
 * locale, or by handing over to DocumentHeaderExtrasKit. The VAT rows format their amounts through
 * the same money function as the totals, so both read alike.
 */
#include "pages/document_editor/synthesis/document_synthesis_format.h"

#include "pages/document_editor/header_extras/document_header_extras_kit.h"

#include <algorithm>

namespace zavo::DocumentSynthesisFormat {

QString money(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral(" €");
}

QList<QStringList> vatRows(QList<DocumentVatInfo> &details)
{
    // The sort is stable: two rates under one regime label keep the order they came in.
    std::stable_sort(details.begin(), details.end(), [](const DocumentVatInfo &a, const DocumentVatInfo &b) {
        return a.productVatAppliance < b.productVatAppliance;
    });
    QList<QStringList> rows;
    for (const DocumentVatInfo &info : details)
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
    // Trailing zeros stay: 2.5 gives "2.50000", where costValue gives "2.5".
    return QString::number(value, 'f', 5);
}

QString unitLabel(const QString &unit)
{
    return DocumentHeaderExtrasKit::unitLabel(unit);
}

} // namespace zavo::DocumentSynthesisFormat
