/*
 * Builds the fields the tariff forms use, writes numbers as text and runs a record list inside a
 * dialog. TariffChoiceField clears its error when the user chooses, then passes the choice on. The
 * free functions keep no state between calls. In pickRecord() two shared holders link the steps:
 * the list's callbacks store the record and close the dialog, and the continuation hands the
 * record to the caller afterwards.
 */
#include "pages/tariff/tariff_page_parts.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/zavo_number_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/file_helper.h"
#include "helpers/tariff/zavo_tariff_helper.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/zavo_theme.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

TariffChoiceField::TariffChoiceField(const QString &label,
                                     QList<DropdownEntry> entries,
                                     QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(this).sh(4)));
    auto *caption = new QLabel(label, this);
    caption->setObjectName(QStringLiteral("choiceLabel"));
    m_button = new ZavoDropdownButton(this);
    m_button->setEntries(std::move(entries));
    m_button->setMinimumHeight(int(Scale::of(this).sh(40)));
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("choiceError"));
    m_error->setStyleSheet(QStringLiteral("color:#EF4444"));
    m_error->setWordWrap(true);
    // A hidden widget takes no room in the layout, so the field stays compact until there is a
    // message.
    m_error->hide();
    column->addWidget(caption);
    column->addWidget(m_button);
    column->addWidget(m_error);
    // The old error goes before the signal is sent. A slot that checks the new value can then set
    // its own error and have it stay; the other order would wipe it.
    connect(m_button, &ZavoDropdownButton::chosen, this, [this](const QVariant &value) {
        setError(QString());
        emit chosen(value);
    });
}

void TariffChoiceField::setError(const QString &message)
{
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
}

// isVisible() is also false while a parent is hidden, so a message set before the page is shown
// reads as empty until then.
QString TariffChoiceField::errorText() const
{
    return m_error->isVisible() ? m_error->text() : QString();
}

QList<DropdownEntry> codeEntries(const QList<std::pair<QString, QString>> &codesAndLabels)
{
    QList<DropdownEntry> entries;
    for (const auto &[code, label] : codesAndLabels)
        entries.append(DropdownEntry{code, label});
    return entries;
}

ZavoNumberForm *tariffNumberField(std::shared_ptr<const ZavoNumberTextInputFormatter> formatter,
                                  QWidget *parent)
{
    // The formatter is shared and const, so a page can hand one instance to several fields and
    // keep them under the same rule.
    auto *field = new ZavoNumberForm(QString(), parent);
    field->setFormatter(std::move(formatter));
    field->setApplyValidators(false);
    field->setSubmitOnFocusChange(true);
    return field;
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3". Zero gives "0", which keeps
// it apart from no value. Very small numbers take an exponent: 0.00001 gives "1e-05".
QString plainDecimal(const std::optional<double> &value)
{
    if (!value)
        return QString();
    return QString::number(*value, 'g', 15);
}

QString fixedDecimal(double value, int decimals)
{
    return ZavoTariffHelper::formatSignificant(value, decimals, decimals);
}

QString proposedFileName(const std::optional<QString> &serverName, const QString &fallback)
{
    return FileHelper::lastPathComponent(serverName.value_or(QString()), fallback);
}

void pickRecord(QWidget *context,
                PickerKind kind,
                const QString &title,
                std::function<void(const std::any &record)> picked,
                int heightLess)
{
    // The callbacks are made before the frame they must close, so they capture a holder that is
    // filled further down. Its QPointer turns null if the frame is deleted, and the callbacks then
    // close nothing.
    auto content = std::make_shared<QPointer<QWidget>>();
    auto chosen = std::make_shared<std::optional<std::any>>();
    PickerCallbacks callbacks;
    // The record is stored before the dialog closes, because the continuation reads it after that.
    // Cancelling stores nothing, so `picked` is not called.
    callbacks.onPick = [content, chosen](const std::any &record) {
        *chosen = record;
        if (*content)
            DialogHelper::close(content->data());
    };
    callbacks.onCancel = [content] {
        if (*content)
            DialogHelper::close(content->data());
    };
    PickerRequest request;
    request.autofocusSearch = true;
    // Without a list for this kind no dialog opens and `picked` is never called.
    QWidget *list = ListPickers::make(kind, request, std::move(callbacks));
    if (!list)
        return;
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("tariffPickerContent"));
    QSizeF size = ZavoTheme::getModalContentSize(context);
    size.setHeight(size.height() - Scale::of(context).sh(heightLess));
    frame->setFixedSize(size.toSize());
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(list);
    *content = frame;
    auto *header = new ZavoDialogModalHeader(title);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    options.initialFocus = list->focusProxy() ? list->focusProxy() : list;
    DialogHelper::customDialog(context, header, frame, options)
        .then(context, [chosen, picked](std::optional<QVariant>) {
            if (*chosen && picked)
                picked(**chosen);
        });
}

} // namespace zavo

#include "moc_tariff_page_parts.cpp"
