#pragma once

// A save's file dialog answered at once, as a clerk who takes the name offered:
// the file goes into `dir` under that name, and `savedAs` says where.
#include "helpers/utils.h"

#include <QTemporaryDir>

namespace zavo::testing {

inline void saveOfferedFilesInto(const QTemporaryDir &dir, QString &savedAs)
{
    Utils::setSavePathPicker(
        [&dir, &savedAs](QWidget *, const QString &, const QString &offered, const QStringList &) {
            savedAs = dir.filePath(offered);
            return QtFuture::makeReadyFuture(std::optional<QString>(savedAs));
        });
}

} // namespace zavo::testing
