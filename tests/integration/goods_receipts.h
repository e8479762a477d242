#pragma once
// Goods receipts made through the server: a received purchase document whose
// lines put their goods into lots, what the supplier-invoice control then
// offers to invoice.
#include "integration_fixture.h"
#include "models/arrival/arrival_detail_bodies.h"
#include "models/arrival/arrival_header_bodies.h"
#include "services/arrival/arrival_service.h"

#include <QList>

namespace zavo::testing::goods_receipts {

constexpr qint64 kFruitSupplierId = 9; // F0009, France, payment at 30 days
constexpr qint64 kApplesId = 25;       // FRUI01, reduced rate 5.5 %, no lot management
constexpr qint64 kMainWarehouse = 1;

// One received line; apples into the main warehouse unless told otherwise.
struct ReceivedLine
{
    qint64 productId = kApplesId;
    double box = 0;
    double unit = 0;
    double weight = 0;
    double price = 1.10;
    qint64 warehouseId = kMainWarehouse;
    QString supplierReference;
    QString supplierLot;
};

// The receipt's id with its lines received, each answered line appended to
// `saved` when given; 0 when the server refuses the document.
inline qint64 received(qint64 supplierId,
                       const QList<ReceivedLine> &lines,
                       QList<ArrivalDetail> *saved = nullptr)
{
    ArrivalHeaderCreate create = ArrivalHeaderCreate::create(QStringLiteral("C"));
    create.supplierId = supplierId;
    const auto header = awaited(ArrivalService::createArrival(create));
    EXPECT_TRUE(header.response) << header.getErrorMessage().toStdString();
    if (!header.response)
        return 0;
    for (const ReceivedLine &entry : lines) {
        NewArrivalDetail line;
        line.headerId = header.response->id;
        line.productId = entry.productId;
        line.status = QStringLiteral("C");
        line.box = entry.box;
        line.unit = entry.unit;
        line.weight = entry.weight;
        line.priceEntry = entry.price;
        line.warehouseId = entry.warehouseId;
        if (!entry.supplierReference.isEmpty())
            line.supplierProductReference = entry.supplierReference;
        if (!entry.supplierLot.isEmpty())
            line.supplierLot = entry.supplierLot;
        const auto answer = awaited(ArrivalService::createArrivalDetail(line));
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        if (answer.response && saved)
            saved->append(*answer.response);
    }
    return header.response->id;
}

// One box of `kilos` of apples at 1.10 from the fruit supplier.
inline qint64 receivedApples(double kilos)
{
    return received(kFruitSupplierId, {ReceivedLine{.box = 1, .weight = kilos}});
}

// Ten boxes, 180 kg of apples at 1.10 from `supplierId`.
inline qint64 tenBoxesOfApples(qint64 supplierId = kFruitSupplierId)
{
    return received(supplierId, {ReceivedLine{.box = 10, .weight = 180}});
}

} // namespace zavo::testing::goods_receipts
