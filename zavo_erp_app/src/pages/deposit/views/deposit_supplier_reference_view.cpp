/*
 * Collects a supplier and a reference for one deposit product and sends the pair to the server.
 * The selector's callback keeps the chosen supplier in a member, and confirmed() combines it with
 * the checked reference text into a request body, or gives nothing while either is unacceptable.
 * send() allows one request at a time, then either closes the dialog with the updated product or
 * makes the form usable again.
 */
#include "pages/deposit/views/deposit_supplier_reference_view.h"

#include "components/selectors/zavo_supplier_selector.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/code_input_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "services/deposit/deposit_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "validators/zavo_validators.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

DepositSupplierReferenceView::DepositSupplierReferenceView(qint64 depositProductId, QWidget *parent)
    : QWidget(parent)
    , m_depositProductId(depositProductId)
{
    setObjectName(QStringLiteral("DepositSupplierReferenceView"));
    setFixedWidth(int(Scale::of(this).sw(520)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    SupplierSelectorOptions options;
    options.showLabel = true;
    options.showTitle = false;
    // The callback also runs the other way: an empty selection overwrites the held supplier, and
    // confirmed() then refuses.
    m_supplierField = new ZavoSupplierSelector(
        options, [this](const std::optional<Supplier> &supplier) { m_supplier = supplier; }, this);
    m_supplierField->setObjectName(QStringLiteral("depositReferenceSupplier"));
    m_reference = new ZavoTextForm(QStringLiteral("Référence"), this);
    m_reference->setObjectName(QStringLiteral("depositReferenceText"));
    m_reference->setMaxLength(15);
    m_reference->setFormatters(
        {std::make_shared<UpperCaseTextFormatter>(), std::make_shared<CodeInputFormatter>()});
    m_reference->setValidator(&ZavoValidators::isNullOrEmptyValidator);
    m_add = new ZavoElevatedButton(QStringLiteral("Ajouter"), this);
    m_add->setObjectName(QStringLiteral("depositReferenceConfirm"));
    connect(m_add, &ZavoElevatedButton::clicked, this, &DepositSupplierReferenceView::send);
    column->addWidget(new QLabel(QStringLiteral("Fournisseur"), this));
    column->addWidget(m_supplierField);
    column->addWidget(m_reference);
    column->addWidget(m_add, 0, Qt::AlignRight);
}

std::optional<DepositSupplierReferenceCreate> DepositSupplierReferenceView::confirmed()
{
    // A true result from validate() means the reference was rejected. It stands first so that the
    // field is checked even when no supplier is chosen; swapped, the short circuit would skip it.
    if (m_reference->validate() || !m_supplier)
        return std::nullopt;
    return DepositSupplierReferenceCreate{m_depositProductId, m_supplier->id,
                                          m_reference->text().trimmed()};
}

// The dialog closes with the product the server answers; a refusal is told
// and leaves the supplier and reference as entered, to be sent again.
void DepositSupplierReferenceView::send()
{
    const auto body = confirmed();
    // The flag covers calls that do not come through the button, which is disabled separately
    // below.
    if (!body || m_sending)
        return;
    m_sending = true;
    m_add->setEnabled(false);
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<DepositSupplierReferenceView> self(this);
    DepositService::setSupplierReference(*body).then(
        this, [self, ticket](const ZavoResponseDTO<DepositProduct> &reply) {
            // Done before the view is tested, because the ticket does not depend on the view still
            // existing.
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            // Both locks are released before the answer is examined, so a refused reference can be
            // corrected and sent again.
            self->m_sending = false;
            self->m_add->setEnabled(true);
            // The response is dereferenced only once changeMade has accepted the reply.
            if (changeMade(reply, self.data()))
                DialogHelper::closeWith(self.data(), *reply.response);
        });
}

} // namespace zavo

#include "moc_deposit_supplier_reference_view.cpp"
