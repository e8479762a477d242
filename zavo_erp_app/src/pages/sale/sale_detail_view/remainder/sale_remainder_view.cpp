#include "pages/sale/sale_detail_view/remainder/sale_remainder_view.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/zavo_banners.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "services/remainder_type/remainder_type_service.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace zavo {

namespace {

const QColor kRemainderOrangeText(0xC2, 0x41, 0x0C);
const QColor kRemainderOrangeFill(0xFF, 0xF7, 0xED);
const QColor kRemainderOrangeBorder(0xFD, 0xBA, 0x74);

// The quantity box: light orange, or a deep amber in the dark theme, where
// the field texts are light.
QColor remainderQuantityFill()
{
    return ZavoTheme::isDark() ? QColor(0x43, 0x2A, 0x14) : kRemainderOrangeFill;
}
const QColor kRemainderNeutralText(0x73, 0x73, 0x73);
const QColor kRemainderAmber(0xD9, 0x77, 0x06);
const QColor kRemainderRed(0xDC, 0x26, 0x26);

void styleRemainderMode(ZavoElevatedButton *button, bool chosen)
{
    button->setBackgroundColor(chosen ? kRemainderOrangeFill : QColor(Qt::white));
    button->setForegroundColor(chosen ? kRemainderOrangeText : kRemainderNeutralText);
    button->setBorderSide(BorderSide{chosen ? kRemainderOrangeBorder : kRemainderNeutralText, 1});
}

} // namespace

SaleRemainderView::SaleRemainderView(SaleRemainderViewInputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_form(std::move(inputs))
{
    setObjectName(QStringLiteral("saleRemainderView"));
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(new ZavoLoader(this));
    build();
    m_stack->addWidget(m_content);
    m_stack->addWidget(buildUnread());
    m_stack->setCurrentIndex(0);
}

SaleRemainderView::~SaleRemainderView() = default;

QFuture<std::optional<SaleRemainder>> SaleRemainderView::show(QWidget *context,
                                                             const QString &title,
                                                             SaleRemainderViewInputs inputs)
{
    auto *view = new SaleRemainderView(std::move(inputs));
    view->setFixedWidth(int(Scale::of(context).sw(470)));
    view->load();
    // The theme's dialog surface: its texts follow the theme too.
    CustomDialogOptions options;
    return DialogHelper::custom<SaleRemainder>(context,
                                               new ZavoDialogModalHeader(title),
                                               view,
                                               options);
}

QFuture<void> SaleRemainderView::load()
{
    QPointer<SaleRemainderView> self(this);
    m_stack->setCurrentIndex(0);
    auto motifs = std::make_shared<QList<ValueItem>>();
    auto motifsUnread = std::make_shared<bool>(false);
    return ValueListService::getValueList(QStringLiteral("REMAINDER_MOTIF"))
        .then(this,
              [motifs, motifsUnread](const ZavoResponseDTO<QList<ValueItem>> &answer) {
                  *motifsUnread = ApiHelpers::readOutcome(answer)
                                  == ApiHelpers::ReadOutcome::failed;
                  if (answer.response)
                      *motifs = *answer.response;
                  return RemainderTypeService::getAll();
              })
        .unwrap()
        .then(this,
              [self, motifs, motifsUnread](const ZavoResponseDTO<ZavoList<RemainderType>> &answer) {
                  if (!self)
                      return;
                  // Lists that could not be read are not a folder without any:
                  // no form is offered on empty choices, which would also drop
                  // the type of a remainder chosen earlier.
                  if (*motifsUnread
                      || ApiHelpers::readOutcome(answer) == ApiHelpers::ReadOutcome::failed) {
                      self->m_stack->setCurrentWidget(self->m_unread);
                      return;
                  }
                  self->m_form.fill(*motifs,
                                    answer.response ? answer.response->dataList
                                                    : QList<RemainderType>());
                  self->showForm();
              });
}

// ---- layout ---------------------------------------------------------------------------------

void SaleRemainderView::build()
{
    m_content = new QWidget(this);
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto *hint = new QLabel(
        QStringLiteral("Renseignez le type, le motif, et les quantités restantes à livrer."), m_content);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #737373;"));
    layout->addWidget(hint);

    auto *modes = new QHBoxLayout;
    m_partialButton = new ZavoElevatedButton(QStringLiteral("📥 ") + tx("Partial", "Partiel"), m_content);
    m_partialButton->setObjectName(QStringLiteral("remainderPartial"));
    m_totalButton = new ZavoElevatedButton(QStringLiteral("📤 Total"), m_content);
    m_totalButton->setObjectName(QStringLiteral("remainderTotal"));
    // Stops of Tab, pressed by Space or Enter: the mode is chosen without the mouse.
    for (ZavoElevatedButton *button : {m_partialButton, m_totalButton})
        modes->addWidget(button, 1);
    connect(m_partialButton, &QAbstractButton::clicked, this, [this] {
        m_form.setPartial(true);
        applyForm();
    });
    connect(m_totalButton, &QAbstractButton::clicked, this, [this] {
        m_form.setPartial(false);
        applyForm();
    });
    layout->addLayout(modes);

    m_totalNote = new QLabel(QStringLiteral("La ligne sera entièrement en reliquat : quantités "
                                            "confirmées remises à 0 et lot vidé."),
                             m_content);
    m_totalNote->setWordWrap(true);
    m_totalNote->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(kRemainderOrangeText.name()));
    layout->addWidget(m_totalNote);

    auto *typeRow = new QHBoxLayout;
    auto *typeColumn = new QVBoxLayout;
    typeColumn->setSpacing(2);
    m_typeLabel = new QLabel(m_content);
    m_typeList = new ZavoDropdownButton(m_content);
    m_typeList->setObjectName(QStringLiteral("remainderType"));
    connect(m_typeList, &ZavoDropdownButton::chosen, this, &SaleRemainderView::onTypeChosen);
    m_typeError = new QLabel(m_content);
    m_typeError->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    m_typeError->hide();
    typeColumn->addWidget(m_typeLabel);
    typeColumn->addWidget(m_typeList);
    typeColumn->addWidget(m_typeError);
    typeRow->addLayout(typeColumn, 3);
    m_days = new ZavoTextForm(QStringLiteral("Jour"), m_content);
    m_days->setObjectName(QStringLiteral("remainderDays"));
    m_date = new ZavoTextForm(QStringLiteral("Date livraison"), m_content);
    m_date->setObjectName(QStringLiteral("remainderDate"));
    for (ZavoTextForm *field : {m_days, m_date}) {
        field->setReadOnly(true);
        field->setApplyValidators(false);
        field->setFocusPolicy(Qt::NoFocus);
        field->lineEdit()->setFocusPolicy(Qt::NoFocus);
    }
    typeRow->addWidget(m_days, 1, Qt::AlignBottom);
    typeRow->addWidget(m_date, 2, Qt::AlignBottom);
    layout->addLayout(typeRow);

    m_motifList = new ZavoDropdownButton(m_content);
    m_motifList->setObjectName(QStringLiteral("remainderMotif"));
    connect(m_motifList, &ZavoDropdownButton::chosen, this, [this](const QVariant &value) {
        if (!m_form.isLocked())
            m_form.setSelectedMotif(value.toString());
    });
    layout->addWidget(new TextFieldLabelWrapper(tx("Reason", "Motif"), m_motifList, m_content));

    auto *quantities = new QWidget(m_content);
    quantities->setObjectName(QStringLiteral("remainderQuantities"));
    quantities->setStyleSheet(QStringLiteral("#remainderQuantities { background: %1; border: 1px solid "
                                             "%2; border-radius: 6px; }")
                                  .arg(remainderQuantityFill().name(), kRemainderOrangeBorder.name()));
    auto *quantityLayout = new QVBoxLayout(quantities);
    auto *quantityTitle = new QLabel(QStringLiteral("QUANTITÉS EN RELIQUAT"), quantities);
    quantityTitle->setStyleSheet(QStringLiteral("color: %1; font-weight: 500;").arg(kRemainderOrangeText.name()));
    quantityLayout->addWidget(quantityTitle);
    auto *row = new QHBoxLayout;
    m_tare = new ZavoNumberForm(QStringLiteral("Tare"), quantities);
    m_tare->setObjectName(QStringLiteral("remainderTare"));
    m_box = new ZavoNumberForm(QString(), quantities);
    m_box->setObjectName(QStringLiteral("remainderBox"));
    m_unit = new ZavoNumberForm(QString(), quantities);
    m_unit->setObjectName(QStringLiteral("remainderUnit"));
    m_weight = new ZavoNumberForm(QString(), quantities);
    m_weight->setObjectName(QStringLiteral("remainderWeight"));
    m_tare->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(m_form.tareFormatter()));
    m_box->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(m_form.boxFormatter()));
    m_unit->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(m_form.unitFormatter()));
    m_weight->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(m_form.weightFormatter()));
    for (ZavoNumberForm *field : {m_tare, m_box, m_unit, m_weight}) {
        field->setApplyValidators(false);
        field->setSubmitOnFocusChange(true);
        row->addWidget(field, 1);
    }
    m_tare->setVisible(m_form.inputs().tareShown);
    connect(m_tare, &ZavoTextForm::textEdited, this, [this](const QString &t) { m_form.tare = t; });
    connect(m_weight, &ZavoTextForm::textEdited, this, [this](const QString &t) { m_form.weight = t; });
    connect(m_box, &ZavoTextForm::textEdited, this, [this](const QString &t) { m_form.box = t; });
    connect(m_unit, &ZavoTextForm::textEdited, this, [this](const QString &t) { m_form.unit = t; });
    connect(m_box, &ZavoTextForm::submitted, this, [this](const QString &text) {
        if (m_form.isLocked())
            return;
        m_form.onBoxSubmitted(text);
        applyQuantities();
    });
    connect(m_unit, &ZavoTextForm::submitted, this, [this](const QString &text) {
        if (m_form.isLocked())
            return;
        m_form.onUnitSubmitted(text);
        applyQuantities();
    });
    quantityLayout->addLayout(row);
    layout->addWidget(quantities);

    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), m_content);
    m_cancel->setObjectName(QStringLiteral("remainderCancel"));
    m_cancel->setFocusPolicy(Qt::NoFocus);
    m_cancel->setBackgroundColor(QColor(Qt::white));
    m_cancel->setForegroundColor(kRemainderNeutralText);
    m_cancel->setBorderSide(BorderSide{kRemainderNeutralText, 1});
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { closeWith(std::nullopt); });
    m_delete = new ZavoElevatedButton(tx("Delete", "Supprimer"), m_content);
    m_delete->setObjectName(QStringLiteral("remainderDelete"));
    m_delete->setBackgroundColor(kRemainderRed);
    connect(m_delete, &QAbstractButton::clicked, this, [this] { confirmDelete(); });
    m_save = new ZavoElevatedButton(QString(), m_content);
    TypedDataGuard::markSaves(m_save); // "Valider le reliquat" or "Modifier"
    m_save->setObjectName(QStringLiteral("remainderSave"));
    connect(m_save, &QAbstractButton::clicked, this, [this] { confirmSave(); });
    actions->addWidget(m_cancel);
    actions->addWidget(m_delete);
    actions->addWidget(m_save);
    layout->addLayout(actions);
}

QWidget *SaleRemainderView::buildUnread()
{
    m_unread = new QWidget(this);
    auto *column = new QVBoxLayout(m_unread);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        new ZavoWarningBox(tx("The remainder types and reasons could not be read.",
                              "Les types et motifs de reliquat n'ont pas pu être lus."),
                           m_unread));
    m_retry = new ZavoElevatedButton(tx("Retry", "Réessayer"), m_unread);
    m_retry->setObjectName(QStringLiteral("remainderRetry"));
    connect(m_retry, &QAbstractButton::clicked, this, [this] { load(); });
    column->addWidget(m_retry, 0, Qt::AlignLeft);
    column->addStretch(1);
    return m_unread;
}

void SaleRemainderView::showForm()
{
    applyForm();
    m_stack->setCurrentWidget(m_content);
}

void SaleRemainderView::applyForm()
{
    const bool locked = m_form.isLocked();
    const bool partial = m_form.isPartial();
    styleRemainderMode(m_partialButton, partial);
    styleRemainderMode(m_totalButton, !partial);
    m_partialButton->setEnabled(!locked);
    m_totalButton->setEnabled(!locked);
    m_totalNote->setVisible(!partial);

    m_typeLabel->setText(tx("Remainder type", "Type de reliquat") + (locked ? QString() : QStringLiteral(" *")));
    QList<DropdownEntry> types;
    for (const RemainderType &type : m_form.types()) {
        QString label = type.code + QStringLiteral(" - ") + type.name;
        if (type.isFinal)
            label = QStringLiteral("⛔ ") + label;
        else
            label += QStringLiteral("   ") + m_form.dateAfter(type.daysToAdd);
        types.append(DropdownEntry{QVariant(type.id), label});
    }
    m_typeList->setEntries(types);
    m_typeList->setValue(m_form.selectedType() ? QVariant(m_form.selectedType()->id) : QVariant());
    m_typeList->setEnabled(!locked);

    QList<DropdownEntry> motifs;
    for (const ValueItem &item : m_form.motifs())
        motifs.append(DropdownEntry{QVariant(item.name), item.name});
    m_motifList->setEntries(motifs);
    m_motifList->setValue(m_form.selectedMotif() ? QVariant(*m_form.selectedMotif()) : QVariant());
    m_motifList->setEnabled(!locked);

    m_days->setText(m_form.daysText());
    m_date->setText(m_form.dateText());

    m_box->setLabel(tx("Box", "Colis"));
    m_unit->setLabel(tx("Pieces", "Pièces"));
    m_weight->setLabel(tx("Weight", "Poids"));
    for (ZavoNumberForm *field : {m_tare, m_box, m_unit, m_weight}) {
        field->setEnabled(!locked);
        field->setReadOnly(locked);
    }
    applyQuantities();

    const bool creating = m_form.isCreating();
    const bool pendingDelete = m_form.hasPendingDelete();
    m_cancel->setVisible(creating);
    m_save->setText(creating ? QStringLiteral("Valider le reliquat") : tx("Update", "Modifier"));
    m_save->setBackgroundColor(creating ? kRemainderAmber : QColor());
    m_save->setVisible(creating || (m_form.fieldsEnabled() && !pendingDelete));
    m_delete->setVisible(!creating && !pendingDelete && m_form.canDelete());
    adjustSize();
}

void SaleRemainderView::applyQuantities()
{
    m_tare->setText(m_form.tare);
    m_box->setText(m_form.box);
    m_unit->setText(m_form.unit);
    m_weight->setText(m_form.weight);
}

void SaleRemainderView::onTypeChosen(const QVariant &value)
{
    if (m_form.isLocked())
        return;
    for (const RemainderType &type : m_form.types()) {
        if (type.id == value.toLongLong()) {
            m_form.chooseType(type);
            break;
        }
    }
    m_typeError->hide();
    m_days->setText(m_form.daysText());
    m_date->setText(m_form.dateText());
}

// ---- actions ----------------------------------------------------------------------------------

void SaleRemainderView::closeWith(std::optional<SaleRemainder> result)
{
    if (result)
        DialogHelper::closeWith(this, *result);
    else
        DialogHelper::close(this);
}

QFuture<void> SaleRemainderView::confirmSave()
{
    switch (m_form.saveStep()) {
    case SaleRemainderForm::SaveStep::invalid:
        m_typeError->setText(m_form.typeError().value_or(QString()));
        m_typeError->show();
        return QtFuture::makeReadyFuture();
    case SaleRemainderForm::SaveStep::missingQuantities:
        return DialogHelper::warning(this,
                                     tx("Please provide quantities for the remainder",
                                        "Merci de fournir des quantités pour le reliquat"),
                                     tx("Warning", "Attention"));
    case SaleRemainderForm::SaveStep::unchanged:
        closeWith(std::nullopt);
        return QtFuture::makeReadyFuture();
    case SaleRemainderForm::SaveStep::partial:
        closeWith(m_form.buildRemainder(m_form.saveAction(), false));
        return QtFuture::makeReadyFuture();
    case SaleRemainderForm::SaveStep::total:
        break;
    }
    const bool update = !m_form.isCreating();
    QPointer<SaleRemainderView> self(this);
    return DialogHelper::confirm(this,
                                 update ? tx("Do you want to update the total remainder on this line ?",
                                             "Voulez-vous modifier le reliquat total sur cette ligne ?")
                                        : tx("Do you want to create a total remainder on this line ?",
                                             "Voulez-vous créer un reliquat total sur cette ligne ?"),
                                 tx("Confirm total remainder", "Confirmer le reliquat total"))
        .then(this, [self](std::optional<bool> answer) {
            if (!self || answer != true)
                return;
            const SaleRemainder remainder = self->m_form.buildRemainder(self->m_form.saveAction(), true);
            auto action = self->m_form.inputs().onTotalConfirmed;
            self->closeWith(std::nullopt);
            if (action)
                action(remainder);
        });
}

QFuture<void> SaleRemainderView::confirmDelete()
{
    if (!m_form.deletesTotal()) {
        closeWith(m_form.partialDelete());
        return QtFuture::makeReadyFuture();
    }
    QPointer<SaleRemainderView> self(this);
    return DialogHelper::confirm(this,
                                 tx("Do you want to delete total remainder on this line ?",
                                    "Voulez-vous supprimer le reliquat total sur cette ligne ?"),
                                 QStringLiteral("Confirmation"))
        .then(this, [self](std::optional<bool> answer) {
            if (!self || answer != true)
                return;
            auto action = self->m_form.inputs().onTotalRemoved;
            self->closeWith(std::nullopt);
            if (action)
                action();
        });
}

} // namespace zavo

#include "moc_sale_remainder_view.cpp"
