#pragma once

#include <QLocale>
#include <QString>

namespace zavo {

// True when the interface speaks French. Follows the default QLocale, which the
// locale provider sets when the user picks a language.
inline bool uiIsFrench()
{
    return QLocale().language() == QLocale::French;
}

// An application text written at its place of use in both wordings:
//   label->setText(tx("Save", "Enregistrer"));
// Widgets call it again from retranslate() on QEvent::LanguageChange.
inline QString tx(const char *english, const char *french)
{
    return QString::fromUtf8(uiIsFrench() ? french : english);
}

inline QString tx(const QString &english, const QString &french)
{
    return uiIsFrench() ? french : english;
}

} // namespace zavo
