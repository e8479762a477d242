/*
 * Binds a field to a product found by typed code, by a starting code or id, or in the product
 * list. loadByCode() does the lookup and returns how it went: resolve() ignores that outcome,
 * while onEnter() uses it to move on, stay or open the list. Until a product is applied,
 * m_initialCode and m_initialLabel stand in for m_product. A single result goes through apply(),
 * which updates the field and tells the page; a multiple selection goes straight to its own
 * handler.
 */
#include "components/selectors/zavo_product_selector.h"

#include "helpers/api_helpers.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "services/product/product_service.h"

#include <QPointer>

namespace zavo {

ZavoProductSelector::ZavoProductSelector(ProductSelectorOptions options,
                                         OnChanged onChanged,
                                         QWidget *parent)
    : EntitySelector({.label = options.showTitle ? tx("Product", "Article") : QString(),
                      .codeInput = true,
                      .showName = options.showLabel},
                     parent)
    , m_options(std::move(options))
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("ZavoProductSelector"));
    connect(field(), &ZavoTextForm::enterPressed, this, &ZavoProductSelector::onEnter);
    const QString initialCode = m_options.initialCode.value_or(QString()).trimmed();
    // A starting code wins over a starting id. It is shown as given, without a read and without
    // calling m_onChanged.
    if (!initialCode.isEmpty()) {
        m_initialCode = initialCode;
        m_initialLabel = m_options.initialLabel;
        showResolved(initialCode);
        showName();
    } else if (m_options.initialProductId) {
        readById(*m_options.initialProductId);
    }
}

void ZavoProductSelector::readById(qint64 id)
{
    QPointer<ZavoProductSelector> self(this);
    ProductService::getProductById(id).then(this, [self, id](const ZavoResponseDTO<Product> &envelope) {
        if (!self || !self->isVisible())
            return;
        if (auto product = ApiHelpers::readResponse(envelope, self, false, true).result()) {
            TypedDataGuard::fillAsLoaded(self, [&] { self->apply(product); });
            return;
        }
        // Only a failed read is recorded for another try, which loadByCode() makes when the empty
        // field is submitted. An answer without a product leaves the field as it is.
        if (ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed)
            self->initialReadFailed(id);
    });
}

void ZavoProductSelector::setOnEscape(std::function<void()> handler)
{
    // The connected lambda reads m_onEscape at each key press, so a later handler replaces the
    // earlier one and an empty one turns the reaction off.
    m_onEscape = std::move(handler);
    // One connection whatever the number of handlers set: a lambda cannot be
    // made unique by Qt.
    if (!m_onEscape || m_escapeConnected)
        return;
    m_escapeConnected = true;
    connect(field(), &ZavoTextForm::escapePressed, this, [this] {
        if (m_onEscape)
            m_onEscape();
    });
}

QFuture<ZavoProductSelector::CodeLookUp> ZavoProductSelector::loadByCode(const QString &typed)
{
    const QString code = typed.trimmed();
    // The code already held, or the starting code not yet replaced, needs no request. Enter on it
    // still moves on, as the outcome is handled.
    if (!code.isEmpty()
        && ((m_product && m_product->code == code) || (m_initialCode && *m_initialCode == code)))
        return QtFuture::makeReadyFuture(CodeLookUp::handled);
    // The product given at start could not be read: the empty field asks for
    // it again rather than for no product.
    if (const auto id = unreadInitialId(); id && code.isEmpty()) {
        // The outcome is unread, so onEnter() neither moves on nor opens the list while the
        // product is read again.
        readById(*id);
        return QtFuture::makeReadyFuture(CodeLookUp::unread);
    }
    // An empty field reports no product to the page. Its outcome is notFound, so Enter in an empty
    // field opens the product list.
    if (code.isEmpty()) {
        apply(std::nullopt);
        return QtFuture::makeReadyFuture(CodeLookUp::notFound);
    }
    QPointer<ZavoProductSelector> self(this);
    return ProductService::getProduct(code)
        .then(this, [self, code](const ZavoResponseDTO<Product> &envelope) {
            if (!self || !self->isVisible())
                return CodeLookUp::handled;
            const std::optional<Product> product
                = ApiHelpers::readResponse(envelope, self, false, true).result();
            // The user typed on: a newer text will be resolved.
            if (self->text().trimmed() != code)
                return CodeLookUp::handled;
            // Tested before apply(), which would otherwise replace the current product with none
            // because of a failed read.
            if (ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed) {
                self->showUnread();
                return CodeLookUp::unread;
            }
            // An unknown code is applied as no product, so the former one does not stay behind a
            // text that does not match it.
            self->apply(product);
            return product ? CodeLookUp::handled : CodeLookUp::notFound;
        });
}

// Unlike apply() with no product, this does not call m_onChanged: the page that clears the field
// gets no report back.
void ZavoProductSelector::clearProduct()
{
    m_product.reset();
    m_initialCode.reset();
    m_initialLabel.reset();
    setText(QString());
    showName();
}

void ZavoProductSelector::resolve(const QString &text)
{
    loadByCode(text);
}

void ZavoProductSelector::onEnter()
{
    // Kept because an unknown code makes apply() show an empty text before the outcome arrives;
    // the list can then still open with what was typed.
    const QString typed = text();
    markResolved(typed);
    QPointer<ZavoProductSelector> self(this);
    loadByCode(typed).then(this, [self, typed](CodeLookUp outcome) {
        if (!self)
            return;
        // Unread: the clerk stays in the field to try again.
        if (outcome == CodeLookUp::handled) {
            if (self->m_onCodeResolved)
                self->m_onCodeResolved();
        } else if (outcome == CodeLookUp::notFound) {
            self->openSelectionWith(typed.trimmed());
        }
    });
}

void ZavoProductSelector::showSelection()
{
    openSelectionWith(text().trimmed());
}

void ZavoProductSelector::openSelectionWith(const QString &search)
{
    PickerRequest request;
    // An empty search falls back on whatever the field holds at this moment.
    request.initialSearch = search.isEmpty() ? text().trimmed() : search;
    request.multipleSelection = m_options.multipleSelection;
    const QString title = tx("Select a product", "Sélectionner un article");
    // The chosen products go to m_onMultiple alone; the field's text and m_product stay as they
    // were.
    if (m_options.multipleSelection) {
        openPicker(PickerKind::product, title, request, {}, [this](const QList<std::any> &records) {
            // Records of another type are skipped, so the handler may receive fewer products than
            // were picked, or an empty list.
            QList<Product> products;
            for (const std::any &record : records)
                if (const auto *product = std::any_cast<Product>(&record))
                    products.append(*product);
            if (m_onMultiple)
                m_onMultiple(products);
        });
        return;
    }
    // An answer without a record is applied as no product, which drops the one held and tells the
    // page.
    openPicker(PickerKind::product, title, request, [this](std::optional<std::any> record) {
        const Product *product = record ? std::any_cast<Product>(&*record) : nullptr;
        apply(product ? std::optional<Product>(*product) : std::nullopt);
    });
}

void ZavoProductSelector::apply(const std::optional<Product> &product)
{
    // The starting code must go even when no product is applied, or loadByCode() would still take
    // it for resolved and not search it.
    m_initialCode.reset();
    m_initialLabel.reset();
    m_product = product;
    showResolved(product ? product->code : QString());
    showName();
    if (m_onChanged)
        m_onChanged(product);
}

void ZavoProductSelector::showName()
{
    if (!m_options.showLabel)
        return;
    const QString name = m_product ? m_product->label1 : m_initialLabel.value_or(QString());
    QString tooltip = name;
    // With label1 "Vis" and label2 "Acier" the name is "Vis" and the tooltip shows both on two
    // lines. A starting label gives one line.
    if (m_product && !m_product->label2.isEmpty())
        tooltip += QLatin1Char('\n') + m_product->label2;
    setName(name, tooltip);
}

} // namespace zavo

#include "moc_zavo_product_selector.cpp"
