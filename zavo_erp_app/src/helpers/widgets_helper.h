#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zavo {

class WidgetsHelper
{
public:
    WidgetsHelper() = delete;
    // A tab header 46 (sh) high, its text centred with 16 (sw) on each side;
    // a click anywhere on it calls onTap.
    static QWidget *buildCustomTab(QWidget *parent,
                                   const QString &text,
                                   std::function<void()> onTap);
};

} // namespace zavo
