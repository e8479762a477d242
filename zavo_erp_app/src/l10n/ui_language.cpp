#include "l10n/ui_language.h"

#include "translations/zavo_package_localizations.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace zavo {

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
    if (!languageChanged)
        return;
    // QWidget passes LanguageChange on to its children.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window, &event);
    }
}

} // namespace zavo
