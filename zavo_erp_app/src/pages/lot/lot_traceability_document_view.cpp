/*
 * Collects an arrival period and an optional supplier, then fetches the traceability PDF for them
 * and shows it. The fields report through signals or a callback to the setters, which keep the
 * accepted values in members; generateDocument() reads those members, not the fields. While a
 * request runs, m_generating blocks another one, and it is released once the answer has been read,
 * whether or not it holds a file.
 */
#include "pages/lot/lot_traceability_document_view.h"

#include "components/selectors/zavo_supplier_selector.h"
#include "components/zavo_date_form_field.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "models/stock/lot_traceability_parameters.h"
#include "services/print/print_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

LotTraceabilityDocumentView::LotTraceabilityDocumentView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("lotTraceabilityDocument"));
    setFixedWidth(500);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tx("Arrival period", "Période d'arrivage")));
    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(tx("From", "De")));
    m_startField = new ZavoDateFormField;
    m_startField->setObjectName(QStringLiteral("lotTraceabilityFrom"));
    period->addWidget(m_startField, 1);
    period->addWidget(new QLabel(tx("To", "À")));
    m_endField = new ZavoDateFormField;
    m_endField->setObjectName(QStringLiteral("lotTraceabilityTo"));
    period->addWidget(m_endField, 1);
    layout->addLayout(period);
    // No date is invalid: the field is marked, without a message.
    for (ZavoDateFormField *field : {m_startField, m_endField}) {
        // The validator's result is the error: nullopt means valid, while an empty string is still
        // an error, which is how a missing date gets marked without text.
        field->setValidator([](const ZavoDateFormField::Date &date) -> std::optional<QString> {
            return date ? std::nullopt : std::optional<QString>(QString());
        });
        field->setShowErrorText(false);
        field->setAutovalidateMode(ZavoAutovalidateMode::OnUserInteraction);
    }
    connect(m_startField,
            &ZavoDateFormField::dateCommitted,
            this,
            &LotTraceabilityDocumentView::setStart);
    connect(m_endField,
            &ZavoDateFormField::dateCommitted,
            this,
            &LotTraceabilityDocumentView::setEnd);

    layout->addWidget(new QLabel(tx("Supplier (all if empty)", "Fournisseur (tous si vide)")));
    auto *supplierRow = new QHBoxLayout;
    SupplierSelectorOptions options;
    options.showTitle = false;
    // The selector reports its choice through this callback, not a signal; an empty optional means
    // that no supplier is chosen.
    m_supplierField = new ZavoSupplierSelector(options,
                                               [this](const std::optional<Supplier> &supplier) {
                                                   setSupplier(supplier);
                                               });
    m_supplierField->setObjectName(QStringLiteral("lotTraceabilitySupplier"));
    supplierRow->addWidget(m_supplierField, 1);
    m_supplierName = new QLabel;
    m_supplierName->setObjectName(QStringLiteral("lotTraceabilitySupplierName"));
    supplierRow->addWidget(m_supplierName, 2);
    layout->addLayout(supplierRow);

    m_ok = new ZavoElevatedButton(QStringLiteral("Ok"));
    m_ok->setObjectName(QStringLiteral("lotTraceabilityOk"));
    connect(m_ok, &QAbstractButton::clicked, this, &LotTraceabilityDocumentView::generateDocument);
    layout->addWidget(m_ok, 0, Qt::AlignRight);
}

void LotTraceabilityDocumentView::open(QWidget *context)
{
    DialogHelper::customDialog(context,
                               new ZavoDialogModalHeader(
                                   tx("Traceability document", "Document de traçabilité")),
                               new LotTraceabilityDocumentView);
}

// An entry that gives no date keeps the date held; the end is never before the start.
void LotTraceabilityDocumentView::setStart(const std::optional<QDateTime> &date)
{
    if (date)
        m_start = date;
    // The held date is written back even when none was given, so a field that was emptied shows
    // again the date that will be sent.
    m_startField->setValue(m_start);
    m_endField->setFirstDate(m_start);
}

void LotTraceabilityDocumentView::setEnd(const std::optional<QDateTime> &date)
{
    // An end before the start is refused and the field goes back to the end held before. With a
    // start on the 10th, the 10th is accepted and the 9th is not; without a start any end is
    // accepted.
    if (date && (!m_start || *date >= *m_start))
        m_end = date;
    m_endField->setValue(m_end);
}

void LotTraceabilityDocumentView::setSupplier(const std::optional<Supplier> &supplier)
{
    // An empty supplier is stored as well, which widens the document to all suppliers and blanks
    // the name.
    m_supplier = supplier;
    m_supplierName->setText(supplier ? supplier->companyName : QString());
}

void LotTraceabilityDocumentView::generateDocument()
{
    // validate() returns the error, so no result means valid. Both fields are validated before the
    // test below, so that two missing dates are both marked at the first click.
    const bool startValid = !m_startField->validate();
    const bool endValid = !m_endField->validate();
    // The members are tested besides the fields because they are dereferenced below.
    if (!startValid || !endValid || !m_start || !m_end || m_generating)
        return;
    m_generating = true;
    DialogHelper::showLoadingDialog(this);
    LotTraceabilityParameters parameters;
    parameters.dateFrom = ZavoDateTime::fromQDateTime(*m_start);
    parameters.dateTo = ZavoDateTime::fromQDateTime(*m_end);
    // Without a supplier the id is left as the parameters were constructed, so no supplier is
    // named in the request.
    if (m_supplier)
        parameters.supplierId = m_supplier->id;
    PrintService::getLotTraceability(parameters)
        .then(this, [this](ZavoResponseDTO<FileResponse> answer) {
            ApiHelpers::readResponse(answer, this, false, true)
                .then(this, [this](std::optional<FileResponse> file) {
                    // The loading dialog is closed and the flag released before the file is looked
                    // at, so after a failure the user can press the button again.
                    DialogHelper::hideLoadingDialog();
                    m_generating = false;
                    if (file)
                        Utils::displayPdfView(this,
                                              tx("Lot traceability", "Traçabilité des lots"),
                                              file->content,
                                              file->filename);
                });
        });
}

} // namespace zavo

#include "moc_lot_traceability_document_view.cpp"
