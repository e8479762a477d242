/*
 * Ties one open grid input to its line field in both directions: changes of the field's text reach
 * the form, and typed text reaches the field. An event filter on the inner line edit reports focus
 * changes to the field. The filter object and the key connections belong to the form, so they go
 * when it goes and the field can be bound to another input.
 */
#include "pages/document_editor/fast_grid/fast_grid_input_binding.h"

#include "components/line_editing/line_field.h"
#include "components/line_editing/zavo_row_callbacks.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace zavo {

namespace {

// Keeps LineField::hasFocus in step with the focus of the input's line edit.
class FastGridFocusWatch : public QObject
{
public:
    FastGridFocusWatch(LineField *field, QWidget *watched, QObject *parent)
        : QObject(parent)
        , m_field(field)
        , m_watched(watched)
    {}
    // An input removed while it holds the focus leaves its field unfocused;
    // one removed later than its successor took the focus changes nothing.
    ~FastGridFocusWatch() override
    {
        if (m_field && m_watched && m_watched->hasFocus())
            m_field->setHasFocus(false);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            m_field->setHasFocus(event->type() == QEvent::FocusIn);
        // The event is only observed; passing it on lets the line edit handle its focus as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    // Guarded pointers, since the field or the line edit may be destroyed before the watch.
    QPointer<LineField> m_field;
    QPointer<QWidget> m_watched;
};

} // namespace

void bindFastGridInput(ZavoTextForm *form,
                       LineField *field,
                       const ZavoRowCallbacks &callbacks,
                       FastGridInputKeys keys)
{
    form->setText(field->text());
    QObject::connect(field, &LineField::textChanged, form, [form](const QString &text) {
        form->setText(text);
    });
    QObject::connect(form, &ZavoTextForm::textEdited, field, [field](const QString &text) {
        field->setText(text);
    });
    // A request made while the form is disabled is dropped, not remembered for later.
    QObject::connect(field, &LineField::focusRequested, form, [form] {
        if (form->isEnabled())
            if (auto *edit = form->findChild<ZavoLineEdit *>())
                edit->setFocus(Qt::OtherFocusReason);
    });
    if (auto *edit = form->findChild<ZavoLineEdit *>()) {
        edit->installEventFilter(new FastGridFocusWatch(field, edit, form));
        // A line edit that already has the focus sends no new FocusIn, so the field is told
        // directly.
        if (edit->hasFocus())
            field->setHasFocus(true);
    }
    if (keys.enterIsNextCell && callbacks.nextCell)
        QObject::connect(form, &ZavoTextForm::enterPressed, form, callbacks.nextCell);
    if (callbacks.previousCell)
        QObject::connect(form, &ZavoTextForm::escapePressed, form, callbacks.previousCell);
    if (callbacks.tabCell) {
        // Copied because the lambdas outlive the callbacks reference; true means forward, false
        // backward.
        auto tab = callbacks.tabCell;
        QObject::connect(form, &ZavoTextForm::tabPressed, form, [tab] { tab(true); });
        if (auto *number = qobject_cast<ZavoNumberForm *>(form))
            QObject::connect(number, &ZavoNumberForm::shiftTabPressed, form, [tab] { tab(false); });
    }
}

} // namespace zavo
