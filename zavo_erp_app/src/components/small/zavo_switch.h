#pragma once

// An on/off switch with its label. Without a change callback it is disabled
// and drawn in greys.
#include "styles/zavo_palette.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace zavo {

class ZavoSwitch : public QWidget
{
    Q_OBJECT
public:
    ZavoSwitch(const QString &label,
               bool value,
               std::function<void(bool)> onChanged = {},
               QWidget *parent = nullptr);

    struct Colours
    {
        QColor activeThumb = Qt::white;
        QColor activeTrack = QColor(Palette::kPositive);
        QColor inactiveThumb = Qt::white;
        QColor inactiveTrack = QColor(Palette::kDanger);
    };
    void setColours(Colours colours);
    void setValue(bool value);
    void setSwitchHeight(std::optional<double> height); // default 32 (sh)
    void setLabel(const QString &label);

    bool value() const { return m_value; }
    bool isInteractive() const { return bool(m_onChanged); }
    QColor thumbColour() const;
    QColor trackColour() const;
    QRectF trackRect() const;
    QSize sizeHint() const override;
    // A crowded column keeps the switch whole rather than squeezing it out of sight.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void toggle();
    double switchHeight() const;

    QString m_label;
    bool m_value;
    std::function<void(bool)> m_onChanged;
    Colours m_colours;
    std::optional<double> m_height;
};

} // namespace zavo
