#pragma once

// The row of the arrival fast entry, without any widget: the line being keyed
// (a fresh line made from a product, or a copy of a listed line with the
// values of its status layer), its one quantity in the line's buy unit, the
// texts of the row's fields and the bodies that store it.
//
// The bodies carry the line's own tare, warehouse, fiscal status, free flag
// and use-by date: the row only changes the quantity, the price, the discount
// and the designation.
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "models/arrival/arrival_detail.h"
#include "models/arrival/arrival_detail_bodies.h"

#include <QMap>
#include <QString>

#include <optional>

namespace zavo {

struct Product;

namespace arrival_fast_keys {
inline const QString code = QStringLiteral("code");
inline const QString label1 = QStringLiteral("label1");
inline const QString lot = QStringLiteral("lot");
inline const QString quantity = QStringLiteral("quantity");
inline const QString buyUnit = QStringLiteral("buyUnit");
inline const QString unitPrice = QStringLiteral("unitPrice");
inline const QString discount = QStringLiteral("discount");
inline const QString netPrice = QStringLiteral("netPrice");
inline const QString totalPrice = QStringLiteral("totalPrice");
inline const QString addButton = QStringLiteral("addButton");

// Every text of the row, left to right.
QList<QString> all();
} // namespace arrival_fast_keys

// Decimals of the row's numeric fields, 3 for each one the product lacks.
struct ArrivalFastDecimals
{
    int box = 3;
    int unit = 3;
    int weight = 3;
    int volume = 3;
    int price = 3;

    static ArrivalFastDecimals of(const Product *product);
    bool operator==(const ArrivalFastDecimals &) const = default;
};

class ArrivalFastEntry
{
public:
    ArrivalFastEntry() = default;

    const std::optional<ArrivalDetail> &line() const { return m_line; }
    bool hasLine() const { return m_line.has_value(); }
    // No line, or a line the server has not stored yet.
    bool isNew() const { return !m_line || m_line->id == 0; }
    std::optional<double> quantity() const { return m_quantity; }
    QString text(const QString &key) const { return m_texts.value(key); }
    const QMap<QString, QString> &texts() const { return m_texts; }

    // The line field that holds the row's quantity for a buy unit base:
    // "weight" (W), "box" (B), "unit" (U), "volume" (V), "" otherwise.
    static QString quantityField(const QString &base);
    QString buyUnitBase() const;

    ZavoNumberTextInputFormatter priceFormatter() const;
    // None when the line's buy unit names no quantity field.
    std::optional<ZavoNumberTextInputFormatter> quantityFormatter() const;
    // 2 decimals, 7 integer digits, negatives allowed.
    static ZavoNumberTextInputFormatter totalFormatter();
    // The decimals of the product looked up last (3 each before any).
    void initFormatters(const Product *product);
    const ArrivalFastDecimals &decimals() const { return m_decimals; }

    // A new line made from a product; the formatters follow the product.
    void startNew(ArrivalDetail line, const Product &product);
    // A listed line: a deep copy with the quantities, price, discount, tare
    // and lot of its status layer (ordered "N", quoted "Q", else its own).
    void takeListed(const ArrivalDetail &item);
    // No line, no quantity, every text empty.
    void clear();

    // Writes the line into the texts of the row.
    void writeFields();
    // Net price and total from the quantity, the price and the discount;
    // nothing without a line or a quantity.
    void updatePrices();
    // The handler of a field with its text; false for a key without one, or
    // when there is no line to take it.
    bool submit(const QString &key, const QString &text);

    // The bodies that store the line as the row holds it, under the line's
    // status. The quantity is written into the buy-unit field first.
    NewArrivalDetail newBody(qint64 headerId) const;
    UpdateArrivalDetail updateBody() const;

private:
    ArrivalDetail lineToSend() const;
    QString numberText(std::optional<double> value, const ZavoNumberTextInputFormatter &formatter) const;

    std::optional<ArrivalDetail> m_line;
    std::optional<double> m_quantity;
    ArrivalFastDecimals m_decimals;
    QMap<QString, QString> m_texts;
};

} // namespace zavo
