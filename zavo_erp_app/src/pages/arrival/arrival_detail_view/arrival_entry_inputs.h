#pragma once
// The wiring the arrival line entries (the standard form and the fast-entry
// row) give their inputs the same way. Each input is known by its key: what
// it submits goes out as the owner's fieldSubmitted(key, text), and Enter
// and Escape go to the owner's own focus moves with that key.
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"

#include <QObject>
#include <QString>
#include <QWidget>

namespace zavo::arrival_entry_inputs {

template<class Owner>
void connectKeyed(ZavoTextForm *field,
                  const QString &key,
                  Owner *owner,
                  void (Owner::*enter)(const QString &),
                  void (Owner::*escape)(const QString &))
{
    QObject::connect(field, &ZavoTextForm::submitted, owner,
                     [owner, key](const QString &text) { emit owner->fieldSubmitted(key, text); });
    QObject::connect(field, &ZavoTextForm::enterPressed, owner, [owner, key, enter] { (owner->*enter)(key); });
    QObject::connect(field, &ZavoTextForm::escapePressed, owner, [owner, key, escape] { (owner->*escape)(key); });
}

// The product code: while the entry holds no line, Enter takes the typed code
// and so does leaving the input; a double click asks for the product selector.
template<class Owner, class Facts>
void connectCode(ZavoTextForm *code, Owner *owner, const Facts *facts)
{
    QObject::connect(code, &ZavoTextForm::enterPressed, owner, [owner, code, facts] {
        if (!facts->hasLine)
            emit owner->codeEntered(code->text());
    });
    QObject::connect(code, &ZavoTextForm::submitted, owner, [owner, code, facts](const QString &text) {
        if (!facts->hasLine && !code->lineEdit()->hasFocus())
            emit owner->codeLeft(text);
    });
    QObject::connect(code, &ZavoTextForm::escapePressed, owner, &Owner::codeEscaped);
    QObject::connect(code, &ZavoTextForm::doubleTapped, owner, [owner, facts] {
        if (!facts->hasLine && !facts->selectionMode)
            emit owner->productSelectionAsked();
    });
}

// The input holds the focus itself or through one of its parts.
inline bool holdsFocus(const QWidget *field, const QWidget *focused)
{
    return field && focused && (field == focused || field->isAncestorOf(focused));
}

} // namespace zavo::arrival_entry_inputs
