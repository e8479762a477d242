#pragma once
// The tax regime of the open purchase document: the supplier tax profile and
// VAT regime the header carries, on the shared tax sheet. Both fields are
// read-only on an invoiced or validated document.
#include "pages/document_editor/header/document_tax_info_page.h"

namespace zavo {

class ArrivalDetailChangeNotifier;

class ArrivalTaxInfoPage : public DocumentTaxInfoPage
{
    Q_OBJECT
public:
    ArrivalTaxInfoPage(ArrivalDetailChangeNotifier &notifier,
                       bool readOnly,
                       QWidget *parent = nullptr,
                       ValueListBackendPtr backend = {});

    // The dialog "Application de la TVA" over `context`; ends when it closes.
    static QFuture<void> open(QWidget *context, ArrivalDetailChangeNotifier &notifier, bool readOnly);
};

} // namespace zavo
