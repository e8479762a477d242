/*
 * Finds the font families of the interface and registers font files with Qt's font database when
 * the preferred family is not there yet. The family list is built on first use by loading from the
 * default folders, then adding fallbacks. The font database needs a QGuiApplication, so ask for
 * the families after it exists.
 */
#include "theme/interface_font.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace zavo {

bool InterfaceFont::load(const QStringList &folders)
{
    const QString family = QString::fromLatin1(kFamily);
    if (QFontDatabase::hasFamily(family))
        return true;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        // The text faces only: "InterDisplay-*" is a separate family.
        for (const QString &file : dir.entryList({QStringLiteral("Inter-*.otf"),
                                                  QStringLiteral("Inter-*.ttf"),
                                                  QStringLiteral("Inter.ttc"),
                                                  QStringLiteral("Inter.var.ttf")},
                                                 QDir::Files))
            QFontDatabase::addApplicationFont(dir.filePath(file));
    }
    // Asking the database again, instead of counting added files, covers a missing folder, an
    // unreadable file and a file that holds another family.
    return QFontDatabase::hasFamily(family);
}

QStringList InterfaceFont::defaultFolders()
{
    QStringList folders;
    // applicationDirPath() needs the application object; without one only the system folders are
    // listed.
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath() + QStringLiteral("/data/fonts");
    folders << QStringLiteral("/usr/share/fonts/opentype/inter")
            << QStringLiteral("/usr/share/fonts/truetype/inter");
    return folders;
}

const QStringList &InterfaceFont::families()
{
    // The result is kept for the whole process, so a font registered after the first call does not
    // change the list.
    static const QStringList list = [] {
        QStringList out;
        if (load(defaultFolders()))
            out << QString::fromLatin1(kFamily);
        const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        if (!system.isEmpty() && !out.contains(system))
            out << system;
        out << QStringLiteral("sans-serif");
        return out;
    }();
    return list;
}

} // namespace zavo
