/*
 * Refuses request bodies that hold numbers too large to work with, or negative quantities where
 * these make no sense. walk goes through the whole body, carrying the path for the error and the
 * nearest member name, and checkNumber picks the limits by that name. A refusal is thrown at the
 * first bad number, worded in English and French with the label of the field. Nothing is changed
 * in the body.
 */
#include "body_measures.h"

#include <cmath>
#include <string_view>

namespace zavo::server {

namespace {

// The kind chooses the wording in outOfRange; Figure is any number whose key is in neither table.
enum class Measure { Quantity, Price, Figure };

struct MeasureKey
{
    std::string_view key, english, french;
};

// Keys of goods' quantities and of prices, in the lines, packagings,
// counts, movements and rates that bodies carry, with the words the entry
// forms show.
constexpr MeasureKey kQuantityKeys[] = {
    {"box", "Boxes", "Colis"},
    {"unit", "Pieces", "Pièces"},
    {"weight", "Weight", "Poids"},
    {"tare", "Tare", "Tare"},
    {"volume", "Volume", "Volume"},
    {"waste", "Waste", "Déchet"},
    {"quantity", "Quantity", "Quantité"},
    {"qtyBox", "Boxes", "Colis"},
    {"qtyUnit", "Pieces", "Pièces"},
    {"qtyWeight", "Weight", "Poids"},
    {"qtyVolume", "Volume", "Volume"},
    {"unitQuantity", "Pieces", "Pièces"},
    {"minQuantity", "Minimum quantity", "Quantité minimale"},
    {"maxQuantity", "Maximum quantity", "Quantité maximale"},
    {"unitPerBox", "Pieces per box", "Pièces par colis"},
    {"weightPerBox", "Weight per box", "Poids par colis"},
    {"weightPerUnit", "Weight per piece", "Poids par pièce"},
    {"tarePerBox", "Tare per box", "Tare par colis"},
};
constexpr MeasureKey kPriceKeys[] = {
    {"priceEntry", "Price", "Prix"},
    {"unitPrice", "Unit price", "Prix unitaire"},
    {"unitPriceOverride", "Unit price", "Prix unitaire"},
    {"purchasePrice", "Purchase price", "Prix d'achat"},
    {"unitCost", "Unit cost", "Coût unitaire"},
    {"fixedPrice", "Fixed price", "Prix fixe"},
    {"fixedTariff", "Fixed rate", "Tarif fixe"},
    {"tariff", "Rate", "Tarif"},
    {"tariffForecast", "Forecast rate", "Tarif prévisionnel"},
    {"buyTariff", "Purchase rate", "Tarif d'achat"},
    {"priceValue", "Price", "Prix"},
    {"unitPriceSnapshot", "Unit price", "Prix unitaire"},
};

// Both limits are themselves refused: as a quantity, 9,999,999.99 passes and 10,000,000 does not.
constexpr double kLargestMeasure = 1e7;
constexpr double kLargestFigure = 1e13;

// The array's size is deduced, so one function serves both tables. Keys are compared whole and by
// case; null means not listed.
template<std::size_t N>
const MeasureKey *listed(const MeasureKey (&keys)[N], std::string_view key)
{
    for (const MeasureKey &known : keys)
        if (known.key == key)
            return &known;
    return nullptr;
}

// Identifiers and the paging of a search ("_Page", "_Take") are whole
// numbers the handlers check themselves.
bool namesIdentifierOrPage(std::string_view key)
{
    // The case counts: "customerId" and "lineIds" are identifiers, but "paid" is not, and its
    // value is checked.
    const auto endsWith = [&](std::string_view tail) {
        return key.size() >= tail.size() && key.substr(key.size() - tail.size()) == tail;
    };
    return key == "id" || endsWith("Id") || endsWith("Ids") || key.starts_with('_');
}

struct Named
{
    Measure measure;
    std::string english, french; // the words of the field, else its key
};

// Called only once a number is refused, so the texts are not built for good values. An unlisted
// key stands as its own label in both languages.
Named namedMeasure(const std::string &key)
{
    if (const MeasureKey *quantity = listed(kQuantityKeys, key))
        return {Measure::Quantity, std::string(quantity->english), std::string(quantity->french)};
    if (const MeasureKey *price = listed(kPriceKeys, key))
        return {Measure::Price, std::string(price->english), std::string(price->french)};
    return {Measure::Figure, key, key};
}

// `signedQuantity` changes the wording for quantities only. The path goes along as the error's
// detail, so that the client can tell which of several lines is meant.
ApiError outOfRange(const std::string &path, const Named &named, bool signedQuantity)
{
    std::string english, french;
    switch (named.measure) {
    case Measure::Quantity:
        english = signedQuantity ? "a quantity is more than -10,000,000 and less than 10,000,000"
                                 : "a quantity is at least 0 and less than 10,000,000";
        french = signedQuantity
                     ? "une quantité est supérieure à -10 000 000 et inférieure à 10 000 000"
                     : "une quantité est d'au moins 0 et inférieure à 10 000 000";
        break;
    case Measure::Price:
        english = "a price is more than -10,000,000 and less than 10,000,000";
        french = "un prix est supérieur à -10 000 000 et inférieur à 10 000 000";
        break;
    case Measure::Figure:
        english = "a figure is more than -10,000,000,000,000 and less than 10,000,000,000,000";
        french = "un montant est supérieur à -10 000 000 000 000 et inférieur à "
                 "10 000 000 000 000";
        break;
    }
    return ApiError(400,
                    "VALUE_OUT_OF_RANGE",
                    "The value of \"" + named.english + "\" is out of range: " + english + ".",
                    "La valeur de « " + named.french + " » est hors limites : " + french + ".",
                    path);
}

void checkNumber(const json &value,
                 const std::string &path,
                 const std::string &key,
                 bool negativeQuantities)
{
    if (namesIdentifierOrPage(key))
        return;
    const double number = value.get<double>();
    const bool quantity = listed(kQuantityKeys, key) != nullptr;
    const bool measure = quantity || listed(kPriceKeys, key) != nullptr;
    // Only a listed quantity can be refused for its sign; prices and other figures may be negative
    // whatever the caller asked.
    const bool belowZeroRefused = quantity && !negativeQuantities;
    // isfinite must be asked too, since a comparison with NaN is false and would let it pass.
    if (!std::isfinite(number) || std::fabs(number) >= (measure ? kLargestMeasure : kLargestFigure)
        || (belowZeroRefused && number < 0))
        throw outOfRange(path, namedMeasure(key), !belowZeroRefused);
}

// The numbers of an array take the array's key: "weights": [1, 2].
void walk(const json &value,
          const std::string &path,
          const std::string &key,
          bool negativeQuantities)
{
    // Only numbers are checked; texts, booleans and nulls match no branch and are passed over.
    if (value.is_number()) {
        checkNumber(value, path, key, negativeQuantities);
    } else if (value.is_object()) {
        // The path grows while the key is replaced: in {"lines": [{"box": -1}]} the number is
        // reached with the path "lines[0].box" and the key "box", which makes it a quantity.
        for (const auto &[member, inner] : value.items())
            walk(inner, path.empty() ? member : path + "." + member, member, negativeQuantities);
    } else if (value.is_array()) {
        std::size_t index = 0;
        for (const auto &inner : value)
            walk(inner, path + "[" + std::to_string(index++) + "]", key, negativeQuantities);
    }
}

} // namespace

// The walk starts with an empty path and key, so a body that is a bare number is held to the limit
// for figures. `negativeQuantities` lets quantities go below zero for the whole body, not for
// single fields.
void refuseUnholdableNumbers(const json &body, bool negativeQuantities)
{
    walk(body, "", "", negativeQuantities);
}

} // namespace zavo::server
