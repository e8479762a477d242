/*
 * Asks for one date, keeps the field's latest commit in m_chosen and hands it to the callback when
 * Ok is pressed. Enter in the field only moves the focus to Ok, so answering by keyboard takes a
 * second key. pressOk reads m_chosen and not the field's text, so whatever the field has not
 * committed is not reported.
 */
#include "components/date_picker_view.h"

#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "core/client_clock.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

DatePickerView::DatePickerView(const QString &label, Callback callback, QWidget *parent)
    : QWidget(parent)
    , m_callback(std::move(callback))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    m_field = new ZavoDateFormField;
    m_field->setInitialDate(ClientClock::now());
    m_field->setClearOnInvalid(true);
    m_field->setFixedWidth(qRound(Scale::of(parent).sw(300)));
    connect(m_field,
            &ZavoDateFormField::dateCommitted,
            this,
            [this](const ZavoDateFormField::Date &date) { m_chosen = date; });
    connect(m_field, &ZavoDateFormField::enterPressed, this, [this] {
        m_ok->setFocus(Qt::TabFocusReason);
    });
    layout->addWidget(new TextFieldLabelWrapper(label, m_field, this));

    m_ok = new ZavoElevatedButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("datePickerOk"));
    // Ringed once Enter has moved to it, so the next Enter is seen to answer.
    m_ok->setFocusedBorderSide(BorderSide{QColor::fromRgba(Palette::kConfirmFocus), 3});
    connect(m_ok, &QAbstractButton::clicked, this, [this] { pressOk(); });
    layout->addWidget(m_ok, 0, Qt::AlignRight);
    setTabOrder(m_field->lineEdit(), m_ok);

    // Run from the event loop, once the code building the dialog has returned, so that code does
    // not take the focus back. The QPointer covers a field deleted before then.
    QTimer::singleShot(0, this, [field = QPointer<ZavoDateFormField>(m_field)] {
        if (field)
            field->lineEdit()->setFocus(Qt::OtherFocusReason);
    });
}

void DatePickerView::pressOk()
{
    // Set before the dialog is closed, this flag makes later presses do nothing while the view
    // still exists, so the callback runs once at most.
    if (m_done)
        return;
    if (!m_chosen) {
        m_field->lineEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_done = true;
    // Date and callback are copied to locals because closing may destroy this view; after close()
    // no member may be read.
    const QDateTime chosen = *m_chosen;
    Callback callback = m_callback;
    DialogHelper::close(this);
    if (callback)
        callback(chosen);
}

DatePickerView *DatePickerView::show(QWidget *context,
                                     const QString &title,
                                     const QString &label,
                                     Callback callback)
{
    // The context is the view's first parent, and the constructor takes the scale for the field's
    // width from it.
    auto *view = new DatePickerView(label, std::move(callback), context);
    CustomDialogOptions options;
    options.initialFocus = view->dateField()->lineEdit();
    DialogHelper::customDialog(context, new ZavoDialogModalHeader(title), view, options);
    return view;
}

} // namespace zavo

#include "moc_date_picker_view.cpp"
