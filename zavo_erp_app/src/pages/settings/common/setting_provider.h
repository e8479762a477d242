#pragma once

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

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
    // applied), leaving the page or switching tabs waits for it, as for every
    // other save held meanwhile (a language deleted while the view's own
    // save travels).
    void holdUntilAnswered(QFuture<void> applied);
    // Runs `then` while `context` lives: at once when no held save travels,
    // else once the last one's answer and its change test have reached the
    // flag. Each caller waits on its own.
    void whenAnswered(QObject *context, std::function<void()> then);
    // Holds `applied` on the provider of the settings page `inside` lies in;
    // nothing outside one.
    static void holdOnPageOf(const QWidget *inside, QFuture<void> applied);

signals:
    void changed();

private:
    void saveAnswered();

    bool m_unsaved = false;
    int m_travelling = 0;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_waiters;
};

} // namespace zavo
