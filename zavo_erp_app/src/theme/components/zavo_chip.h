#pragma once

#include "theme/style_enums.h"

#include <QMarginsF>
#include <QWidget>

#include <optional>

namespace zavo {

// A small label with curved ends: flat (filled), outlined or tinted (20 % of its colour).
class ZavoChip : public QWidget
{
    Q_OBJECT
public:
    ZavoChip(const QString &label,
             QColor color,
             ZavoChipStyle style = ZavoChipStyle::tinted,
             QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return m_label; }
    void setBackgroundColor(std::optional<QColor> color); // flat style; default Palette::kBrandButton
    void setStyle(ZavoChipStyle style);
    void setFixedChipWidth(std::optional<double> width);
    void setPadding(std::optional<QMarginsF> padding);
    void setBold(bool bold);
    // Adds a close button after the label; a click on it emits deleteClicked.
    void setDeletable(bool deletable);
    bool isDeletable() const { return m_deletable; }

    QColor resolveBackground() const;
    QColor resolveBorder() const;
    QMarginsF effectivePadding() const;
    QRectF deleteButtonRect() const; // empty when not deletable

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void deleteClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QFont labelFont() const;

    QString m_label;
    QColor m_color;
    ZavoChipStyle m_style;
    std::optional<QColor> m_background;
    std::optional<double> m_width;
    std::optional<QMarginsF> m_padding;
    bool m_deletable = false;
    bool m_bold = true;
};

} // namespace zavo
