#pragma once

// Holds the keyboard while the part under the logo is not known yet (the
// folder list is read after the first frame): the keys typed meanwhile are
// kept, then handed to the field that shows next, as if typed there.
#include <QList>
#include <QString>
#include <QWidget>

namespace zavo {

class TypeAheadBuffer : public QWidget
{
    Q_OBJECT
public:
    explicit TypeAheadBuffer(QWidget *parent = nullptr);

    bool isEmpty() const { return m_keys.isEmpty(); }
    // Sends the kept keys to the target, in order, and forgets them.
    void replayTo(QWidget *target);
    void clear() { m_keys.clear(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Key
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    QList<Key> m_keys;
};

} // namespace zavo
