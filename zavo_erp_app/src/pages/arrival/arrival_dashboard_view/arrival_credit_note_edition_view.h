#pragma once

// "Édition des avoirs" of the arrivals home: credits a whole posted supplier
// invoice or a whole confirmed purchase document and re-bills the credited
// documents.
#include "pages/document_editor/rebilling/credit_note_edition_view.h"

namespace zavo {

class ArrivalCreditNoteEditionView : public CreditNoteEditionView
{
public:
    explicit ArrivalCreditNoteEditionView(QWidget *parent = nullptr);
};

} // namespace zavo
