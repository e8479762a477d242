#pragma once

// A watch on the application's focus changes, held as a member of the widget
// it serves. A widget that goes clears the focus of what it holds in its
// QWidget part, once its own members are gone: a connection left to the end
// would report that change to an object already half destroyed. The watch
// stops in the widget's own destructor, with its members.
#include <QApplication>
#include <QMetaObject>

#include <utility>

namespace zavo {

class FocusWatch
{
public:
    FocusWatch() = default;
    // `slot` takes (QWidget *old, QWidget *now), or nothing.
    template<typename Slot>
    FocusWatch(QObject *context, Slot slot)
        : m_connection(QObject::connect(qApp, &QApplication::focusChanged, context, std::move(slot)))
    {}
    ~FocusWatch() { QObject::disconnect(m_connection); }
    FocusWatch(FocusWatch &&other) noexcept
        : m_connection(std::exchange(other.m_connection, {}))
    {}
    FocusWatch &operator=(FocusWatch &&other) noexcept
    {
        std::swap(m_connection, other.m_connection);
        return *this;
    }
    FocusWatch(const FocusWatch &) = delete;
    FocusWatch &operator=(const FocusWatch &) = delete;

private:
    QMetaObject::Connection m_connection;
};

} // namespace zavo
