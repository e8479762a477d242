#pragma once

// The parts of a sales line's stored stock move ({"asked": ..., "parts":
// [{"lotId", "productId", "warehouseId", "box", "unit", "weight",
// "volume"}, ...]}), read as its text is scanned, without building the
// document: a product's recalculation reads one for each of its lines.
#include "domains/stock_records.h"

#include <optional>
#include <string>
#include <vector>

namespace zavo::server::stock {

class StockMoveParts final : public nlohmann::json_sax<json>
{
public:
    struct Part
    {
        long long productId = 0; // 0 unless a whole number
        Quantities quantities;   // each 0 unless a number
    };

    // Reads `text`; false, and no parts, when it is no JSON. A move that
    // is not an object, or whose "parts" is not a list, has none; an
    // entry of the list that is not an object is a part of nothing.
    bool read(const std::string &text);
    const std::vector<Part> &parts() const { return m_parts; }

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t value) override;
    bool number_unsigned(number_unsigned_t value) override;
    bool number_float(number_float_t value, const string_t &) override;
    bool string(string_t &) override { return scalar(); }
    bool binary(binary_t &) override { return scalar(); }
    bool start_object(std::size_t) override;
    bool key(string_t &name) override;
    bool end_object() override;
    bool start_array(std::size_t) override;
    bool end_array() override;
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override;

private:
    // A value that is not a part's field; an entry of the list when directly in it.
    bool scalar();
    // A number that is directly a part's field.
    bool number(double value, std::optional<long long> whole);
    bool opened();
    static double *quantityNamed(Part &part, const std::string &name);

    std::vector<Part> m_parts;
    int m_depth = 0;          // objects and lists open around the next value
    bool m_topObject = false; // the move is an object
    bool m_inParts = false;   // its "parts" list is open (depth 2 inside it)
    std::string m_topKey, m_partKey;
};

} // namespace zavo::server::stock
