#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QMarginsF>

#include <optional>

namespace zavo {

struct BorderSide
{
    QColor color;
    double width = 1;
    bool operator==(const BorderSide &) const = default;
};

// The application's button: icon, label and an optional key badge ("F1") on a
// rounded box of Palette::kBrandButton. A press is QAbstractButton::clicked. While it has the
// focus, Enter and Escape are the page's when it listens to their signal;
// otherwise Enter presses it and Escape goes to the parent.
class ZavoElevatedButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ZavoElevatedButton(const QString &label = {}, QWidget *parent = nullptr);

    // The label is painted as typed, "&" included: unlike QAbstractButton's,
    // it gives the button no Alt shortcut.
    void setText(const QString &label);
    void setBadgeText(const QString &badge);
    QString badgeText() const { return m_badge; }
    bool showsBadge() const { return !m_badge.isEmpty(); }
    void setBoldLabel(bool bold);
    // A label too long for the width the button is given breaks once, at the
    // space that balances its two lines, instead of being cut.
    void setLabelWraps(bool wraps);
    bool labelWraps() const { return m_wraps; }
    void setBackgroundColor(std::optional<QColor> color);
    void setForegroundColor(std::optional<QColor> color);
    void setBadgeColors(std::optional<QColor> background, std::optional<QColor> text);
    void setBorderSide(std::optional<BorderSide> side);
    void setFocusedBorderSide(std::optional<BorderSide> side);
    void setFixedButtonSize(std::optional<QSizeF> size);
    void setPadding(std::optional<QMarginsF> padding);

    // Given padding; else 14 (sw) by 8 (sh) with a label; else the theme's 24 (sw) by 12 (sh).
    QMarginsF resolvePadding() const;
    // The focused side while focused and one is given, else the border side; none when neither is given.
    std::optional<BorderSide> resolveSide() const;
    QColor background() const;
    QColor foreground() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void enterPressed();
    void escapePressed();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // What the label and badge measure at one scale: fonts and text advances
    // are looked up once, not on every paint and size query.
    struct LabelLayout
    {
        QString text, badge;
        bool hasIcon = false, bold = true;
        QSizeF screen;
        QFont labelFont, badgeFont;
        double textAdvance = 0;
        // The label on two lines (empty when it has no space to break at).
        QString firstLine, secondLine;
        double wrappedAdvance = 0;
        QSizeF badgeSize, content;
        double elidedWidth = -1;
        QString elided;
    };
    const LabelLayout &labelLayout() const;
    QString elidedLabel(double width) const;
    QFont labelFont() const;
    QFont badgeFont() const;
    QSizeF contentSize() const;
    QSize sizeFor(double contentWidth) const;
    bool wrapsAt(double innerWidth) const;

    QString m_badge;
    bool m_bold = true;
    bool m_wraps = false;
    std::optional<QColor> m_background, m_foreground, m_badgeBackground, m_badgeText;
    std::optional<BorderSide> m_side, m_focusedSide;
    std::optional<QSizeF> m_fixedSize;
    std::optional<QMarginsF> m_padding;
    mutable std::optional<LabelLayout> m_layout;
};

} // namespace zavo
