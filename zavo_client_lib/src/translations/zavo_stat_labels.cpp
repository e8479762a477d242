#include "translations/zavo_stat_labels.h"

#include "translations/zavo_package_localizations.h"

namespace zavo {

QString statSourceLabel(const QString &sourceCode)
{
    return ZavoPackageLocalizations::getTranslation(QStringLiteral("stat_source_") + sourceCode);
}

QString statDimensionLabel(const QString &dimensionCode)
{
    return ZavoPackageLocalizations::getTranslation(QStringLiteral("stat_dim_") + dimensionCode);
}

QString statMeasureLabel(const QString &measureCode)
{
    const QString code = measureCode.isEmpty() ? QStringLiteral("count") : measureCode;
    return ZavoPackageLocalizations::getTranslation(QStringLiteral("stat_measure_") + code);
}

} // namespace zavo
