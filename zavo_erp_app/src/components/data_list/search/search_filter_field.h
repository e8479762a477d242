#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// How a typed or chosen value of a field becomes a filter value. A field
// without a type is a text field. (`bool` is spelled `boolean`: C++ keyword.)
enum class SearchFilterFieldTypeEnum { boolean, date, number };

// One proposed value of a filter field.
struct SearchFilterValue
{
    QString code;
    QString name;
    // True only for the "Contient" entry the search box builds from the typed
    // text: its filter value is `name` (the text), not `code`.
    bool intern = false;

    // What `SearchFilterField::searchValues` matches: "code name", or the name alone.
    QString label() const { return code.isEmpty() ? name : code + QLatin1Char(' ') + name; }
    // The text shown in the value drop-down.
    QString displayText() const { return code + QStringLiteral(" : ") + name; }
    // The value a chip of this entry filters on.
    QString filterValue() const { return intern ? name : code; }

    bool operator==(const SearchFilterValue &) const = default;
};

// One field a list page offers for filtering in its search box.
struct SearchFilterField
{
    QString fieldName;   // key written into the request map and the chip's fieldName
    QString displayName; // shown in the field drop-down, the chip and the hint
    QList<SearchFilterValue> values{};
    std::optional<SearchFilterFieldTypeEnum> type{}; // none: text
    bool multiField = false;                         // true: values accumulate as a list of texts

    bool isDate() const { return type == SearchFilterFieldTypeEnum::date; }

    // The values whose label contains `text`, ignoring case, in their order.
    QList<SearchFilterValue> searchValues(const QString &text) const
    {
        const QString needle = text.toLower();
        QList<SearchFilterValue> found;
        for (const SearchFilterValue &value : values)
            if (value.label().toLower().contains(needle))
                found.append(value);
        return found;
    }

    bool operator==(const SearchFilterField &) const = default;
};

} // namespace zavo
