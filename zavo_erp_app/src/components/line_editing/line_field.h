#pragma once

// One editable cell of a line: its text and whether it holds the focus. The
// view binds an input to it (writes the typed text and the focus into it,
// shows what textChanged reports, takes the focus on focusRequested); the
// line editor reads and writes the text.
#include <QObject>
#include <QString>

namespace zavo {

class LineField : public QObject
{
    Q_OBJECT
public:
    explicit LineField(QObject *parent = nullptr)
        : QObject(parent)
    {}

    const QString &text() const { return m_text; }
    // Reports textChanged only when the text really changes.
    void setText(const QString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        emit textChanged(m_text);
    }
    void clear() { setText(QString()); }

    // The focus is in this cell (its input or one of its parts).
    bool hasFocus() const { return m_hasFocus; }
    void setHasFocus(bool focused) { m_hasFocus = focused; }
    // Asks the input bound to this cell to take the focus.
    void requestFocus() { emit focusRequested(); }

signals:
    void textChanged(const QString &text);
    void focusRequested();

private:
    QString m_text;
    bool m_hasFocus = false;
};

} // namespace zavo
