#pragma once

// The order portal's three pictures (logo, sign-in visual, home banner), kept
// as the portal module's files: a thumbnail, the file's name and size, upload
// or replace, remove after the question. A picture chosen or removed reaches
// the portal only with the view's Save: the stored file a saved visit no
// longer names is deleted then, and the files uploaded during a visit that
// ends without saving are deleted when it closes, so the portal never names a
// deleted file.
#include "models/file/file_information.h"
#include "models/module/module_parameters.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QHash>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QToolButton;
class QVBoxLayout;

namespace zavo {

class B2bVisualsSection : public QWidget
{
    Q_OBJECT
public:
    // `parameters` is the view's working copy; it outlives the section.
    B2bVisualsSection(qint64 moduleId, B2bParameter &parameters, QWidget *parent = nullptr);
    ~B2bVisualsSection() override;

    // Lists the module's files, then runs `then`; a failed list keeps the last one.
    void load(std::function<void()> then);
    bool isBusy() const { return m_busy; }
    // The view's save succeeded: the files the saved parameters no longer name go.
    void commit();

    // By visual code ("B2B_LOGO", "B2B_LOGIN_VISUAL", "B2B_HERO").
    QToolButton *uploadButton(const QString &code) const;
    QToolButton *removeButton(const QString &code) const;
    QString subtitle(const QString &code) const;
    const QHash<qint64, FileInformation> &files() const { return m_files; }

signals:
    void busyChanged(bool busy);

private:
    struct Visual;
    static const QList<Visual> &visuals();

    void rebuild();
    QWidget *row(const Visual &visual, QWidget *parent);
    QFuture<std::optional<QString>> addressOf(qint64 fileId);
    void upload(const Visual &visual);
    void uploadPicked(const Visual &visual, const FileHandle &picked);
    void remove(const Visual &visual);
    // Only a true answer deleted it; the maps then forget it. A deletion the
    // user `asked` for that the server did not make is told.
    void deleteFile(qint64 fileId, bool asked = false);
    // A file that is about to stop being named: one uploaded in this visit goes at once.
    void letGo(std::optional<qint64> fileId, bool asked = false);
    void setBusy(bool busy);
    void uploadAnswered(const Visual &visual, const ZavoResponseDTO<FileInformation> &envelope);
    std::optional<qint64> &slotOf(const Visual &visual) const;

    qint64 m_moduleId = 0;
    B2bParameter &m_parameters;
    QHash<qint64, FileInformation> m_files;
    QHash<qint64, QString> m_addresses;
    QSet<qint64> m_storedIds; // named by the parameters as last saved
    QSet<qint64> m_uploaded;  // uploaded during this visit, not saved yet
    bool m_busy = false;
    bool m_filesUnread = false;
    QVBoxLayout *m_rows = nullptr;
};

} // namespace zavo
