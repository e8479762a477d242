#include "helpers/b2b_password_helper.h"

#include "l10n/app_localizations.h"

namespace zavo {

namespace {

constexpr qsizetype kB2bPasswordMinLength = 10;

bool b2bHasInRange(const QString &text, char16_t first, char16_t last)
{
    for (const QChar c : text) {
        if (c.unicode() >= first && c.unicode() <= last)
            return true;
    }
    return false;
}

} // namespace

bool B2bPasswordHelper::isStrongEnough(const std::optional<QString> &password)
{
    const QString text = password.value_or(QString());
    return text.size() >= kB2bPasswordMinLength && b2bHasInRange(text, u'a', u'z')
           && b2bHasInRange(text, u'A', u'Z') && b2bHasInRange(text, u'0', u'9');
}

std::optional<QString> B2bPasswordHelper::validator(const std::optional<QString> &value,
                                                    const AppLocalizations &texts)
{
    if (isStrongEnough(value))
        return std::nullopt;
    return texts.text("At least 10 characters, including a lowercase, an uppercase and a digit.",
                      "Au moins 10 caractères, dont une minuscule, une majuscule et un chiffre.");
}

} // namespace zavo
