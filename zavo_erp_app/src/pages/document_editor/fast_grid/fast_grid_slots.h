#pragma once

// The rows of a fast-entry grid. A grid shows one page of a document's lines
// and one blank row after them (on every page) that takes a new line; each
// row is a slot holding the inputs of the row (its line fields, created once
// with the slot) and the row's own line editor, so several rows can hold
// pending edits at once.
//
// Binding a loaded page to the slots gives each row a fresh editor, except
// that a slot whose editor is dirty and whose working line is the line landing
// in that slot again keeps its editor: a row being edited survives a reload
// (the blank row's line has id 0, so a pending new line survives too).
//
// Line is the listed record, Fields the row's inputs, Editor a LineEditor.
#include "components/line_editing/line_editor.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zavo {

template<class Line, class Fields, class Editor>
class FastGridSlots
{
public:
    struct Hooks
    {
        // The id of a listed line; 0 for the blank row.
        std::function<qint64(const Line &)> lineId;
        // The id of the editor's working line; 0 while it is not saved.
        std::function<qint64(const Editor &)> editorLineId;
        // An editor on a saved line, writing into the slot's fields.
        std::function<std::unique_ptr<Editor>(Fields &, const Line &)> forExisting;
        // An editor on a new line; the slot's fields are emptied first.
        std::function<std::unique_ptr<Editor>(Fields &)> forNew;
        std::function<void(Fields &)> clearFields;
    };

    // Slots for `pageSize` lines and the blank row.
    FastGridSlots(int pageSize, Hooks hooks)
        : m_hooks(std::move(hooks))
    {
        for (int i = 0; i <= pageSize; ++i)
            m_slots.push_back(Slot{std::make_unique<Fields>(), nullptr});
    }
    // The editors go before the fields they write into.
    ~FastGridSlots()
    {
        for (Slot &slot : m_slots)
            slot.editor.reset();
    }
    FastGridSlots(const FastGridSlots &) = delete;
    FastGridSlots &operator=(const FastGridSlots &) = delete;

    int count() const { return int(m_slots.size()); }
    Fields &fields(int i) const { return *m_slots[size_t(i)].fields; }
    // The row's editor; null for a slot without a row (or an index off the grid).
    Editor *editor(int i) const
    {
        return i >= 0 && i < count() ? m_slots[size_t(i)].editor.get() : nullptr;
    }
    // The slots with an editor are always the first ones.
    int boundRowCount() const
    {
        int n = 0;
        while (n < count() && m_slots[size_t(n)].editor)
            ++n;
        return n;
    }
    // The first slot whose working line is not saved; 0 when there is none.
    int blankRowIndex() const
    {
        for (int i = 0; i < count(); ++i)
            if (Editor *e = editor(i); e && m_hooks.editorLineId(*e) == 0)
                return i;
        return 0;
    }
    bool isNewRow(int i) const
    {
        Editor *e = editor(i);
        return e && m_hooks.editorLineId(*e) == 0;
    }
    bool hasPendingEdit() const
    {
        for (int i = 0; i < count(); ++i)
            if (Editor *e = editor(i); e && e->isDirty())
                return true;
        return false;
    }
    std::optional<int> slotOf(const QObject *editorObject) const
    {
        for (int i = 0; i < count(); ++i)
            if (editorObject && m_slots[size_t(i)].editor.get() == editorObject)
                return i;
        return std::nullopt;
    }
    // The first slot one of whose fields is focused, among `fieldsOf(slot)`.
    template<class FieldList>
    std::optional<int> focusedRow(const FieldList &fieldsOf) const
    {
        for (int i = 0; i < count(); ++i)
            for (auto *field : fieldsOf(fields(i)))
                if (field->hasFocus())
                    return i;
        return std::nullopt;
    }

    // Binds the rows of a page (its lines, then the blank row when the grid
    // takes new lines) to the slots; `onChanged` runs, with `listener` as
    // context, on every change of a new editor. Rows beyond the slots are
    // left without an editor. Released editors are deleted later, so one
    // whose reply is being handled stays valid until that is over.
    void bind(const QList<Line> &rows, QObject *listener, std::function<void()> onChanged)
    {
        for (int i = 0; i < count(); ++i) {
            Slot &slot = m_slots[size_t(i)];
            Editor *old = slot.editor.get();
            if (old && old->isDirty() && i < rows.size()
                && m_hooks.editorLineId(*old) == m_hooks.lineId(rows[i]))
                continue;
            std::unique_ptr<Editor> fresh;
            if (i < rows.size()) {
                if (m_hooks.lineId(rows[i]) != 0) {
                    fresh = m_hooks.forExisting(*slot.fields, rows[i]);
                } else {
                    m_hooks.clearFields(*slot.fields);
                    fresh = m_hooks.forNew(*slot.fields);
                }
            }
            release(slot, listener);
            slot.editor = std::move(fresh);
            if (slot.editor && listener)
                QObject::connect(slot.editor.get(), &LineEditor::changed, listener, onChanged);
        }
    }

    // Drops every editor (the grid goes, or it shows no editable row).
    void releaseAll(QObject *listener = nullptr)
    {
        for (Slot &slot : m_slots)
            release(slot, listener);
    }

private:
    struct Slot
    {
        std::unique_ptr<Fields> fields;
        std::unique_ptr<Editor> editor;
    };

    static void release(Slot &slot, QObject *listener)
    {
        if (!slot.editor)
            return;
        QObject::disconnect(slot.editor.get(), nullptr, listener, nullptr);
        slot.editor.release()->deleteLater();
    }

    Hooks m_hooks;
    std::vector<Slot> m_slots;
};

} // namespace zavo
