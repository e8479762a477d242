#pragma once
// A received goods receipt of the demo's fruit supplier, made through the
// server: what the supplier-invoice control offers to invoice.
#include "integration_fixture.h"
#include "models/arrival/arrival_detail_bodies.h"
#include "models/arrival/arrival_header_bodies.h"
#include "services/arrival/arrival_service.h"

namespace zavo::testing::fruit_receipts {

constexpr qint64 kSupplierId = 9; // F0009, France, payment at 30 days
constexpr qint64 kApplesId = 25;  // FRUI01, reduced rate 5.5 %

// The receipt's id: one box of `kilos` of apples at 1.10, received in the
// main warehouse; 0 when the server refuses it.
inline qint64 received(double kilos)
{
    ArrivalHeaderCreate create = ArrivalHeaderCreate::create(QStringLiteral("C"));
    create.supplierId = kSupplierId;
    const auto header = awaited(ArrivalService::createArrival(create));
    EXPECT_TRUE(header.response) << header.getErrorMessage().toStdString();
    if (!header.response)
        return 0;
    NewArrivalDetail line;
    line.headerId = header.response->id;
    line.productId = kApplesId;
    line.status = QStringLiteral("C");
    line.box = 1;
    line.weight = kilos;
    line.priceEntry = 1.10;
    line.warehouseId = 1;
    EXPECT_TRUE(awaited(ArrivalService::createArrivalDetail(line)).response);
    return header.response->id;
}

} // namespace zavo::testing::fruit_receipts
