#pragma once

// The creation dialogs of documents and customers come with their editors;
// until then their helpers open this dialog, which names the view to come and
// closes without creating anything.
#include <QFuture>
#include <QString>

class QWidget;

namespace zavo {

QFuture<void> openCreationStandIn(QWidget *context,
                                  const QString &title,
                                  const QString &viewName,
                                  const QString &detail);

} // namespace zavo
