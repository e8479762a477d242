/*
 * Turns statistics codes into text keys and looks them up with getTranslation(), so a label
 * follows the package locale at the moment of the call and does not change afterwards.
 */
#include "translations/zavo_stat_labels.h"

#include "translations/zavo_package_localizations.h"

#include <zavo_shared/stat_texts.h>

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
    return QString::fromStdString(shared::stat::columnLabelWith(path.toStdString(), [](std::string_view key) {
        const QString code = QString::fromUtf8(key.data(), qsizetype(key.size()));
        const QString text = ZavoPackageLocalizations::getTranslation(code);
        // getTranslation() returns an unknown key unchanged, so equality means there is no text;
        // the empty string passes that on to columnLabelWith().
        return text == code ? std::string() : text.toStdString();
    }));
}

} // namespace zavo
