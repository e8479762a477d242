#pragma once

class QWidget;

namespace zavo {

// The batch screens the arrivals home opens in its dialogs. Each is built
// without arguments; the dialog owns what it returns.
QWidget *createArrivalJournalView();
QWidget *createArrivalSupplyNoteEditionView();
QWidget *createArrivalCreditNoteEditionView();
QWidget *createArrivalDuplicationView();

} // namespace zavo
