#pragma once
// The taxes of the open sale: the customer tax profile and VAT regime the
// document carries, on the shared tax sheet. Both fields are read-only on an
// invoiced document.
#include "pages/document_editor/header/document_tax_info_page.h"

namespace zavo {

class SaleDetailChangeNotifier;

class SaleTaxInfoPage : public DocumentTaxInfoPage
{
    Q_OBJECT
public:
    // `backend` serves both value lists (the value-list service by default).
    SaleTaxInfoPage(SaleDetailChangeNotifier &provider,
                    bool readOnly,
                    QWidget *parent = nullptr,
                    ValueListBackendPtr backend = {});

    // The dialog "Application des taxes" over `context`; ends when it closes.
    static QFuture<void> open(QWidget *context, SaleDetailChangeNotifier &provider, bool readOnly);
};

} // namespace zavo
