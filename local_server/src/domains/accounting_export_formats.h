#pragma once

// The files of the accounting exports, each in the import format of the
// program that reads it: "saga" (semicolon-separated lines), "quadra"
// (QuadraCOMPTA's fixed-width "M" records, in ISO-8859-15) and "sage"
// (Sage 100's fixed-width "*.pnm" lines in Windows-1252). Lines end in CRLF.
#include <string>
#include <vector>

namespace zavo::server::accounting_export {

// One accounting line before it is written.
struct Entry
{
    std::string journal;
    std::string day; // "YYYY-MM-DD"
    std::string account;
    std::string piece; // the invoice reference, or the group's reference
    std::string label;
    bool debit = true;
    long long cents = 0;
    bool creditNote = false;
    std::string dueDay{}; // "YYYY-MM-DD" when the invoice names one
    std::string nature{}; // the partner's analytic nature code, quadra's
};

// "YYYY-MM-DD" to "DDMMYY" or "DD/MM/YYYY".
std::string compactDay(const std::string &day);
std::string slashedDay(const std::string &day);

// With `allowNegative` false a negative amount is written positive in the
// other column.
std::string sagaFile(const std::vector<Entry> &entries, bool allowNegative);
// Whether quadra follows the entry of `account` with its analytic line: a
// charge or a revenue account, of class 6 or 7.
bool carriesAnalyticLine(const std::string &account);

// Both refuse (EXPORT_ACCOUNT_TOO_LONG) a file whose accounts do not fit their field.
// With an `analyticCentre`, each entry that carries an analytic line is
// followed by it, wholly to that centre; a centre or a nature longer than
// its 10 characters refuses the file (EXPORT_ANALYTIC_CODE_TOO_LONG).
std::string quadraFile(const std::vector<Entry> &entries,
                       bool allowNegative,
                       const std::string &analyticCentre = {});
// The sage file opens with the name of the company whose entries it holds.
std::string sageFile(const std::vector<Entry> &entries,
                     bool allowNegative,
                     const std::string &companyName);

// A UTF-8 text in ISO-8859-15, one byte a character: what that set holds
// as its byte, typographic marks and letters it lacks by their nearest
// plain form ("’" as "'", "ł" as "l"), anything else as "?".
std::string latin9(const std::string &utf8);
// The same in Windows-1252, which holds "€", "Œ" and the typographic marks
// at the bytes 0x80 to 0x9F.
std::string windows1252(const std::string &utf8);

} // namespace zavo::server::accounting_export
