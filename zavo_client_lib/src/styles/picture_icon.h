#pragma once

// An icon made of one drawn picture that keeps its scaled and generated
// (disabled, active) copies to itself, and lets them go with the icon.
//
// QIcon(QPixmap) files every copy it paints in QPixmapCache under a name made
// of the picture's serial number and the application palette's; Qt 6.4 never
// forgets such a name (neither QPixmapCache::clear() nor its flushes remove
// it), and the client draws its icons anew for each page it builds: every
// session left a few hundred names behind, about 170 bytes each.
#include <QIcon>

class QPixmap;

namespace zavo {

QIcon pictureIcon(const QPixmap &picture);

// The picture icons alive and the copies they keep, for tests.
struct PictureIconCounts
{
    int iconsAlive = 0;
    int copiesKept = 0;
};
PictureIconCounts pictureIconCounts();

} // namespace zavo
