/*
 * Lays out a form of value-list selectors under a list supplied by the subclass, and switches it
 * between a new entry and a current record. Each selector is paired with a hidden line edit that
 * carries the chosen id as text; m_fields, m_ids and m_specs are filled together and share one
 * index. A subclass adds its fields first, then calls buildFrame, which creates the panel and the
 * buttons that setEditing works on. Buttons and page keys end in virtual hooks, so saving,
 * deleting and closing belong to the subclass.
 */
#include "pages/accounting/breakdown_entry_frame.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "validators/zavo_validators.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

BreakdownEntryFrame::BreakdownEntryFrame(QWidget *parent)
    : QWidget(parent)
{
    // Lets the page itself hold the focus, by click or Tab, so keyPressEvent gets its keys even
    // when no child is focused.
    setFocusPolicy(Qt::StrongFocus);
}

void BreakdownEntryFrame::addField(const BreakdownFieldSpec &spec)
{
    auto *id = new QLineEdit(this);
    id->setVisible(false);
    ZavoTextFormSelectorOptions options;
    options.label = spec.label;
    options.listType = spec.list;
    options.idController = id;
    options.canAdd = true;
    options.canEdit = true;
    options.canDelete = spec.canDelete;
    options.codeFlex = 1;
    options.valueFlex = 1;
    if (spec.required)
        options.validator = &ZavoValidators::isNullOrEmptyValidatorNoMessage;
    options.onEnterPressed = spec.onEnter;
    options.onEscapePressed = spec.onEscape;
    auto *selector = new ZavoTextFormSelector(std::move(options), this);
    // The size is read before the append, so names count from 1: the field at index 0 is
    // "breakdownField1".
    selector->setObjectName(QStringLiteral("breakdownField%1").arg(m_fields.size() + 1));
    m_fields.append(selector);
    m_ids.append(id);
    m_specs.append(spec);
}

void BreakdownEntryFrame::buildFrame(QWidget *list)
{
    const Scale scale = Scale::of(this);
    auto *form = new QWidget(this);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(int(scale.sw(16)));
    grid->setVerticalSpacing(int(scale.sh(8)));
    // Two fields a row: index 3 gives row 1, column 1.
    for (int i = 0; i < m_fields.size(); ++i)
        grid->addWidget(m_fields[i], i / 2, i % 2);
    column->addLayout(grid);

    m_delete = new ZavoElevatedButton(QString(), form);
    m_delete->setObjectName(QStringLiteral("breakdownDelete"));
    m_delete->setBackgroundColor(QColor::fromRgba(Palette::kError));
    connect(m_delete, &QAbstractButton::clicked, this, [this] { onDelete(); });
    m_submit = new ZavoElevatedButton(QString(), form);
    m_submit->setObjectName(QStringLiteral("breakdownSubmit"));
    connect(m_submit, &QAbstractButton::clicked, this, [this] { onSubmit(); });
    connect(m_submit, &ZavoElevatedButton::enterPressed, this, [this] { onSubmit(); });
    connect(m_submit, &ZavoElevatedButton::escapePressed, this, [this] {
        focusField(submitEscapeField());
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_submit);
    buttons->addStretch(1);
    column->addLayout(buttons);

    m_panel = new ZavoShadowContainer(this);
    m_panel->setObjectName(QStringLiteral("breakdownEntryPanel"));
    m_panel->setContent(form);
    auto *page = new QVBoxLayout(this);
    page->addWidget(list, 1);
    page->addWidget(m_panel);
    // Needs m_delete and m_submit to exist already, so it comes after both are built.
    setEditing(false);
    retranslate();
}

std::optional<qint64> BreakdownEntryFrame::idOf(int index) const
{
    bool ok = false;
    // An index out of range gives a null pointer and leaves ok false; an empty text fails to
    // parse. Both mean no id, while the text "0" is a real id of 0.
    const qint64 id = m_ids.value(index) ? m_ids[index]->text().toLongLong(&ok) : 0;
    return ok ? std::optional(id) : std::nullopt;
}

void BreakdownEntryFrame::setIdOf(int index, std::optional<qint64> id)
{
    if (!m_ids.value(index))
        return;
    m_ids[index]->setText(id ? QString::number(*id) : QString());
    m_fields[index]->idControllerChanged();
}

bool BreakdownEntryFrame::validateFields()
{
    bool valid = true;
    // validate() stands before "&& valid" so that it runs for every field; the other way round,
    // the first failure would skip the fields after it.
    for (ZavoTextFormSelector *field : std::as_const(m_fields))
        valid = !field->codeField()->validate().has_value() && valid;
    return valid;
}

void BreakdownEntryFrame::focusField(int index)
{
    // The index just past the last field stands for the submit button: with four fields,
    // focusField(4) goes there. Other indexes out of range do nothing.
    if (ZavoTextFormSelector *target = m_fields.value(index))
        target->codeField()->lineEdit()->setFocus(Qt::OtherFocusReason);
    else if (index == m_fields.size())
        m_submit->setFocus(Qt::OtherFocusReason);
}

void BreakdownEntryFrame::setEditing(bool editing)
{
    m_editing = editing;
    // A field is disabled only when a record is current and its spec locks it; going back to a new
    // entry enables it again.
    for (int i = 0; i < m_fields.size(); ++i)
        m_fields[i]->setEnabledField(!(editing && m_specs[i].lockedWhileEditing));
    m_delete->setEnabled(editing);
    retranslate();
}

void BreakdownEntryFrame::emptyFields()
{
    for (int i = 0; i < m_fields.size(); ++i)
        setIdOf(i, std::nullopt);
}

void BreakdownEntryFrame::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        clearHighlight();
        focusField(0);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the search box is not redirected to the form; it goes on to the base class.
        if (searchHasFocus())
            break;
        focusField(m_editing ? editingEntryField() : 0);
        event->accept();
        return;
    case Qt::Key_Escape:
        event->accept();
        closePage();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void BreakdownEntryFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && m_panel)
        retranslate();
    QWidget::changeEvent(event);
}

void BreakdownEntryFrame::retranslate()
{
    if (!m_panel)
        return;
    m_panel->setTitle(tx("Input", "Saisie"));
    m_delete->setText(tx("Delete", "Supprimer"));
    m_submit->setText(m_editing ? tx("Update", "Modifier") : tx("Add", "Ajouter"));
}

} // namespace zavo

#include "moc_breakdown_entry_frame.cpp"
