/*
 * Supplies the column tests with a small record, a function that makes a column from a text
 * function, and a catalogue of four such columns. The catalogue builds a column when it is asked
 * for by name, and a test can make it lose names later on.
 */
#pragma once

// A small record and its column catalogue for the column tests.
#include "components/data_list/columns/zavo_column_catalogue.h"

#include <QString>

#include <memory>

namespace zavo::test::columns {

struct Fish
{
    QString code;
    QString label;
    int weight = 0;
    // Compares all three fields, so two records with the same content are equal.
    bool operator==(const Fish &) const = default;
};

inline ZavoTableColumnConfig<Fish> column(const QString &key,
                                          const QString &label,
                                          std::function<QString(const Fish &)> text,
                                          std::optional<QString> sortKey = std::nullopt)
{
    ZavoTableColumnConfig<Fish> c;
    c.key = key;
    c.label = label;
    // Without a sort key the column gets a header that cannot be clicked to sort, as "Label" does.
    c.sortKey = std::move(sortKey);
    // The text function is captured by copy because the cell builder runs long after this call has
    // returned.
    c.cellBuilder = [text](QWidget *, const SelectionItem<Fish> &item) {
        return ZavoDataCell(text(item.item));
    };
    return c;
}

// Names "code", "label1", "label2", "weight"; defaults code and label1.
class FishCatalogue : public ZavoTableColumnCatalogue<Fish>
{
public:
    FishCatalogue()
        : ZavoTableColumnCatalogue<Fish>(
            {
                {"code",
                 [](QWidget *) {
                     return column(
                         "fish-code", "Code", [](const Fish &f) { return f.code; }, "code");
                 }},
                {"label1",
                 [](QWidget *) {
                     return column("fish-label", "Label", [](const Fish &f) { return f.label; });
                 }},
                {"label2",
                 [](QWidget *) {
                     // Reads the same field as "label1" but in upper case, so a cell shows which
                     // of the two columns made it.
                     return column("fish-label2", "Label 2", [](const Fish &f) {
                         return f.label.toUpper();
                     });
                 }},
                {"weight",
                 [](QWidget *) {
                     return column(
                         "fish-weight",
                         "Weight",
                         [](const Fish &f) { return QString::number(f.weight); },
                         "weight");
                 }},
            },
            {"code", "label1"})
    {}

    // A catalogue that forgets a column after the provider validated it.
    std::optional<Column> getColumnByName(const QString &name, QWidget *context) const override
    {
        // Looked up on every call, so a name added to forgotten takes effect on a catalogue
        // already in use. Other names go to the base class.
        if (forgotten.contains(name))
            return std::nullopt;
        return ZavoTableColumnCatalogue<Fish>::getColumnByName(name, context);
    }
    // Empty at first: the catalogue then answers as its base class does.
    QStringList forgotten;
};

} // namespace zavo::test::columns
