#pragma once

#include <QObject>

class QTimer;

namespace zavo {

// Two pointer presses within a window make a double press: the first one arms the
// detector for that long, the second one within it fires and disarms it.
class ZavoDoublePress : public QObject
{
    Q_OBJECT
public:
    ZavoDoublePress(int milliseconds, QObject *parent);

    void setInterval(int milliseconds);
    // Returns true when this press completes a double press.
    bool press();
    bool isArmed() const { return m_armed; }

private:
    QTimer *m_timer = nullptr;
    bool m_armed = false;
};

} // namespace zavo
