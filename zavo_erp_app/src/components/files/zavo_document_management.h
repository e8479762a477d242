#pragma once

#include "components/files/attachment_panel.h"

namespace zavo {

// The documents tab of a record: any kind of file, previewed as a picture,
// a PDF or text where it can be.
class ZavoDocumentManagement : public AttachmentPanel
{
    Q_OBJECT
public:
    ZavoDocumentManagement(const QString &entityType,
                           qint64 entityId,
                           bool showCategoryFilter,
                           QWidget *parent = nullptr)
        : AttachmentPanel(AttachmentKind::documents, entityType, entityId, showCategoryFilter, parent)
    {
        setObjectName(QStringLiteral("ZavoDocumentManagement"));
    }
};

} // namespace zavo
