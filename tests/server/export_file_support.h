#pragma once

// Reading back an accounting export file written in the "saga" format:
// "journal;DD/MM/YYYY;account;piece;label;debit;credit" lines after a header.
#include "print_test_support.h"

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zavo::server::testing {

struct SagaEntry
{
    std::string account;
    bool debit = true;
    long long cents = 0;
    std::string journal;
};

inline std::vector<std::string> sagaFields(const std::string &line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ';'))
        fields.push_back(field);
    if (!line.empty() && line.back() == ';')
        fields.emplace_back();
    return fields;
}

// The entries of one piece (invoice reference) of an export answered as Base64.
inline std::vector<SagaEntry> sagaEntries(const json &answer, const std::string &piece)
{
    std::vector<SagaEntry> entries;
    std::stringstream file(fromBase64(answer.get<std::string>()));
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto fields = sagaFields(line);
        if (fields.size() != 7 || fields[3] != piece)
            continue;
        const bool debit = !fields[5].empty();
        const double amount = std::stod(debit ? fields[5] : fields[6]);
        entries.push_back({fields[2], debit, std::llround(amount * 100), fields[0]});
    }
    return entries;
}

// The query of a "saga" export of one day's invoices, "i" centralization,
// invoices exported before included.
inline QueryMap sagaExportOfDay(const std::string &day)
{
    return {{"centralization", "i"},
            {"allowNegative", "false"},
            {"reexport", "true"},
            {"format", "saga"},
            {"start_date", day + "T00:00:00.000"},
            {"end_date", day + "T23:59:59.000"}};
}

// Signed cents by account: debits positive, credits negative.
inline std::map<std::string, long long> balanceByAccount(const std::vector<SagaEntry> &entries)
{
    std::map<std::string, long long> balance;
    for (const auto &entry : entries)
        balance[entry.account] += entry.debit ? entry.cents : -entry.cents;
    return balance;
}

// What the debits and credits of a balance leave over: 0 when they balance.
inline long long unbalanced(const std::map<std::string, long long> &balance)
{
    long long sum = 0;
    for (const auto &[account, cents] : balance)
        sum += cents;
    return sum;
}

} // namespace zavo::server::testing
