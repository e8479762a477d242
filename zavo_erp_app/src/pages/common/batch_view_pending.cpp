#include "pages/common/batch_view_pending.h"

#include <QLabel>

namespace zavo {

QWidget *pendingBatchView(const QString &name)
{
    auto *label = new QLabel(QObject::tr("%1: not available in this version").arg(name));
    label->setObjectName(QStringLiteral("pendingBatchView"));
    label->setMargin(24);
    return label;
}

} // namespace zavo
