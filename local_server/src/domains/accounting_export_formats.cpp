#include "domains/accounting_export_formats.h"

#include "envelope.h"

#include <glib.h>

#include <algorithm>
#include <map>
#include <set>

namespace zavo::server::accounting_export {

namespace {

// "-1234.05": the sign before the units, the cents after the mark.
std::string amountText(long long cents, char decimalMark = '.')
{
    const unsigned long long magnitude = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents)
                                                   : static_cast<unsigned long long>(cents);
    const unsigned long long rest = magnitude % 100;
    return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + decimalMark
           + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// A single-byte `text` cut or padded to a field of `width` bytes.
std::string fixed(std::string text, std::size_t width, bool right = false)
{
    text.resize(std::min(text.size(), width));
    const std::string padding(width - text.size(), ' ');
    return right ? padding + text : text + padding;
}

// The column an entry is written in and its amount there.
std::pair<bool, long long> column(const Entry &entry, bool allowNegative)
{
    if (entry.cents < 0 && !allowNegative)
        return {!entry.debit, -entry.cents};
    return {entry.debit, entry.cents};
}

using Replacements = std::map<gunichar, std::string>;

// The plain forms of typographic marks and of letters without a
// decomposition, for a set that lacks them.
Replacements withPlainForms(Replacements own)
{
    static const Replacements plain{
        {0x2018, "'"}, {0x2019, "'"}, {0x201A, "'"}, {0x2032, "'"},
        {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""}, {0x2033, "\""},
        {0x2010, "-"}, {0x2011, "-"}, {0x2012, "-"}, {0x2013, "-"}, {0x2014, "-"},
        {0x2026, "..."}, {0x2022, "*"}, {0x2009, " "}, {0x202F, " "}, {0x2007, " "},
        {0x0141, "L"}, {0x0142, "l"}, {0x0110, "D"}, {0x0111, "d"}, {0x0131, "i"},
    };
    for (const auto &[c, text] : plain)
        own.try_emplace(c, text);
    return own;
}

// The characters ISO-8859-15 holds elsewhere than ISO-8859-1, and the
// ISO-8859-1 characters whose bytes it gave to them.
const Replacements &latin9Replacements()
{
    static const Replacements replacements = withPlainForms({
        {0x20AC, "\xA4"}, {0x0160, "\xA6"}, {0x0161, "\xA8"}, {0x017D, "\xB4"},
        {0x017E, "\xB8"}, {0x0152, "\xBC"}, {0x0153, "\xBD"}, {0x0178, "\xBE"},
        {0x00A4, "?"}, {0x00A6, "|"}, {0x00A8, "\""}, {0x00B4, "'"},
        {0x00B8, ","}, {0x00BC, "1/4"}, {0x00BD, "1/2"}, {0x00BE, "3/4"},
    });
    return replacements;
}

// The characters Windows-1252 holds at the bytes 0x80 to 0x9F.
const Replacements &windows1252Replacements()
{
    static const Replacements replacements = withPlainForms({
        {0x20AC, "\x80"}, {0x201A, "\x82"}, {0x0192, "\x83"}, {0x201E, "\x84"},
        {0x2026, "\x85"}, {0x2020, "\x86"}, {0x2021, "\x87"}, {0x02C6, "\x88"},
        {0x2030, "\x89"}, {0x0160, "\x8A"}, {0x2039, "\x8B"}, {0x0152, "\x8C"},
        {0x017D, "\x8E"}, {0x2018, "\x91"}, {0x2019, "\x92"}, {0x201C, "\x93"},
        {0x201D, "\x94"}, {0x2022, "\x95"}, {0x2013, "\x96"}, {0x2014, "\x97"},
        {0x02DC, "\x98"}, {0x2122, "\x99"}, {0x0161, "\x9A"}, {0x203A, "\x9B"},
        {0x0153, "\x9C"}, {0x017E, "\x9E"}, {0x0178, "\x9F"},
    });
    return replacements;
}

// One character in a set that writes ASCII and the rest of ISO-8859-1 as
// their own bytes, and `replacements` as listed; a control character (a
// line break pasted from a word processor, a NUL) as a space.
std::string singleByteCharacter(gunichar c, const Replacements &replacements)
{
    if (c < 0x20 || c == 0x7F)
        return " ";
    if (const auto known = replacements.find(c); known != replacements.end())
        return known->second;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return std::string(1, static_cast<char>(c));
    // An accented letter the set lacks ("ő", "č") is written as its letter.
    char utf8[8] = {};
    const int length = g_unichar_to_utf8(c, utf8);
    gchar *decomposed = g_utf8_normalize(utf8, length, G_NORMALIZE_NFD);
    const gunichar base = decomposed ? g_utf8_get_char(decomposed) : c;
    g_free(decomposed);
    if (base != c && (base < 0x80 || (base >= 0xA0 && base <= 0xFF)))
        return singleByteCharacter(base, replacements);
    return "?";
}

std::string singleByte(const std::string &utf8, const Replacements &replacements)
{
    std::string out;
    const char *end = utf8.data() + utf8.size();
    for (const char *at = utf8.data(); at < end;) {
        // glib takes a NUL for the end of the text.
        const gunichar c = *at ? g_utf8_get_char_validated(at, end - at) : 0;
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
            out += '?';
            ++at;
            continue;
        }
        out += singleByteCharacter(c, replacements);
        at = g_utf8_next_char(at);
    }
    return out;
}

// A saga text: the file quotes nothing, so a text holds no separator, no
// line break or other control character and no double quote (one opening
// a field reads as a quoted field to a spreadsheet program, swallowing the
// separators after it).
std::string sagaText(std::string text)
{
    for (char &c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == ';')
            c = ' ';
        else if (c == '"')
            c = '\'';
    return text;
}

// The codes of `tooLong`, five at most, to name them in a message.
std::string namedCodes(const std::set<std::string> &tooLong)
{
    std::string named;
    std::size_t shown = 0;
    for (const std::string &code : tooLong) {
        if (shown++ == 5) {
            named += ", …";
            break;
        }
        named += (named.empty() ? "" : ", ") + code;
    }
    return named;
}

// An account cut to its field would post to another one (4196C0001 and
// 4196C0002 both read "4196C000" in quadra's 8 characters): the file is
// refused, naming them. `encoded` is the account as the file writes it.
void requireAccountsFit(const std::vector<Entry> &entries,
                        const std::string &format,
                        std::size_t width,
                        std::string (*encoded)(const std::string &))
{
    std::set<std::string> tooLong;
    for (const Entry &entry : entries)
        if (encoded(entry.account).size() > width)
            tooLong.insert(entry.account);
    if (tooLong.empty())
        return;
    const std::string named = namedCodes(tooLong);
    const std::string count = std::to_string(tooLong.size());
    const std::string characters = std::to_string(width);
    throw ApiError(400,
                   "EXPORT_ACCOUNT_TOO_LONG",
                   "The " + format + " format holds accounts of " + characters + " characters, and " + count
                       + " accounts of the period are longer (" + named
                       + "): shorten them on their customers or suppliers, or choose another format.",
                   "Le format " + format + " contient des comptes de " + characters + " caractères, et "
                       + count + " comptes de la période sont plus longs (" + named
                       + ") : raccourcissez-les sur leurs clients ou fournisseurs, ou choisissez un "
                         "autre format.",
                   "format");
}

// quadra's analytic line holds its centre and nature on 10 characters each:
// cut, two natures ("FRAIS-LEG01", "FRAIS-LEG02") would post as one, so the
// file is refused, naming the codes.
void requireAnalyticCodesFit(const std::vector<Entry> &entries, const std::string &centre)
{
    constexpr std::size_t kWidth = 10;
    std::set<std::string> tooLong;
    if (latin9(centre).size() > kWidth)
        tooLong.insert(centre);
    for (const Entry &entry : entries)
        if (carriesAnalyticLine(entry.account) && latin9(entry.nature).size() > kWidth)
            tooLong.insert(entry.nature);
    if (tooLong.empty())
        return;
    const std::string named = namedCodes(tooLong);
    const std::string count = std::to_string(tooLong.size());
    throw ApiError(
        400,
        "EXPORT_ANALYTIC_CODE_TOO_LONG",
        "The quadra format holds analytic centres and nature codes of 10 characters, and " + count
            + " codes of the period are longer (" + named
            + "): shorten them in the QUADRA module's settings or on their customers or "
              "suppliers, or choose another format.",
        "Le format quadra contient des centres analytiques et des codes nature de 10 "
        "caractères, et "
            + count + " codes de la période sont plus longs (" + named
            + ") : raccourcissez-les dans les paramètres du module QUADRA ou sur leurs "
              "clients ou fournisseurs, ou choisissez un autre format.",
        "format");
}

// A text of a quadra field: in ISO-8859-15, one byte a character, cut or
// padded to `width`.
std::string quadraField(const std::string &utf8, std::size_t width)
{
    std::string text = latin9(utf8);
    text.resize(width, ' ');
    return text;
}

// A piece of a fixed field: the reference's end when it is longer, since
// its number tells one invoice from the next where its start does not
// ("FA2026-000123" in 8 bytes reads "6-000123", not "FA2026-0" as every
// invoice of the year would). `text` is one byte a character.
std::string pieceField(const std::string &text, std::size_t width)
{
    return fixed(text.size() > width ? text.substr(text.size() - width) : text, width);
}

std::string quadraAmount(long long cents)
{
    std::string digits = std::to_string(cents < 0 ? -cents : cents);
    digits.insert(0, 12 - std::min<std::size_t>(12, digits.size()), '0');
    return (cents < 0 ? "-" : "+") + digits;
}

// quadra's "I" record, the analytic line of the "M" record before it:
//   1 "I" | 2 share in hundredths of a percent "10000" | 7 sign and amount
//   in cents (13) | 20 centre (10) | 30 nature (10)
std::string quadraAnalyticLine(long long cents, const std::string &centre, const std::string &nature)
{
    return "I10000" + quadraAmount(cents) + quadraField(centre, 10) + quadraField(nature, 10);
}

} // namespace

bool carriesAnalyticLine(const std::string &account)
{
    return !account.empty() && (account.front() == '6' || account.front() == '7');
}

std::string compactDay(const std::string &day)
{
    return day.substr(8, 2) + day.substr(5, 2) + day.substr(2, 2);
}

std::string slashedDay(const std::string &day)
{
    return day.substr(8, 2) + "/" + day.substr(5, 2) + "/" + day.substr(0, 4);
}

std::string latin9(const std::string &utf8)
{
    return singleByte(utf8, latin9Replacements());
}

std::string windows1252(const std::string &utf8)
{
    return singleByte(utf8, windows1252Replacements());
}

// saga: a header line, then "journal;DD/MM/YYYY;account;piece;label;debit;credit"
// with the amount in one of the two last columns ("1234.50").
std::string sagaFile(const std::vector<Entry> &entries, bool allowNegative)
{
    std::string out = "Journal;Date;Compte;Piece;Libelle;Debit;Credit\r\n";
    for (const Entry &entry : entries) {
        const auto [debit, cents] = column(entry, allowNegative);
        out += sagaText(entry.journal) + ";" + slashedDay(entry.day) + ";" + sagaText(entry.account)
               + ";" + sagaText(entry.piece) + ";" + sagaText(entry.label) + ";"
               + (debit ? amountText(cents) : "") + ";"
               + (debit ? "" : amountText(cents)) + "\r\n";
    }
    return out;
}

// quadra: the "M" record of QuadraCOMPTA's ASCII import, 158 bytes of
// ISO-8859-15 (positions from 1):
//   1 "M" | 2 account (8) | 10 journal (2) | 12 folio "000" | 15 DDMMYY |
//   21 label code (1) | 22 label (20) | 42 "D" or "C" | 43 sign and amount
//   in cents (13) | 56 counterpart account (8) | 64 due date DDMMYY (6) |
//   70 lettering (2) | 72 statistics code (3) | 75 piece number (5) |
//   80 business code (10) | 90 quantity (10) | 100 piece (8) |
//   108 currency "EUR" | 111 journal (3) | 114 VAT flag, code and method (3) |
//   117 label (30) | 147 VAT code (2) | 149 piece (10)
// The fields this system has no value for are left blank.
std::string quadraFile(const std::vector<Entry> &entries,
                       bool allowNegative,
                       const std::string &analyticCentre)
{
    requireAccountsFit(entries, "quadra", 8, latin9);
    if (!analyticCentre.empty())
        requireAnalyticCodesFit(entries, analyticCentre);
    std::string out;
    for (const Entry &entry : entries) {
        const auto [debit, cents] = column(entry, allowNegative);
        std::string record = "M" + quadraField(entry.account, 8) + quadraField(entry.journal, 2)
                             + "000" + compactDay(entry.day) + " " + quadraField(entry.label, 20)
                             + (debit ? "D" : "C") + quadraAmount(cents);
        record += std::string(8, ' ');
        record += entry.dueDay.empty() ? std::string(6, ' ') : compactDay(entry.dueDay);
        record += std::string(2 + 3 + 5 + 10 + 10, ' ');
        const std::string piece = latin9(entry.piece);
        // QuadraCOMPTA for Windows reads the journal at 111, on three characters.
        record += pieceField(piece, 8) + "EUR" + quadraField(entry.journal, 3) + std::string(3, ' ')
                  + quadraField(entry.label, 30) + std::string(2, ' ') + pieceField(piece, 10);
        out += record + "\r\n";
        if (!analyticCentre.empty() && carriesAnalyticLine(entry.account))
            out += quadraAnalyticLine(cents, analyticCentre, entry.nature) + "\r\n";
    }
    return out;
}

// sage: Sage 100's "*.pnm" entries. A first line holds the company's name
// (30 bytes at most), then one line of 105 bytes of Windows-1252 an entry
// (positions from 1):
//   1 journal (3) | 4 DDMMYY | 10 piece type "FA" or "AV" (2) |
//   12 general account (13) | 25 account type (1) | 26 third party or
//   section (13) | 39 reference: the piece (13) | 52 label (25) |
//   77 payment method (1) | 78 due date DDMMYY (6) | 84 "D" or "C" |
//   85 amount (20, right aligned, decimal point) | 105 entry type "N"
// The fields this system has no value for are left blank.
std::string sageFile(const std::vector<Entry> &entries,
                     bool allowNegative,
                     const std::string &companyName)
{
    requireAccountsFit(entries, "sage", 13, windows1252);
    std::string out = fixed(windows1252(companyName), 30);
    out.erase(out.find_last_not_of(' ') + 1);
    out += "\r\n";
    for (const Entry &entry : entries) {
        const auto [debit, cents] = column(entry, allowNegative);
        out += fixed(windows1252(entry.journal), 3) + compactDay(entry.day)
               + (entry.creditNote ? "AV" : "FA") + fixed(windows1252(entry.account), 13)
               + std::string(1 + 13, ' ') + pieceField(windows1252(entry.piece), 13)
               + fixed(windows1252(entry.label), 25) + " "
               + (entry.dueDay.empty() ? std::string(6, ' ') : compactDay(entry.dueDay))
               + (debit ? "D" : "C") + fixed(amountText(cents), 20, true) + "N\r\n";
    }
    return out;
}

} // namespace zavo::server::accounting_export
