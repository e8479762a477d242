// Numbers read from the text of outside files: the forms spreadsheet
// programs and printed invoices use, and the texts that are no number.
#include "written_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zavo::server {
namespace {

TEST(WrittenNumber, ReadsTheFormsOfTheLanguagesAndRefusesTheRest)
{
    const struct
    {
        std::string text;
        std::optional<double> number;
    } cases[] = {
        {"12", 12},
        {"12,5", 12.5},
        {"12.5", 12.5},
        {"-0,75", -0.75},
        {"+3", 3},
        {",5", 0.5},
        {"1.234,56", 1234.56},
        {"1,234.56", 1234.56},
        {"1 234,56", 1234.56},
        {"1\xC2\xA0" "234\xC2\xA0" "567,8", 1234567.8},  // Excel's French grouping
        {"1\xE2\x80\xAF" "234,5", 1234.5},                 // the narrow no-break space
        {"1.234.567", 1234567},
        {"1,234,567", 1234567},
        {"-1.234,5", -1234.5},
        {" 7,25 ", 7.25},
        {"1E-05", 0.00001},
        {"2.5e3", 2500},
        {"1,234", 1.234}, // one mark alone is decimal
        {"", std::nullopt},
        {"-", std::nullopt},
        {",", std::nullopt},
        {"12 5", std::nullopt},
        {"1.23.4", std::nullopt},
        {"1,2.5", std::nullopt},
        {"1.234,5.6", std::nullopt},
        {"1 234.5e3", std::nullopt},
        {"12,50 \xE2\x82\xAC", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e400", std::nullopt},
        {"twelve", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = writtenNumber(c.text);
        ASSERT_EQ(read.has_value(), c.number.has_value()) << (read ? *read : 0);
        if (read)
            EXPECT_DOUBLE_EQ(*read, *c.number);
    }
}

} // namespace
} // namespace zavo::server
