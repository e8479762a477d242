#include "pages/arrival/arrival_new_credit_note_view.h"

#include "components/selectors/zavo_supplier_selector.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "services/arrival/arrival_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zavo {

ArrivalNewCreditNoteView::ArrivalNewCreditNoteView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("arrivalNewCreditNoteView"));
    const Scale scale = Scale::of(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages);

    auto *content = new QWidget(m_pages);
    content->setMinimumWidth(int(scale.sw(420)));
    auto *form = new QVBoxLayout(content);
    const int margin = int(scale.sf(18));
    form->setContentsMargins(margin, margin, margin, margin);
    form->setSpacing(int(scale.sh(12)));

    m_supplier = new ZavoSupplierSelector(SupplierSelectorOptions{.showLabel = true},
                                          [this](const std::optional<Supplier> &supplier) {
                                              setSupplierId(supplier ? std::optional(supplier->id)
                                                                     : std::nullopt);
                                          },
                                          content);
    m_supplier->setObjectName(QStringLiteral("creditNoteSupplier"));
    form->addWidget(m_supplier);

    auto *kinds = new QHBoxLayout;
    m_price = new QRadioButton(QStringLiteral("Avoir sur prix"), content);
    m_price->setObjectName(QStringLiteral("creditNotePrice"));
    m_return = new QRadioButton(QStringLiteral("Avoir sur retour"), content);
    m_return->setObjectName(QStringLiteral("creditNoteReturn"));
    m_price->setChecked(true);
    auto *group = new QButtonGroup(content);
    group->addButton(m_price);
    group->addButton(m_return);
    connect(m_return, &QRadioButton::toggled, this, [this](bool on) { setReturnKind(on); });
    kinds->addWidget(m_price);
    kinds->addWidget(m_return);
    kinds->addStretch(1);
    form->addLayout(kinds);

    ZavoTextFormSelectorOptions reasonOptions;
    reasonOptions.label = QStringLiteral("Motif d'avoir *");
    reasonOptions.listType = ETypeList::creditNoteReason;
    reasonOptions.applyValidators = false;
    reasonOptions.valueFlex = 1;
    reasonOptions.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
        if (item)
            setReason(item);
    };
    m_reason = new ZavoTextFormSelector(reasonOptions, content);
    m_reason->setObjectName(QStringLiteral("creditNoteReason"));
    form->addWidget(m_reason);

    m_date = new ZavoDateFormField(content);
    m_date->setObjectName(QStringLiteral("creditNoteDate"));
    m_date->setLabel(QStringLiteral("Date de l'avoir *"));
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    connect(m_date, &ZavoDateFormField::dateCommitted, this, [this](const std::optional<QDateTime> &date) {
        setDate(date);
    });
    form->addWidget(m_date);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new ZavoElevatedButton(QStringLiteral("Annuler"), content);
    m_cancel->setObjectName(QStringLiteral("creditNoteCancel"));
    connect(m_cancel, &ZavoElevatedButton::clicked, this, [this] { DialogHelper::close(this); });
    m_confirm = new ZavoElevatedButton(QStringLiteral("Valider"), content);
    m_confirm->setObjectName(QStringLiteral("creditNoteConfirm"));
    connect(m_confirm, &ZavoElevatedButton::clicked, this, &ArrivalNewCreditNoteView::onConfirm);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    form->addStretch(1);
    form->addLayout(buttons);
    m_pages->addWidget(content);
    m_pages->addWidget(new ZavoLoader(m_pages));
    refresh();
}

QFuture<std::optional<ArrivalHeader>> ArrivalNewCreditNoteView::show(QWidget *context)
{
    auto *header = new ZavoDialogModalHeader(tx("New credit note", "Nouvel avoir"));
    CustomDialogOptions options;
    // The dark theme keeps its own dialog surface so texts stay readable.
    options.backgroundColor = ZavoTheme::isDark() ? ZavoTheme::current().dialogBackground
                                                  : QColor(Qt::white);
    return DialogHelper::custom<ArrivalHeader>(context, header, new ArrivalNewCreditNoteView(), options);
}

bool ArrivalNewCreditNoteView::canConfirm() const
{
    return m_supplierId && m_reasonItem && m_creditDate;
}

ArrivalCreditNoteCreate ArrivalNewCreditNoteView::body() const
{
    ArrivalCreditNoteCreate body;
    body.supplierId = m_supplierId.value_or(0);
    body.deliveryDate = m_creditDate ? ZavoDateTime::fromQDateTime(*m_creditDate) : ZavoDateTime();
    body.creditNoteType = m_isReturn ? QStringLiteral("RETURN") : QStringLiteral("PRICE");
    body.creditNoteReasonId = m_reasonItem ? m_reasonItem->id : 0;
    body.state = QStringLiteral("O");
    return body;
}

void ArrivalNewCreditNoteView::setSupplierId(std::optional<qint64> id)
{
    m_supplierId = id;
    refresh();
}

void ArrivalNewCreditNoteView::setReturnKind(bool isReturn)
{
    m_isReturn = isReturn;
    if (m_return->isChecked() != isReturn)
        (isReturn ? m_return : m_price)->setChecked(true);
    refresh();
}

void ArrivalNewCreditNoteView::setReason(const std::optional<ValueItem> &reason)
{
    m_reasonItem = reason;
    refresh();
}

void ArrivalNewCreditNoteView::setDate(const std::optional<QDateTime> &date)
{
    m_creditDate = date;
    refresh();
}

void ArrivalNewCreditNoteView::refresh()
{
    if (m_confirm)
        m_confirm->setEnabled(canConfirm());
}

void ArrivalNewCreditNoteView::onConfirm()
{
    if (!canConfirm() || m_sending)
        return;
    m_sending = true;
    m_pages->setCurrentIndex(1);
    QPointer<ArrivalNewCreditNoteView> self(this);
    ArrivalService::newCreditNote(body()).then([self](const ZavoResponseDTO<ArrivalHeader> &reply) {
        if (!self)
            return;
        const auto created = ApiHelpers::readResponse(reply, self.data(), false, true).result();
        if (created)
            DialogHelper::closeWith(self.data(), *created);
        else
            DialogHelper::close(self.data());
    });
}

} // namespace zavo
