#pragma once

#include "theme/style_enums.h"

#include <QMarginsF>
#include <QWidget>
#include <optional>

namespace zavo {

// A small label with curved ends: flat (filled), outlined or tinted (20 % of its colour).
class ZavoChip : public QWidget {
    Q_OBJECT
public:
    ZavoChip(const QString &label, QColor color, ZavoChipStyle style = ZavoChipStyle::tinted,
             QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return label_; }
    void setBackgroundColor(std::optional<QColor> color); // flat style; default Palette::kBrandButton
    void setStyle(ZavoChipStyle style);
    void setFixedChipWidth(std::optional<double> width);
    void setPadding(std::optional<QMarginsF> padding);
    void setBold(bool bold);
    // Adds a close button after the label; a click on it emits deleteClicked.
    void setDeletable(bool deletable);
    bool isDeletable() const { return deletable_; }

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

    QString label_;
    QColor color_;
    ZavoChipStyle style_;
    std::optional<QColor> background_;
    std::optional<double> width_;
    std::optional<QMarginsF> padding_;
    bool deletable_ = false;
    bool bold_ = true;
};

} // namespace zavo
