#pragma once
// The header deposits of a sales document: the shared list and form, with
// line amounts rounded to cents.
#include "models/sale/sale_header.h"
#include "pages/document_editor/header_extras/document_header_deposits_view.h"

namespace zavo {

class SaleHeaderDepositsView : public DocumentHeaderDepositsView
{
    Q_OBJECT
public:
    SaleHeaderDepositsView(qint64 headerId, const QList<SaleDeposit> &deposits, QWidget *parent = nullptr);

    static QFuture<std::optional<QList<SaleDeposit>>> show(QWidget *context,
                                                           qint64 headerId,
                                                           const QList<SaleDeposit> &deposits);

protected:
    DocumentHeaderDepositView *createForm(const std::optional<DocumentDeposit> &line,
                                          qint64 headerId) const override;
};

class SaleHeaderDepositView : public DocumentHeaderDepositView
{
    Q_OBJECT
public:
    SaleHeaderDepositView(std::optional<SaleDeposit> line, qint64 headerId, QWidget *parent = nullptr);

    // The line the form makes, its amount rounded to cents.
    static SaleDeposit buildDeposit(const std::optional<SaleDeposit> &edited,
                                    qint64 headerId,
                                    std::optional<qint64> productId,
                                    const std::optional<DepositProduct> &product,
                                    double quantity,
                                    double unitPrice);
};

} // namespace zavo
