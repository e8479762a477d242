#pragma once

#include <QObject>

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

signals:
    void changed();

private:
    bool m_unsaved = false;
};

} // namespace zavo
