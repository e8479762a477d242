#pragma once

#include <QAbstractButton>
#include <QMarginsF>
#include <functional>
#include <optional>

namespace zavo {

struct BorderSide {
    QColor color;
    double width = 1;
    bool operator==(const BorderSide &) const = default;
};

// The application's button: icon, label and an optional key badge ("F1") on a
// rounded #5E81A2 box. Enter and Escape can be routed to callbacks while it has
// the focus; without a callback Enter presses it and Escape goes to the parent.
class ZavoElevatedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ZavoElevatedButton(const QString &label = {}, QWidget *parent = nullptr);

    void setOnPressed(std::function<void()> onPressed); // none disables the button
    void setBadgeText(const QString &badge);
    QString badgeText() const { return badge_; }
    bool showsBadge() const { return !badge_.isEmpty(); }
    void setBoldLabel(bool bold);
    void setBackgroundColor(std::optional<QColor> color);
    void setForegroundColor(std::optional<QColor> color);
    void setBadgeColors(std::optional<QColor> background, std::optional<QColor> text);
    void setBorderSide(std::optional<BorderSide> side);
    void setFocusedBorderSide(std::optional<BorderSide> side);
    void setFixedButtonSize(std::optional<QSizeF> size);
    void setPadding(std::optional<QMarginsF> padding);
    void setOnEnter(std::function<void()> onEnter);
    void setOnEscape(std::function<void()> onEscape);

    // Given padding; else 14 (sw) by 8 (sh) with a label; else the theme's 24 (sw) by 12 (sh).
    QMarginsF resolvePadding() const;
    // The focused side while focused and one is given, else the border side; none when neither is given.
    std::optional<BorderSide> resolveSide() const;
    QColor background() const;
    QColor foreground() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
    QFont badgeFont() const;
    QSizeF contentSize() const;

    std::function<void()> onPressed_, onEnter_, onEscape_;
    QString badge_;
    bool bold_ = true;
    std::optional<QColor> background_, foreground_, badgeBackground_, badgeText_;
    std::optional<BorderSide> side_, focusedSide_;
    std::optional<QSizeF> fixedSize_;
    std::optional<QMarginsF> padding_;
};

} // namespace zavo
