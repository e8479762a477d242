#pragma once

#include "components/files/attachment_panel.h"

namespace zavo {

// The photos tab of a record: images only, each shown as a picture; kept
// apart from the record's documents even under the same entity type.
class ZavoPhotoManagement : public AttachmentPanel
{
    Q_OBJECT
public:
    ZavoPhotoManagement(const QString &entityType, qint64 entityId, QWidget *parent = nullptr)
        : AttachmentPanel(AttachmentKind::photos, entityType, entityId, true, parent)
    {
        setObjectName(QStringLiteral("ZavoPhotoManagement"));
    }
};

} // namespace zavo
