/*
 * Lets the user edit the deposit lines of one document header, with a list dialog and a form
 * dialog opened over it. The list works on its own copies: a change goes through applyFormResult
 * or removeAt, and both end in rebuild, which replaces the cards with new ones. The form keeps the
 * edited line, the chosen product id and the product read from DepositService, and buildDeposit
 * merges them into one line. Results travel through futures: onConfirm closes the form with a
 * line, onNewOrEdit applies it to the list, and the save button closes the list dialog with the
 * lines as they then stand.
 */
#include "pages/document_editor/header_extras/document_header_deposits_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/row_stops.h"
#include "helpers/tariff/zavo_tariff_helper.h"
#include "pages/document_editor/header_extras/document_header_extras_kit.h"
#include "services/deposit/deposit_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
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

// Built at the first call and shared by the quantity fields of later forms; it is const, so one
// form cannot change it for another.
std::shared_ptr<const ZavoNumberTextInputFormatter> headerDepositQuantityFormatter()
{
    static const auto formatter = std::make_shared<const ZavoNumberTextInputFormatter>(
        3, ZavoNumberFormatterOptions{}.negatives(false).integerDigits(7));
    return formatter;
}

// Asked of the theme at the first call only, then kept for as long as the program runs.
std::shared_ptr<const ZavoNumberTextInputFormatter> headerDepositPriceFormatter()
{
    static const std::shared_ptr<const ZavoNumberTextInputFormatter> formatter
        = ZavoTheme::priceFormatter();
    return formatter;
}

// Money to the cent, half away from zero on the decimal the amount stands for,
// as the server rounds what it stores: 0.5 x 2.01 = 1.005 comes to 1.01, not
// the 1.00 of the binary value just below 1.005.
double headerDepositMoney(double value)
{
    return ZavoTariffHelper::roundSignificant(value, 2, 2);
}

// Uses the same 2, 2 as headerDepositMoney, so a card's text follows the rounding of the sales
// amounts. It only makes text: an unrounded purchase amount keeps its decimals in the line.
QString headerDepositMoneyText(double value)
{
    return ZavoTariffHelper::formatSignificant(value, 2, 2);
}

} // namespace

// ---- list -------------------------------------------------------------------------------

DocumentHeaderDepositsView::DocumentHeaderDepositsView(DocumentHeaderDepositOptions options,
                                                       qint64 headerId,
                                               const QList<DocumentDeposit> &deposits,
                                               QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_headerId(headerId)
{
    // The name is built from m_options, since `options` has been moved from by now.
    setObjectName(objectNameFor("HeaderDepositsView"));
    // Two separate copies of each line: m_deposits is edited, m_opened stays as it was so that
    // holdsEdits can compare the two.
    for (const DocumentDeposit &deposit : deposits) {
        m_deposits.append(deposit.clone());
        m_opened.append(deposit.clone());
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    m_add = DocumentHeaderExtrasKit::greenButton(QStringLiteral("Ajouter une consigne"), this);
    m_add->setObjectName(objectNameFor("HeaderDepositAdd"));
    m_add->setIcon(kitIcon(KitIcon::add, Qt::white));
    top->addStretch();
    top->addWidget(m_add);
    layout->addLayout(top);
    layout->addWidget(DocumentHeaderExtrasKit::cardColumn(this, &m_cards));
    m_empty = DocumentHeaderExtrasKit::emptyText(QStringLiteral("Aucune consigne saisie à l'entête"), this);
    layout->addWidget(m_empty);
    auto *bottom = new QHBoxLayout;
    m_save = DocumentHeaderExtrasKit::saveButton(this);
    bottom->addStretch();
    bottom->addWidget(m_save);
    layout->addLayout(bottom);

    connect(m_add, &QAbstractButton::clicked, this, [this] { onNewOrEdit(std::nullopt); });
    // The type must stay the one show() opens the dialog with, as that is what its future
    // delivers.
    connect(m_save, &QAbstractButton::clicked, this, [this] {
        DialogHelper::closeWith<QList<DocumentDeposit>>(this, m_deposits);
    });
    // Comes last because rebuild uses m_cards, m_empty, m_add and m_save, which are null until the
    // lines above have run.
    rebuild();
}

// "sale" and "HeaderDepositAdd" give "saleHeaderDepositAdd". The buttons of different cards share
// one name, so a search by name has to tell them apart by their order.
QString DocumentHeaderDepositsView::objectNameFor(const char *suffix) const
{
    return m_options.namePrefix + QLatin1String(suffix);
}

QFuture<std::optional<QList<DocumentDeposit>>> DocumentHeaderDepositsView::show(
    QWidget *context,
    DocumentHeaderDepositOptions options,
    qint64 headerId,
    const QList<DocumentDeposit> &deposits)
{
    // The view has no parent yet, so the scale is read from `context`.
    auto *view = new DocumentHeaderDepositsView(std::move(options), headerId, deposits);
    view->setMinimumWidth(int(Scale::of(context).sw(560)));
    CustomDialogOptions dialog = DocumentHeaderExtrasKit::dialogOptions();
    dialog.initialFocus = view->m_add;
    return DialogHelper::custom<QList<DocumentDeposit>>(context,
                                                        new ZavoDialogModalHeader(QStringLiteral("Consignes")),
                                                        view,
                                                        dialog);
}

// The HT part shows the amount held in the line, not a new product of quantity and price, so a
// line that came with another amount shows that one.
QString DocumentHeaderDepositsView::cardText(const DocumentDeposit &deposit)
{
    return QStringLiteral("Qté: ") + DocumentHeaderExtrasKit::plainNumber(deposit.quantity)
           + QStringLiteral("  •  PU: ") + headerDepositMoneyText(deposit.unitPrice)
           + QStringLiteral("  •  HT: ") + headerDepositMoneyText(deposit.amountExcludingTax);
}

// Makes all cards anew from m_deposits rather than patching them. This keeps the positions
// captured by the remove buttons right, so whatever changes m_deposits must call it afterwards.
void DocumentHeaderDepositsView::rebuild(std::optional<int> removed)
{
    // Read before the cards are cleared: the button that has the focus goes away with them.
    std::optional<RowStop> keys = focusedRowStop(m_cards);
    // With the keys on row 3 and row 1 removed, that card is now row 2. When the removed row is
    // the focused one the number stays, which is now the place of the card that followed it.
    if (keys && removed && keys->row > *removed)
        --keys->row;
    DocumentHeaderExtrasKit::clear(m_cards);
    m_empty->setVisible(m_deposits.isEmpty());
    for (int position = 0; position < m_deposits.size(); ++position) {
        const DocumentDeposit &deposit = m_deposits.at(position);
        QFrame *card = DocumentHeaderExtrasKit::card(nullptr);
        auto *row = new QHBoxLayout(card);
        auto *texts = new QVBoxLayout;
        auto *title = new QLabel(deposit.depositProductCode + QStringLiteral(" - ")
                                     + deposit.depositProductName.value_or(QString()),
                                 card);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        auto *detail = new QLabel(cardText(deposit), card);
        detail->setObjectName(objectNameFor("HeaderDepositDetail"));
        QFont small = detail->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        detail->setFont(small);
        texts->addWidget(title);
        texts->addWidget(detail);
        row->addLayout(texts, 1);
        QToolButton *edit = DocumentHeaderExtrasKit::iconButton(KitIcon::pencil,
                                                                QStringLiteral("Modifier"),
                                                                themeIconColour(&ThemeSpec::primary),
                                                                card);
        edit->setObjectName(objectNameFor("HeaderDepositEdit"));
        QToolButton *remove = DocumentHeaderExtrasKit::iconButton(KitIcon::bin,
                                                                  QStringLiteral("Supprimer"),
                                                                  themeColour(&ThemeSpec::error),
                                                                  card);
        remove->setObjectName(objectNameFor("HeaderDepositRemove"));
        row->addWidget(edit);
        row->addWidget(remove);
        // `deposit` refers into m_deposits, which may change before the click, so the button keeps
        // a copy. applyFormResult later looks for the line equal to this copy.
        const DocumentDeposit line = deposit;
        connect(edit, &QToolButton::clicked, this, [this, line] { onNewOrEdit(line); });
        connect(remove, &QToolButton::clicked, this, [this, position] { removeAt(position); });
        m_cards->addWidget(card);
    }
    // Measured once all the cards are in, as the height asked for depends on them.
    DocumentHeaderExtrasKit::fitCardColumn(m_cards);
    // The card buttons are new each time, so their order with the add and save buttons has to be
    // set again.
    chainRowStops(m_cards, m_add, {m_save});
    // Without a focused card button beforehand nothing is focused here, so the keys are not taken
    // from another widget.
    if (keys)
        focusRowStop(m_cards, *keys, m_add);
}

void DocumentHeaderDepositsView::removeAt(int position)
{
    // A position outside the list, such as -1, leaves the lines and the cards untouched.
    if (position < 0 || position >= m_deposits.size())
        return;
    m_deposits.removeAt(position);
    rebuild(position);
}

// The edited line is found by value, not by position. When no line equals it any more, the result
// is dropped and the list stays as it was.
void DocumentHeaderDepositsView::applyFormResult(const std::optional<DocumentDeposit> &edited,
                                             const DocumentDeposit &result)
{
    if (!edited) {
        m_deposits.append(result);
    } else {
        for (DocumentDeposit &deposit : m_deposits)
            if (deposit == *edited) {
                deposit = result;
                // Stops at the first match: with two equal lines of 2 at 1.50, changing one to 3
                // must leave the other at 2.
                break;
            }
    }
    rebuild();
}

// Returns at once; the list changes only when the form closes with a line. Dismissing the form
// gives none and changes nothing. `line` is taken by value because the continuation needs it after
// this call has returned.
QFuture<void> DocumentHeaderDepositsView::onNewOrEdit(std::optional<DocumentDeposit> line)
{
    auto *form = new DocumentHeaderDepositView(m_options, line, m_headerId);
    form->setFixedWidth(int(Scale::of(this).sw(500)));
    CustomDialogOptions dialog = DocumentHeaderExtrasKit::dialogOptions();
    const int margin = int(Scale::of(this).sw(24));
    dialog.contentPadding = QMargins(margin, margin, margin, margin);
    // The form has built its fields in its constructor, so firstField is already set here.
    dialog.initialFocus = form->firstField();
    QPointer<DocumentHeaderDepositsView> self(this);
    return DialogHelper::custom<DocumentDeposit>(
               this,
               new ZavoDialogModalHeader(line ? QStringLiteral("Modifier consigne")
                                              : QStringLiteral("Nouvelle consigne")),
               form,
               dialog)
        .then(this, [self, line](std::optional<DocumentDeposit> result) {
            if (self && result)
                self->applyFormResult(line, *result);
        });
}

// ---- form -------------------------------------------------------------------------------

QWidget *DocumentHeaderDepositView::firstField() const
{
    // The selector is disabled for an edited line and could not take the focus, hence the quantity
    // field.
    if (isNew())
        return m_productField->codeField()->lineEdit();
    return m_quantity->lineEdit();
}

DocumentHeaderDepositView::DocumentHeaderDepositView(DocumentHeaderDepositOptions options,
                                                     std::optional<DocumentDeposit> line,
                                             qint64 headerId,
                                             QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_line(std::move(line))
    , m_headerId(headerId)
{
    setObjectName(m_options.namePrefix + QStringLiteral("HeaderDepositView"));
    // Never shown: it holds the product id as text, which is how the selector receives it through
    // idController.
    m_productText = new QLineEdit(this);
    m_productText->hide();
    if (m_line) {
        // With the id known from the start, the selector submitting this same item again counts as
        // no change in onProductChosen, and the line's own price is kept.
        m_productId = m_line->depositProductId;
        m_productText->setText(QString::number(m_line->depositProductId));
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ZavoTextFormSelectorOptions selector;
    selector.label = QStringLiteral("Produit de consigne");
    selector.listType = ETypeList::depositProduct;
    selector.idController = m_productText;
    selector.enabled = isNew();
    selector.validator = &ZavoValidators::isNullOrEmptyValidatorNoMessage;
    QPointer<DocumentHeaderDepositView> self(this);
    // The selector keeps this callback, so it holds a guarded pointer and does nothing once the
    // form is gone.
    selector.onItemSubmitted = [self](const std::optional<ValueItem> &item) {
        if (self)
            self->onProductChosen(item);
    };
    m_productField = new ZavoTextFormSelector(selector, this);
    m_productField->setObjectName(m_options.namePrefix + QStringLiteral("HeaderDepositProduct"));
    layout->addWidget(m_productField);

    auto *numbers = new QHBoxLayout;
    m_quantity = new ZavoNumberForm(QStringLiteral("Quantité"), this);
    m_quantity->setObjectName(m_options.namePrefix + QStringLiteral("HeaderDepositQuantity"));
    m_quantity->setFormatter(headerDepositQuantityFormatter());
    m_unitPrice = new ZavoNumberForm(QStringLiteral("Prix unitaire"), this);
    m_unitPrice->setObjectName(m_options.namePrefix + QStringLiteral("HeaderDepositUnitPrice"));
    m_unitPrice->setFormatter(headerDepositPriceFormatter());
    numbers->addWidget(m_quantity);
    numbers->addWidget(m_unitPrice);
    layout->addLayout(numbers);
    if (m_line) {
        // plainNumber keeps the decimals of the quantity: 0.125 stays "0.125", where a fixed two
        // decimals would lose the last one.
        m_quantity->setText(m_quantity->completedText(DocumentHeaderExtrasKit::plainNumber(m_line->quantity)));
        m_unitPrice->setText(m_unitPrice->completedText(QString::number(m_line->unitPrice, 'f', 2)));
    }

    auto *bottom = new QHBoxLayout;
    m_confirm = DocumentHeaderExtrasKit::greenButton(isNew() ? QStringLiteral("Ajouter") : QStringLiteral("Modifier"), this);
    m_confirm->setObjectName(m_options.namePrefix + QStringLiteral("HeaderDepositConfirm"));
    bottom->addStretch();
    bottom->addWidget(m_confirm);
    layout->addLayout(bottom);
    connect(m_confirm, &QAbstractButton::clicked, this, &DocumentHeaderDepositView::onConfirm);
    setTabOrder(m_quantity, m_unitPrice);
}

// Keeps m_productId in step with the selector, and it is set only once the product has been read.
// A reply without a product leaves the id empty and the price blank, so a new line cannot be
// confirmed with it.
QFuture<void> DocumentHeaderDepositView::onProductChosen(const std::optional<ValueItem> &item)
{
    if (!item) {
        m_productId.reset();
        m_unitPrice->setText(QString());
        return QtFuture::makeReadyFuture();
    }
    // An empty m_productId equals no id, so an item whose reading failed can be chosen again.
    if (m_productId == item->id)
        return QtFuture::makeReadyFuture();
    // What was taken of the product chosen before goes: until this one is
    // read, the line has no product to be confirmed with.
    m_productId.reset();
    m_product.reset();
    m_unitPrice->setText(QString());
    // `item` is a reference that may be gone when the reply comes, so the id is copied for the
    // continuation.
    const qint64 id = item->id;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<DocumentHeaderDepositView> self(this);
    return DepositService::getDepositProductById(id).then(
        this, [self, id, ticket](const ZavoResponseDTO<DepositProduct> &reply) {
            // Comes before the returns below, so that a reply without a product does not leave the
            // loading dialog open.
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            const auto product = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            if (!product)
                return;
            // Set together, so that result() never pairs the new id with the code, unit or VAT of
            // another product. They also come before the selector is notified: should it submit
            // this item in turn, the call ends at the comparison above.
            self->m_product = *product;
            self->m_productId = id;
            // The text differs when the product was not chosen through the selector, as this
            // method can also be called directly.
            if (self->m_productText->text() != QString::number(id)) {
                self->m_productText->setText(QString::number(id));
                self->m_productField->idControllerChanged();
            }
            self->m_unitPrice->setText(
                self->m_unitPrice->completedText(QString::number(product->unitPrice, 'f', 2)));
        });
}

// Each field is taken from the product read if there is one, else from the edited line, else it is
// 0 or empty. Changing only the quantity of a line reads no product, so its code, unit and VAT
// stay its own. A new line has id 0.
DocumentDeposit DocumentHeaderDepositView::buildDeposit(const std::optional<DocumentDeposit> &edited,
                                                qint64 headerId,
                                                std::optional<qint64> productId,
                                                const std::optional<DepositProduct> &product,
                                                double quantity,
                                                double unitPrice,
                                                bool roundAmount)
{
    DocumentDeposit deposit;
    deposit.id = edited ? edited->id : 0;
    deposit.headerId = headerId;
    deposit.depositProductId = productId ? *productId : (edited ? edited->depositProductId : 0);
    deposit.depositProductCode = product ? product->code
                                         : (edited ? edited->depositProductCode : QString());
    deposit.depositProductName = product ? product->name
                                         : (edited ? edited->depositProductName : std::nullopt);
    deposit.quantity = quantity;
    deposit.unitPrice = unitPrice;
    // The conditional makes a temporary copy, which the const reference keeps alive to the end of
    // the function; the same goes for `vat` below.
    const std::optional<Unit> &unit = product ? product->unit : std::nullopt;
    deposit.unitId = product ? product->unitId : (edited ? edited->unitId : 0);
    deposit.unitCode = unit ? unit->code : (edited ? edited->unitCode : QString());
    deposit.unitName = unit ? std::optional<QString>(unit->name)
                            : (edited ? edited->unitName : std::nullopt);
    // 0.125 at 1.50 is 0.1875: rounded it is held as 0.19, otherwise as 0.1875.
    deposit.amountExcludingTax = roundAmount ? headerDepositMoney(unitPrice * quantity)
                                             : unitPrice * quantity;
    const std::optional<VatProductAppliance> &vat = product ? product->vatAppliance : std::nullopt;
    deposit.vatApplianceId = product ? product->vatApplianceId
                                     : (edited ? edited->vatApplianceId : 0);
    deposit.vatApplianceCode = vat ? vat->code : (edited ? edited->vatApplianceCode : QString());
    deposit.vatApplianceName = vat ? std::optional<QString>(vat->name) : (edited ? edited->vatApplianceName : std::nullopt);
    return deposit;
}

std::optional<DocumentDeposit> DocumentHeaderDepositView::result() const
{
    // An edited line passes without a product id, since buildDeposit then falls back to the line's
    // own.
    if (!m_productId && isNew())
        return std::nullopt;
    // Each text is read back by the formatter of its own field; one that gives no number, such as
    // an empty field, counts as 0.
    const double quantity = m_quantity->formatter().formatToDouble(m_quantity->text()).value_or(0.0);
    const double price = m_unitPrice->formatter().formatToDouble(m_unitPrice->text()).value_or(0.0);
    return buildDeposit(m_line, m_headerId, m_productId, m_product, quantity, price, m_options.roundAmount);
}

void DocumentHeaderDepositView::onConfirm()
{
    // The same condition as in result(), tested first so that the product field gets marked while
    // the form stays open. It also holds back a confirmation while the product is still being
    // read.
    if (isNew() && !m_productId) {
        m_productField->codeField()->validate(); // marks the required item
        return;
    }
    if (const auto deposit = result())
        DialogHelper::closeWith<DocumentDeposit>(this, *deposit);
}

} // namespace zavo

#include "moc_document_header_deposits_view.cpp"
