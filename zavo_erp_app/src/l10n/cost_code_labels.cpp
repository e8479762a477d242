/*
 * Turns cost codes into display words by exact, case-sensitive comparison, with a last return for
 * the codes not listed. The words that differ by language come from tx(), which reads the default
 * locale at each call, so a label already on screen must be asked for again after a language
 * change.
 */
#include "l10n/cost_code_labels.h"

#include "l10n/tx.h"

namespace zavo::CostCodeLabels {

QString typeLabel(const QString &costType)
{
    if (costType == QLatin1String("FEE"))
        return tx("Fee", "Frais");
    // The word is the same in both languages, so it does not go through tx().
    if (costType == QLatin1String("CHARGE"))
        return QStringLiteral("Charge");
    return QStringLiteral("N/A");
}

QString scopeLabel(const QString &costScope)
{
    if (costScope == QLatin1String("ARRIVAL"))
        return tx("Arrival", "Achat");
    if (costScope == QLatin1String("SALE"))
        return tx("Sale", "Vente");
    return QStringLiteral("N/A");
}

QString methodLabel(const QString &costMethod)
{
    if (costMethod == QLatin1String("UNIT"))
        return tx("Unit", "Unitaire");
    if (costMethod == QLatin1String("TOTAL"))
        return QStringLiteral("Total");
    return QStringLiteral("N/A");
}

QString unitLabel(const QString &unitCode)
{
    if (unitCode == QLatin1String("B"))
        return tx("Box", "Colis");
    if (unitCode == QLatin1String("U"))
        return tx("Piece", "Pièce");
    if (unitCode == QLatin1String("W"))
        return tx("Weight", "Poids");
    if (unitCode == QLatin1String("V"))
        return QStringLiteral("Volume");
    // There is no "N/A" here: a new unit code needs its own branch above, or it is shown as a
    // percentage.
    return tx("Percentage ex tax", "Pourcentage sur HT");
}

QString scopeTargetLabel(const QString &scopeTo)
{
    if (scopeTo == QLatin1String("S"))
        return tx("One supplier", "Un fournisseur");
    if (scopeTo == QLatin1String("C"))
        return tx("One customer", "Un client");
    if (scopeTo == QLatin1String("F"))
        return tx("One family", "Une famille");
    if (scopeTo == QLatin1String("*"))
        return tx("Everybody", "Tous");
    return QStringLiteral("N/A");
}

} // namespace zavo::CostCodeLabels
