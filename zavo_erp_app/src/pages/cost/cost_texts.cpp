#include "pages/cost/cost_texts.h"

#include "l10n/tx.h"
#include "models/accounting/cost.h"

namespace zavo::CostTexts {

QString valueSuffix(const std::optional<QString> &unitCode, const QString &costMethod)
{
    struct Suffix
    {
        const char *code;
        const char *totalEnglish;
        const char *totalFrench;
        const char *unitEnglish;
        const char *unitFrench;
    };
    static const Suffix suffixes[] = {
        {"B", "in $ distributed per box", "en € répartie par colis", "in $ per box", "en € par colis"},
        {"U", "in $ distributed per piece", "en € répartie par pièces", "in $ per piece", "en € par pièces"},
        {"W", "in $ distributed per Kg", "en € répartie par Kg", "in $ per Kg", "en € par Kg"},
        {"V", "in $ distributed per volume", "en € répartie par volume", "in $ per volume", "en € par volume"},
        {"%", "distributed in % of ex tax amount", "répartie en % sur montant HT", "in % of ex tax amount",
         "en % sur montant HT"},
    };
    if (!unitCode)
        return {};
    const bool total = costMethod == QLatin1String("TOTAL");
    const bool perUnit = costMethod == QLatin1String("UNIT");
    for (const Suffix &suffix : suffixes) {
        if (*unitCode != QLatin1String(suffix.code))
            continue;
        if (total)
            return tx(suffix.totalEnglish, suffix.totalFrench);
        if (perUnit)
            return tx(suffix.unitEnglish, suffix.unitFrench);
    }
    return {};
}

QString valueLabel(const std::optional<QString> &unitCode, const QString &costMethod)
{
    return tx("Value", "Valeur") + QLatin1Char(' ') + valueSuffix(unitCode, costMethod);
}

QString targets(const QString &costScope)
{
    return costScope == QLatin1String("ARRIVAL") ? tx("suppliers", "fournisseurs")
                                                 : tx("customers", "clients");
}

QString applyToAllText(const QString &costScope)
{
    return tx("Apply to all", "Appliquer à tous les") + QLatin1Char(' ') + targets(costScope);
}

QString applyToFamilyText(const QString &costScope)
{
    return uiIsFrench() ? QStringLiteral("Appliquer à une famille ") + targets(costScope)
                        : QStringLiteral("Apply to a ") + targets(costScope) + QStringLiteral(" family");
}

QString applyToOneText(const QString &costScope)
{
    return tx("Apply to a", "Appliquer à un") + QLatin1Char(' ') + targets(costScope);
}

QString scopeRowLabel(const QString &costScope, const CostScope &row)
{
    const bool arrival = costScope == QLatin1String("ARRIVAL");
    if (row.scopeTo == QLatin1String("F")) {
        const auto &family = arrival ? row.supplierFamily : row.customerFamily;
        return tx("Family:", "Famille :") + QLatin1Char(' ') + (family ? family->name : QString());
    }
    if (arrival && row.scopeTo == QLatin1String("S"))
        return tx("Supplier:", "Fournisseur :") + QLatin1Char(' ')
               + (row.supplier ? row.supplier->companyName : QString());
    if (!arrival && row.scopeTo == QLatin1String("C"))
        return tx("Customer:", "Client :") + QLatin1Char(' ')
               + (row.customer ? row.customer->companyName : QString());
    return arrival ? tx("ALL SUPPLIERS", "TOUS LES FOURNISSEURS") : tx("ALL CUSTOMERS", "TOUS LES CLIENTS");
}

QString fiveDecimals(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'f', 5) : QString();
}

} // namespace zavo::CostTexts
