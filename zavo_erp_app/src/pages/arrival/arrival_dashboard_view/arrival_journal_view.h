#pragma once

// The purchase journal: the supplier invoices of a date range for a range of
// supplier codes, optionally by their accounting export, previewed as the
// server's PDF.
#include "pages/common/partner_journal_view.h"

namespace zavo {

class ArrivalJournalView : public PartnerJournalView
{
    Q_OBJECT
public:
    explicit ArrivalJournalView(QWidget *parent = nullptr);
};

} // namespace zavo
