#pragma once

// The contents of the files card of the remote volumes tab: the button that
// asks the server for the volume's listing, the progress while it comes, then
// its entries (folders in amber, files with their size and date) or the text
// of an empty volume.
#include "models/data_import/remote_volume.h"

#include <QList>
#include <QWidget>

#include <optional>

class QListWidget;
class QPushButton;
class QStackedLayout;

namespace zavo {

class ZavoElevatedButton;

class RemoteVolumeFilesView : public QWidget
{
    Q_OBJECT
public:
    explicit RemoteVolumeFilesView(QWidget *parent = nullptr);

    enum class State { notLoaded, loading, loaded };
    // None before a listing came; loading keeps the last one underneath.
    void display(State state, const std::optional<QList<RemoteVolumeItem>> &entries);

    ZavoElevatedButton *viewButton() const { return m_view; }
    QListWidget *entryList() const { return m_entries; }
    // Each entry's name and info line, as shown.
    QStringList shownEntries() const;

signals:
    void viewRequested();

private:
    QStackedLayout *m_stack = nullptr;
    ZavoElevatedButton *m_view = nullptr;
    QListWidget *m_entries = nullptr;
    QWidget *m_empty = nullptr;
};

} // namespace zavo
