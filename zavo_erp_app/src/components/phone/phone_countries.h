#pragma once

// The countries of the international telephone numbering plan, one row each:
// its dialling code, its names, the trunk prefix a national number is dialled
// with, and how many significant digits its numbers have. Ascending by
// dialling code; among the countries sharing a code, the code's main country
// comes first and the others name the leading digits that pick them.
#include <span>

namespace zavo {

struct PhoneCountryRow
{
    const char *iso;      // "IT"
    const char *dialCode; // "39"
    const char *english;
    const char *french;
    const char *trunk; // "0", "8", "06", "1", or "" when none is dialled
    int minDigits;     // significant digits, the dialling code and trunk prefix left out
    int maxDigits;
    // The significant digits' beginnings, comma-separated, that make a number
    // of a shared code this country's; "" for the code's main country.
    const char *leading;
};

std::span<const PhoneCountryRow> phoneCountryRows();

} // namespace zavo
