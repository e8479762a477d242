/*
 * Builds the tables that pair the stored codes of conditional tariffs with display labels, and
 * turns codes and numbers into text. A caller passes one of the three tables to the lookup
 * together with an optional code. The number formatter stands apart from them, and nothing here
 * keeps state between calls.
 */
#include "pages/tariff/tariff_conditional_labels.h"

#include "l10n/tx.h"

#include <QLocale>

#include <cmath>

namespace zavo {

CodeLabels conditionalCustomerTypes()
{
    return {{QStringLiteral("ALL"), tx("All customers", "Tous les clients")},
            {QStringLiteral("CUSTOMER"), tx("Customer", "Client")},
            {QStringLiteral("CUSTOMER_GROUP"), tx("Customer group", "Groupe client")},
            {QStringLiteral("CUSTOMER_FAMILY"), tx("Customer family", "Famille client")},
            {QStringLiteral("CUSTOMER_SUB_FAMILY"), tx("Customer subfamily", "Sous-famille client")},
            {QStringLiteral("CUSTOMER_TARIFF_SEGMENT"),
             tx("Customer tariff segment", "Segment tarifaire client")}};
}

CodeLabels conditionalProductTypes()
{
    return {{QStringLiteral("ALL"), tx("All products", "Tous les articles")},
            {QStringLiteral("PRODUCT"), tx("Product", "Article")},
            {QStringLiteral("PRODUCT_CATEGORY"), tx("Product category", "Catégorie article")},
            {QStringLiteral("PRODUCT_FAMILY"), tx("Product family", "Famille article")},
            {QStringLiteral("PRODUCT_SUB_FAMILY"), tx("Product subfamily", "Sous-famille article")},
            {QStringLiteral("PRODUCT_TARIFF_SEGMENT"),
             tx("Product tariff segment", "Segment tarifaire article")}};
}

CodeLabels conditionalPriceTypes()
{
    return {{QStringLiteral("FIX"), tx("Fixed price", "Prix fixe")},
            {QStringLiteral("COEFFICIENT"), QStringLiteral("Coefficient")},
            {QStringLiteral("DISCOUNT_PERCENT"), tx("Discount percentage", "Pourcentage de remise")},
            {QStringLiteral("DISCOUNT_AMOUNT"), tx("Discount amount", "Montant de remise")}};
}

QString labelOfCode(const CodeLabels &labels, const std::optional<QString> &code)
{
    // The match is exact and case-sensitive, so "fix" does not find "FIX". An absent code matches
    // no entry and ends in the same "N/A" as an unknown one.
    for (const auto &[known, label] : labels)
        if (code && *code == known)
            return label;
    return QStringLiteral("N/A");
}

QString shortestWithDecimal(double value)
{
    const double magnitude = std::fabs(value);
    // Zero is excluded because it is below 1e-6 yet must read "0.0". Exponent texts return here,
    // before the suffix step, which would turn "1e+21" into "1e+21.0".
    if (value != 0 && (magnitude >= 1e21 || magnitude < 1e-6))
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // QString::number writes a point whatever the user's locale, so this test is reliable: 12.5
    // stays "12.5", while 3 gives "3" and becomes "3.0".
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace zavo
