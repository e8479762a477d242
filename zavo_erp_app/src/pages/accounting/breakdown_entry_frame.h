#pragma once

// What the two accounting breakdown pages share: the breakdown list on top,
// the "Saisie" panel below it with its value-list fields in rows of two,
// "Supprimer" and "Ajouter"/"Modifier", the two modes (new entry, a record
// current) and the page keys (F2, Enter, Escape). Each page brings its list,
// its fields and its calls.
#include "models/value_list/e_type_list.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;
class QLineEdit;

namespace zavo {

class ZavoElevatedButton;
class ZavoShadowContainer;
class ZavoTextFormSelector;

struct BreakdownFieldSpec
{
    QString label;
    ETypeList list;
    bool required = false;
    bool lockedWhileEditing = false; // part of the record's key: disabled while one is current
    bool canDelete = true;           // the picker's offers; add and edit are always allowed
    std::function<void()> onEnter;
    std::function<void()> onEscape;
};

class BreakdownEntryFrame : public QWidget
{
    Q_OBJECT
public:
    explicit BreakdownEntryFrame(QWidget *parent = nullptr);

    ZavoTextFormSelector *field(int index) const { return m_fields.value(index); }
    QLineEdit *idText(int index) const { return m_ids.value(index); }
    ZavoElevatedButton *submitButton() const { return m_submit; }
    ZavoElevatedButton *deleteButton() const { return m_delete; }
    bool isEditing() const { return m_editing; }

    // The chosen item's identifier of a field; none when empty.
    std::optional<qint64> idOf(int index) const;
    void setIdOf(int index, std::optional<qint64> id);
    // Every field valid: required ones filled, typed codes resolved.
    bool validateFields();
    void focusField(int index);

protected:
    // Lays out the list over the entry panel; call once the fields are added.
    void buildFrame(QWidget *list);
    void addField(const BreakdownFieldSpec &spec);
    // New entry (false) or a record current (true): labels and enabled fields.
    void setEditing(bool editing);
    void emptyFields();

    virtual void onSubmit() = 0;
    virtual void onDelete() = 0;
    virtual void clearHighlight() = 0;
    virtual void focusSearch() = 0;
    virtual bool searchHasFocus() const = 0;
    virtual void closePage() = 0;
    // The field page-level Enter focuses while a record is current.
    virtual int editingEntryField() const = 0;
    // The field Escape on the Add/Update button goes to.
    virtual int submitEscapeField() const = 0;

    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QList<ZavoTextFormSelector *> m_fields;
    QList<QLineEdit *> m_ids;
    QList<BreakdownFieldSpec> m_specs;
    ZavoShadowContainer *m_panel = nullptr;
    ZavoElevatedButton *m_submit = nullptr;
    ZavoElevatedButton *m_delete = nullptr;
    bool m_editing = false;
};

} // namespace zavo
