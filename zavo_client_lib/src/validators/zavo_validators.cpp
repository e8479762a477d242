#include "validators/zavo_validators.h"

#include "extensions/zavo_string_extension.h"
#include "translations/zavo_package_localizations.h"
#include "validators/zavo_email_syntax.h"

#include <QRegularExpression>

namespace zavo {

namespace {

QString packageText(const char *key)
{
    return ZavoPackageLocalizations::getTranslation(QString::fromLatin1(key));
}

bool parsesAsNumber(const QString &text)
{
    // Integers (decimal or 0x hexadecimal) and decimals with optional fraction and
    // exponent, NaN and Infinity included; both may carry a sign.
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(?:0[xX][0-9a-fA-F]+|NaN|Infinity|)"
                       R"((?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)$)"));
    return number.match(text).hasMatch();
}

} // namespace

std::optional<QString> ZavoValidators::isNullOrEmptyValidator(const std::optional<QString> &text)
{
    if (ZavoStringExtension::isNullOrWhiteSpace(text))
        return packageText("string_validator_empty");
    return std::nullopt;
}

std::optional<QString> ZavoValidators::isNullOrEmptyValidatorNoMessage(
    const std::optional<QString> &text)
{
    if (ZavoStringExtension::isNullOrWhiteSpace(text))
        return QStringLiteral("");
    return std::nullopt;
}

std::optional<QString> ZavoValidators::isEmailValidator(const std::optional<QString> &text)
{
    // Only the truly empty text asks for a value; a blank one fails the syntax check.
    if (!text || text->isEmpty())
        return packageText("string_validator_empty");
    if (!isValidEmailSyntax(*text))
        return packageText("string_validator_email_empty");
    return std::nullopt;
}

std::optional<QString> ZavoValidators::isNumberValidator(const std::optional<QString> &text)
{
    const QString wrong = QStringLiteral("");
    if (!text)
        return wrong;
    QString normalized = *text;
    normalized.remove(QChar(0x202F));
    normalized.remove(u'.');
    normalized.replace(u',', u'.');
    normalized = ZavoStringExtension::trimmed(normalized);
    if (normalized.isEmpty() || !parsesAsNumber(normalized))
        return wrong;
    return std::nullopt;
}

} // namespace zavo
