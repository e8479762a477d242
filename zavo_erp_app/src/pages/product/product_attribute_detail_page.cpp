/*
 * Shows the attributes of one attribute model as preview rows and lets users with the update right
 * add or delete them. The constructor puts up a loader, `load` fetches the model and `showModel`
 * builds the rows from it. Adding and deleting both prepare a complete new list and pass it to
 * `saveAttributes`, which loads the page again after the reply; `m_model` itself is never edited
 * in place. `m_busy` is shared by loading and saving, so only one of these requests runs at a
 * time.
 */
#include "pages/product/product_attribute_detail_page.h"

#include "components/zavo_loader.h"
#include "helpers/api_helpers.h"
#include "helpers/attribute_deletion.h"
#include "helpers/dialog_helper.h"
#include "helpers/product_attribute_helper.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "pages/product/product_attribute_view/product_attribute_attribute_view.h"
#include "router/router.h"
#include "services/product/product_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

ProductAttributeDetailPage::ProductAttributeDetailPage(ProductAttributeModel model, QWidget *parent)
    : QWidget(parent)
    , m_model(std::move(model))
    , m_mayUpdate(UserRights::holds(UserRights::kProduct, UserRights::Grant::update))
{
    setObjectName(QStringLiteral("ProductAttributeDetailPage"));
    // Lets the page itself hold the keyboard focus it asks for after loading starts, so that
    // Escape reaches `keyPressEvent`.
    setFocusPolicy(Qt::StrongFocus);
    m_card = new ZavoShadowContainer(this);
    m_card->setObjectName(QStringLiteral("attributeModelCard"));
    if (m_mayUpdate) {
        m_add = new ZavoElevatedButton(tx("Add an attribute", "Ajouter un attribut"));
        m_add->setObjectName(QStringLiteral("addAttributeButton"));
        connect(m_add,
                &QAbstractButton::clicked,
                this,
                &ProductAttributeDetailPage::openAttributeView);
        m_card->setHeaderTrailing(m_add);
    }
    m_card->setContent(new ZavoLoader);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_card);
    // Runs after the constructor has returned, which gives the creator time to place the page and
    // connect to `loaded`.
    QTimer::singleShot(0, this, [this] {
        load();
        setFocus();
    });
}

void ProductAttributeDetailPage::load()
{
    if (m_busy)
        return;
    m_busy = true;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<ProductAttributeDetailPage> self(this);
    ProductService::getProductAttributeModel(m_model.id)
        .then(this, [self, ticket](const ZavoResponseDTO<ProductAttributeModel> &envelope) {
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            // Cleared before the outcome is looked at, so a failed fetch does not leave the page
            // blocked.
            self->m_busy = false;
            std::optional<ProductAttributeModel> fetched
                = ApiHelpers::readResponse(envelope, self, false, true).result();
            // Without a model there is nothing to show, so the page closes. This also holds for
            // the reload that follows a save.
            if (!fetched) {
                self->leave();
                return;
            }
            // The inputs are a preview: their values are never saved.
            ProductAttributeHelper::resetValues(*fetched, 0);
            for (ProductAttribute &attribute : *fetched->productAttributes)
                attribute.productAttributeValue->productAttributeId = 0;
            // `showModel` reads `m_model`, so the model is replaced first. `loaded` is emitted
            // after every successful fetch, including those after a save.
            self->m_model = *fetched;
            self->m_loaded = true;
            self->showModel();
            emit self->loaded();
        });
}

void ProductAttributeDetailPage::showModel()
{
    m_card->setTitle(tx("Model attribute(s) -", "Attribut(s) du modèle -") + QStringLiteral(" ")
                     + m_model.code + QStringLiteral(" ")
                     + ProductAttributeHelper::modelDisplayName(m_model));
    auto *rows = new QWidget;
    auto *column = new QVBoxLayout(rows);
    column->setAlignment(Qt::AlignTop);
    m_deleteButtons.clear();
    // A model without a list counts as having no attributes and gives an empty card.
    const qsizetype count = m_model.productAttributes ? m_model.productAttributes->size() : 0;
    for (qsizetype index = 0; index < count; ++index) {
        auto *row = new QWidget(rows);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        // Each row previews its attribute alone, in a model of its own.
        ProductAttributeModel single = m_model;
        single.productAttributes = QList<ProductAttribute>{(*m_model.productAttributes)[index]};
        // The input reaches its model through a raw pointer. The callback shares ownership of the
        // copy, which keeps that pointer valid for as long as the callback exists, and typing in a
        // preview changes the copy and not `m_model`.
        auto holder = std::make_shared<ProductAttributeModel>(single);
        QWidget *input = ProductAttributeHelper::buildProductAttributeValues(
            row, [holder]() { return holder.get(); }, [](bool) {});
        line->addWidget(input, 1);
        auto *remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("deleteAttribute%1").arg(index));
        remove->setText(QStringLiteral("✕"));
        remove->setToolTip(tx("Delete", "Supprimer"));
        remove->setStyleSheet(QStringLiteral("color:#E40F0F;font-weight:bold"));
        // The index is fixed when the row is built. It stays right because every fetched model
        // builds all rows anew, and `deleteAttribute` checks the range again.
        connect(remove, &QToolButton::clicked, this, [this, index] { deleteAttribute(int(index)); });
        // Hidden rather than left out, so `m_deleteButtons` has one entry per row whatever the
        // user's rights.
        remove->setVisible(m_mayUpdate);
        m_deleteButtons.append(remove);
        line->addWidget(remove, 0, Qt::AlignTop);
        column->addWidget(row);
    }
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(rows);
    m_card->setContent(scroll);
    m_rows = rows;
}

void ProductAttributeDetailPage::openAttributeView()
{
    // A save sends the whole list, so adding before the first fetch could replace the server's
    // attributes with an incomplete list.
    if (!m_loaded || m_busy)
        return;
    QPointer<ProductAttributeDetailPage> self(this);
    DialogHelper::custom<ProductAttribute>(
        this,
        new ZavoDialogModalHeader(tx("Add an attribute to model", "Ajouter un attribut au modèle")
                                  + QStringLiteral(" ")
                                  + ProductAttributeHelper::modelDisplayName(m_model)),
        new ProductAttributeAttributeView([self](const ProductAttribute &attribute) {
            // The result tells the view whether the attribute was stored; if the page is gone the
            // answer is false.
            return self ? self->addAttribute(attribute) : QtFuture::makeReadyFuture(false);
        }));
}

QFuture<bool> ProductAttributeDetailPage::addAttribute(const ProductAttribute &attribute)
{
    // Works on a copy, with a missing list taken as empty. The new attribute shows on the page
    // only after the reload.
    QList<ProductAttribute> attributes = m_model.productAttributes.value_or(
        QList<ProductAttribute>());
    attributes.append(attribute);
    return saveAttributes(attributes);
}

void ProductAttributeDetailPage::deleteAttribute(int index)
{
    if (!m_model.productAttributes || index < 0 || index >= m_model.productAttributes->size()
        || m_busy)
        return;
    const ProductAttribute attribute = (*m_model.productAttributes)[index];
    const QString name = ProductAttributeHelper::attributeLabel(attribute, m_model.internal);
    QPointer<ProductAttributeDetailPage> self(this);
    attributeDeletion::askAttribute(this, name).then(this, [self, index](bool confirmed) {
        // Checked again because the model may have been replaced while the question was open. With
        // index 2 and only two attributes left, 2 >= 2 ends the deletion.
        if (!self || !confirmed || !self->m_model.productAttributes
            || index >= self->m_model.productAttributes->size())
            return;
        QList<ProductAttribute> attributes = *self->m_model.productAttributes;
        attributes.removeAt(index);
        self->saveAttributes(attributes);
    });
}

QFuture<bool> ProductAttributeDetailPage::saveAttributes(const QList<ProductAttribute> &attributes)
{
    // Refused, not queued: the caller gets false at once while another request is running.
    if (m_busy)
        return QtFuture::makeReadyFuture(false);
    m_busy = true;
    ProductAttributeModel next = m_model;
    next.productAttributes = attributes;
    const ProductAttributeModelUpdate body = ProductAttributeModelUpdate::fromModel(next);
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<ProductAttributeDetailPage> self(this);
    return ProductService::updateProductAttributeModel(body).then(
        this, [self, ticket](const ZavoResponseDTO<ProductAttributeModel> &envelope) {
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return false;
            // Must come before `load`, which returns immediately while `m_busy` is set, and the
            // page would then keep its old rows.
            self->m_busy = false;
            const bool stored
                = ApiHelpers::readResponse(envelope, self, false, true).result().has_value();
            // The page keeps showing what the server holds, refused or not.
            self->load();
            // Reports the save alone; the reload has only been started at this point.
            return stored;
        });
}

void ProductAttributeDetailPage::leave()
{
    // Outside a router there is nothing to pop and the page stays.
    if (Router *router = Router::of(this))
        router->pop();
}

void ProductAttributeDetailPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        leave();
        // Accepted so that Escape does not travel on to a parent widget and act a second time.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zavo

#include "moc_product_attribute_detail_page.cpp"
