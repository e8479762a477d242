#pragma once

#include <QStringList>

namespace zavo {

// The interface font: Inter when it can be loaded, else the system's sans
// font. Loaded once, the first time the families are asked for.
class InterfaceFont
{
public:
    static constexpr const char *kFamily = "Inter";

    // Families for QFont::setFamilies: Inter first when it is there, then the
    // system's general font.
    static const QStringList &families();

    // Registers the Inter files found in these folders unless the font
    // system already knows the family; true when Inter can be used.
    static bool load(const QStringList &folders);
    // Where the program looks: beside itself ("data/fonts") and the folder of
    // Debian's fonts-inter.
    static QStringList defaultFolders();
};

} // namespace zavo
