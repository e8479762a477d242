#include "pages/arrival/arrival_dashboard_view/arrival_journal_view.h"

#include "models/arrival/arrival_invoice_control_parameters.h"
#include "models/supplier/supplier.h"
#include "services/print/print_service.h"

namespace zavo {

ArrivalJournalView::ArrivalJournalView(QWidget *parent)
    : PartnerJournalView(
          {.picker = PickerKind::supplier,
           .codeLabelEnglish = "Supplier code",
           .codeLabelFrench = "Code fournisseur",
           .pickerTitleEnglish = "Selection supplier",
           .pickerTitleFrench = "Sélection fournisseur",
           .previewTitleEnglish = "Arrivals log",
           .previewTitleFrench = "Journal des achats",
           .codeOf =
               [](const std::any &record) {
                   const auto *supplier = std::any_cast<Supplier>(&record);
                   return supplier ? supplier->code : QString();
               },
           .print =
               [](const JournalBounds::Resolved &bounds) {
                   ArrivalJournalParameters body;
                   body.dateFrom = bounds.dateFrom;
                   body.dateTo = bounds.dateTo;
                   body.supplierCodeFrom = bounds.codeFrom;
                   body.supplierCodeTo = bounds.codeTo;
                   body.exported = bounds.exported;
                   return PrintService::getArrivalsJournal(body);
               }},
          QStringLiteral("ArrivalJournalView"),
          parent)
{}

} // namespace zavo

#include "moc_arrival_journal_view.cpp"
