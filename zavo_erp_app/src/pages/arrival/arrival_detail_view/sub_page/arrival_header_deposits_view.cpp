/*
 * Adapts the shared deposit list and deposit form to purchase documents. The list dialog opened by
 * show calls createForm whenever the shared code needs a form, which is how the purchase form gets
 * used without the shared list knowing about it. List and form draw on the same options.
 */
#include "pages/arrival/arrival_detail_view/sub_page/arrival_header_deposits_view.h"

namespace zavo {

namespace {

// Both constructors read their options here, so a change reaches the list and the form together.
// The static buildDeposit does not: it passes its own false to the shared code.
DocumentHeaderDepositOptions arrivalDepositOptions()
{
    return {QStringLiteral("arrival"), false};
}

} // namespace

ArrivalHeaderDepositsView::ArrivalHeaderDepositsView(qint64 headerId,
                                               const QList<ArrivalDeposit> &deposits,
                                               QWidget *parent)
    : DocumentHeaderDepositsView(arrivalDepositOptions(), headerId, deposits, parent)
{}

QFuture<std::optional<QList<ArrivalDeposit>>> ArrivalHeaderDepositsView::show(
    QWidget *context, qint64 headerId, const QList<ArrivalDeposit> &deposits)
{
    return showDialog(context, new ArrivalHeaderDepositsView(headerId, deposits));
}

DocumentHeaderDepositView *ArrivalHeaderDepositsView::createForm(const std::optional<DocumentDeposit> &line,
                                                              qint64 headerId) const
{
    return new ArrivalHeaderDepositView(line, headerId);
}

ArrivalHeaderDepositView::ArrivalHeaderDepositView(std::optional<ArrivalDeposit> line,
                                             qint64 headerId,
                                             QWidget *parent)
    : DocumentHeaderDepositView(arrivalDepositOptions(), std::move(line), headerId, parent)
{}

// Static, so a line can be computed without a form on screen. The final false leaves the amount
// unrounded: 3 at 0.335 stays about 1.005.
ArrivalDeposit ArrivalHeaderDepositView::buildDeposit(const std::optional<ArrivalDeposit> &edited,
                                                qint64 headerId,
                                                std::optional<qint64> productId,
                                                const std::optional<DepositProduct> &product,
                                                double quantity,
                                                double unitPrice)
{
    return DocumentHeaderDepositView::buildDeposit(edited, headerId, productId, product, quantity,
                                                   unitPrice, false);
}

} // namespace zavo

#include "moc_arrival_header_deposits_view.cpp"
