/*
 * Reads an address from the left: the local part first, then the "@", and what remains goes to the
 * host name or the bracketed address check. skipLocalPart() leaves its index on the first
 * character it did not take, and isValidEmailSyntax() uses that index both for the length limit
 * and to find the "@". Lengths count UTF-16 units, so a character outside the basic plane counts
 * as two.
 */
#include "validators/zavo_email_syntax.h"

#include <QString>
#include <QStringView>

namespace zavo {

namespace {

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}
bool isHexDigit(char16_t c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isAtomChar(char16_t c)
{
    if (c >= 0x80)
        return true;
    if (isAsciiLetter(c) || isDigit(c))
        return true;
    return QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(QChar(c));
}

// Advances `i` past the local part; false when it is malformed.
bool skipLocalPart(QStringView s, qsizetype &i)
{
    const qsizetype n = s.size();
    if (i < n && s[i] == u'"') {
        ++i;
        while (i < n && s[i] != u'"') {
            const char16_t c = s[i].unicode();
            if (c < 0x20 || c == 0x7F)
                return false;
            // A backslash takes the next character along, so an escaped quote does not end the
            // quoted part. Control characters stay refused even when escaped.
            if (c == u'\\') {
                ++i;
                if (i >= n || s[i].unicode() < 0x20 || s[i].unicode() == 0x7F)
                    return false;
            }
            ++i;
        }
        if (i >= n)
            return false;
        ++i; // closing quote
        return true;
    }
    // Dot-separated atoms, none empty.
    bool atomStarted = false;
    while (i < n && s[i] != u'@') {
        const char16_t c = s[i].unicode();
        if (c == u'.') {
            // Refuses a dot at the start or after another dot: "a..b" fails at the second one. The
            // final return catches the rest, "a." and an empty local part.
            if (!atomStarted)
                return false;
            atomStarted = false;
        } else if (isAtomChar(c)) {
            atomStarted = true;
        } else {
            return false;
        }
        ++i;
    }
    return atomStarted;
}

bool isLabelChar(char16_t c)
{
    return c >= 0x80 || isAsciiLetter(c) || isDigit(c) || c == u'-';
}

bool isHostName(QStringView domain)
{
    const auto labels = domain.split(u'.');
    if (labels.size() < 2)
        return false;
    for (QStringView label : labels) {
        if (label.isEmpty() || label.size() >= 64)
            return false;
        const char16_t first = label.front().unicode();
        if (!(first >= 0x80 || isAsciiLetter(first) || isDigit(first)))
            return false;
        for (QChar c : label)
            if (!isLabelChar(c.unicode()))
                return false;
        if (label.back() == u'-')
            return false;
    }
    return !isDigit(labels.back().back().unicode());
}

bool isIPv4(QStringView s)
{
    const auto parts = s.split(u'.');
    if (parts.size() != 4)
        return false;
    for (QStringView part : parts) {
        // Three digits at most also keep the sum below at 999 or less, so it cannot overflow.
        if (part.isEmpty() || part.size() > 3)
            return false;
        int value = 0;
        for (QChar c : part) {
            if (!isDigit(c.unicode()))
                return false;
            value = value * 10 + (c.unicode() - u'0');
        }
        if (value > 255)
            return false;
    }
    return true;
}

// Eight groups of 1 to 4 hex digits, one "::" standing for one or more zero groups,
// and optionally a dotted IPv4 address as the last two groups.
bool isIPv6(QStringView s)
{
    int groups = 0;
    bool compressed = false;
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (s.startsWith(u"::")) {
        compressed = true;
        i = 2;
        if (i == n)
            return true;
    } else if (s.startsWith(u':')) {
        return false;
    }
    while (i < n) {
        qsizetype j = i;
        // Reads up to five digits, one more than a group may have, so that "12345" shows up with
        // length 5 and is refused below.
        while (j < n && isHexDigit(s[j].unicode()) && j - i < 5)
            ++j;
        if (j < n && s[j] == u'.') {
            // Embedded IPv4: must be the tail.
            if (!isIPv4(s.mid(i)))
                return false;
            groups += 2;
            i = n;
            break;
        }
        const qsizetype len = j - i;
        if (len < 1 || len > 4)
            return false;
        ++groups;
        i = j;
        if (i == n)
            break;
        if (s[i] != u':')
            return false;
        ++i;
        if (i < n && s[i] == u':') {
            if (compressed)
                return false;
            compressed = true;
            ++i;
            if (i == n)
                break;
        } else if (i == n) {
            return false; // trailing single colon
        }
    }
    // The "::" stands for at least one group, so no more than seven may be written out. "1::8" has
    // 2 and passes; without "::" all eight are needed.
    return compressed ? groups <= 7 : groups == 8;
}

bool isAddressLiteral(QStringView domain)
{
    if (domain.size() < 2 || domain.front() != u'[' || domain.back() != u']')
        return false;
    const QStringView inner = domain.sliced(1, domain.size() - 2);
    if (inner.startsWith(u"ipv6:", Qt::CaseInsensitive))
        return isIPv6(inner.sliced(5));
    return isIPv4(inner);
}

} // namespace

bool isValidEmailSyntax(const QString &address)
{
    const QStringView s(address);
    if (s.size() >= 255)
        return false;
    qsizetype i = 0;
    // The index equals the length of the local part, quotes included: 64 passes, 65 does not.
    if (!skipLocalPart(s, i) || i > 64)
        return false;
    if (i >= s.size() || s[i] != u'@')
        return false;
    const QStringView domain = s.sliced(i + 1);
    if (domain.startsWith(u'['))
        return isAddressLiteral(domain);
    return isHostName(domain);
}

} // namespace zavo
