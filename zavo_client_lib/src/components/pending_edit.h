#pragma once

#include <QPointer>
#include <QWidget>

namespace zavo {

// A guard that asks before edits are dropped must see the edit still in the
// focused field: fields commit their text when they are left, and a click on
// a control that takes no focus (a tab header) leaves them focused. This
// takes the focus off such a field inside `scope`, so that it commits as on
// leaving, and can hand the focus back when the user stays.
class PendingEdit
{
public:
    explicit PendingEdit(QWidget *scope);

    // A focused field of the scope was left.
    bool committed() const { return !m_field.isNull(); }
    // Gives the field its focus back.
    void restore() const;

private:
    QPointer<QWidget> m_field;
};

} // namespace zavo
