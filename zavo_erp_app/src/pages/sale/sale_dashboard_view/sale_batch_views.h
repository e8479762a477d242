#pragma once

class QWidget;

namespace zavo {

// The batch screens the sales home opens in its dialogs. Each is built
// without arguments; the dialog owns what it returns.
QWidget *createSaleImportView();
QWidget *createSaleJournalView();
QWidget *createSalePreparationPinsView();
QWidget *createSaleDeliveryNoteEditionView();
QWidget *createSaleInvoiceEditionView();
QWidget *createSaleInvoiceStatementEditionView();
QWidget *createSaleMassDocumentEditionView();
QWidget *createSaleCreditNoteEditionView();
QWidget *createSaleDuplicationView();
QWidget *createSaleMassPreparationView();
QWidget *createSalePickingNoteView();

} // namespace zavo
