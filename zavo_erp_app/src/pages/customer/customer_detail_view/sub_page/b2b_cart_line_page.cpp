/*
 * Builds a form for one cart line and sends it to the server, as a new line when no line was given
 * and as an update otherwise. The constructor lays out the fields, then labels them with unit
 * codes taken from the line, or later from the product picked through onProductChanged(). save()
 * validates, reads the fields through parse(), locks the buttons and starts the call. Its answer
 * either closes the dialog with the returned cart or unlocks the form for another try. Both
 * optional values, the product id and the price, keep "nothing entered" distinct from zero.
 */
#include "pages/customer/customer_detail_view/sub_page/b2b_cart_line_page.h"

#include "components/selectors/zavo_product_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "pages/customer/customer_detail_view/customer_b2b_list_kit.h"
#include "services/b2b/b2b_admin_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace zavo {

namespace {

// A missing unit and an empty one are treated alike, so the label never ends in empty brackets:
// "Quantity" with unit "KG" gives "Quantity (KG)", without one it stays "Quantity".
QString labelWithUnit(const QString &label, const std::optional<QString> &unit)
{
    if (!unit || unit->isEmpty())
        return label;
    return label + QStringLiteral(" (") + *unit + QLatin1Char(')');
}

// The field starts without a label because the unit may not be known yet; showUnitLabels() sets it
// once both amount fields exist.
ZavoTextForm *amountField(const char *name, QWidget *parent)
{
    auto *field = new ZavoTextForm(QString(), parent);
    field->setObjectName(QString::fromLatin1(name));
    // The pattern limits characters, not form: a minus sign or an exponent cannot be typed, while
    // "1,,2" can. Whether the text is a number is decided later by parse().
    field->lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.,]*")), field));
    return field;
}

} // namespace

B2bCartLinePage::B2bCartLinePage(qint64 cartId, std::optional<B2bCartLine> line, QWidget *parent)
    : QWidget(parent)
    , m_cartId(cartId)
    , m_line(std::move(line))
{
    setObjectName(QStringLiteral("B2bCartLinePage"));
    setMinimumWidth(520);
    // An existing line brings its own product and units. They must be copied before
    // showUnitLabels() runs below; for a new line they stay empty until a product is chosen.
    if (m_line) {
        m_productId = m_line->productId;
        m_orderUnitCode = m_line->orderUnitCode;
        m_sellUnitCode = m_line->sellUnitCode;
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildProductField());
    layout->addWidget(buildAmounts());
    QLabel *note = customerB2b::noteLabel(
        tx("Quantity in the product order unit; the price applies to its "
           "sales unit.",
           "Quantité dans l'unité de commande de l'article ; le prix, lui, "
           "s'applique à son unité de vente."),
        this);
    layout->addWidget(note);
    auto *line2 = new QFrame(this);
    line2->setFrameShape(QFrame::HLine);
    layout->addWidget(line2);
    layout->addWidget(buildButtons());
    // Must come after buildAmounts(), which creates the two fields this call dereferences.
    showUnitLabels();
    if (m_line) {
        m_quantity->setText(numberText(m_line->quantity));
        // A line without a price snapshot shows an empty field, so the placeholder for the
        // customer tariff appears instead of a zero price.
        m_price->setText(m_line->unitPriceSnapshot ? numberText(*m_line->unitPriceSnapshot)
                                                   : QString());
        // Focus is requested on the next turn of the event loop, since the page is still under
        // construction here and not yet shown. With the page as context, the call is dropped if
        // the page is destroyed first.
        QTimer::singleShot(0, this, [this] { m_quantity->lineEdit()->setFocus(); });
    }
}

B2bCartLinePage::~B2bCartLinePage() = default;

std::optional<double> B2bCartLinePage::parse(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = QString(trimmed).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString B2bCartLinePage::numberText(double value)
{
    // The bound keeps the cast within what qint64 can hold, as converting a larger double could be
    // undefined. 12.0 takes this branch and gives "12"; 2.5 differs from its floor and goes on to
    // the next return.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    // Fifteen significant digits hide binary rounding noise: a stored 0.30000000000000004 is shown
    // as "0.3".
    return QString::number(value, 'g', 15);
}

QWidget *B2bCartLinePage::buildProductField()
{
    // The product of an existing line cannot be changed, so it is shown as read-only text and
    // m_product is not created. Code that uses productSelector() has to allow for that.
    if (!isCreation()) {
        auto *field = new ZavoTextForm(tx("Designation", "Désignation"), this);
        field->setObjectName(QStringLiteral("b2bLineDesignation"));
        QStringList parts;
        // Empty parts are left out before joining, so the dash appears only between two real
        // values: code "A12" without a label gives just "A12".
        for (const QString &part : {m_line->productCode, m_line->label1.value_or(QString())})
            if (!part.isEmpty())
                parts << part;
        field->setText(parts.join(QStringLiteral(" \u2014 ")));
        field->lineEdit()->setReadOnly(true);
        return field;
    }
    m_product = new ZavoProductSelector({.showLabel = true},
                                        [this](const std::optional<Product> &product) {
                                            onProductChanged(product);
                                        },
                                        this);
    m_product->setObjectName(QStringLiteral("b2bLineProduct"));
    return m_product;
}

QWidget *B2bCartLinePage::buildAmounts()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_quantity = amountField("b2bLineQuantity", row);
    m_quantity->setValidator([](const std::optional<QString> &text) -> std::optional<QString> {
        // Empty, unreadable and zero input all end up as 0 here and fail the same test, which lets
        // one message cover them. An empty optional means the text is accepted.
        if (parse(text.value_or(QString())).value_or(0) > 0)
            return std::nullopt;
        return tx("Enter a quantity greater than zero.", "Saisissez une quantité supérieure à zéro.");
    });
    m_quantity->setAutovalidateMode(ZavoAutovalidateMode::OnUserInteraction);
    m_price = amountField("b2bLinePrice", row);
    // An empty price is a valid entry, standing for the customer tariff, so this field gets no
    // check like the one on the quantity.
    m_price->setApplyValidators(false);
    m_price->setPlaceholder(tx("Customer tariff", "Tarif du client"));
    auto *reset = new QToolButton(row);
    reset->setObjectName(QStringLiteral("b2bLinePriceReset"));
    followThemeIcon(reset, KitIcon::sync, themeIconColour(&ThemeSpec::primary));
    reset->setAutoRaise(true);
    reset->setToolTip(tx("Back to the customer tariff", "Revenir au tarif du client"));
    // Clearing the text is the whole reset: parse() then returns no price, and save() sends none.
    connect(reset, &QToolButton::clicked, this, [this] { m_price->setText(QString()); });
    m_resetPrice = reset;
    layout->addWidget(m_quantity, 1);
    layout->addWidget(m_price, 1);
    layout->addWidget(reset);
    return row;
}

QWidget *B2bCartLinePage::buildButtons()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    m_cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), row);
    m_cancel->setObjectName(QStringLiteral("b2bLineCancel"));
    connect(m_cancel, &ZavoElevatedButton::clicked, this, [this] { DialogHelper::close(this); });
    m_save = new ZavoElevatedButton(tx("Save", "Sauvegarder"), row);
    m_save->setObjectName(QStringLiteral("b2bLineSave"));
    connect(m_save, &ZavoElevatedButton::clicked, this, &B2bCartLinePage::save);
    layout->addWidget(m_cancel);
    layout->addWidget(m_save);
    return row;
}

// The id and both units are replaced together, also when the selection is cleared. Otherwise the
// labels could show units of an earlier product, or save() could send its id.
void B2bCartLinePage::onProductChanged(const std::optional<Product> &product)
{
    m_productId = product ? std::optional<qint64>(product->id) : std::nullopt;
    m_orderUnitCode = product && product->defaultOrderUnit
                          ? std::optional<QString>(product->defaultOrderUnit->code)
                          : std::nullopt;
    m_sellUnitCode = product && product->defaultSellUnit
                         ? std::optional<QString>(product->defaultSellUnit->code)
                         : std::nullopt;
    showUnitLabels();
}

void B2bCartLinePage::showUnitLabels()
{
    m_quantity->setLabel(labelWithUnit(tx("Quantity", "Quantité"), m_orderUnitCode));
    m_price->setLabel(labelWithUnit(tx("Unit Price", "Prix Unitaire"), m_sellUnitCode));
}

// The flag blocks a second save() even when it is called directly and not through the button. The
// text fields stay enabled, but save() has already read its values by the time the answer arrives.
void B2bCartLinePage::setSaving(bool saving)
{
    m_saving = saving;
    m_cancel->setEnabled(!saving);
    m_save->setEnabled(!saving);
    m_resetPrice->setEnabled(!saving);
}

void B2bCartLinePage::save()
{
    // A result from validate() means the quantity was refused, and nothing is sent. Past this
    // point the quantity is known to be above zero.
    if (m_saving || m_quantity->validate())
        return;
    // This check is what allows *m_productId to be dereferenced below. An update skips it, as its
    // request carries no product.
    if (isCreation() && !m_productId) {
        DialogHelper::showNotification(this, tx("Select a product.", "Sélectionnez un article."),
                                       ToastKind::warning);
        return;
    }
    setSaving(true);
    const double quantity = parse(m_quantity->text()).value_or(0);
    const std::optional<double> price = parse(m_price->text());
    QPointer<B2bCartLinePage> self(this);
    // The page may be gone when the answer comes, hence the guarded pointer. The buttons are
    // unlocked whether or not the change was stored, so a refused line stays open with its typed
    // values.
    const auto done = [self](const ZavoResponseDTO<B2bCart> &envelope) {
        if (!self)
            return;
        const bool stored = changeMade(envelope, self.data());
        self->setSaving(false);
        if (stored)
            DialogHelper::closeWith(self.data(), *envelope.response);
    };
    // A new line is addressed by cart and product, an update by the id of the line itself. Both
    // calls answer with a whole cart, so one handler serves both.
    auto call = isCreation()
                    ? B2bAdminService::newCartLine({m_cartId, *m_productId, quantity, price})
                    : B2bAdminService::updateCartLine({m_line->id, quantity, price});
    // Leaving meanwhile waits for the answer: a stored line closes the
    // dialog as saved, a refusal is told before the question.
    TypedDataGuard::holdUntilAnswered(this, call.then(this, done));
}

} // namespace zavo

#include "moc_b2b_cart_line_page.cpp"
