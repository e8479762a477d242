/*
 * Keeps one picker for the whole program in a single static slot, which starts as the system
 * dialog; current() reads it and setCurrent() overwrites it.
 */
#include "components/files/file_open_picker.h"

#include "helpers/file_dialog.h"

namespace zavo {

namespace {

QFuture<std::optional<FileHandle>> systemOpenPicker(QWidget *context, const QStringList &extensions)
{
    return openFileDialog(context, {FileDialogRequest::Mode::openOne, {}, {}, extensions})
        .then([](const QStringList &paths) {
            return paths.isEmpty() ? std::nullopt
                                   : std::optional<FileHandle>(FileHandle::fromPath(paths.first()));
        });
}

FileOpenPicker &pickerInForce()
{
    // current() returns a reference to this very object, so a reference kept by a caller shows
    // later replacements too.
    static FileOpenPicker picker = &systemOpenPicker;
    return picker;
}

} // namespace

const FileOpenPicker &FileOpenPickers::current()
{
    return pickerInForce();
}

void FileOpenPickers::setCurrent(FileOpenPicker picker)
{
    pickerInForce() = picker ? std::move(picker) : FileOpenPicker(&systemOpenPicker);
}

} // namespace zavo
