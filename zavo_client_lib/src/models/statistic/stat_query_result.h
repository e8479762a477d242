#pragma once

#include <QList>
#include <QString>

namespace zavo {

// One measure value of a group-by answer, under the key the server gave it.
struct StatMeasureValue
{
    QString key;
    double value = 0;

    bool operator==(const StatMeasureValue &) const = default;
};

// One group of a group-by answer; groups and values keep the server's order.
struct StatGroup
{
    QString key; // the server's label of the group
    QList<StatMeasureValue> values;

    // The value under `measureKey`; 0 when the group has none.
    double value(const QString &measureKey) const
    {
        for (const StatMeasureValue &v : values)
            if (v.key == measureKey)
                return v.value;
        return 0;
    }
    bool operator==(const StatGroup &) const = default;
};

// One cell of a raw row: its column path and its text.
struct StatRawCell
{
    QString column;
    QString text;

    bool operator==(const StatRawCell &) const = default;
};

// One raw row, its cells in the server's order.
struct StatRawRow
{
    QList<StatRawCell> cells;

    // The text of `column`; "" when the row has no such column.
    QString value(const QString &column) const
    {
        for (const StatRawCell &cell : cells)
            if (cell.column == column)
                return cell.text;
        return QString();
    }
    bool operator==(const StatRawRow &) const = default;
};

QString toString(const StatGroup &value);
QString toString(const StatRawRow &value);

} // namespace zavo
