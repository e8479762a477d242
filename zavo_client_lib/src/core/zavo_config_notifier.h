#pragma once

#include <QObject>

namespace zavo {

// Announces the changes of the process-wide ZavoConfig that end what a user
// was doing: the session closing and another folder (server or company) being
// chosen. Whatever keeps per-user state in memory listens here.
class ZavoConfigNotifier : public QObject
{
    Q_OBJECT
public:
    static ZavoConfigNotifier &instance();

signals:
    // The session token went from set to empty.
    void sessionEnded();
    // The folder identifier or the server address changed from a set value.
    void folderChanged();

private:
    ZavoConfigNotifier() = default;
};

} // namespace zavo
