#pragma once
// The "Documents" tab of a document editor: the files attached to the open
// document, in the shared attachment panel. Built once the document is
// loaded; a re-read keeps the document's id, so the panel stays as it is.
#include <QString>
#include <QWidget>

namespace zavo {

class ZavoDocumentManagement;

class DocumentAttachmentsView : public QWidget
{
    Q_OBJECT
public:
    // `entityType` is the attachment owner's kind ("SALE_HEADER", "ARRIVAL_HEADER").
    DocumentAttachmentsView(const QString &entityType, qint64 entityId, QWidget *parent = nullptr);

    ZavoDocumentManagement *panel() const { return m_panel; }

private:
    ZavoDocumentManagement *m_panel = nullptr;
};

} // namespace zavo
