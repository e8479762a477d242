#pragma once

// Edits a walk makes as a user does, in whatever text field a screen shows:
// the lines and boxes the keys can change, and an "x" typed at the end of one.
#include "components/data_list/zavo_data_list_base.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QWidget>

namespace zavo::testing {

// Whether the field is the code of a value picker or a date: typing in it
// opens a list, and Escape there puts the value back.
inline bool picksItsValue(const QWidget *field)
{
    for (const QWidget *up = field->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const ZavoTextFormSelector *>(up) || qobject_cast<const ZavoDateFormField *>(up))
            return true;
    return false;
}

// The text fields under `root` a user can type in now, in tree order; those
// of a list (its search) are left out unless `withLists`.
inline QList<QWidget *> editableTextFields(QWidget *root, bool withLists = true)
{
    QList<QWidget *> fields;
    if (!root)
        return fields;
    for (QWidget *field : root->findChildren<QWidget *>()) {
        if (!field->isVisible() || !field->isEnabled())
            continue;
        if (!withLists) {
            bool inList = false;
            for (QWidget *up = field->parentWidget(); up && up != root && !inList; up = up->parentWidget())
                inList = qobject_cast<ZavoDataListBase *>(up) != nullptr;
            if (inList)
                continue;
        }
        if (auto *edit = qobject_cast<QLineEdit *>(field);
            edit && !edit->isReadOnly() && edit->echoMode() == QLineEdit::Normal)
            fields << edit;
        else if (auto *box = qobject_cast<QPlainTextEdit *>(field); box && !box->isReadOnly())
            fields << box;
    }
    return fields;
}

inline QString textOf(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->text();
    return static_cast<QPlainTextEdit *>(field)->toPlainText();
}

// Types an "x" at the end of the field, as a user adds a letter: true when it stays.
inline bool typeAnX(QWidget *field)
{
    field->setFocus();
    QApplication::processEvents();
    if (!field->hasFocus())
        return false;
    const QString before = textOf(field);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->end(false);
    else
        static_cast<QPlainTextEdit *>(field)->moveCursor(QTextCursor::End);
    QTest::keyClick(field, Qt::Key_X);
    return textOf(field) != before;
}

} // namespace zavo::testing
