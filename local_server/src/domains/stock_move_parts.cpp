/*
 * Scans the text of a stored stock move with nlohmann's event parser and keeps each part's product
 * and quantities. read() resets the state and starts the scan; the parser then calls the handlers
 * in text order, and what a handler does depends on how deep the scan is and on the last key seen.
 * A part is appended when its entry is met, and the numbers that follow fill the last part
 * appended. Handlers return true to keep the scan going; parse_error returns false.
 */
#include "domains/stock_move_parts.h"

#include <cmath>
#include <limits>

namespace zavo::server::stock {

namespace {
// Where a value lies: the move itself, a member of it, an entry of its
// parts, a member of a part.
constexpr int kMove = 0, kMember = 1, kEntry = 2, kField = 3;
} // namespace

bool StockMoveParts::read(const std::string &text)
{
    // One instance can read several texts in turn, and a scan that failed midway leaves its depth
    // and keys behind, so the whole state is reset.
    m_parts.clear();
    m_depth = kMove;
    m_topObject = m_inParts = false;
    m_topKey.clear();
    m_partKey.clear();
    if (json::sax_parse(text, this))
        return true;
    // Parts read before the error are dropped: a text cut short gives none, not its first few.
    m_parts.clear();
    return false;
}

bool StockMoveParts::scalar()
{
    // An entry such as null or 5 still takes its place in the list, with product 0 and quantities
    // of 0.
    if (m_inParts && m_depth == kEntry)
        m_parts.emplace_back();
    return true;
}

bool StockMoveParts::number(double value, std::optional<long long> whole)
{
    if (!m_inParts || m_depth != kField)
        return scalar();
    Part &part = m_parts.back();
    if (m_partKey == "productId")
        part.productId = whole.value_or(0);
    else if (double *quantity = quantityNamed(part, m_partKey))
        *quantity = value;
    return true;
}

double *StockMoveParts::quantityNamed(Part &part, const std::string &name)
{
    if (name == "box")
        return &part.quantities.box;
    if (name == "unit")
        return &part.quantities.unit;
    if (name == "weight")
        return &part.quantities.weight;
    if (name == "volume")
        return &part.quantities.volume;
    return nullptr;
}

bool StockMoveParts::number_integer(number_integer_t value)
{
    return number(double(value), value);
}

bool StockMoveParts::number_unsigned(number_unsigned_t value)
{
    // A value above the long long range gives no identifier, so productId becomes 0; a quantity
    // still takes the double.
    const bool fits = value <= number_unsigned_t(std::numeric_limits<long long>::max());
    return number(double(value),
                  fits ? std::optional<long long>(static_cast<long long>(value)) : std::nullopt);
}

bool StockMoveParts::number_float(number_float_t value, const string_t &)
{
    // 12.0 counts as the identifier 12 and 12.5 as none. Below 9.0e15 a double holds whole numbers
    // exactly and the cast cannot overflow.
    const bool whole = std::isfinite(value) && std::trunc(value) == value
                       && std::fabs(value) < 9.0e15;
    return number(value,
                  whole ? std::optional<long long>(static_cast<long long>(value)) : std::nullopt);
}

// An object or a list opens: an entry of the parts opens a part.
bool StockMoveParts::opened()
{
    if (m_inParts && m_depth == kEntry)
        m_parts.emplace_back();
    ++m_depth;
    return true;
}

bool StockMoveParts::start_object(std::size_t)
{
    if (m_depth == kMove)
        m_topObject = true;
    if (m_inParts && m_depth == kField)
        m_partKey.clear(); // a field holding an object is no number
    return opened();
}

bool StockMoveParts::key(string_t &name)
{
    if (m_depth == kMember) {
        m_topKey = name;
        if (name == "parts") { // the last "parts" holds, as when the move is decoded
            m_parts.clear();
            m_inParts = false;
        }
    } else if (m_inParts && m_depth == kField) {
        // A field given twice holds its last value, a number or not.
        m_partKey = name;
        // {"box": 3, "box": "x"} ends with box 0: the second key resets it and the text sets
        // nothing.
        Part &part = m_parts.back();
        if (name == "productId")
            part.productId = 0;
        else if (double *quantity = quantityNamed(part, name))
            *quantity = 0;
    }
    return true;
}

bool StockMoveParts::end_object()
{
    --m_depth;
    return true;
}

bool StockMoveParts::start_array(std::size_t)
{
    if (m_inParts && m_depth == kField)
        m_partKey.clear();
    const bool parts = m_topObject && m_depth == kMember && m_topKey == "parts";
    opened();
    if (parts)
        m_inParts = true;
    return true;
}

bool StockMoveParts::end_array()
{
    --m_depth;
    if (m_inParts && m_depth == kMember)
        m_inParts = false;
    return true;
}

bool StockMoveParts::parse_error(std::size_t,
                                 const std::string &,
                                 const nlohmann::detail::exception &)
{
    return false;
}

} // namespace zavo::server::stock
