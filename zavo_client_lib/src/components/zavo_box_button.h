#pragma once

#include "styles/rounded_box.h"

#include <QPushButton>

#include <optional>

namespace zavo {

// A push button whose rounded box, as its style sheet gives it ("background-
// color, border: Npx solid, border-radius"), is painted from the rounded box
// cache; the label, the focus frame, the size and the colours stay the
// style's. A sheet's border and radius were most of what such a button cost
// to paint, on every frame of the window around it.
//
// The box is painted so only while the button shows the look it was given
// (enabled, without a menu, not flat); in any other state the style paints
// the whole button as before.
class ZavoBoxButton : public QPushButton
{
public:
    explicit ZavoBoxButton(QWidget *parent = nullptr);

    // The box the sheet draws for the enabled button; none: the style's.
    void setBox(std::optional<RoundedBoxLook> look);
    const std::optional<RoundedBoxLook> &box() const { return m_look; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool paintsItsBox() const;

    std::optional<RoundedBoxLook> m_look;
};

} // namespace zavo
