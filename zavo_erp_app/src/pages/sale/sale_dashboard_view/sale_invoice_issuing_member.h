#pragma once

// The invoice member of the document issuing run: invoices are mailed with
// the "SALE_INVOICE" template, fetched as "facture.pdf", labelled by their
// reference, and each printed or saved invoice is followed by the delivery
// notes it bills. The same member serves new invoices and reissues; only
// the wording of the summaries differs ("created" or "reissued").
#include "models/common/invoice_information.h"
#include "pages/common/issuing_run/document_issuing_run.h"
#include "pages/sale/sale_dashboard_view/sale_invoice_issuing.h"

#include <QList>

#include <memory>

namespace zavo {

class SaleInvoiceIssuingMember
{
public:
    enum class Mode { issue, reissue };
    struct Choices
    {
        bool attachDeliveryNotes = false; // to the mails
        bool printDeliveryNotes = false;  // after each printed invoice
        bool pdfDeliveryNotes = false;    // after each saved invoice
    };

    explicit SaleInvoiceIssuingMember(Mode mode);

    // The invoices of the run: the chosen ones, or those the creation answered.
    void setInvoices(const QList<InvoiceInformation> &invoices);

    IssuingRunMember member(const Choices &choices) const;
    IssuingRunTexts texts() const;

    static IssuingDocument documentOf(const InvoiceInformation &invoice);
    static QList<IssuingDocument> documentsOf(const QList<InvoiceInformation> &invoices);

private:
    QString rangeOf(const QList<IssuingDocument> &documents) const;

    Mode m_mode;
    std::shared_ptr<QList<InvoiceInformation>> m_invoices;
};

} // namespace zavo
