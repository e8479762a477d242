#pragma once

// The small drawings of the profile views that the kit does not have.
#include <QColor>
#include <QIcon>

namespace zavo {

// An open eye while the password is shown in clear, a crossed eye while masked.
QIcon passwordVisibilityIcon(bool shownInClear, const QColor &colour, int size = 32);

} // namespace zavo
