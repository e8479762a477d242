#include "pages/document_editor/document_attachments_view.h"

#include "components/files/zavo_document_management.h"
#include "extensions/scale.h"

#include <QVBoxLayout>

namespace zavo {

DocumentAttachmentsView::DocumentAttachmentsView(const QString &entityType,
                                                 qint64 entityId,
                                                 QWidget *parent)
    : QWidget(parent)
{
    m_panel = new ZavoDocumentManagement(entityType, entityId, false, this);
    auto *layout = new QVBoxLayout(this);
    const int margin = int(Scale::of(this).sf(8));
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(m_panel);
}

} // namespace zavo

#include "moc_document_attachments_view.cpp"
