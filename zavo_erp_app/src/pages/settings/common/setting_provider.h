#pragma once

#include <QFuture>
#include <QObject>

#include <functional>
#include <optional>

namespace zavo {

// The settings page's unsaved-changes flag: the view on screen holds edits
// that are not saved. Views set it; the tab bars read it before a switch.
class SettingProvider : public QObject
{
    Q_OBJECT
public:
    explicit SettingProvider(QObject *parent = nullptr);

    bool hasUnsavedChanges() const { return m_unsaved; }
    // Notifies only when the value changes.
    void setUnsavedChanges(bool value);
    // What every editing view does with its change test at a rebuild: the
    // answer reaches the flag after the current frame (while `view` lives).
    // A form that fails its validation answers none, and the flag keeps its
    // value: an edit made invalid is still an edit. Returns the answer, false
    // for none.
    bool postChangeTest(QObject *view, std::optional<bool> changed);
    // A save sent from the view on screen: until `applied` (its answer
    // applied), leaving the page or switching tabs waits for it.
    void holdUntilAnswered(QFuture<void> applied);
    // Runs `then` while `context` lives: at once when no held save travels,
    // else once its answer's change test has reached the flag.
    void whenAnswered(QObject *context, std::function<void()> then);

signals:
    void changed();

private:
    bool m_unsaved = false;
    QFuture<void> m_pendingSave;
};

} // namespace zavo
