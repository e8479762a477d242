#pragma once


#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One ranked product.
struct StatProductPalmaresItem
{
    qint64 id = 0;
    QString code;
    QString label1;
    QString label2;
    QString categoryCode;
    QString categoryName;
    QString productDefinitionCode;
    double totalAmount = 0;

    bool operator==(const StatProductPalmaresItem &) const = default;
};

QString toString(const StatProductPalmaresItem &value);

// The best-selling products of the current year, best first.
struct StatProductPalmares
{
    QList<StatProductPalmaresItem> products;

    bool operator==(const StatProductPalmares &) const = default;
};

QString toString(const StatProductPalmares &value);


} // namespace zavo
