/*
 * Links a product to a deposit item: the user picks the item, sees its base price and unit, and
 * enters a quantity and an optional price. Choosing an item reads it from the service, and the
 * answer sets the selected id, price and unit together. When a link is edited, the item is fixed
 * and the fields are filled from the link without a read. Confirming builds a fresh link from the
 * fields, the selected id and the item last read, and closes the dialog with it.
 */
#include "pages/product/product_detail_view/sub_page/deposit_product_link_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/product_sheet_rules.h"
#include "l10n/tx.h"
#include "pages/product/product_detail_view/product_record_texts.h"
#include "services/deposit/deposit_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "validators/zavo_validators.h"

#include <QGridLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>

namespace zavo {

namespace {

// Each formatter serves both its field and the parsing in confirmed(), so the text is read back by
// the rules it was typed under.
const auto kDepositQuantityFormatter = std::make_shared<ZavoNumberTextInputFormatter>(3);
const auto kDepositPriceFormatter = ZavoTheme::priceFormatter();

QString depositPriceText(std::optional<double> value)
{
    return value ? QString::number(*value, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
                 : QString();
}

} // namespace

DepositProductLinkView::DepositProductLinkView(std::optional<DepositProductLink> link,
                                               QWidget *parent)
    : QWidget(parent)
    , m_isNew(!link)
    , m_link(std::move(link))
{
    setObjectName(QStringLiteral("depositProductLinkView"));
    const Scale scale = Scale::of(this);
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(int(scale.sw(12)));
    grid->setVerticalSpacing(int(scale.sh(10)));

    m_depositId = new QLineEdit(this);
    m_depositId->hide();
    ZavoTextFormSelectorOptions deposit;
    deposit.label = QStringLiteral("Produit de consigne");
    deposit.listType = ETypeList::depositProduct;
    deposit.idController = m_depositId;
    // Only a new link lets the item be chosen; an existing one keeps its deposit product.
    deposit.readOnly = !m_isNew;
    deposit.validator = &ZavoValidators::isNullOrEmptyValidatorNoMessage;
    deposit.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
        onDepositChosen(item ? std::optional<qint64>(item->id) : std::nullopt);
    };
    m_deposit = new ZavoTextFormSelector(deposit, this);
    m_deposit->setObjectName(QStringLiteral("depositProductSelector"));

    m_basePrice = new ZavoNumberForm(QStringLiteral("Prix de base"), this);
    m_basePrice->setObjectName(QStringLiteral("depositBasePrice"));
    m_basePrice->setFormatter(kDepositPriceFormatter);
    m_basePrice->setReadOnly(true);
    m_override = new ZavoNumberForm(QStringLiteral("Prix unitaire (override, optionnel)"), this);
    m_override->setObjectName(QStringLiteral("depositOverride"));
    m_override->setFormatter(kDepositPriceFormatter);
    m_unit = new ZavoTextForm(QStringLiteral("Unité"), this);
    m_unit->setObjectName(QStringLiteral("depositUnit"));
    m_unit->setReadOnly(true);
    m_quantity = new ZavoNumberForm(QStringLiteral("Quantité Unitaire"), this);
    m_quantity->setObjectName(QStringLiteral("depositQuantity"));
    m_quantity->setFormatter(kDepositQuantityFormatter);
    m_quantity->setValidator(&ZavoValidators::isNullOrEmptyValidatorNoMessage);
    m_quantity->setShowErrorText(false);

    // The link already carries its deposit product, so nothing is loaded here. Setting
    // m_selectedId also makes onDepositChosen() ignore a report of this same id.
    if (m_link) {
        m_selectedId = m_link->depositProductId;
        m_depositId->setText(QString::number(m_link->depositProductId));
        const DepositDisplay shown = depositDisplay(m_link->depositProduct);
        m_basePrice->setText(depositPriceText(shown.unitPrice));
        m_unit->setText(shown.unitName);
        m_quantity->setText(ProductSheetRules::fieldDecimal(m_link->quantity));
        m_override->setText(depositPriceText(m_link->unitPriceOverride));
    }

    m_confirm = new ZavoElevatedButton(m_isNew ? QStringLiteral("Ajouter")
                                               : QStringLiteral("Modifier"),
                                       this);
    m_confirm->setObjectName(QStringLiteral("depositConfirm"));
    connect(m_confirm, &QAbstractButton::clicked, this, [this] {
        if (const auto record = confirmed())
            DialogHelper::closeWith(this, *record);
    });

    grid->addWidget(m_deposit, 0, 0, 1, 2);
    grid->addWidget(m_basePrice, 1, 0);
    grid->addWidget(m_override, 1, 1);
    grid->addWidget(m_unit, 2, 0);
    grid->addWidget(m_quantity, 2, 1);
    grid->addWidget(m_confirm, 3, 1, Qt::AlignRight);
    setMinimumWidth(int(scale.sw(460)));
}

// Clearing the choice empties the id, price and unit at once, while choosing another item changes
// them only when the answer arrives.
void DepositProductLinkView::onDepositChosen(const std::optional<qint64> &id)
{
    if (!id) {
        m_selectedId.reset();
        m_basePrice->setText(QString());
        m_unit->setText(QString());
        return;
    }
    // The item is already shown: reading it again would only flash the loading dialog.
    if (m_selectedId == id)
        return;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<DepositProductLinkView> self(this);
    DepositService::getDepositProductById(*id)
        .then(this, [self, ticket](const ZavoResponseDTO<DepositProduct> &envelope) {
            // Done before the envelope is looked at, so a failed read takes the loading dialog
            // down too.
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            if (const auto deposit = ApiHelpers::readResponse(envelope, self, false, true).result())
                self->showDeposit(*deposit);
        });
}

// The whole item is kept in m_loaded because confirmed() puts it into the link, not just its id.
void DepositProductLinkView::showDeposit(const DepositProduct &deposit)
{
    m_loaded = deposit;
    m_selectedId = deposit.id;
    m_basePrice->setText(depositPriceText(deposit.unitPrice));
    m_unit->setText(deposit.unit ? deposit.unit->name : QString());
}

// Starts from an empty link and leaves m_link unchanged, so a field added to DepositProductLink
// must be copied here or an edit drops it.
std::optional<DepositProductLink> DepositProductLinkView::confirmed()
{
    // validate() is true-like on an error, hence the negation. It runs before the id is tested, so
    // the quantity is checked even when no item is chosen.
    const bool quantityValid = !m_quantity->validate();
    if (!quantityValid || (m_isNew && !m_selectedId))
        return std::nullopt;
    DepositProductLink link;
    link.id = m_link ? m_link->id : 0;
    // m_link is set whenever m_isNew is false, and a new link without an id has already returned,
    // so the fallback has a link to read.
    link.depositProductId = m_selectedId ? *m_selectedId : m_link->depositProductId;
    link.quantity = kDepositQuantityFormatter->formatToDouble(m_quantity->text()).value_or(0);
    // A blank override leaves the price unset, which differs from a typed 0.
    if (!m_override->text().trimmed().isEmpty())
        link.unitPriceOverride = kDepositPriceFormatter->formatToDouble(m_override->text());
    // An item read in this dialog wins over the one that came with the link.
    if (m_loaded)
        link.depositProduct = *m_loaded;
    else if (m_link)
        link.depositProduct = m_link->depositProduct;
    return link;
}

} // namespace zavo

#include "moc_deposit_product_link_view.cpp"
