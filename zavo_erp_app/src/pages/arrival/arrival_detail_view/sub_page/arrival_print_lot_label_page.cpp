/*
 * Fetches the lot label for the preview and runs a direct print as a chain of futures. printLabels
 * turns the box count into a number of copies, asks about large runs, then hands over to
 * sendCopies, which calls itself after each job until none remain. The label comes from the print
 * service or from the source set with setLabelSource. Since the page can be gone while a job is
 * under way, the steps hold it through a QPointer and test it before use.
 */
#include "pages/arrival/arrival_detail_view/sub_page/arrival_print_lot_label_page.h"

#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "services/print/print_service.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QPointer>

#include <cmath>

namespace zavo {

namespace {

ArrivalPrintLotLabelPage::LabelSource &arrivalLabelSource()
{
    static ArrivalPrintLotLabelPage::LabelSource source;
    return source;
}

QFuture<std::optional<FileResponse>> arrivalLabelFromServer(QWidget *context,
                                                            qint64 lotId,
                                                            std::optional<double> width,
                                                            std::optional<double> height)
{
    // An empty std::function counts as no source, so passing one to setLabelSource brings the
    // print service back.
    if (const auto &source = arrivalLabelSource())
        return source(context, lotId, width, height);
    QPointer<QWidget> guard(context);
    return PrintService::printArrivalLabel(lotId, width, height)
        .then([guard](const ZavoResponseDTO<FileResponse> &reply) {
            return ApiHelpers::readResponse(reply, guard.data(), false, true).result();
        });
}

} // namespace

ArrivalPrintLotLabelPage::ArrivalPrintLotLabelPage(qint64 lotId, double labelCount, QWidget *parent)
    : LabelPrintPage(kDocumentType, QStringLiteral("arrivalPrintLotLabelPage"), parent)
    , m_lotId(lotId)
    , m_labelCount(labelCount)
{}

QFuture<std::optional<FileResponse>> ArrivalPrintLotLabelPage::fetchLabel(std::optional<double> widthMm,
                                                                          std::optional<double> heightMm)
{
    return arrivalLabelFromServer(this, m_lotId, widthMm, heightMm);
}

QFuture<void> ArrivalPrintLotLabelPage::showDialog(QWidget *context, qint64 lotId, double labelCount)
{
    auto *page = new ArrivalPrintLotLabelPage(lotId, labelCount);
    return DialogHelper::customDialog(context,
                                      new ZavoDialogModalHeader(tx("Lot infos", "Informations lot")),
                                      page)
        .then([](std::optional<QVariant>) {});
}

void ArrivalPrintLotLabelPage::setLabelSource(LabelSource source)
{
    arrivalLabelSource() = std::move(source);
}

int ArrivalPrintLotLabelPage::labelsFor(double labelCount)
{
    // Written as a negated test so that NaN gives 0 as well; the conversion to int below would be
    // undefined for it. 0.2 boxes give 1 label.
    if (!(labelCount > 0))
        return 0;
    return int(std::ceil(labelCount));
}

QFuture<bool> ArrivalPrintLotLabelPage::printLabels(const QString &printer)
{
    const int count = labelsFor(m_labelCount);
    QPointer<ArrivalPrintLotLabelPage> self(this);
    auto send = [self, printer, count]() -> QFuture<bool> {
        if (!self)
            return QtFuture::makeReadyFuture(false);
        return self->sendCopies(printer, count).then([self] {
            if (self)
                self->closeDialog();
            return true;
        });
    };
    // The limit itself passes without a question: 50 boxes print at once, 50.5 are rounded up to
    // 51 and ask first.
    if (count <= kConfirmAbove)
        return send();
    // A box count typed by mistake would otherwise spool thousands of jobs.
    return DialogHelper::confirm(this,
                                 tx("Print %1 lot labels?", "Imprimer %1 étiquettes de lot ?")
                                     .arg(count),
                                 tx("Lot labels", "Étiquettes de lot"))
        .then(this, [send](std::optional<bool> yes) -> QFuture<bool> {
            // A confirmation closed without an answer holds no value and counts as a refusal:
            // nothing is sent and the dialog stays open.
            if (yes.value_or(false))
                return send();
            return QtFuture::makeReadyFuture(false);
        })
        .unwrap();
}

// With 3 remaining it sends one job, then calls itself with 2, 1 and 0, and the last call ends the
// chain. The next job starts after the previous future has finished, so the jobs keep their order.
QFuture<void> ArrivalPrintLotLabelPage::sendCopies(QString printer, int remaining)
{
    if (remaining <= 0 || !label())
        return QtFuture::makeReadyFuture();
    QPointer<ArrivalPrintLotLabelPage> self(this);
    return sendLabel(printer)
        .then([self, printer, remaining]() -> QFuture<void> {
            if (!self)
                return QtFuture::makeReadyFuture();
            return self->sendCopies(printer, remaining - 1);
        })
        .unwrap();
}

} // namespace zavo

#include "moc_arrival_print_lot_label_page.cpp"
