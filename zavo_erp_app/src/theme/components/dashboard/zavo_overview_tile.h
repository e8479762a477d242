#pragma once

// One counter of the home dashboards: an icon box, the rolling number and a
// caption, coloured (pale tint fill) or outlined. With a tap callback it lifts
// under the pointer, takes the focus (primary border), Enter or Space taps it
// and Tab and the arrows move among the tiles shown with it.
#include "theme/components/box_shadow.h"
#include "theme/icons/kit_icons.h"
#include "theme/style_enums.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace zavo {

class ZavoAnimatedDigit;

class ZavoOverviewTile : public QWidget
{
    Q_OBJECT
public:
    ZavoOverviewTile(qint64 value,
                     const QString &title,
                     KitIcon icon,
                     QColor colour,
                     ZavoOverviewTileStyle style = ZavoOverviewTileStyle::colored,
                     std::function<void()> onTap = {},
                     QWidget *parent = nullptr);

    void setValue(qint64 value);
    // The count could not be read: a dash stands for it until setValue.
    void setUnread();
    // A new title, as after a language change.
    void setTitle(const QString &title);
    // The accent colour with saturation 0.6 and the given lightness, hue and opacity kept.
    static QColor paleTint(const QColor &accent, double lightness);

    QColor tileFill() const;
    QColor iconBoxFill() const;
    QString captionText() const;
    QList<BoxShadow> currentShadows() const;
    bool isHovered() const { return m_hovered; }
    ZavoAnimatedDigit *digit() const { return m_digit; }
    QLabel *caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent *event) override;

private:
    void restyle();
    QRectF bodyRect() const;

    QString m_title;
    KitIcon m_icon;
    QColor m_colour;
    ZavoOverviewTileStyle m_style;
    std::function<void()> m_onTap;
    bool m_hovered = false;
    ZavoAnimatedDigit *m_digit = nullptr;
    QLabel *m_caption = nullptr;
    QWidget *m_iconBox = nullptr;
    KitIconWidget *m_iconWidget = nullptr;
};

} // namespace zavo
