#pragma once

#include "models/file/file_handle.h"

#include <QFuture>
#include <QList>

#include <functional>

class QWidget;

namespace zavo {

// Opens a file picker for any number of files of any type; the chosen files,
// or none when cancelled. Replaceable so that tests choose the files.
using MailFilePicker = std::function<QFuture<QList<FileHandle>>(QWidget *context)>;

// The system's open dialog, opened (never executed).
QFuture<QList<FileHandle>> systemMailFilePicker(QWidget *context);

} // namespace zavo
