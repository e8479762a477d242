/*
 * Offers the purchase side's server operations as static functions that answer through a QFuture,
 * so a call returns before its result is known. A finished future says only that an answer is in;
 * the ZavoResponseDTO inside it says whether the operation succeeded. Some operations hand back
 * the resulting header or line, others only a bool, after which a caller's own copy of the
 * document may be out of date. The class declares no state, so when one call depends on another,
 * the caller must wait for the first future before starting the second.
 */
#pragma once

#include "models/arrival/arrival_detail.h"
#include "models/arrival/arrival_detail_bodies.h"
#include "models/arrival/arrival_filter.h"
#include "models/arrival/arrival_header.h"
#include "models/arrival/arrival_header_bodies.h"
#include "models/arrival/arrival_invoice.h"
#include "models/arrival/arrival_invoice_control_parameters.h"
#include "models/arrival/arrival_invoice_preview.h"
#include "models/arrival/arrival_requests.h"
#include "models/arrival/arrival_synthesis.h"
#include "models/common/zavo_list.h"
#include "models/json/zavo_date_time.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>

namespace zavo {

// REST client of the server resource "/Arrival": purchase documents, their
// lines, supplier invoices, credit notes and duplication. Each operation
// sends one request and never throws: failures come back as error envelopes.
class ArrivalService
{
public:
    // The members are all static, so there is nothing to construct.
    ArrivalService() = delete;

    // documents
    static QFuture<ZavoResponseDTO<ZavoList<ArrivalHeader>>> getArrivals(const ArrivalFilter &filter);
    // Document, line, lot, invoice and supplier ids are all plain qint64: the compiler accepts one
    // kind in place of another.
    static QFuture<ZavoResponseDTO<ArrivalHeader>> getArrival(qint64 documentId);
    // There is no separate id argument, so the body itself must say which document it changes.
    static QFuture<ZavoResponseDTO<ArrivalHeader>> updateArrival(const ArrivalHeaderUpdate &body);
    static QFuture<ZavoResponseDTO<ArrivalSynthesis>> getArrivalSynthesis(qint64 documentId);
    // The purchase document whose line created the lot.
    static QFuture<ZavoResponseDTO<ArrivalHeader>> getArrivalByLotId(qint64 lotId);
    static QFuture<ZavoResponseDTO<ArrivalHeader>> createArrival(const ArrivalHeaderCreate &body);
    // The bool carries no header. To show the document's new state, read it again with getArrival.
    static QFuture<ZavoResponseDTO<bool>> confirmArrival(qint64 documentId);
    static QFuture<ZavoResponseDTO<bool>> validateArrival(qint64 documentId);
    static QFuture<ZavoResponseDTO<bool>> devalidateArrival(qint64 documentId);
    // Answers with a header, unlike the confirm and validate calls: continue with that one, not
    // with the copy held before the call.
    static QFuture<ZavoResponseDTO<ArrivalHeader>> transformQuoteToArrivalOrder(qint64 documentId);
    static QFuture<ZavoResponseDTO<bool>> deleteArrival(qint64 documentId);
    static QFuture<ZavoResponseDTO<ArrivalHeader>> updateArrivalCosts(
        qint64 documentId,
        const QList<ArrivalTotalCost> &totalCosts,
        const QList<ArrivalUnitCost> &unitCosts);
    static QFuture<ZavoResponseDTO<ArrivalHeader>> duplicateArrival(
        const ArrivalDuplicateParameters &parameters);
    // The whole batch shares one envelope, so an error is reported for the batch and not per
    // document.
    static QFuture<ZavoResponseDTO<QList<ArrivalHeader>>> duplicateArrivalsList(
        const ArrivalDuplicateListParameters &parameters);
    static QFuture<ZavoResponseDTO<ArrivalHeader>> newCreditNote(const ArrivalCreditNoteCreate &body);
    static QFuture<ZavoResponseDTO<ArrivalHeader>> newCreditNoteFromArrival(
        const ArrivalNewCreditNoteFromSale &body);
    static QFuture<ZavoResponseDTO<ArrivalHeader>> newCreditNoteFromInvoice(
        const ArrivalNewCreditNoteFromInvoice &body);
    // Which of `documentIds` have a supplier without e-mail destination.
    static QFuture<ZavoResponseDTO<QList<qint64>>> getArrivalsWithoutDestination(
        const QList<qint64> &documentIds);

    // lines
    static QFuture<ZavoResponseDTO<ZavoList<ArrivalDetail>>> getArrivalDetails(
        qint64 documentId, const ArrivalDetailFilter &filter);
    // A line is addressed by its own id alone, without the document's.
    static QFuture<ZavoResponseDTO<ArrivalDetail>> getArrivalDetail(qint64 lineId);
    static QFuture<ZavoResponseDTO<ArrivalDetail>> createArrivalDetail(const NewArrivalDetail &body);
    static QFuture<ZavoResponseDTO<ArrivalDetail>> updateArrivalDetail(
        const UpdateArrivalDetail &body);
    // `position` counts from 1.
    static QFuture<ZavoResponseDTO<ArrivalDetail>> updateArrivalDetailPosition(qint64 lineId,
                                                                               qint64 position);
    static QFuture<ZavoResponseDTO<bool>> deleteArrivalDetail(qint64 lineId);

    // supplier invoices
    static QFuture<ZavoResponseDTO<ZavoList<ArrivalInvoice>>> searchArrivalInvoices(
        const ArrivalInvoiceFilter &filter);
    static QFuture<ZavoResponseDTO<QList<ArrivalDeliveryNoteToInvoice>>> getDeliveryNotesToInvoice(
        const ArrivalToInvoiceFilter &filter);
    static QFuture<ZavoResponseDTO<ArrivalInvoicePreview>> previewArrivalInvoice(
        const ArrivalInvoicePreviewParameters &parameters);
    // Needs only a supplier and a date, so it can be asked before any invoice exists.
    static QFuture<ZavoResponseDTO<ZavoDateTime>> computeArrivalInvoiceDueDate(
        qint64 supplierId, const ZavoDateTime &invoiceDate);
    // The answer holds no id; the new invoice has to be found through searchArrivalInvoices.
    static QFuture<ZavoResponseDTO<bool>> createArrivalInvoice(
        const ArrivalInvoiceControlParameters &parameters);
    // Takes the invoice's id, not that of a purchase document.
    static QFuture<ZavoResponseDTO<bool>> deInvoiceArrival(qint64 invoiceId);
    // The number of invoices re-allocated. Waits as long as the sales one:
    // a period holds many invoices.
    static QFuture<ZavoResponseDTO<qint64>> reventilateArrivalInvoiceByPeriod(
        const ArrivalReventilateByPeriodRequest &request);
};

} // namespace zavo
