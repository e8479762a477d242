#include "pages/sale/sale_detail_view/sub_page/sale_header_deposits_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_number_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "pages/sale/sale_detail_view/sub_page/sale_header_extras_kit.h"
#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_format.h"
#include "services/deposit/deposit_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

const QColor kDepositGreen(0x2E, 0x7D, 0x32);

std::shared_ptr<const ZavoNumberTextInputFormatter> depositQuantityFormatter()
{
    static const auto formatter = std::make_shared<const ZavoNumberTextInputFormatter>(
        3, ZavoNumberFormatterOptions{}.negatives(false).integerDigits(7));
    return formatter;
}

std::shared_ptr<const ZavoNumberTextInputFormatter> depositPriceFormatter()
{
    static const auto formatter = std::make_shared<const ZavoNumberTextInputFormatter>(
        2, ZavoNumberFormatterOptions{}.negatives().integerDigits(7));
    return formatter;
}

double depositMoney(double value)
{
    return QString::number(value, 'f', 2).toDouble();
}

ZavoElevatedButton *depositGreenButton(const QString &text, QWidget *parent)
{
    auto *button = new ZavoElevatedButton(text, parent);
    button->setBackgroundColor(kDepositGreen);
    button->setForegroundColor(Qt::white);
    return button;
}

} // namespace

// ---- list -------------------------------------------------------------------------------

SaleHeaderDepositsView::SaleHeaderDepositsView(qint64 headerId,
                                               const QList<SaleDeposit> &deposits,
                                               QWidget *parent)
    : QWidget(parent)
    , m_headerId(headerId)
{
    setObjectName(QStringLiteral("saleHeaderDepositsView"));
    for (const SaleDeposit &deposit : deposits)
        m_deposits.append(deposit.clone());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    m_add = depositGreenButton(QStringLiteral("Ajouter une consigne"), this);
    m_add->setObjectName(QStringLiteral("saleHeaderDepositAdd"));
    m_add->setIcon(kitIcon(KitIcon::add, Qt::white));
    top->addStretch();
    top->addWidget(m_add);
    layout->addLayout(top);
    layout->addWidget(SaleHeaderExtrasKit::cardColumn(this, &m_cards));
    m_empty = SaleHeaderExtrasKit::emptyText(QStringLiteral("Aucune consigne saisie à l'entête"), this);
    layout->addWidget(m_empty);
    auto *bottom = new QHBoxLayout;
    m_save = SaleHeaderExtrasKit::saveButton(this);
    bottom->addStretch();
    bottom->addWidget(m_save);
    layout->addLayout(bottom);

    connect(m_add, &QAbstractButton::clicked, this, [this] { onNewOrEdit(std::nullopt); });
    connect(m_save, &QAbstractButton::clicked, this, [this] {
        DialogHelper::closeWith<QList<SaleDeposit>>(this, m_deposits);
    });
    rebuild();
}

QFuture<std::optional<QList<SaleDeposit>>> SaleHeaderDepositsView::show(
    QWidget *context, qint64 headerId, const QList<SaleDeposit> &deposits)
{
    auto *view = new SaleHeaderDepositsView(headerId, deposits);
    view->setMinimumWidth(int(Scale::of(context).sw(560)));
    return DialogHelper::custom<QList<SaleDeposit>>(context,
                                                    new ZavoDialogModalHeader(QStringLiteral("Consignes")),
                                                    view,
                                                    SaleHeaderExtrasKit::dialogOptions());
}

QString SaleHeaderDepositsView::cardText(const SaleDeposit &deposit)
{
    return QStringLiteral("Qté: ") + SaleSynthesisFormat::plain(deposit.quantity)
           + QStringLiteral("  •  PU: ") + QString::number(deposit.unitPrice, 'f', 2)
           + QStringLiteral("  •  HT: ") + QString::number(deposit.amountExcludingTax, 'f', 2);
}

void SaleHeaderDepositsView::rebuild()
{
    SaleHeaderExtrasKit::clear(m_cards);
    m_empty->setVisible(m_deposits.isEmpty());
    for (int position = 0; position < m_deposits.size(); ++position) {
        const SaleDeposit &deposit = m_deposits.at(position);
        QFrame *card = SaleHeaderExtrasKit::card(nullptr);
        auto *row = new QHBoxLayout(card);
        auto *texts = new QVBoxLayout;
        auto *title = new QLabel(deposit.depositProductCode + QStringLiteral(" - ")
                                     + deposit.depositProductName.value_or(QString()),
                                 card);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        auto *detail = new QLabel(cardText(deposit), card);
        detail->setObjectName(QStringLiteral("saleHeaderDepositDetail"));
        QFont small = detail->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        detail->setFont(small);
        texts->addWidget(title);
        texts->addWidget(detail);
        row->addLayout(texts, 1);
        QToolButton *edit = SaleHeaderExtrasKit::iconButton(KitIcon::pencil,
                                                            QStringLiteral("Modifier"),
                                                            ZavoTheme::current().primary,
                                                            card);
        edit->setObjectName(QStringLiteral("saleHeaderDepositEdit"));
        QToolButton *remove = SaleHeaderExtrasKit::iconButton(KitIcon::bin,
                                                              QStringLiteral("Supprimer"),
                                                              ZavoTheme::current().error,
                                                              card);
        remove->setObjectName(QStringLiteral("saleHeaderDepositRemove"));
        row->addWidget(edit);
        row->addWidget(remove);
        const SaleDeposit line = deposit;
        connect(edit, &QToolButton::clicked, this, [this, line] { onNewOrEdit(line); });
        connect(remove, &QToolButton::clicked, this, [this, position] { removeAt(position); });
        m_cards->addWidget(card);
    }
    SaleHeaderExtrasKit::fitCardColumn(m_cards);
}

void SaleHeaderDepositsView::removeAt(int position)
{
    if (position < 0 || position >= m_deposits.size())
        return;
    m_deposits.removeAt(position);
    rebuild();
}

void SaleHeaderDepositsView::applyFormResult(const std::optional<SaleDeposit> &edited,
                                             const SaleDeposit &result)
{
    if (!edited) {
        m_deposits.append(result);
    } else {
        for (SaleDeposit &deposit : m_deposits)
            if (deposit == *edited) {
                deposit = result;
                break;
            }
    }
    rebuild();
}

QFuture<void> SaleHeaderDepositsView::onNewOrEdit(std::optional<SaleDeposit> line)
{
    auto *form = new SaleHeaderDepositView(line, m_headerId);
    form->setFixedWidth(int(Scale::of(this).sw(500)));
    CustomDialogOptions options = SaleHeaderExtrasKit::dialogOptions();
    const int margin = int(Scale::of(this).sw(24));
    options.contentPadding = QMargins(margin, margin, margin, margin);
    QPointer<SaleHeaderDepositsView> self(this);
    return DialogHelper::custom<SaleDeposit>(
               this,
               new ZavoDialogModalHeader(line ? QStringLiteral("Modifier consigne")
                                              : QStringLiteral("Nouvelle consigne")),
               form,
               options)
        .then(this, [self, line](std::optional<SaleDeposit> result) {
            if (self && result)
                self->applyFormResult(line, *result);
        });
}

// ---- form -------------------------------------------------------------------------------

SaleHeaderDepositView::SaleHeaderDepositView(std::optional<SaleDeposit> line,
                                             qint64 headerId,
                                             QWidget *parent)
    : QWidget(parent)
    , m_line(std::move(line))
    , m_headerId(headerId)
{
    setObjectName(QStringLiteral("saleHeaderDepositView"));
    m_productText = new QLineEdit(this);
    m_productText->hide();
    if (m_line) {
        m_productId = m_line->depositProductId;
        m_productText->setText(QString::number(m_line->depositProductId));
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ZavoTextFormSelectorOptions options;
    options.label = QStringLiteral("Produit de consigne");
    options.listType = ETypeList::depositProduct;
    options.idController = m_productText;
    options.enabled = isNew();
    options.validator = &ZavoValidators::isNullOrEmptyValidatorNoMessage;
    QPointer<SaleHeaderDepositView> self(this);
    options.onItemSubmitted = [self](const std::optional<ValueItem> &item) {
        if (self)
            self->onProductChosen(item);
    };
    m_productField = new ZavoTextFormSelector(options, this);
    m_productField->setObjectName(QStringLiteral("saleHeaderDepositProduct"));
    layout->addWidget(m_productField);

    auto *numbers = new QHBoxLayout;
    m_quantity = new ZavoNumberForm(QStringLiteral("Quantité"), this);
    m_quantity->setObjectName(QStringLiteral("saleHeaderDepositQuantity"));
    m_quantity->setFormatter(depositQuantityFormatter());
    m_unitPrice = new ZavoNumberForm(QStringLiteral("Prix unitaire"), this);
    m_unitPrice->setObjectName(QStringLiteral("saleHeaderDepositUnitPrice"));
    m_unitPrice->setFormatter(depositPriceFormatter());
    numbers->addWidget(m_quantity);
    numbers->addWidget(m_unitPrice);
    layout->addLayout(numbers);
    if (m_line) {
        m_quantity->setText(m_quantity->completedText(SaleSynthesisFormat::plain(m_line->quantity)));
        m_unitPrice->setText(m_unitPrice->completedText(QString::number(m_line->unitPrice, 'f', 2)));
    }

    auto *bottom = new QHBoxLayout;
    m_confirm = depositGreenButton(isNew() ? QStringLiteral("Ajouter") : QStringLiteral("Modifier"), this);
    m_confirm->setObjectName(QStringLiteral("saleHeaderDepositConfirm"));
    bottom->addStretch();
    bottom->addWidget(m_confirm);
    layout->addLayout(bottom);
    connect(m_confirm, &QAbstractButton::clicked, this, &SaleHeaderDepositView::onConfirm);
    setTabOrder(m_quantity, m_unitPrice);
}

QFuture<void> SaleHeaderDepositView::onProductChosen(const std::optional<ValueItem> &item)
{
    if (!item) {
        m_productId.reset();
        m_unitPrice->setText(QString());
        return QtFuture::makeReadyFuture();
    }
    if (m_productId == item->id)
        return QtFuture::makeReadyFuture();
    const qint64 id = item->id;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<SaleHeaderDepositView> self(this);
    return DepositService::getDepositProductById(id).then(
        this, [self, id, ticket](const ZavoResponseDTO<DepositProduct> &reply) {
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            const auto product = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            if (!product)
                return;
            self->m_product = *product;
            self->m_productId = id;
            if (self->m_productText->text() != QString::number(id)) {
                self->m_productText->setText(QString::number(id));
                self->m_productField->idControllerChanged();
            }
            self->m_unitPrice->setText(
                self->m_unitPrice->completedText(QString::number(product->unitPrice, 'f', 2)));
        });
}

SaleDeposit SaleHeaderDepositView::buildDeposit(const std::optional<SaleDeposit> &edited,
                                                qint64 headerId,
                                                std::optional<qint64> productId,
                                                const std::optional<DepositProduct> &product,
                                                double quantity,
                                                double unitPrice)
{
    SaleDeposit deposit;
    deposit.id = edited ? edited->id : 0;
    deposit.headerId = headerId;
    deposit.depositProductId = productId ? *productId : (edited ? edited->depositProductId : 0);
    deposit.depositProductCode = product ? product->code
                                         : (edited ? edited->depositProductCode : QString());
    deposit.depositProductName = product ? std::optional<QString>(product->name)
                                         : (edited ? edited->depositProductName : std::nullopt);
    deposit.quantity = quantity;
    deposit.unitPrice = unitPrice;
    const std::optional<Unit> &unit = product ? product->unit : std::nullopt;
    deposit.unitId = product && product->unitId ? *product->unitId : (edited ? edited->unitId : 0);
    deposit.unitCode = unit ? unit->code : (edited ? edited->unitCode : QString());
    deposit.unitName = unit ? std::optional<QString>(unit->name)
                            : (edited ? edited->unitName : std::nullopt);
    // Money, not the binary noise of the product.
    deposit.amountExcludingTax = depositMoney(unitPrice * quantity);
    const std::optional<DepositVatAppliance> &vat = product ? product->vatAppliance : std::nullopt;
    deposit.vatApplianceId = product && product->vatApplianceId
                                 ? *product->vatApplianceId
                                 : (edited ? edited->vatApplianceId : 0);
    deposit.vatApplianceCode = vat ? vat->code : (edited ? edited->vatApplianceCode : QString());
    deposit.vatApplianceName = vat ? vat->name : (edited ? edited->vatApplianceName : std::nullopt);
    return deposit;
}

std::optional<SaleDeposit> SaleHeaderDepositView::result() const
{
    if (!m_productId && isNew())
        return std::nullopt;
    const double quantity = m_quantity->formatter().formatToDouble(m_quantity->text()).value_or(0.0);
    const double price = m_unitPrice->formatter().formatToDouble(m_unitPrice->text()).value_or(0.0);
    return buildDeposit(m_line, m_headerId, m_productId, m_product, quantity, price);
}

void SaleHeaderDepositView::onConfirm()
{
    if (isNew() && !m_productId) {
        m_productField->codeField()->validate(); // marks the required item
        return;
    }
    if (const auto deposit = result())
        DialogHelper::closeWith<SaleDeposit>(this, *deposit);
}

} // namespace zavo
