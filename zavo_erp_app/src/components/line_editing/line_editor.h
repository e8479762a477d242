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
        emit changed();
    }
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
};

} // namespace zavo
