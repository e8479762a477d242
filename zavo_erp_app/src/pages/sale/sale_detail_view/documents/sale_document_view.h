#pragma once
// The "Documents" tab of the sale editor: the files attached to the sales document.
#include "pages/document_editor/document_attachments_view.h"

namespace zavo {

class SaleDetailChangeNotifier;

class SaleDocumentView : public DocumentAttachmentsView
{
    Q_OBJECT
public:
    explicit SaleDocumentView(SaleDetailChangeNotifier &provider, QWidget *parent = nullptr);
};

} // namespace zavo
