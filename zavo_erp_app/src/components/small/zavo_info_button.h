#pragma once

// An information icon beside a label: its tooltip "Click for more info"
// shows after a short hover, for two seconds, and a click opens the "Info"
// dialog with the description it was given. An icon made withTooltip()
// carries its information in the tooltip itself, which a click shows at once.
#include <QToolButton>

#include <chrono>

class QTimer;

namespace zavo {

class ZavoInfoButton : public QToolButton
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kTooltipDelay{100};
    static constexpr std::chrono::milliseconds kTooltipShown{2000};

    explicit ZavoInfoButton(const QString &description, QWidget *parent = nullptr);
    static ZavoInfoButton *withTooltip(const QString &tooltip, QWidget *parent = nullptr);

    QString description() const { return m_description; }
    // Whether the hover has lasted long enough for the tooltip.
    bool isTooltipDue() const { return m_tooltipDue; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showTooltip();
    void onClicked();

    QString m_description;
    bool m_tooltipOnly = false;
    QTimer *m_tooltipTimer;
    bool m_hovered = false;
    bool m_tooltipDue = false;
};

} // namespace zavo
