#pragma once

// The circled "i" of an information button or hint, in a grey that reads on
// the theme's fills: a drawn mark, not the thin letter of a font.
#include <QPixmap>

class QToolButton;

namespace zavo {

QPixmap infoMarkPixmap(int side, qreal ratio);
// `button` shows the mark, `side` pixels square, drawn again on each change of theme.
void setInfoMarkIcon(QToolButton *button, int side);

} // namespace zavo
