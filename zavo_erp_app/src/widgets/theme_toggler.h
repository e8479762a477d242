#pragma once

#include <QAbstractButton>

#include <functional>

namespace zavo {

// The theme switch: a moon outline while the theme is dark, a sun outline
// while it is light. A press calls the action with the opposite mode.
class ThemeToggler : public QAbstractButton
{
    Q_OBJECT
public:
    ThemeToggler(bool isDark, std::function<void(bool isDark)> onToggle, QWidget *parent = nullptr);

    bool isDark() const { return m_dark; }
    // The owner sets the current mode after the provider changed.
    void setDark(bool isDark);

    QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_dark;
    std::function<void(bool)> m_onToggle;
};

} // namespace zavo
