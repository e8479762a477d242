#pragma once

// A tinted chip whose label is an icon and a text, optionally followed by a
// bolder value: "Coeff. 1.2".
#include "theme/icons/kit_icons.h"

#include <QWidget>

namespace zavo {

class InfoChip : public QWidget
{
    Q_OBJECT
public:
    InfoChip(KitIcon icon,
             const QString &label,
             const QString &value,
             QColor colour,
             QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    QColor colour() const { return m_colour; }
    KitIcon icon() const { return m_icon; }
    QString text() const
    {
        return m_value.isNull() ? m_label : m_label + QLatin1Char(' ') + m_value;
    }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
    QFont valueFont() const;

    KitIcon m_icon;
    QString m_label;
    QString m_value; // null: the label alone, in the label's weight 600
    QColor m_colour;
};

} // namespace zavo
