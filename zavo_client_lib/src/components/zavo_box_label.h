#pragma once

#include "styles/rounded_box.h"

#include <QColor>
#include <QLabel>
#include <QMargins>

#include <optional>

namespace zavo {

// A label on a rounded box, as a style sheet of "background-color, border:
// Npx solid, border-radius, padding, color" shows it: the box from the
// rounded box cache, the text where the padding puts it, in its own colour.
// Painted without a sheet, the label costs no style-sheet rule at each paint.
class ZavoBoxLabel : public QLabel
{
public:
    explicit ZavoBoxLabel(QWidget *parent = nullptr);

    // The box under the text (its look is drawn as a style sheet draws it)
    // and the space between its border and the text.
    void setBox(const RoundedBoxLook &look, const QMargins &padding);
    const RoundedBoxLook &box() const { return m_look; }

    // The text's colour in every state; none: the palette's.
    void setTextColor(std::optional<QColor> color);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTextColor();
    void applyMargins();
    void applyIndent();

    RoundedBoxLook m_look;
    QMargins m_padding;
    std::optional<QColor> m_textColor;
};

} // namespace zavo
