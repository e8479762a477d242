#pragma once

// The "Actions" tab: the two server-wide recalculations an administrator
// starts when stock prices or deposit balances look wrong. Each asks first,
// then blocks the window with a progress dialog until the server answers.
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QWidget>

#include <functional>

namespace zavo {

class ZavoElevatedButton;

class ActionSettingsView : public QWidget
{
    Q_OBJECT
public:
    using Run = std::function<QFuture<ZavoResponseDTO<bool>>()>;

    explicit ActionSettingsView(QWidget *parent = nullptr);

    ZavoElevatedButton *stockButton() const { return m_stock; }
    ZavoElevatedButton *depositButton() const { return m_deposits; }

signals:
    // After a run's answer: true only when the server said it finished.
    void runFinished(bool succeeded);

private:
    struct Maintenance
    {
        const char *title;   // the button and the question's title
        const char *message; // the question
        const char *success; // the success notice's subtitle
        Run run;
    };

    ZavoElevatedButton *actionButton(const Maintenance &maintenance, QWidget *parent);
    void askAndRun(const Maintenance &maintenance);
    void startRun(const Maintenance &maintenance);

    ZavoElevatedButton *m_stock = nullptr;
    ZavoElevatedButton *m_deposits = nullptr;
};

} // namespace zavo
