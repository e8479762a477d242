#pragma once

#include <QLocale>
#include <QString>

namespace zavo {

// The application's text catalogue, French or English. Screen texts are
// written at their place of use with tx(); the catalogue serves as the
// language switch and holds the texts chosen by a code.
class AppLocalizations
{
public:
    // The catalogue of a locale's language; any language but French or
    // English is a programming error (std::invalid_argument naming the locale).
    static AppLocalizations forLocale(const QLocale &locale);
    // The catalogue of the interface language (the default QLocale).
    static AppLocalizations current();
    static bool isSupported(const QLocale &locale);

    bool isFrench() const { return m_french; }
    // "en" or "fr".
    QString localeName() const { return m_french ? QStringLiteral("fr") : QStringLiteral("en"); }
    QString text(const char *english, const char *french) const;

    // Texts chosen by a code; a code outside the table gives "N/A".
    QString day(const QString &code) const;   // "0" Sunday ... "6" Saturday
    QString month(const QString &code) const; // "1" ... "12"
    QString orderStatus(const QString &code) const;
    QString templateSettingsType(const QString &code) const;
    QString columnSettingColumnType(const QString &code) const;
    QString marketplaceIdentifiersLabel(const QString &code) const;
    QString productSpecificAttributeTitle(const QString &code) const;

private:
    explicit AppLocalizations(bool french)
        : m_french(french)
    {}
    bool m_french;
};

} // namespace zavo
