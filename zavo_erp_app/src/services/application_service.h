#pragma once

// The folder start-up of one environment: loads (or creates, or repairs) its
// local configuration, makes sure a folder exists, probes every folder's
// server one after the other and saves the marks. A run belongs to the
// environment current when it was made and stops at its next step once the
// environment has changed, never writing into the new one.
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
template <class T> class QPromise;

namespace zavo {

class ApplicationService : public QObject
{
    Q_OBJECT
public:
    // `context` shows the dialogs; `onRefresh` asks the page to redraw.
    ApplicationService(QWidget *context, std::function<void()> onRefresh, QObject *parent = nullptr);
    ~ApplicationService() override;

    // Finishes with the reason the run could not complete (a save failure),
    // or nothing.
    QFuture<std::optional<QString>> initApplication();

    const QString &environmentSnapshot() const { return m_envSnapshot; }

private:
    bool isCurrentEnv() const;
    void refresh();
    void finish(std::optional<QString> error = std::nullopt);

    // Steps, in order.
    bool initConfig();
    void checkFolder();
    void reloadFolders(int index);
    QFuture<std::optional<bool>> checkApiIsUp(const QString &api);

    QPointer<QWidget> m_context;
    bool m_ending = false;
    QPointer<QWidget> m_folderDialog; // the add-folder dialog's content while it shows
    std::function<void()> m_onRefresh;
    QString m_envSnapshot;
    std::shared_ptr<QPromise<std::optional<QString>>> m_promise;
};

} // namespace zavo
