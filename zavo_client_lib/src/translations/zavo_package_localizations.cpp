#include "translations/zavo_package_localizations.h"

#include "translations/zavo_package_texts.h"

#include <QHash>

namespace zavo {

namespace {

// UI thread only, like every writer of it: a plain static without locking.
std::optional<QLocale> g_packageLocale;

struct Tables
{
    QHash<QString, QString> en;
    QHash<QString, QString> fr;
};

const Tables &tables()
{
    static const Tables t = [] {
        Tables built;
        const auto rows = packageTexts();
        built.en.reserve(qsizetype(rows.size()));
        built.fr.reserve(qsizetype(rows.size()));
        for (const PackageText &row : rows) {
            const QString key = QString::fromUtf8(row.key);
            built.en.insert(key, QString::fromUtf8(row.en));
            built.fr.insert(key, QString::fromUtf8(row.fr));
        }
        return built;
    }();
    return t;
}

} // namespace

std::optional<QLocale> ZavoPackageLocalizations::currentLocale()
{
    return g_packageLocale;
}

void ZavoPackageLocalizations::setCurrentLocale(std::optional<QLocale> locale)
{
    g_packageLocale = std::move(locale);
}

QString ZavoPackageLocalizations::getTranslation(const QString &key)
{
    // Before the UI has chosen a language, the system's locale decides and is kept.
    if (!g_packageLocale)
        g_packageLocale = QLocale::system();

    const bool french = g_packageLocale->language() == QLocale::French;
    const QHash<QString, QString> &table = french ? tables().fr : tables().en;
    const auto it = table.constFind(key);
    return it != table.constEnd() ? *it : key;
}

} // namespace zavo
