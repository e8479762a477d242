#pragma once
// Printing one server-made document of an open editor (sales or purchases):
// the file is fetched under the loading overlay, then sent straight to the
// printer configured for its document type, once per copy, when direct
// printing is on and that printer exists, or else shown in the preview with
// the copies preset. The editor's reload runs once the print is over.
#include "services/print/print_service.h"

#include <QFuture>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zavo {

class DocumentPrinting
{
public:
    DocumentPrinting() = delete;

    using Reload = std::function<QFuture<void>()>;

    // None on error, reported as a notification while `context` is there.
    static QFuture<std::optional<FileResponse>> fetchFile(QWidget *context, PrintService::File request);
    // A failed fetch prints nothing and does not reload.
    static QFuture<void> printFile(QWidget *context,
                                   PrintService::File request,
                                   const QString &documentType,
                                   const QString &title,
                                   int copies,
                                   Reload reload = {});
    // Always previewed, never reloaded.
    static QFuture<void> previewFile(QWidget *context, PrintService::File request, const QString &title);

    // The partner's own number when set, else the configured default for the
    // type, else 1; never below 1 (a partner's 0 gives 1, not the default).
    static int resolveCopies(std::optional<qint64> partnerCopies,
                             const QMap<QString, int> &defaults,
                             const QString &documentType);
};

} // namespace zavo
