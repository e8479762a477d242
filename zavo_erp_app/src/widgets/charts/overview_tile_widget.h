#pragma once

// A tile of the dashboards: an optional image or icon in a small rounded box,
// a title and an optional value text. Shortcut tiles write the value under the
// title; document summaries align it to the end, at the bottom right. An
// enabled tile runs its action and emits activated() on a click, or on a
// key-down of the main Enter key or Space while it has the focus (never the
// keypad's Enter, never a repeat); it rises while hovered or focused. A
// disabled one is greyed (its image in greyscale at 60 %) and ignores both.
// Tab and the arrows move among the tiles shown with it (widgets/tile_keys.h).
#include "theme/icons/kit_icons.h"

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace zavo {

class OverviewTileWidget : public QWidget
{
    Q_OBJECT
public:
    OverviewTileWidget(const QString &title,
                       bool enabled,
                       std::function<void()> action = {},
                       QWidget *parent = nullptr);
    // An enabled tile with an icon; its users connect activated().
    OverviewTileWidget(KitIcon icon, const QString &title, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const { return m_title; }
    std::optional<KitIcon> icon() const { return m_icon; }
    void setIcon(std::optional<KitIcon> icon);
    // An asset path or web address; drawn in the leading box when no icon is given.
    void setImagePath(const std::optional<QString> &path);
    std::optional<QString> imagePath() const { return m_imagePath; }
    // The picture of the leading box as painted now (greyed when disabled); null when none.
    QImage leadingImage() const;
    void setValueText(const std::optional<QString> &text);
    std::optional<QString> valueText() const { return m_valueText; }
    void setValueFont(const std::optional<QFont> &font);
    // Qt::AlignLeft (start), Qt::AlignHCenter or Qt::AlignRight (end, the value at the bottom right).
    void setValueAlign(Qt::Alignment align);
    Qt::Alignment valueAlign() const { return m_valueAlign; }
    void setBackgroundColor(const std::optional<QColor> &colour);
    void setPaddings(const std::optional<QMargins> &outer, const std::optional<QMargins> &inner);
    bool hasLeadingBox() const { return m_icon.has_value() || !m_image.isNull(); }
    bool isActive() const { return m_active && isEnabled(); }
    bool isRaised() const { return isActive() && (m_hovered || hasFocus()); }
    // Where the title and the value text are written; empty value rect without value.
    QRectF titleRect() const;
    QRectF valueRect() const;
    void run();

    // Only a fresh key-down of the main Enter key or Space activates a tile.
    static bool activatesTile(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    // Each pixel's grey (0.2126 r + 0.7152 g + 0.0722 b, alpha kept) at `opacity`.
    static QImage greyscale(const QImage &image, double opacity);

    QSize sizeHint() const override;

signals:
    void activated();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QRectF surfaceRect() const;
    QRectF contentRect() const;
    QRectF leadingRect() const;
    QFont titleFont() const;
    QFont valueFont() const;
    void changeHoverState(bool hovered);
    void surfaceChanged();
    void paintLeadingBox(QPainter &painter) const;

    std::optional<KitIcon> m_icon;
    std::optional<QString> m_imagePath;
    QImage m_image;
    QString m_title;
    std::optional<QString> m_valueText;
    std::optional<QFont> m_valueFont;
    Qt::Alignment m_valueAlign = Qt::AlignLeft;
    std::optional<QColor> m_background;
    std::optional<QMargins> m_outer;
    std::optional<QMargins> m_inner;
    bool m_active;
    std::function<void()> m_action;
    bool m_hovered = false;
    QVariantAnimation *m_lift; // 0 flat, 1 raised
};

} // namespace zavo
