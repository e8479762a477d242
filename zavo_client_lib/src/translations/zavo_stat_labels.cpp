#include "translations/zavo_stat_labels.h"

#include "translations/zavo_package_localizations.h"

#include <QStringList>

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

QString statColumnLabel(const QString &path)
{
    QStringList segments = path.split(QLatin1Char('.'));
    const QString field = segments.takeLast();
    QString label = field;
    if (field.isEmpty()) {
        label = statMeasureLabel(field);
    } else {
        for (const QString &key : {QStringLiteral("stat_dim_") + field, QStringLiteral("stat_measure_") + field}) {
            const QString text = ZavoPackageLocalizations::getTranslation(key);
            if (text != key) {
                label = text;
                break;
            }
        }
    }
    segments.append(label);
    return segments.join(QStringLiteral(" › "));
}

} // namespace zavo
