#pragma once

// The sales journal: the invoices of a date range for a range of customer
// codes, optionally by their accounting export, previewed as the server's PDF.
#include "pages/common/partner_journal_view.h"

namespace zavo {

struct SaleJournalParameters;

class SaleJournalView : public PartnerJournalView
{
    Q_OBJECT
public:
    explicit SaleJournalView(QWidget *parent = nullptr);

    static SaleJournalParameters parameters(const JournalBounds::Resolved &bounds);
};

} // namespace zavo
