#pragma once

// Bodies that change the lines of a sales document; encoded only. The rank
// of a line never travels here (`position` is always null): it has its own
// update.
#include "models/sale/sale_detail.h"
#include "models/sale/sale_detail_sub_records.h"
#include "models/sale/sale_remainder.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// POST "/Sale/Detail/New".
struct NewSaleDetail
{
    qint64 headerId = 0;
    std::optional<qint64> position; // never filled
    qint64 productId = 0;
    std::optional<QString> commentCode;
    std::optional<qint64> lotId;
    QString status; // "Q", "N", "C" or "R"
    QString label1;
    QString label2;
    std::optional<qint64> warehouseId;
    std::optional<QString> preparationInstructions1;
    std::optional<QString> preparationInstructions2;
    double tare = 0;
    double box = 0;
    double unit = 0;
    double weight = 0;
    std::optional<double> waste;
    double volume = 0;
    double priceEntry = 0;
    bool isNetWeightPrice = false;
    bool isFree = false;
    std::optional<double> purchasePrice;
    double discount = 0;
    QString entryMode = QStringLiteral("UNIT"); // every new line is sent so
    std::optional<qint64> supplierId;
    std::optional<qint64> originId;
    std::optional<qint64> detailOriginId; // never filled
    std::optional<qint64> detailParentId; // never filled
    std::optional<SaleRemainder> remainder;

    // The body that saves the working line `line` (id 0) with `status`.
    static NewSaleDetail fromDetail(const SaleDetail &line, const QString &status);

    bool operator==(const NewSaleDetail &other) const;
};

// PUT "/Sale/Detail/Update": change a line, confirm it, record its back-order.
struct UpdateSaleDetail
{
    qint64 detailId = 0;
    std::optional<qint64> position; // never filled
    qint64 productId = 0;
    std::optional<qint64> lotId;
    QString status;
    QString label1;
    QString label2;
    QString preparationInstructions1;
    QString preparationInstructions2;
    double tare = 0;
    double box = 0;
    double unit = 0;
    double weight = 0;
    std::optional<double> waste;
    double volume = 0;
    double priceEntry = 0;
    bool isNetWeightPrice = false;
    bool isFree = false;
    std::optional<double> purchasePrice;
    double discount = 0;
    QString entryMode;
    std::optional<qint64> supplierId;
    std::optional<qint64> originId;
    std::optional<qint64> warehouseId;
    std::optional<QList<SaleDetailPart>> parts;
    std::optional<SaleRemainder> remainder;

    // The body that saves the stored line `line` with `status` and
    // `entryMode`. It carries the line's own flags, so a free line stays free
    // and a net-weight price stays on the net weight.
    static UpdateSaleDetail fromDetail(const SaleDetail &line,
                                       const QString &status,
                                       const QString &entryMode);

    bool operator==(const UpdateSaleDetail &other) const;
};

// POST "/Sale/Detail/Move".
struct MoveSaleDetail
{
    qint64 detailId = 0;
    qint64 destinationHeaderId = 0;
};

QString toString(const NewSaleDetail &value);
QString toString(const UpdateSaleDetail &value);
QString toString(const MoveSaleDetail &value);

} // namespace zavo
