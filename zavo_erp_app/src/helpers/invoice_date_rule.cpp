#include "helpers/invoice_date_rule.h"

#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "services/sale/sale_service.h"

#include <QPointer>

namespace zavo {

namespace InvoiceDateRule {

bool isBeforeLast(const ZavoDateTime &invoiceDate, const std::optional<ZavoDateTime> &lastInvoiceDate)
{
    return lastInvoiceDate
           && invoiceDate.toLocal().toQDateTime().date()
                  < lastInvoiceDate->toLocal().toQDateTime().date();
}

QString refusalMessage()
{
    return tx("The invoicing date cannot be earlier than the last invoicing date.",
              "La date de facturation ne peut pas être avant la dernière facturation.");
}

QFuture<bool> confirmInOrder(QWidget *context, const ZavoDateTime &invoiceDate)
{
    QPointer<QWidget> guard(context);
    return SaleService::getLastInvoiceDate().then(
        [guard, invoiceDate](const ZavoResponseDTO<ZavoDateTime> &last) {
            if (!guard)
                return false;
            if (last.error) {
                ApiHelpers::readResponse(last, guard.data(), false, true);
                return false;
            }
            if (isBeforeLast(invoiceDate, last.response)) {
                DialogHelper::error(guard.data(), refusalMessage(), tx("Error", "Erreur"));
                return false;
            }
            return true;
        });
}

} // namespace InvoiceDateRule

} // namespace zavo
