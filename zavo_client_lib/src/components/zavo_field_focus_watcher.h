#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace zavo {

// Tells when the user enters and leaves a field, from its focus events. Focus taken
// by another window or a context menu is not leaving the field, nor is a loss while
// the stay rule holds (the field's own calendar took the keyboard). Each visit gives
// one entered() and one left(), however many focus events come in between.
class ZavoFieldFocusWatcher : public QObject
{
    Q_OBJECT
public:
    // Watches `field` and lives as long as it does.
    explicit ZavoFieldFocusWatcher(QWidget *field);

    // Visits are followed only while this holds (a disabled or read-only field is
    // neither entered nor left). Always, by default.
    void setFollowWhen(std::function<bool()> rule) { m_follow = std::move(rule); }
    void setStayWhen(std::function<bool()> rule) { m_stay = std::move(rule); }
    bool isInside() const { return m_inside; }

signals:
    // Every focus change that counts, followed or not.
    void focusMoved(bool hasFocus);
    void entered();
    void left();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool()> m_follow;
    std::function<bool()> m_stay;
    bool m_inside = false;
};

} // namespace zavo
