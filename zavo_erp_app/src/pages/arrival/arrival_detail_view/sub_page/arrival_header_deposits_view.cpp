#include "pages/arrival/arrival_detail_view/sub_page/arrival_header_deposits_view.h"

#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "pages/document_editor/header_extras/document_header_extras_kit.h"
#include "theme/components/zavo_dialog_modal_header.h"

namespace zavo {

namespace {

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
    auto *view = new ArrivalHeaderDepositsView(headerId, deposits);
    view->setMinimumWidth(int(Scale::of(context).sw(560)));
    return DialogHelper::custom<QList<ArrivalDeposit>>(context,
                                                    new ZavoDialogModalHeader(QStringLiteral("Consignes")),
                                                    view,
                                                    DocumentHeaderExtrasKit::dialogOptions());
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
