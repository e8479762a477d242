#include "l10n/ui_language.h"

#include "translations/zavo_package_localizations.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QWidget>

namespace zavo {

namespace {

// Qt's own texts (the file and print dialogs, standard buttons) in the
// interface language, from the translations installed with Qt. Each change
// installs a new translator and then takes the old one out: Qt's network
// thread translates its socket texts at any time, and a translator reloaded in
// place would free the texts it is reading (the application guards only its
// list of translators).
void useQtTranslations(const QLocale &locale)
{
    static QPointer<QTranslator> installed;
    static QString language;
    if (!QCoreApplication::instance())
        return;
    const QString wanted = QLocale::languageToCode(locale.language());
    if (installed && language == wanted)
        return;
    language = wanted;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *next = new QTranslator(QCoreApplication::instance());
    (void) next->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder);
    QCoreApplication::installTranslator(next);
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed.data();
    }
    installed = next;
}

} // namespace

QLocale resolveUiLocale(const std::optional<QLocale> &chosen, const QLocale &device)
{
    if (chosen)
        return *chosen;
    switch (device.language()) {
    case QLocale::French:
        return QLocale(QLocale::French);
    case QLocale::English:
        return QLocale(QLocale::English);
    default:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    }
}

void applyUiLocale(const std::optional<QLocale> &chosen)
{
    const QLocale locale = resolveUiLocale(chosen);
    const bool languageChanged = QLocale().language() != locale.language();
    QLocale::setDefault(locale);
    // The package texts and the culture sent to the server follow the language
    // the interface resolved, so that its messages come in the same language.
    ZavoPackageLocalizations::setCurrentLocale(locale);
    useQtTranslations(locale);
    // A widget takes its window's locale when it is made, and a window keeps
    // the default it was made with: without this, a calendar opened after the
    // change would still name its months and days in the old language.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->setLocale(locale);
    if (!languageChanged)
        return;
    // QWidget passes LanguageChange on to its children.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window, &event);
    }
}

} // namespace zavo
