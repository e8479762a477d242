#pragma once

// Fetches server-made PDF files of a batch, with a bounded number of requests
// under way, and prints them one by one in item order on one printer. Item
// i + 1 is never printed before item i, even when its file arrived first; a
// file that is missing, empty or refused by the printer fails only its item.
#include "models/file/file_response.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zavo {

class OrderedPrintRun
{
public:
    OrderedPrintRun() = delete;

    struct Options
    {
        int count = 0;
        // Most fetches under way at once. 1 fetches each item only when the
        // previous one has been printed.
        int inFlight = 1;
        QString printer;
        std::function<QFuture<std::optional<FileResponse>>(int index)> fetch;
        // The job's name; the server's file name when unset.
        std::function<QString(int index, const FileResponse &file)> jobName;
        // Before the run waits for item `index`'s file, and before it sends it.
        std::function<void(int index)> waiting;
        std::function<void(int index)> printing;
    };

    // Answers the indexes of the items not printed, in item order.
    static QFuture<QList<int>> start(Options options);

    // The printer configured for `documentType` (and, when `directOnly`, only if
    // direct printing is on for it), else the one the user picks; none when the
    // user picks none.
    static QFuture<std::optional<QString>> choosePrinter(QWidget *context,
                                                         const QString &documentType,
                                                         bool directOnly);

    // As choosePrinter; when the user picks none, an error says so and the
    // answer (none) comes once it is closed. None, silently, once `context` is gone.
    static QFuture<std::optional<QString>> choosePrinterOrWarn(QWidget *context,
                                                               const QString &documentType,
                                                               bool directOnly);

    // A fetch for Options: each item's file from `request`, its errors shown
    // on `context` as notifications.
    using FileRequest = std::function<QFuture<ZavoResponseDTO<FileResponse>>(int index)>;
    static std::function<QFuture<std::optional<FileResponse>>(int index)> readingEach(
        QWidget *context, FileRequest request);

    using Picker = std::function<QFuture<std::optional<QString>>(QWidget *context)>;
    // Replaces the system printer picker (tests); an empty one restores it.
    static void setPrinterPicker(Picker picker);
};

} // namespace zavo
