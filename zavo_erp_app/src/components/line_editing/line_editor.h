#pragma once

// Base of the line editors: knows whether the line holds unsaved changes and
// tells the views that show it (changed(), emitted synchronously).
#include <QObject>

namespace zavo {

class LineEditor : public QObject
{
    Q_OBJECT
public:
    explicit LineEditor(QObject *parent = nullptr)
        : QObject(parent)
    {}

    bool isDirty() const { return m_dirty; }

    // Notifies also when the line was already dirty.
    void markDirty()
    {
        m_dirty = true;
        ++m_changes;
        emit changed();
    }
    // Counts the changes: a save compares it before and after its reply, so
    // that what was entered meanwhile is not taken as saved.
    quint64 changeCount() const { return m_changes; }
    // Dirty when the two lists differ (length or any element); otherwise
    // nothing happens and nobody is notified.
    template<class List>
    void markDirtyIfChanged(const List &before, const List &after)
    {
        if (!(before == after))
            markDirty();
    }
    void markClean()
    {
        m_dirty = false;
        emit changed();
    }

signals:
    void changed();

private:
    bool m_dirty = false;
    quint64 m_changes = 0;
};

} // namespace zavo
