/*
 * Reads, groups and writes telephone numbers from the rows of phoneCountryRows(). Text is first
 * stripped of separators; an international prefix then selects the row by dialling code, otherwise
 * the given region does, and the digit count decides whether it is a number. parse() is strict
 * about that count, while typedInternational(), keptForm() and asTyped() accept unfinished input.
 * The formatting functions share grouped(), which fits a country's digit groups into a limited
 * width. Nothing here keeps state between calls.
 */
#include "components/phone/phone_number.h"

#include "components/phone/phone_countries.h"
#include "l10n/tx.h"

namespace zavo {

namespace {

// Groups of three, the last one or two of four, so that no digit stands
// alone: 9 digits "221 234 567", 10 "061 234 5678", 8 "1234 5678".
QList<int> plainGroups(qsizetype size)
{
    if (size <= 4)
        return {int(size)};
    // Five leaves remainder 2 and would ask for two groups of four, more digits than there are.
    if (size == 5)
        return {2, 3};
    QList<int> groups;
    qsizetype left = size;
    // The remainder modulo 3 is absorbed by turning threes into fours: 10 = 3+3+4, 11 = 3+4+4.
    // What is left for the loop is then a multiple of three.
    const int fours = size % 3 == 0 ? 0 : size % 3 == 1 ? 1 : 2;
    while (left > 4 * fours) {
        groups << 3;
        left -= 3;
    }
    for (int i = 0; i < fours; ++i)
        groups << 4;
    return groups;
}

// Returns group sizes from the left. The fixed lists may add up to more than the digits present,
// because grouped() stops when the digits run out; that lets a half-typed number use the same
// list.
QList<int> phoneGroups(const QString &digits, const QString &iso)
{
    const qsizetype size = digits.size();
    if (iso == QLatin1String("FR"))
        return {1, 2, 2, 2, 2, 2, 2};
    if (iso == QLatin1String("BE")) {
        // Length is tested before the first digit, so a number can regroup as it grows: "47012345"
        // shows as "4 701 23 45", and a ninth digit makes it "470 12 34 56".
        if (size >= 9)
            return {3, 2, 2, 2, 2};
        const QChar first = size > 0 ? digits[0] : QChar();
        if (first == u'2' || first == u'3' || first == u'4' || first == u'9')
            return {1, 3, 2, 2, 2};
        return {2, 2, 2, 2, 2};
    }
    if (iso == QLatin1String("ES"))
        return {3, 2, 2, 2, 2};
    // The Crown dependencies share the United Kingdom's plan.
    if (iso == QLatin1String("GB") || iso == QLatin1String("GG") || iso == QLatin1String("JE")
        || iso == QLatin1String("IM")) {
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
    return plainGroups(size);
}

QString onlyDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits.append(c);
    return digits;
}

bool isAsciiDigits(const QString &text)
{
    // An empty text passes, so keptForm() tests for that itself and fits() also checks the length.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The text without what people write between the digits.
QString compacted(const QString &text)
{
    QString compact;
    for (const QChar c : text.trimmed()) {
        if (c.isSpace() || c == u'.' || c == u'-' || c == u'/')
            continue;
        compact.append(c);
    }
    // Must come before the single brackets are removed, or the 0 would stay: "+33 (0)6 01" becomes
    // "+33601". Blanks are already gone, so "( 0 )" matches too.
    compact.replace(QLatin1String("(0)"), QString());
    compact.remove(u'(');
    compact.remove(u')');
    return compact;
}

// The digits after an international prefix, or none without one.
std::optional<QString> afterInternationalPrefix(const QString &compact)
{
    // A lone "+" gives an empty string, not none: the prefix is there, but no digits follow yet.
    if (compact.startsWith(u'+'))
        return compact.mid(1);
    if (compact.startsWith(QLatin1String("00")))
        return compact.mid(2);
    return std::nullopt;
}

bool startsWithAnyOf(const QString &digits, const char *leading)
{
    // An empty list of beginnings matches nothing, as the empty parts are skipped.
    for (const QString &prefix : QString::fromLatin1(leading).split(u',', Qt::SkipEmptyParts))
        if (digits.startsWith(prefix))
            return true;
    return false;
}

// Ignores case and returns null for an unknown country, which callers must check.
const PhoneCountryRow *rowOf(const QString &iso)
{
    for (const PhoneCountryRow &row : phoneCountryRows())
        if (iso.compare(QLatin1String(row.iso), Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

// The country of a number whose digits start with a dialling code: the
// code's main country unless the digits after it name another of its
// countries. Null when no code starts the digits.
const PhoneCountryRow *countryOfInternational(const QString &digits, qsizetype *codeSize)
{
    // Dialling codes never begin one another: the first that matches is the one.
    for (qsizetype size = 1; size <= 3 && size <= digits.size(); ++size) {
        // For "33601100300", "3" matches no row, then "33" does, leaving "601100300" and a code
        // size of 2. The size is written only when a row is returned.
        const QString code = digits.left(size);
        const PhoneCountryRow *main = nullptr;
        const QString rest = digits.mid(size);
        for (const PhoneCountryRow &row : phoneCountryRows()) {
            if (code != QLatin1String(row.dialCode))
                continue;
            // The main country is only remembered here, since a later row with the same code may
            // claim the number by its leading digits.
            if (!*row.leading) {
                main = main ? main : &row;
            } else if (startsWithAnyOf(rest, row.leading)) {
                *codeSize = size;
                return &row;
            }
        }
        if (main) {
            *codeSize = size;
            return main;
        }
    }
    return nullptr;
}

bool fits(const QString &national, const PhoneCountryRow &row)
{
    // Both limits are inclusive and count significant digits, so code and trunk prefix must be
    // removed first.
    return isAsciiDigits(national) && national.size() >= row.minDigits
           && national.size() <= row.maxDigits;
}

PhoneCountry countryOf(const PhoneCountryRow &row)
{
    return {QLatin1String(row.iso),
            QLatin1String(row.dialCode),
            tx(row.english, row.french),
            QLatin1String(row.trunk),
            row.minDigits,
            row.maxDigits};
}

} // namespace

QList<PhoneCountry> PhoneNumberFormat::countries()
{
    QList<PhoneCountry> out;
    out.reserve(qsizetype(phoneCountryRows().size()));
    for (const PhoneCountryRow &row : phoneCountryRows())
        out << countryOf(row);
    return out;
}

std::optional<PhoneCountry> PhoneNumberFormat::country(const QString &iso)
{
    if (const PhoneCountryRow *row = rowOf(iso))
        return countryOf(*row);
    return std::nullopt;
}

std::optional<PhoneNumber> PhoneNumberFormat::parse(const QString &text,
                                                    const QString &defaultRegion)
{
    const QString compact = compacted(text);
    if (compact.isEmpty())
        return std::nullopt;
    if (const auto digits = afterInternationalPrefix(compact)) {
        qsizetype codeSize = 0;
        const PhoneCountryRow *row = countryOfInternational(*digits, &codeSize);
        if (!row)
            return std::nullopt;
        // Only a trunk of "0" is dropped after a dialling code. For a country with another trunk,
        // or none, the digits stay as written and must fit as they are.
        QString rest = digits->mid(codeSize);
        // "+33 06…": the trunk 0 written after the code by habit.
        if (QLatin1String(row->trunk) == QLatin1String("0") && rest.startsWith(u'0'))
            rest.remove(0, 1);
        if (!fits(rest, *row))
            return std::nullopt;
        return PhoneNumber{QLatin1String(row->iso), rest};
    }
    const PhoneCountryRow *row = rowOf(defaultRegion);
    if (!row)
        return std::nullopt;
    QString rest = compact;
    const QString trunk = QLatin1String(row->trunk);
    // The trunk goes only if what remains is still a whole number, since a number may itself begin
    // with that digit. With trunk "8" and ten digits required, "8123456789" is kept whole, while
    // "88123456789" loses its first 8.
    if (!trunk.isEmpty() && rest.startsWith(trunk) && fits(rest.mid(trunk.size()), *row))
        rest.remove(0, trunk.size());
    if (!fits(rest, *row))
        return std::nullopt;
    return PhoneNumber{QLatin1String(row->iso), rest};
}

std::optional<PhoneNumber> PhoneNumberFormat::typedInternational(const QString &text)
{
    const auto written = afterInternationalPrefix(compacted(text));
    if (!written)
        return std::nullopt;
    // Stops at the first character that is not a plain digit: "+33 6 01 ext 5" is read as "33601".
    qsizetype end = 0;
    while (end < written->size() && written->at(end) >= u'0' && written->at(end) <= u'9')
        ++end;
    const QString digits = written->left(end);
    qsizetype codeSize = 0;
    const PhoneCountryRow *row = countryOfInternational(digits, &codeSize);
    // "+33" alone gives none, "+336" gives France with "6". The length is not checked, and "+330"
    // gives France with no digits, as the trunk 0 is dropped below.
    if (!row || digits.size() == codeSize)
        return std::nullopt;
    QString rest = digits.mid(codeSize);
    if (QLatin1String(row->trunk) == QLatin1String("0") && rest.startsWith(u'0'))
        rest.remove(0, 1);
    return PhoneNumber{QLatin1String(row->iso), rest};
}

namespace {

// The digits grouped in at most `room` characters.
QString grouped(const QString &digits, const QString &iso, int room)
{
    QStringList parts;
    qsizetype at = 0;
    for (const int group : phoneGroups(digits, iso)) {
        if (at >= digits.size())
            break;
        parts << digits.mid(at, group);
        at += group;
    }
    // Digits beyond a fixed list form one last group, so none are lost.
    if (at < digits.size())
        parts << digits.mid(at);
    // A long number of plain groups still fits the field: fewer blanks.
    while (parts.size() > 1 && parts.join(u' ').size() > room) {
        // Joins from the right: 13 plain digits as 3+3+3+4 take 16 characters, so for a room of 15
        // the last two merge into 3+3+7. A single group is left even when it is wider than the
        // room.
        parts[parts.size() - 2] += parts.last();
        parts.removeLast();
    }
    return parts.join(u' ');
}

} // namespace

QString PhoneNumberFormat::keptForm(const QString &text, const QString &iso)
{
    const QString compact = compacted(text);
    const PhoneCountryRow *row = rowOf(iso);
    // A "+" or a letter fails the digit test, and the text is returned as written, only trimmed.
    if (!row || compact.isEmpty() || !isAsciiDigits(compact))
        return text.trimmed();
    QString digits = compact;
    const QString trunk = QLatin1String(row->trunk);
    // Unlike parse(), this drops the trunk without asking for a full number: "06 01 10" becomes
    // "+33 6 01 10". A trunk with nothing after it is kept as the digits.
    if (!trunk.isEmpty() && digits.startsWith(trunk) && digits.size() > trunk.size())
        digits.remove(0, trunk.size());
    return QStringLiteral("+%1 %2").arg(QLatin1String(row->dialCode), formatNational(digits, iso));
}

QString PhoneNumberFormat::formatNational(const QString &digits, const QString &iso)
{
    // The limit makes blanks give way but never cuts digits.
    return grouped(digits, iso, kMaxLength);
}

QString PhoneNumberFormat::international(const PhoneNumber &number)
{
    const PhoneCountryRow *row = rowOf(number.iso);
    // An unknown country also gives an empty text, as there is no code to write.
    if (number.isEmpty() || !row)
        return QString();
    return QStringLiteral("+%1 %2").arg(QLatin1String(row->dialCode),
                                        formatNational(number.national, number.iso));
}

QString PhoneNumberFormat::asTyped(const QString &text, const QString &iso)
{
    const QString digits = onlyDigits(text);
    const PhoneCountryRow *row = rowOf(iso);
    // The trunk 0 stands outside the grouping, with one character of room set aside for it:
    // "0601100300" groups "601100300" and shows "06 01 10 03 00".
    if (row && QLatin1String(row->trunk) == QLatin1String("0") && digits.startsWith(u'0'))
        return (u'0' + grouped(digits.mid(1), iso, kMaxLength - 1)).left(kMaxLength);
    return formatNational(digits, iso).left(kMaxLength);
}

} // namespace zavo
