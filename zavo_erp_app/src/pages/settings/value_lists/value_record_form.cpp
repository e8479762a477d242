#include "pages/settings/value_lists/value_record_form.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/code_input_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_elevated_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

ValueRecordForm::ValueRecordForm(bool isNew,
                                 std::function<ValueRecordFormTexts()> texts,
                                 ValueRecordFormOptions options,
                                 QWidget *parent)
    : QWidget(parent)
    , m_isNew(isNew)
    , m_texts(std::move(texts))
    , m_options(options)
{
    setFixedWidth(int(Scale::of(this).sw(m_options.designWidth)));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
    const ValueRecordFormTexts shown = m_texts();

    m_code = new ZavoTextForm(QString(), this);
    m_code->setObjectName(QStringLiteral("valueRecordCode"));
    m_code->setFormatters({std::make_shared<UpperCaseTextFormatter>(),
                           std::make_shared<CodeInputFormatter>(QString::fromLatin1(codePattern))});
    m_code->setValidator(&ZavoValidators::isNullOrEmptyValidator);
    // A stored record keeps its code: shown, never changed.
    m_code->setReadOnly(!m_isNew);
    m_name = new ZavoTextForm(QString(), this);
    m_name->setObjectName(QStringLiteral("valueRecordName"));
    m_name->setValidator(&ZavoValidators::isNullOrEmptyValidator);
    m_complements = new ZavoTextForm(QString(), this);
    m_complements->setObjectName(QStringLiteral("valueRecordComplements"));
    m_complements->setApplyValidators(false);
    if (m_options.validateOnFocusLoss)
        for (ZavoTextForm *field : {m_code, m_name})
            field->setAutovalidateMode(ZavoAutovalidateMode::OnUnfocus);
    addRow(shown.code, m_code);
    addRow(shown.name, m_name);
    addRow(shown.complements, m_complements);

    QTimer::singleShot(0, this, [this] { m_code->setFocus(Qt::OtherFocusReason); });
}

void ValueRecordForm::addRow(const QString &label, QWidget *field)
{
    auto *text = qobject_cast<ZavoTextForm *>(field);
    if (m_options.labelsInside && text)
        text->setLabel(label);
    if (m_options.labelsInside || label.isEmpty())
        m_column->addWidget(field);
    else
        m_column->addWidget(new TextFieldLabelWrapper(label, field, this));
    m_tabOrder.append(text ? static_cast<QWidget *>(text->lineEdit()) : field);
}

void ValueRecordForm::finishForm(QList<QWidget *> chain)
{
    const ValueRecordFormTexts shown = m_texts();
    m_submit = new ZavoElevatedButton(m_isNew ? shown.add : shown.edit, this);
    m_submit->setObjectName(QStringLiteral("valueRecordSubmit"));
    // "Edit" stores what the form shows: a way out asks before dropping it.
    TypedDataGuard::markSaves(m_submit);
    const QColor green = QColor::fromRgba(Palette::kSuccess);
    m_submit->setBackgroundColor(green);
    m_submit->setForegroundColor(Qt::white);
    m_submit->setFocusPolicy(Qt::StrongFocus);
    m_submit->setFocusedBorderSide(BorderSide{green.darker(140), 5});
    connect(m_submit, &QAbstractButton::clicked, this, [this] { submit(); });
    connect(m_submit, &ZavoElevatedButton::enterPressed, this, [this] { submit(); });
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_submit);
    m_column->addLayout(buttons);
    m_tabOrder.append(m_submit);

    chain.prepend(m_complements);
    chain.prepend(m_name);
    chain.prepend(m_code);
    chain.append(m_submit);
    for (QWidget *widget : chain)
        m_chain.append(widget);
    for (int i = 0; i < chain.size(); ++i) {
        if (auto *text = qobject_cast<ZavoTextForm *>(chain[i])) {
            connect(text, &ZavoTextForm::enterPressed, this, [this, i] { moveFocus(i, 1); });
            connect(text, &ZavoTextForm::escapePressed, this, [this, i] {
                if (i == 0)
                    DialogHelper::dismiss(this);
                else
                    moveFocus(i, -1);
            });
        }
    }
    const int last = int(chain.size()) - 1;
    connect(m_submit, &ZavoElevatedButton::escapePressed, this, [this, last] {
        moveFocus(last, -1);
    });
    for (int i = 1; i < m_tabOrder.size(); ++i)
        if (m_tabOrder[i - 1] && m_tabOrder[i])
            QWidget::setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);
}

void ValueRecordForm::moveFocus(int from, int step)
{
    // A disabled field is passed over.
    for (int i = from + step; i >= 0 && i < m_chain.size(); i += step) {
        QWidget *target = m_chain[i];
        if (target && target->isEnabled()) {
            target->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void ValueRecordForm::fill(const QString &code, const QString &name, const QString &complements)
{
    m_code->setText(code);
    m_name->setText(name);
    m_complements->setText(complements);
}

bool ValueRecordForm::validateForm()
{
    bool valid = !m_code->validate().has_value();
    valid = !m_name->validate().has_value() && valid;
    return validateKindFields() && valid;
}

void ValueRecordForm::submit()
{
    if (m_saving || !validateForm())
        return;
    m_saving = true;
    // Leaving meanwhile waits for the answer: a stored record closes the
    // dialog, a refusal is told before the question.
    TypedDataGuard::holdUntilAnswered(this, send().then(this, [this](bool saved) {
        m_saving = false;
        if (saved)
            DialogHelper::close(this, true);
    }));
}

void ValueRecordForm::retranslate()
{
    const ValueRecordFormTexts shown = m_texts();
    if (m_options.labelsInside) {
        m_code->setLabel(shown.code);
        m_name->setLabel(shown.name);
        m_complements->setLabel(shown.complements);
    }
    if (m_submit)
        m_submit->setText(m_isNew ? shown.add : shown.edit);
    retranslateKindFields();
}

void ValueRecordForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace zavo

#include "moc_value_record_form.cpp"
