#pragma once

// A horizontal bar for a signed quantity against a maximum: it grows right of
// the centre line for a positive value (blue) and left of it for a negative
// one (red), never past the half it stands in. The lot pages draw one per
// warehouse: that warehouse's stock against the lot's total.
#include <QColor>
#include <QRectF>
#include <QWidget>

namespace zavo {

class BiDirectionalBar : public QWidget
{
    Q_OBJECT
public:
    struct Geometry
    {
        QRectF outline;    // no fill, corners of radius height / 2
        QRectF centreLine; // 2 pixels wide, in the middle
        QRectF bar;        // corners of radius height / 2; zero width for 0
        QColor barColour;
        qreal radius = 0;
    };

    static constexpr QRgb kPositiveColour = 0xFF2196F3;
    static constexpr QRgb kNegativeColour = 0xFFF44336;
    static constexpr QRgb kCentreLineColour = 0x33000000;

    explicit BiDirectionalBar(double value, double maximum, qreal height, QWidget *parent = nullptr);

    void setValue(double value);
    void setMaximum(double maximum);
    double value() const { return m_value; }
    double maximum() const { return m_maximum; }

    // A zero maximum counts as 1, a negative one by its absolute value.
    static Geometry geometry(double value, double maximum, qreal width, qreal height);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_value;
    double m_maximum;
    qreal m_height;
};

} // namespace zavo
