#include "components/zavo_double_press.h"

#include <QTimer>

namespace zavo {

ZavoDoublePress::ZavoDoublePress(int milliseconds, QObject *parent)
    : QObject(parent)
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(milliseconds);
    connect(m_timer, &QTimer::timeout, this, [this] { m_armed = false; });
}

void ZavoDoublePress::setInterval(int milliseconds)
{
    m_timer->setInterval(milliseconds);
}

bool ZavoDoublePress::press()
{
    if (m_armed) {
        m_timer->stop();
        m_armed = false;
        return true;
    }
    m_armed = true;
    m_timer->start();
    return false;
}

} // namespace zavo

#include "moc_zavo_double_press.cpp"
