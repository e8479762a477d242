#pragma once

// Sends a batch of server-made PDF documents straight to one printer, one
// after another, behind the loading dialog's progress, and closes with one
// summary. It knows nothing of the kind of document: the caller gives the
// items, how to fetch one item's file and how to name it.
#include "models/file/file_response.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zavo {

class MassPrintHelper
{
public:
    MassPrintHelper() = delete;

    // Answers the labels of the items not printed, in item order, once the
    // user has closed the summary. A fetch that yields no file or an empty
    // one, or whose fetch or printing fails, leaves its item not printed and
    // the batch goes on. An error raised by `label` ends the batch and
    // reaches the caller through the future. Without a printer nothing is
    // fetched and every label comes back, with no dialog.
    template<class T>
    static QFuture<QStringList> printDocuments(
        QWidget *context,
        std::function<QFuture<std::optional<FileResponse>>(const T &)> fetch,
        const QList<T> &items,
        std::function<QString(const T &)> label,
        const std::optional<QString> &printer)
    {
        const auto shared = std::make_shared<const QList<T>>(items);
        return printIndexed(
            context,
            int(items.size()),
            [shared, fetch](int i) { return fetch(shared->at(i)); },
            [shared, label](int i) { return label(shared->at(i)); },
            printer);
    }

    using IndexFetch = std::function<QFuture<std::optional<FileResponse>>(int)>;
    using IndexLabel = std::function<QString(int)>;
    static QFuture<QStringList> printIndexed(QWidget *context,
                                             int count,
                                             IndexFetch fetch,
                                             IndexLabel label,
                                             const std::optional<QString> &printer);

    // "Impression 2 / 12 (FA-0002)"
    static QString progressText(int k, int n, const QString &label);
};

} // namespace zavo
