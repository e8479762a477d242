#pragma once

// "Édition des avoirs" of the sales home: credits a whole customer invoice or
// a whole confirmed sale and re-bills the credited sales.
#include "pages/document_editor/rebilling/credit_note_edition_view.h"

namespace zavo {

class SaleCreditNoteEditionView : public CreditNoteEditionView
{
public:
    explicit SaleCreditNoteEditionView(QWidget *parent = nullptr);
};

} // namespace zavo
