/*
 * Shows the product's attribute models that are not internal as cards of inputs, and attaches
 * further ones to the edited product. A choice in the picker goes through chooseModel(), which
 * refuses a model already held, then loadModel(), which fetches the full model, empties its
 * values, appends it and redraws the tab. Models are told apart by code, while the fetch goes by
 * id. An attached model stays in the edited product; this code does not send it to the server.
 */
#include "pages/product/product_detail_view/product_personnal_attribute_view.h"

#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/product/product_attribute_list_modal.h"
#include "services/product/product_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

ProductPersonnalAttributeView::ProductPersonnalAttributeView(ProductDetailChangeNotifier &notifier,
                                                             QWidget *parent)
    : ProductAttributeTab(notifier, parent)
{
    setObjectName(QStringLiteral("ProductPersonnalAttributeView"));
}

bool ProductPersonnalAttributeView::isAttached(const Product &product, const QString &code)
{
    // A product without a model list counts as holding none, so a first model can be attached.
    if (!product.productAttributeModels)
        return false;
    for (const ProductAttributeModel &model : *product.productAttributeModels)
        if (model.code == code)
            return true;
    return false;
}

void ProductPersonnalAttributeView::fill(QVBoxLayout *content)
{
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    const QList<ProductAttributeModel> &all = models();
    for (qsizetype index = 0; index < all.size(); ++index) {
        // Skipped models still count in the index, because modelAccess() is given the position in
        // the full list. With an internal model at 0 and a personal one at 1, the only card must
        // use index 1.
        if (all[index].internal)
            continue;
        QList<ZavoTextForm *> checked;
        QWidget *inputs = ProductAttributeHelper::buildProductAttributeValues(nullptr,
                                                                              modelAccess(index),
                                                                              changeReporter(),
                                                                              &checked);
        // The builder reports through this list the fields that need validation; each is
        // registered with the tab.
        for (ZavoTextForm *field : checked)
            checkField(field);
        ZavoShadowContainer *model = card(all[index].name, inputs);
        model->setObjectName(QStringLiteral("personalModel_") + all[index].code);
        column->addWidget(model);
    }
    m_add = new ZavoElevatedButton(tx("Add a model attribute", "Ajouter un modèle d'attribut"));
    m_add->setObjectName(QStringLiteral("addAttributeModelButton"));
    connect(m_add, &QAbstractButton::clicked, this, &ProductPersonnalAttributeView::openModelPicker);
    content->addWidget(
        card(tx("Personalized attributes", "Attributs personnalisés"), inner, m_add));
}

void ProductPersonnalAttributeView::openModelPicker()
{
    // The dialog's callback can run after this tab is gone, so it holds a guarded pointer instead
    // of a bare this.
    QPointer<ProductPersonnalAttributeView> self(this);
    auto *list = new ProductAttributeListModal(
        [self](const ProductAttributeModel &model, QWidget *list) {
            // The picker closes only when the choice is accepted. With a model already attached it
            // stays open, so another one can be picked.
            if (self && self->chooseModel(model))
                DialogHelper::close(list);
        },
        [](QWidget *list) { DialogHelper::close(list); });
    DialogHelper::customDialog(this,
                               new ZavoDialogModalHeader(
                                   tx("Add a model attribute", "Ajouter un modèle d'attribut")),
                               list);
}

bool ProductPersonnalAttributeView::chooseModel(const ProductAttributeModel &model)
{
    const auto &product = m_notifier.object();
    // Every model of the product counts, built-in ones too: the tabs show
    // these apart, and the same model twice would hold two sets of values.
    if (!product || isAttached(*product, model.code))
        return false;
    loadModel(model.id);
    return true;
}

void ProductPersonnalAttributeView::loadModel(qint64 id)
{
    // One fetch at a time: a second call before the answer is dropped, and the flag is cleared in
    // the continuation whether or not the fetch succeeded.
    if (m_loading)
        return;
    m_loading = true;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<ProductPersonnalAttributeView> self(this);
    ProductService::getProductAttributeModel(id).then(
        this, [self, ticket](const ZavoResponseDTO<ProductAttributeModel> &envelope) {
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            self->m_loading = false;
            std::optional<ProductAttributeModel> model
                = ApiHelpers::readResponse(envelope, self, false, true).result();
            // The product is asked for again here, and the code checked a second time, because the
            // product may have changed while the request was running.
            Product *product = self->editedProduct();
            if (!model || !product || isAttached(*product, model->code))
                return;
            // Values are reset for this product's id before the copy is appended; afterwards only
            // the local model would change, not the one in the product.
            ProductAttributeHelper::resetValues(*model, product->id);
            if (!product->productAttributeModels)
                product->productAttributeModels = QList<ProductAttributeModel>();
            product->productAttributeModels->append(*model);
            // The cards are rebuilt from the product, so this has to follow the append.
            self->rebuild();
            self->m_notifier.checkState();
            emit self->modelAttached();
        });
}

} // namespace zavo

#include "moc_product_personnal_attribute_view.cpp"
