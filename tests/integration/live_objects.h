#pragma once

// The QObjects alive in the process, counted by class: Qt tells every object
// made and destroyed to the hooks of `qtHookData` (the table debuggers and
// GammaRay fill). A census taken after each sign-out shows what a session
// leaves behind: the same count after the second cycle as after the first,
// or the classes that grew.
//
// One census at a time; it must be started before the objects it counts are
// made, and it ends with its object.

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>

#include <map>

extern Q_CORE_EXPORT quintptr qtHookData[];

namespace zavo::testing {

class LiveObjects
{
public:
    using Counts = std::map<QString, int>;

    LiveObjects()
    {
        self() = this;
        m_previousAdd = qtHookData[kAddQObject];
        m_previousRemove = qtHookData[kRemoveQObject];
        qtHookData[kAddQObject] = reinterpret_cast<quintptr>(&added);
        qtHookData[kRemoveQObject] = reinterpret_cast<quintptr>(&removed);
    }
    ~LiveObjects()
    {
        qtHookData[kAddQObject] = m_previousAdd;
        qtHookData[kRemoveQObject] = m_previousRemove;
        self() = nullptr;
    }
    LiveObjects(const LiveObjects &) = delete;
    LiveObjects &operator=(const LiveObjects &) = delete;

    // The live objects of the main thread, by class. Threads and what lives
    // in them are left out: a pool's threads come and go with the time they
    // were idle, not with what a session did. Read on the main thread; an
    // object is named by its most derived class once its construction is done.
    Counts byClass() const
    {
        QMutexLocker lock(&m_mutex);
        Counts counts;
        QThread *main = QCoreApplication::instance()->thread();
        for (const QObject *object : m_objects)
            if (object->thread() == main && !object->inherits("QThread"))
                ++counts[QString::fromLatin1(object->metaObject()->className())];
        return counts;
    }

    // The thread objects alive but the thread pool's, which come and go with
    // the time they were idle.
    int threads() const
    {
        QMutexLocker lock(&m_mutex);
        int count = 0;
        for (const QObject *object : m_objects)
            if (object->inherits("QThread") && !object->inherits("QThreadPoolThread"))
                ++count;
        return count;
    }

    static int total(const Counts &counts)
    {
        int sum = 0;
        for (const auto &[name, count] : counts)
            sum += count;
        return sum;
    }

    // The classes that have more objects in `after` than in `before`, as
    // "Class +n", the largest growth first.
    static QStringList grown(const Counts &before, const Counts &after)
    {
        std::multimap<int, QString, std::greater<int>> growth;
        for (const auto &[name, count] : after) {
            const auto was = before.find(name);
            const int more = count - (was == before.end() ? 0 : was->second);
            if (more > 0)
                growth.emplace(more, name);
        }
        QStringList out;
        for (const auto &[more, name] : growth)
            out << QStringLiteral("%1 +%2").arg(name).arg(more);
        return out;
    }

private:
    // The hooks' places in Qt's table (qhooks_p.h).
    static constexpr int kAddQObject = 3;
    static constexpr int kRemoveQObject = 4;
    using Hook = void (*)(QObject *);

    static LiveObjects *&self()
    {
        static LiveObjects *census = nullptr;
        return census;
    }
    static void added(QObject *object)
    {
        if (LiveObjects *census = self()) {
            {
                QMutexLocker lock(&census->m_mutex);
                census->m_objects.insert(object);
            }
            if (census->m_previousAdd)
                reinterpret_cast<Hook>(census->m_previousAdd)(object);
        }
    }
    static void removed(QObject *object)
    {
        if (LiveObjects *census = self()) {
            {
                QMutexLocker lock(&census->m_mutex);
                census->m_objects.remove(object);
            }
            if (census->m_previousRemove)
                reinterpret_cast<Hook>(census->m_previousRemove)(object);
        }
    }

    mutable QMutex m_mutex;
    QSet<const QObject *> m_objects;
    quintptr m_previousAdd = 0;
    quintptr m_previousRemove = 0;
};

} // namespace zavo::testing
