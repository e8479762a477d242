#include "pages/sale/sale_dashboard_view/sale_journal_view.h"

#include "models/customer/customer.h"
#include "models/sale/sale_requests.h"
#include "services/print/print_service.h"

namespace zavo {

SaleJournalParameters SaleJournalView::parameters(const JournalBounds::Resolved &bounds)
{
    SaleJournalParameters body;
    body.dateFrom = bounds.dateFrom;
    body.dateTo = bounds.dateTo;
    body.customerCodeFrom = bounds.codeFrom;
    body.customerCodeTo = bounds.codeTo;
    body.exported = bounds.exported;
    return body;
}

SaleJournalView::SaleJournalView(QWidget *parent)
    : PartnerJournalView(
          {.picker = PickerKind::customer,
           .codeLabelEnglish = "Customer code",
           .codeLabelFrench = "Code client",
           .pickerTitleEnglish = "Customer selection",
           .pickerTitleFrench = "Sélection client",
           .previewTitleEnglish = "Sales log",
           .previewTitleFrench = "Journal des ventes",
           .codeOf =
               [](const std::any &record) {
                   const auto *customer = std::any_cast<Customer>(&record);
                   return customer ? customer->code : QString();
               },
           .print =
               [](const JournalBounds::Resolved &bounds) {
                   return PrintService::getSalesJournal(parameters(bounds));
               }},
          QStringLiteral("SaleJournalView"),
          parent)
{}

} // namespace zavo

#include "moc_sale_journal_view.cpp"
