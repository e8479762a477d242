#pragma once

#include "models/file/file_handle.h"

#include <QFuture>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace zavo {

// The system's file picker for one file to open: the chosen file, known by
// its path, or none when the user cancels. `extensions` (without dots)
// restrict the choice; empty allows any file.
using FileOpenPicker = std::function<
    QFuture<std::optional<FileHandle>>(QWidget *context, const QStringList &extensions)>;

class FileOpenPickers
{
public:
    FileOpenPickers() = delete;
    static const FileOpenPicker &current();
    // Replaces the system picker (tests); none restores it.
    static void setCurrent(FileOpenPicker picker);
};

} // namespace zavo
