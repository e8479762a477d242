#pragma once

// The fields sales and purchase lines fill alike. A new product line and its
// ordered quantities take from the product its code, labels, origin and
// decimals, "UNIT" entry, the status given, every quantity and the discount at
// zero; each domain then sets its prices, references and snapshot. A line
// entered from one of its layers (its order's or quote's line, a snapshot)
// takes that layer's quantities, entered price and discount.
#include "l10n/tx.h"
#include "models/product/product.h"

#include <QString>

#include <optional>

namespace zavo::document_line {

inline std::optional<qint64> decimals(std::optional<int> value)
{
    return value ? std::optional<qint64>(*value) : std::nullopt;
}

template<class Quantities>
void zeroQuantities(Quantities &quantities)
{
    quantities.box = 0;
    quantities.unit = 0;
    quantities.weight = 0;
    quantities.volume = 0;
}

template<class Ordered>
void startOrdered(Ordered &ordered, const Product &product)
{
    ordered.productCode = product.code;
    ordered.entryMode = QStringLiteral("UNIT");
    zeroQuantities(ordered);
}

template<class Line, class Layer>
void takeQuantitiesAndPrice(Line &line, const Layer &layer)
{
    line.box = layer.box;
    line.unit = layer.unit;
    line.weight = layer.weight;
    line.volume = layer.volume;
    line.priceEntry = layer.priceEntry;
    line.discount = layer.discount;
}

template<class Line>
void startProductLine(Line &line, const Product &product, const QString &status)
{
    line.lineType = QStringLiteral("P");
    line.entryMode = QStringLiteral("UNIT");
    line.status = status;
    line.statusOrigin = status;
    line.productId = product.id;
    line.productCode = product.code;
    line.label1 = product.label1;
    line.label2 = product.label2;
    line.originId = product.originId;
    line.boxDecimal = decimals(product.boxDecimal);
    line.unitDecimal = decimals(product.unitDecimal);
    line.weightDecimal = decimals(product.weightDecimal);
    line.priceDecimal = decimals(product.priceDecimal);
    zeroQuantities(line);
    line.discount = 0;
    line.warehouseId = product.defaultWarehouseId;
    line.product = product;
}

// A product line of nothing: neither boxes, pieces, weight nor volume. Such a
// line is never saved; a comment line is no product line.
template<class Line>
bool carriesNothing(const Line &line)
{
    return line.box.value_or(0) == 0 && line.unit.value_or(0) == 0 && line.weight.value_or(0) == 0
           && line.volume.value_or(0) == 0;
}

inline QString nothingTitle()
{
    return tx("Quantity required", "Quantité requise");
}

inline QString nothingMessage(const QString &productCode)
{
    return tx("The line of %1 has no quantity: type its boxes, pieces or weight.",
              "La ligne de %1 n'a pas de quantité : saisissez ses colis, pièces ou poids.")
        .arg(productCode);
}

} // namespace zavo::document_line
