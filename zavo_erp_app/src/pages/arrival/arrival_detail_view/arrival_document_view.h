#pragma once
// The "Documents" tab of the arrival editor: the files attached to the
// purchase document (entity "ARRIVAL_HEADER").
#include "pages/document_editor/document_attachments_view.h"

namespace zavo {

class ArrivalDetailChangeNotifier;

class ArrivalDocumentView : public DocumentAttachmentsView
{
    Q_OBJECT
public:
    explicit ArrivalDocumentView(ArrivalDetailChangeNotifier &notifier, QWidget *parent = nullptr);
};

} // namespace zavo
