/*
 * Turns return lines into display text and runs the dialog that adds or edits one of them. The
 * constructor seeds the item's identifier, code, name and price from the given line, if there is
 * one; onDepositChosen then replaces or clears those four as the selection changes. confirmed()
 * joins them with the typed quantity into a fresh line, which the confirm button hands over by
 * closing the dialog. The only service call is a read, so nothing is stored from here.
 */
#include "pages/deposit/views/deposit_return_line_edit_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_number_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "services/deposit/deposit_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "validators/zavo_validators.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace zavo {

QString depositReturnProductText(const DepositReturnEditorLine &line)
{
    return line.depositProductCode + QStringLiteral(" – ") + line.depositProductName.value_or(QString());
}

QString depositReturnQuantityText(double quantity)
{
    QString text = QString::number(quantity, 'g', QLocale::FloatingPointShortest);
    // A whole number such as 12 prints as "12" and gains ".0"; text with an exponent, infinity and
    // NaN are left alone, since a suffix would spoil them.
    if (std::isfinite(quantity) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString depositReturnPriceText(const std::optional<double> &price)
{
    // A price of zero is still a price and shows as "0.00".
    return price ? QString::number(*price, 'f', 2) : QStringLiteral("–");
}

DepositReturnLineEditView::DepositReturnLineEditView(
    std::optional<DepositReturnEditorLine> line,
    std::shared_ptr<const ZavoNumberTextInputFormatter> quantityFormatter,
    QWidget *parent)
    : QWidget(parent)
    , m_line(std::move(line))
    , m_formatter(std::move(quantityFormatter))
{
    setObjectName(QStringLiteral("DepositReturnLineEditView"));
    setFixedWidth(int(Scale::of(this).sw(500)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_depositIdText = new QLineEdit(this);
    m_depositIdText->hide();
    ZavoTextFormSelectorOptions options;
    options.label = QStringLiteral("Produit de consigne");
    options.listType = ETypeList::depositProduct;
    options.idController = m_depositIdText;
    options.validator = &ZavoValidators::isNullOrEmptyValidatorNoMessage;
    options.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
        onDepositChosen(item ? std::optional<qint64>(item->id) : std::nullopt);
    };
    m_deposit = new ZavoTextFormSelector(options, this);
    m_deposit->setObjectName(QStringLiteral("returnLineDeposit"));
    m_quantity = new ZavoNumberForm(QStringLiteral("Quantité"), this);
    m_quantity->setObjectName(QStringLiteral("returnLineQuantity"));
    m_quantity->setFormatter(m_formatter);
    if (m_line) {
        // The identifier is held before the selector is told of it, so if the selector reports the
        // same item back, onDepositChosen returns early and the line keeps its own price.
        m_depositId = m_line->depositProductId;
        m_code = m_line->depositProductCode;
        m_name = m_line->depositProductName;
        m_price = m_line->unitPrice;
        m_depositIdText->setText(QString::number(m_line->depositProductId));
        m_deposit->idControllerChanged();
        m_quantity->setText(depositReturnQuantityText(m_line->quantity));
    }
    m_confirm = new ZavoElevatedButton(m_line ? QStringLiteral("Modifier") : QStringLiteral("Ajouter"),
                                       this);
    m_confirm->setObjectName(QStringLiteral("returnLineConfirm"));
    connect(m_confirm, &ZavoElevatedButton::clicked, this, [this] {
        if (const auto result = confirmed())
            DialogHelper::closeWith(this, *result);
    });
    column->addWidget(m_deposit);
    column->addWidget(m_quantity);
    column->addWidget(m_confirm, 0, Qt::AlignRight);
}

// A new item is read for its code, name and price; when it cannot be read
// the dialog keeps the item it had.
void DepositReturnLineEditView::onDepositChosen(const std::optional<qint64> &id)
{
    if (!id) {
        m_depositId.reset();
        m_code.clear();
        m_name.reset();
        m_price.reset();
        return;
    }
    // Picking the held item again reads nothing: a line priced 1.20 stays at 1.20 even if the
    // product now costs 1.50.
    if (m_depositId == id)
        return;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<DepositReturnLineEditView> self(this);
    DepositService::getDepositProductById(*id).then(
        this, [self, ticket](const ZavoResponseDTO<DepositProduct> &reply) {
            // Hidden ahead of both early returns below, so an unreadable reply does not leave the
            // loading dialog up.
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            const auto product = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            if (!product)
                return;
            // The four values change together and only after a successful read, so a line cannot
            // pair one product's identifier with another's price.
            self->m_depositId = product->id;
            self->m_code = product->code;
            self->m_name = product->name;
            self->m_price = product->unitPrice;
        });
}

std::optional<DepositReturnEditorLine> DepositReturnLineEditView::confirmed()
{
    m_deposit->codeField()->validate();
    if (!m_depositId || m_code.isEmpty())
        return std::nullopt;
    const QString text = m_quantity->text().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double quantity = text.toDouble(&ok);
    DepositReturnEditorLine line;
    // An edited line keeps its identifier even when another item was chosen; an added line has
    // none.
    line.lineId = m_line ? m_line->lineId : std::nullopt;
    line.depositProductId = *m_depositId;
    line.depositProductCode = m_code;
    line.depositProductName = m_name;
    // Empty or unreadable text does not block the dialog: the line is returned with quantity 0.
    line.quantity = ok ? quantity : 0;
    line.unitPrice = m_price;
    return line;
}

} // namespace zavo

#include "moc_deposit_return_line_edit_view.cpp"
