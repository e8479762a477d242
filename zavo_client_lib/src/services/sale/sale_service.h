/*
 * Declares static calls that take ids, filters or request bodies and give back a QFuture whose
 * ZavoResponseDTO holds the typed answer. The calls differ mainly in what they return: a whole
 * header or line after most changes, a bool after confirmations and deletions, a count or list of
 * ids for bulk work. No state is kept between calls, so a caller that needs one change to precede
 * another has to wait for the first future before starting the second. A finished future does not
 * mean success: the envelope must be checked before its payload is used.
 */
#pragma once

#include "models/common/invoice_information.h"
#include "models/common/zavo_list.h"
#include "models/json/zavo_date_time.h"
#include "models/sale/sale_detail.h"
#include "models/sale/sale_detail_bodies.h"
#include "models/sale/sale_filters.h"
#include "models/sale/sale_header.h"
#include "models/sale/sale_header_bodies.h"
#include "models/sale/sale_invoice.h"
#include "models/sale/sale_invoice_statement.h"
#include "models/sale/sale_requests.h"
#include "models/sale/sale_synthesis.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>

namespace zavo {

// REST client of the server resource "/Sale": documents, lines, invoices,
// statements, credit notes and duplication. Each operation sends one request
// and never throws: failures come back as error envelopes.
class SaleService
{
public:
    // Default construction is ruled out because the class has no data members and its operations
    // are static; call them as SaleService::getSale(id).
    SaleService() = delete;

    // documents
    static QFuture<ZavoResponseDTO<ZavoList<SaleHeader>>> getSales(const SaleFilter &filter);
    // Document, line and invoice ids are all plain qint64, so the compiler does not notice when
    // one kind is passed for another; the parameter name is the only guide.
    static QFuture<ZavoResponseDTO<SaleHeader>> getSale(qint64 documentId);
    static QFuture<ZavoResponseDTO<SaleSynthesis>> getSaleSynthesis(qint64 documentId);
    // The argument is an invoice id, not a document id, and the answer is a list because one
    // invoice can cover several sales.
    static QFuture<ZavoResponseDTO<QList<SaleHeader>>> getSalesByInvoiceId(qint64 invoiceId);
    // Creation and update take separate body types, and neither is the SaleHeader that comes back,
    // so a header that was read has to be turned into the matching body before it is sent.
    static QFuture<ZavoResponseDTO<SaleHeader>> createSale(const SaleHeaderCreate &body);
    static QFuture<ZavoResponseDTO<SaleHeader>> updateSale(const SaleHeaderUpdate &body);
    // Both cost lists belong to the same header and go out together in one request, so there is no
    // intermediate state between two calls to handle.
    static QFuture<ZavoResponseDTO<SaleHeader>> updateSaleCosts(
        qint64 headerId,
        const QList<SaleTotalCost> &totalCosts,
        const QList<SaleUnitCost> &unitCosts);
    static QFuture<ZavoResponseDTO<SaleHeader>> updateSalePackagings(
        qint64 headerId, const QList<SaleHeaderPackaging> &packagings);
    // Unlike the cost and packaging updates, there is no separate id parameter: whatever the
    // change needs has to be inside the body.
    static QFuture<ZavoResponseDTO<SaleHeader>> changeCustomer(
        const SaleChangeCustomerParameters &body);
    static QFuture<ZavoResponseDTO<SaleHeader>> transformQuoteToSaleOrder(qint64 documentId);
    // Confirmation answers with a bool rather than the header, so a caller that shows the document
    // has to read it again with getSale to see its new state.
    static QFuture<ZavoResponseDTO<bool>> confirmSale(qint64 documentId);
    static QFuture<ZavoResponseDTO<bool>> deleteSale(qint64 documentId);
    // The number of open orders that were given their default round.
    static QFuture<ZavoResponseDTO<qint64>> assignDefaultDeliveryRoundToOpenOrders();
    // Which of `documentIds` have no e-mail recipient.
    static QFuture<ZavoResponseDTO<QList<qint64>>> getSalesWithoutDestination(
        const QList<qint64> &documentIds);

    // lines
    static QFuture<ZavoResponseDTO<ZavoList<SaleDetail>>> getSaleDetails(
        const SaleDetailFilter &filter);
    // Takes the id of the line itself; the lines of a document are searched through getSaleDetails
    // and its filter.
    static QFuture<ZavoResponseDTO<SaleDetail>> getSaleDetail(qint64 lineId);
    static QFuture<ZavoResponseDTO<SaleDetail>> createSaleDetail(const NewSaleDetail &body);
    static QFuture<ZavoResponseDTO<SaleDetail>> updateSaleDetail(const UpdateSaleDetail &body);
    // A move is described by its own body, whereas updateSaleDetailPosition needs just the line
    // and its new position.
    static QFuture<ZavoResponseDTO<SaleDetail>> moveSaleDetail(const MoveSaleDetail &body);
    // `position` counts from 1.
    static QFuture<ZavoResponseDTO<SaleDetail>> updateSaleDetailPosition(qint64 lineId,
                                                                         qint64 position);
    // Resets the line with all its lots.
    static QFuture<ZavoResponseDTO<SaleDetail>> resetDetail(qint64 lineId);
    static QFuture<ZavoResponseDTO<bool>> deleteSaleDetail(qint64 lineId);
    // The last 50 sales of a product to a customer.
    static QFuture<ZavoResponseDTO<QList<SaleHistory>>> getHistoric(qint64 customerId,
                                                                    qint64 productId);
    // Customer comes first and product second, as in getHistoric; both are qint64, so swapped
    // arguments still compile.
    static QFuture<ZavoResponseDTO<double>> getLastPrice(qint64 customerId, qint64 productId);

    // invoices, statements and accounting re-allocation
    static QFuture<ZavoResponseDTO<ZavoList<SaleInvoice>>> searchSaleInvoices(
        const SaleInvoiceFilters &filters);
    // One reference per invoice issued.
    static QFuture<ZavoResponseDTO<QList<InvoiceInformation>>> createSaleInvoice(
        const SaleInvoiceParameters &parameters);
    static QFuture<ZavoResponseDTO<ZavoDateTime>> getLastInvoiceDate();
    // The invoice counterpart of getSalesWithoutDestination: it expects invoice ids, not sale
    // document ids.
    static QFuture<ZavoResponseDTO<QList<qint64>>> getInvoicesWithoutDestination(
        const QList<qint64> &invoiceIds);
    static QFuture<ZavoResponseDTO<SaleInvoiceStatementList>> searchSaleInvoiceStatements(
        const SaleInvoiceStatementFilters &filters);
    // Works on one invoice and answers with a bool, while the period variant answers with a count.
    static QFuture<ZavoResponseDTO<bool>> reventilateSaleInvoiceById(qint64 invoiceId);
    // The number of invoices re-allocated.
    static QFuture<ZavoResponseDTO<qint64>> reventilateSaleInvoiceByPeriod(
        const SaleReventilateByPeriodRequest &request);

    // credit notes and duplication
    static QFuture<ZavoResponseDTO<SaleHeader>> newCreditNote(const SaleCreditNoteCreate &body);
    // Starts from a sale, where the next call starts from an invoice; both answer with a
    // SaleHeader, the same type that describes other sale documents.
    static QFuture<ZavoResponseDTO<SaleHeader>> newCreditNoteFromSale(
        const SaleNewCreditNoteFromSale &body);
    static QFuture<ZavoResponseDTO<SaleHeader>> newCreditNoteFromSaleInvoice(
        const SaleNewCreditNoteFromInvoice &body);
    static QFuture<ZavoResponseDTO<SaleHeader>> duplicateSale(
        const SaleDuplicateParameters &parameters);
    // Answers with a list of headers where duplicateSale gives one, so the two results are not
    // interchangeable.
    static QFuture<ZavoResponseDTO<QList<SaleHeader>>> duplicateSalesList(
        const SaleDuplicateListParameters &parameters);
};

} // namespace zavo
