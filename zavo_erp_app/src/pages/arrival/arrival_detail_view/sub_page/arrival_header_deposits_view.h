#pragma once
// The header deposits of a purchase document: the shared list and form, the
// line amount being quantity times unit price as it stands.
#include "models/arrival/arrival_header.h"
#include "pages/document_editor/header_extras/document_header_deposits_view.h"

namespace zavo {

class ArrivalHeaderDepositsView : public DocumentHeaderDepositsView
{
    Q_OBJECT
public:
    ArrivalHeaderDepositsView(qint64 headerId, const QList<ArrivalDeposit> &deposits, QWidget *parent = nullptr);

    static QFuture<std::optional<QList<ArrivalDeposit>>> show(QWidget *context,
                                                           qint64 headerId,
                                                           const QList<ArrivalDeposit> &deposits);

protected:
    DocumentHeaderDepositView *createForm(const std::optional<DocumentDeposit> &line,
                                          qint64 headerId) const override;
};

class ArrivalHeaderDepositView : public DocumentHeaderDepositView
{
    Q_OBJECT
public:
    ArrivalHeaderDepositView(std::optional<ArrivalDeposit> line, qint64 headerId, QWidget *parent = nullptr);

    // The line the form makes, its amount not rounded.
    static ArrivalDeposit buildDeposit(const std::optional<ArrivalDeposit> &edited,
                                    qint64 headerId,
                                    std::optional<qint64> productId,
                                    const std::optional<DepositProduct> &product,
                                    double quantity,
                                    double unitPrice);
};

} // namespace zavo
