#include "components/phone/phone_number.h"

#include "l10n/tx.h"

namespace zavo {

namespace {

QList<int> phoneGroups(const QString &digits, const QString &iso)
{
    const qsizetype size = digits.size();
    if (iso == QLatin1String("FR"))
        return {1, 2, 2, 2, 2, 2, 2};
    if (iso == QLatin1String("BE")) {
        if (size >= 9)
            return {3, 2, 2, 2, 2};
        const QChar first = size > 0 ? digits[0] : QChar();
        if (first == u'2' || first == u'3' || first == u'4' || first == u'9')
            return {1, 3, 2, 2, 2};
        return {2, 2, 2, 2, 2};
    }
    if (iso == QLatin1String("ES"))
        return {3, 2, 2, 2, 2};
    if (iso == QLatin1String("GB")) {
        if (digits.startsWith(u'7'))
            return {4, 6, 4};
        if (digits.startsWith(QLatin1String("20")))
            return {2, 4, 4, 4};
        return {4, 6, 4};
    }
    if (iso == QLatin1String("DE")) {
        if (digits.startsWith(u'1'))
            return {3, 8, 4};
        return {2, 8, 4};
    }
    return {3, 3, 3, 3, 3};
}

QString onlyDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits.append(c);
    return digits;
}

} // namespace

QList<PhoneCountry> PhoneNumberFormat::countries()
{
    return {
        {QStringLiteral("BE"), QStringLiteral("32"), tx("Belgium", "Belgique"), true},
        {QStringLiteral("FR"), QStringLiteral("33"), QStringLiteral("France"), true},
        {QStringLiteral("ES"), QStringLiteral("34"), tx("Spain", "Espagne"), false},
        {QStringLiteral("GB"), QStringLiteral("44"), tx("United Kingdom", "Royaume-Uni"), true},
        {QStringLiteral("DE"), QStringLiteral("49"), tx("Germany", "Allemagne"), true},
    };
}

std::optional<PhoneCountry> PhoneNumberFormat::country(const QString &iso)
{
    for (const PhoneCountry &candidate : countries())
        if (candidate.iso.compare(iso, Qt::CaseInsensitive) == 0)
            return candidate;
    return std::nullopt;
}

std::optional<PhoneNumber> PhoneNumberFormat::parse(const QString &text,
                                                    const QString &defaultRegion)
{
    QString compact;
    for (const QChar c : text.trimmed()) {
        if (c.isSpace() || c == u'.' || c == u'-' || c == u'/')
            continue;
        compact.append(c);
    }
    compact.replace(QLatin1String("(0)"), QString());
    compact.remove(u'(');
    compact.remove(u')');
    if (compact.isEmpty())
        return std::nullopt;

    std::optional<PhoneCountry> owner;
    QString rest;
    if (compact.startsWith(u'+') || compact.startsWith(QLatin1String("00"))) {
        const QString international = compact.mid(compact.startsWith(u'+') ? 1 : 2);
        for (const PhoneCountry &candidate : countries())
            if (international.startsWith(candidate.dialCode)) {
                owner = candidate;
                rest = international.mid(candidate.dialCode.size());
                break;
            }
        if (!owner)
            return std::nullopt;
        if (owner->trunkZero && rest.startsWith(u'0'))
            rest.remove(0, 1);
    } else {
        owner = country(defaultRegion);
        if (!owner)
            return std::nullopt;
        rest = compact;
        if (owner->trunkZero && rest.startsWith(u'0'))
            rest.remove(0, 1);
    }
    if (rest.isEmpty() || onlyDigits(rest) != rest)
        return std::nullopt;
    return PhoneNumber{owner->iso, rest};
}

QString PhoneNumberFormat::formatNational(const QString &digits, const QString &iso)
{
    QStringList parts;
    qsizetype at = 0;
    for (const int group : phoneGroups(digits, iso)) {
        if (at >= digits.size())
            break;
        parts << digits.mid(at, group);
        at += group;
    }
    if (at < digits.size())
        parts << digits.mid(at);
    return parts.join(u' ');
}

QString PhoneNumberFormat::international(const PhoneNumber &number)
{
    const auto owner = country(number.iso);
    if (number.isEmpty() || !owner)
        return QString();
    return QStringLiteral("+%1 %2").arg(owner->dialCode,
                                        formatNational(number.national, number.iso));
}

QString PhoneNumberFormat::asTyped(const QString &text, const QString &iso)
{
    QString digits = onlyDigits(text);
    const auto owner = country(iso);
    if (owner && owner->trunkZero && digits.startsWith(u'0'))
        return (u'0' + formatNational(digits.mid(1), iso)).left(kMaxLength);
    return formatNational(digits, iso).left(kMaxLength);
}

} // namespace zavo
