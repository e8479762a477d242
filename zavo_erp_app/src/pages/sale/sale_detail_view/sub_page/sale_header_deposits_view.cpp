/*
 * Ties the shared deposit list and deposit form to sale documents. Both take their options from
 * one function, and the list creates the sale form through an override, so list and form work
 * under the same settings. Amounts are computed by the shared form code.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_header_deposits_view.h"

namespace zavo {

namespace {

// Used by both constructors below; a change here reaches the list and the form together.
DocumentHeaderDepositOptions saleDepositOptions()
{
    return {QStringLiteral("sale"), true};
}

} // namespace

SaleHeaderDepositsView::SaleHeaderDepositsView(qint64 headerId,
                                               const QList<SaleDeposit> &deposits,
                                               QWidget *parent)
    : DocumentHeaderDepositsView(saleDepositOptions(), headerId, deposits, parent)
{}

QFuture<std::optional<QList<SaleDeposit>>> SaleHeaderDepositsView::show(
    QWidget *context, qint64 headerId, const QList<SaleDeposit> &deposits)
{
    return showDialog(context, new SaleHeaderDepositsView(headerId, deposits));
}

// The shared list calls this when it needs a form, which is how a sale form appears in it. The
// form is returned without a parent.
DocumentHeaderDepositView *SaleHeaderDepositsView::createForm(const std::optional<DocumentDeposit> &line,
                                                              qint64 headerId) const
{
    return new SaleHeaderDepositView(line, headerId);
}

SaleHeaderDepositView::SaleHeaderDepositView(std::optional<SaleDeposit> line,
                                             qint64 headerId,
                                             QWidget *parent)
    : DocumentHeaderDepositView(saleDepositOptions(), std::move(line), headerId, parent)
{}

// The final true asks the shared code to round the amount to cents: 3 at 1.333 makes 3.999 and is
// stored as 4.00.
SaleDeposit SaleHeaderDepositView::buildDeposit(const std::optional<SaleDeposit> &edited,
                                                qint64 headerId,
                                                std::optional<qint64> productId,
                                                const std::optional<DepositProduct> &product,
                                                double quantity,
                                                double unitPrice)
{
    return DocumentHeaderDepositView::buildDeposit(edited, headerId, productId, product, quantity,
                                                   unitPrice, true);
}

} // namespace zavo

#include "moc_sale_header_deposits_view.cpp"
