#pragma once
// The fees and charges of a purchase document header, from the purchase
// ("ARRIVAL") referential.
#include "models/arrival/arrival_header.h"
#include "pages/document_editor/header_extras/document_header_costs_view.h"

#include <QFuture>

namespace zavo {

using ArrivalHeaderCostsResult = DocumentHeaderCostsResult;

class ArrivalHeaderCostsView : public DocumentHeaderCostsView
{
    Q_OBJECT
public:
    ArrivalHeaderCostsView(const QList<ArrivalTotalCost> &totalCosts,
                           const QList<ArrivalUnitCost> &unitCosts,
                           QWidget *parent = nullptr);

    // Opens the dialog "Frais et charges"; none when it is dismissed.
    static QFuture<std::optional<ArrivalHeaderCostsResult>> show(
        QWidget *context, const QList<ArrivalTotalCost> &totalCosts, const QList<ArrivalUnitCost> &unitCosts);
};

} // namespace zavo
