#include "pages/sale/sale_detail_view/sub_page/sale_print_traceability_label_page.h"

#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "services/print/print_service.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QPointer>

namespace zavo {

SalePrintTraceabilityLabelPage::SalePrintTraceabilityLabelPage(qint64 saleDetailId, QWidget *parent)
    : LabelPrintPage(kDocumentType, QStringLiteral("salePrintTraceabilityLabelPage"), parent)
    , m_saleDetailId(saleDetailId)
{}

QFuture<std::optional<bool>> SalePrintTraceabilityLabelPage::showDialog(QWidget *context,
                                                                        qint64 saleDetailId)
{
    auto *page = new SalePrintTraceabilityLabelPage(saleDetailId);
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    // The same title in both languages.
    return DialogHelper::custom<bool>(context,
                                      new ZavoDialogModalHeader(
                                          QStringLiteral("Étiquette de traçabilité")),
                                      page,
                                      options);
}

QFuture<std::optional<FileResponse>> SalePrintTraceabilityLabelPage::fetchLabel(
    std::optional<double> widthMm, std::optional<double> heightMm)
{
    QPointer<QWidget> guard(this);
    return PrintService::getSaleTraceabilityLabel(m_saleDetailId, heightMm, widthMm)
        .then([guard](const ZavoResponseDTO<FileResponse> &reply) {
            return ApiHelpers::readResponse(reply, guard.data(), false, true).result();
        });
}

QFuture<bool> SalePrintTraceabilityLabelPage::printTo(const QString &printer)
{
    QPointer<SalePrintTraceabilityLabelPage> self(this);
    return sendLabel(printer).then([self] {
        if (self)
            self->closeDialog(true);
        return true;
    });
}

void SalePrintTraceabilityLabelPage::printedFromPreview(bool direct)
{
    if (direct)
        closeDialog(true);
    else
        closeDialog();
}

} // namespace zavo

#include "moc_sale_print_traceability_label_page.cpp"
