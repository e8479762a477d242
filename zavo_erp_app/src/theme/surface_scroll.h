#pragma once

class QScrollArea;
class QWidget;

namespace zavo {

// A frameless scroll area of `content` that lets the surface it lies on (a
// card, a dialog) show through it in either theme. QScrollArea::setWidget
// turns the content's fill on, in the window colour, which is the page's
// colour and not the card's.
QScrollArea *surfaceScroll(QWidget *content, QWidget *parent);

} // namespace zavo
