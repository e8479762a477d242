#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace zavo {

// Tells when a page of the window shows again after another page covered it
// (an editor it opened, a page pushed over it): the moment to read again what
// that page may have changed. A window shown again after it was minimised or
// hidden is not a page covered. Owned by the watched widget.
class UncoveredPageWatcher : public QObject
{
public:
    UncoveredPageWatcher(QWidget *page, std::function<void()> uncovered);

    bool isCovered() const { return m_covered; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_page;
    std::function<void()> m_uncovered;
    bool m_covered = false;
};

} // namespace zavo
