#pragma once

// The folder start-up of one environment: loads (or creates, or repairs) its
// local configuration, makes sure a folder exists, probes every folder's
// server one after the other and saves the marks. A run belongs to the
// environment current when it was made and stops at its next step once the
// environment has changed, never writing into the new one.
#include "models/core/folder.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
template<class T>
class QPromise;

namespace zavo {

// What a start-up run asks of the screen that started it.
class StartUpPrompts
{
public:
    virtual ~StartUpPrompts() = default;
    // Asks for a first folder; only adding one closes the dialog. Finishes
    // with the folder added, or nothing.
    virtual QFuture<std::optional<Folder>> askFirstFolder() = 0;
    // Closes that dialog when it is still open (the run is cut short).
    virtual void closeFolderDialog() = 0;
    // Tells the user the folder list could not be read and was reset; the
    // unreadable value is kept under `backupName`.
    virtual void folderListReset(const QString &error, const QString &backupName) = 0;
};

class ApplicationService : public QObject
{
    Q_OBJECT
public:
    // `context` is the page that runs it (no context: no prompts are shown);
    // `onRefresh` asks the page to redraw.
    ApplicationService(QWidget *context,
                       std::unique_ptr<StartUpPrompts> prompts,
                       std::function<void()> onRefresh,
                       QObject *parent = nullptr);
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
    std::unique_ptr<StartUpPrompts> m_prompts;
    bool m_ending = false;
    std::function<void()> m_onRefresh;
    QString m_envSnapshot;
    std::shared_ptr<QPromise<std::optional<QString>>> m_promise;
    // Why the list without the credentials taken out of a folder's address
    // could not be written, until a later save writes it.
    std::optional<QString> m_credentialsNotDropped;
};

} // namespace zavo
