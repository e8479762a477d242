#pragma once

// The maintenance wait: a dialog that polls the server until it leaves
// maintenance, or ends the session when the limit passes.
#include <QFuture>
#include <QWidget>

#include <chrono>
#include <functional>

class QTimer;

namespace zavo {

class MaintenanceHandlerView : public QWidget
{
    Q_OBJECT
public:
    MaintenanceHandlerView(std::chrono::milliseconds limit,
                           std::function<void()> onTimeout,
                           QWidget *parent = nullptr,
                           std::chrono::milliseconds pollInterval = defaultPollInterval());
    ~MaintenanceHandlerView() override;

    // 5 s and 600 s in the program; tests shorten them.
    static std::chrono::milliseconds defaultPollInterval();
    static std::chrono::milliseconds defaultLimit();
    static void setDefaultIntervals(std::chrono::milliseconds pollInterval,
                                    std::chrono::milliseconds limit);

private:
    void checkMaintenanceMode();
    void onMaintenanceEnd();
    void onTimeout();

    QTimer *m_pollTimer;
    QTimer *m_limitTimer;
    std::function<void()> m_onTimeout;
    bool m_ended = false;
};

// Opens the maintenance dialog unless one is already open; the future
// finishes when it closes.
QFuture<void> startMaintenanceWait(QWidget *context);
bool isMaintenanceWaitOpen();

} // namespace zavo
