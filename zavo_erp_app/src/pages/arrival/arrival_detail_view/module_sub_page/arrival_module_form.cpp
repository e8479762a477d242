#include "pages/arrival/arrival_detail_view/module_sub_page/arrival_module_form.h"

#include "components/small/zavo_banners.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/app_localizations.h"
#include "l10n/tx.h"
#include "pages/arrival/arrival_detail_view/module_sub_page/arrival_traceability_line_summary.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "validators/zavo_validators.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zavo {

ArrivalModuleForm::ArrivalModuleForm(const QString &modelCode,
                                     const QList<LotAttribute> &attributes,
                                     const ArrivalTraceabilityLine &summary,
                                     QWidget *parent)
    : QWidget(parent)
    , m_modelCode(modelCode)
    , m_summary(summary)
{
    // The form edits copies: a dismissed dialog changes nothing of the lot.
    for (const LotAttribute &attribute : attributes)
        m_attributes.append(attribute.clone());
    m_fieldsBox = new QWidget;
    m_fieldsLayout = new QVBoxLayout(m_fieldsBox);
    m_fieldsLayout->setContentsMargins(0, 0, 0, 0);
}

int ArrivalModuleForm::addField(const QString &code, ETypeList listType, bool requiresParent)
{
    Field field;
    field.code = code;
    for (int i = 0; i < m_attributes.size(); ++i)
        if (m_attributes.at(i).code == code) {
            field.attribute = i;
            break;
        }
    const int index = int(m_fields.size());
    field.idText = new QLineEdit(this);
    field.idText->hide();
    if (field.attribute >= 0 && m_attributes.at(field.attribute).valueInt)
        field.idText->setText(QString::number(*m_attributes.at(field.attribute).valueInt));

    ZavoTextFormSelectorOptions options;
    options.label = AppLocalizations::current().productSpecificAttributeTitle(code);
    options.listType = listType;
    options.idController = field.idText;
    options.requiresParent = requiresParent;
    options.valueFlex = 1; // room for codes such as "FR-35.002"
    options.applyValidators = true;
    options.validator = [this, index](const std::optional<QString> &text) -> std::optional<QString> {
        if (!isRequired(index))
            return std::nullopt;
        return ZavoValidators::isNullOrEmptyValidatorNoMessage(text);
    };
    options.onItemSubmitted = [this, index](const std::optional<ValueItem> &item) {
        onChosen(index, item);
    };
    options.onEnterPressed = [this, index] { focusField(nextField(index)); };
    options.onEscapePressed = [this, index] {
        const int previous = previousField(index);
        if (previous >= 0)
            focusField(previous);
    };
    field.selector = new ZavoTextFormSelector(options, m_fieldsBox);
    field.selector->setObjectName(code);
    connect(field.selector, &ZavoTextFormSelector::answered, this, &ArrivalModuleForm::onFieldAnswered);
    field.selector->setVisible(field.attribute >= 0);
    m_fieldsLayout->addWidget(field.selector);
    m_fields.append(field);
    return index;
}

void ArrivalModuleForm::finishLayout()
{
    const Scale scale = Scale::of(this);
    auto *card = new ZavoShadowContainer;
    card->setTitle(AppLocalizations::current().marketplaceIdentifiersLabel(m_modelCode));
    card->setContent(m_fieldsBox);

    m_ok = new ZavoElevatedButton(QStringLiteral("Ok"));
    TypedDataGuard::markSaves(m_ok);
    m_ok->setObjectName(QStringLiteral("traceabilityOk"));
    m_ok->installEventFilter(this);
    connect(m_ok, &ZavoElevatedButton::clicked, this, [this] { confirm(); });

    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    const int margin = int(scale.sf(8));
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(int(scale.sh(12)));
    column->addWidget(new ArrivalTraceabilityLineSummary(m_summary));
    column->addWidget(card);
    column->addWidget(m_ok);
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form);

    auto *loading = new QWidget;
    auto *centred = new QVBoxLayout(loading);
    centred->addWidget(new ZavoLoader(loading), 0, Qt::AlignCenter);

    m_stack = new QStackedLayout(this);
    m_stack->addWidget(loading);
    m_stack->addWidget(scroll);
    setFixedWidth(int(scale.sw(500)));
    // The whole form in view when the screen allows, scrolling otherwise.
    setMinimumHeight(std::min(form->sizeHint().height() + int(scale.sh(48)), int(scale.sh(820))));
    refresh();
}

void ArrivalModuleForm::showUnread(const QString &message, std::function<void()> readAgain)
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->addWidget(new ZavoWarningBox(message, panel));
    auto *retry = new ZavoElevatedButton(tx("Retry", "Réessayer"), panel);
    retry->setObjectName(QStringLiteral("traceabilityRetry"));
    connect(retry, &QAbstractButton::clicked, this, [this, panel, readAgain = std::move(readAgain)] {
        m_stack->setCurrentIndex(0);
        panel->deleteLater();
        readAgain();
    });
    column->addWidget(retry, 0, Qt::AlignLeft);
    column->addStretch(1);
    m_stack->addWidget(panel);
    m_stack->setCurrentWidget(panel);
    QTimer::singleShot(0, retry, [retry] { retry->setFocus(); });
}

void ArrivalModuleForm::showLoaded()
{
    m_loaded = true;
    refresh();
    m_stack->setCurrentIndex(1);
    emit loaded();
    QTimer::singleShot(0, this, [this] {
        for (int i = 0; i < fieldCount(); ++i)
            if (m_fields.at(i).attribute >= 0) {
                focusField(i);
                return;
            }
        m_ok->setFocus();
    });
}

bool ArrivalModuleForm::hasFieldToFill() const
{
    return std::any_of(m_fields.begin(), m_fields.end(), [](const Field &field) {
        return field.attribute >= 0;
    });
}

ZavoTextFormSelector *ArrivalModuleForm::selector(const QString &code) const
{
    for (const Field &field : m_fields)
        if (field.code == code)
            return field.attribute >= 0 ? field.selector : nullptr;
    return nullptr;
}

std::optional<qint64> ArrivalModuleForm::valueOf(int field) const
{
    const int attribute = m_fields.at(field).attribute;
    return attribute >= 0 ? m_attributes.at(attribute).valueInt : std::nullopt;
}

void ArrivalModuleForm::setValue(int field, std::optional<qint64> id, const QString &idText)
{
    const Field &f = m_fields.at(field);
    if (f.attribute >= 0)
        m_attributes[f.attribute].valueInt = id;
    if (f.idText->text() != idText) {
        f.idText->setText(idText);
        f.selector->idControllerChanged();
    }
}

QString ArrivalModuleForm::idTextOf(int field) const
{
    return m_fields.at(field).idText->text();
}

void ArrivalModuleForm::refresh()
{
    for (int i = 0; i < fieldCount(); ++i)
        m_fields.at(i).selector->setEnabledField(isFieldEnabled(i));
}

void ArrivalModuleForm::setParentOf(int field, std::optional<qint64> parentId)
{
    m_fields.at(field).selector->setParentId(parentId);
}

void ArrivalModuleForm::focusField(int field)
{
    if (field >= fieldCount()) {
        m_ok->setFocus();
        return;
    }
    if (field < 0)
        return;
    // Entered as Tab enters it: a code typed replaces the one offered.
    m_fields.at(field).selector->codeField()->lineEdit()->setFocus(Qt::TabFocusReason);
}

void ArrivalModuleForm::onChosen(int field, const std::optional<ValueItem> &item)
{
    if (m_fields.at(field).attribute < 0)
        return;
    const std::optional<qint64> id = item ? std::optional<qint64>(item->id) : std::nullopt;
    if (id == valueOf(field))
        return; // the item already held: nothing changes
    m_attributes[m_fields.at(field).attribute].valueInt = id;
    chosen(field, item);
    refresh();
}

bool ArrivalModuleForm::isReading() const
{
    return std::any_of(m_fields.begin(), m_fields.end(), [](const Field &field) {
        return field.attribute >= 0 && field.selector->isLoading();
    });
}

void ArrivalModuleForm::onFieldAnswered()
{
    if (m_confirmAsked && !isReading())
        confirm();
}

bool ArrivalModuleForm::confirm()
{
    if (isReading()) {
        if (!std::exchange(m_confirmAsked, true))
            m_keysBehindOk = TypeAhead::hold();
        return false;
    }
    m_confirmAsked = false;
    bool valid = true;
    for (const Field &field : std::as_const(m_fields))
        if (field.attribute >= 0)
            valid = !field.selector->codeField()->validate().has_value() && valid;
    if (valid)
        DialogHelper::closeWith(this, m_attributes);
    // The keys typed behind "Ok" go to what has the focus now.
    m_keysBehindOk.release();
    return valid;
}

bool ArrivalModuleForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ok && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confirm();
            return true;
        }
        if (key == Qt::Key_Escape) {
            for (int i = fieldCount() - 1; i >= 0; --i)
                if (m_fields.at(i).attribute >= 0) {
                    focusField(i);
                    break;
                }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zavo

#include "moc_arrival_module_form.cpp"
