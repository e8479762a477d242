#pragma once
// The fees and charges of a sales document header, from the sales referential.
#include "models/sale/sale_header.h"
#include "pages/document_editor/header_extras/document_header_costs_view.h"

#include <QFuture>

namespace zavo {

using SaleHeaderCostsResult = DocumentHeaderCostsResult;

class SaleHeaderCostsView : public DocumentHeaderCostsView
{
    Q_OBJECT
public:
    SaleHeaderCostsView(const QList<SaleTotalCost> &totalCosts,
                        const QList<SaleUnitCost> &unitCosts,
                        QWidget *parent = nullptr);

    // Opens the dialog "Frais et charges"; none when it is dismissed.
    static QFuture<std::optional<SaleHeaderCostsResult>> show(QWidget *context,
                                                              const QList<SaleTotalCost> &totalCosts,
                                                              const QList<SaleUnitCost> &unitCosts);
};

} // namespace zavo
