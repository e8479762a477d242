/*
 * Fills the tab with one card per internal attribute model of the product. The model that defines
 * the product comes first and gets its module's own view when there is one and the module is
 * active, or the generic inputs otherwise. The remaining internal models get generic inputs.
 * Inputs that need checking are registered with the base tab on each fill, because a rebuild
 * empties that list.
 */
#include "pages/product/product_detail_view/product_attribute_tab_view.h"

#include "components/zavo_text_form.h"
#include "l10n/tx.h"
#include "pages/product/product_detail_view/module_attribute_view/alcohol_module_attribute_view.h"
#include "pages/product/product_detail_view/module_attribute_view/fish_module_attribute_view.h"
#include "pages/product/product_detail_view/module_attribute_view/meat_module_attribute_view.h"
#include "theme/components/zavo_shadow_container.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

QString moduleCardTitle(const QString &code)
{
    return tx("Module:", "Module :") + QStringLiteral(" ")
           + ProductAttributeHelper::moduleLabel(code);
}

} // namespace

ProductSpecificAttributeView::ProductSpecificAttributeView(ProductDetailChangeNotifier &notifier,
                                                           ModuleActive moduleActive,
                                                           QWidget *parent)
    : ProductAttributeTab(notifier, parent)
    , m_moduleActive(std::move(moduleActive))
{
    setObjectName(QStringLiteral("ProductSpecificAttributeView"));
}

// Gives an index only when exactly one model is both internal and a product definition; with none
// or with two there is no result.
std::optional<qsizetype> ProductSpecificAttributeView::productDefinitionIndex(
    const QList<ProductAttributeModel> &models)
{
    std::optional<qsizetype> found;
    int count = 0;
    for (qsizetype i = 0; i < models.size(); ++i)
        if (models[i].internal && models[i].isProductDefinition) {
            // Keeps the last match, so the count is what tells a single definition from several.
            found = i;
            ++count;
        }
    return count == 1 ? found : std::nullopt;
}

// The helper lists the inputs to check in `checked`; passing them on is what makes validateForm()
// cover them.
QWidget *ProductSpecificAttributeView::genericInputs(qsizetype index)
{
    QList<ZavoTextForm *> checked;
    QWidget *inputs = ProductAttributeHelper::buildProductAttributeValues(nullptr,
                                                                          modelAccess(index),
                                                                          changeReporter(),
                                                                          &checked);
    for (ZavoTextForm *field : checked)
        checkField(field);
    return inputs;
}

// The module's own view, for a module the folder has installed; none otherwise.
QWidget *ProductSpecificAttributeView::moduleView(const QString &code, qsizetype index)
{
    // Without a callback every module counts as active. A null result makes fill() use the generic
    // inputs.
    if (m_moduleActive && !m_moduleActive(code))
        return nullptr;
    QPointer<ProductSpecificAttributeView> self(this);
    // Only refreshes the sheet's state and never rebuilds, since these views update their
    // dependent fields themselves.
    auto changed = [self] {
        if (self)
            self->m_notifier.checkState();
    };
    // Handled apart because the meat view derives directly from QWidget, not from
    // ModuleAttributeViewBase, and so cannot go through `view` below.
    if (code == QLatin1String("MEAT")) {
        m_meat = new MeatModuleSpecificAttributeView(modelAccess(index), changed);
        for (ZavoTextForm *field : m_meat->checkedFields())
            checkField(field);
        return m_meat;
    }
    ModuleAttributeViewBase *view = nullptr;
    if (code == QLatin1String("FISH"))
        view = m_fish = new FishModuleSpecificAttributeView(modelAccess(index), changed);
    else if (code == QLatin1String("ALCOHOL"))
        view = m_alcohol = new AlcoholModuleSpecificAttributeView(modelAccess(index), changed);
    // Any other code leaves `view` null, and the caller falls back to the generic inputs.
    if (view)
        for (ZavoTextForm *field : view->checkedFields())
            checkField(field);
    return view;
}

// The view pointers are reset first, since the views of the previous fill are about to be deleted
// and the new product may have another module or none.
void ProductSpecificAttributeView::fill(QVBoxLayout *content)
{
    m_meat = nullptr;
    m_fish = nullptr;
    m_alcohol = nullptr;
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    // Positions found in this list are later used by modelAccess() on the edited product, so both
    // lists must keep the same order.
    const QList<ProductAttributeModel> &all = models();
    const std::optional<qsizetype> definition = productDefinitionIndex(all);
    bool any = false;
    if (definition) {
        any = true;
        const QString code = all[*definition].code;
        QWidget *moduleContent = moduleView(code, *definition);
        if (!moduleContent)
            moduleContent = genericInputs(*definition);
        ZavoShadowContainer *module = card(moduleCardTitle(code), moduleContent);
        module->setObjectName(QStringLiteral("moduleCard"));
        column->addWidget(module);
    }
    // `index` is the position in the full list, not among the cards shown, because modelAccess()
    // expects that. With a non-internal model at 0, the definition at 1 and an internal model at
    // 2, only 2 gets a card here. Models flagged as definition are skipped whether or not one was
    // found above.
    for (qsizetype index = 0; index < all.size(); ++index) {
        if (!all[index].internal || all[index].isProductDefinition)
            continue;
        any = true;
        ZavoShadowContainer *model = card(moduleCardTitle(all[index].code), genericInputs(index));
        model->setObjectName(QStringLiteral("specificModel_") + all[index].code);
        column->addWidget(model);
    }
    // Also reached when the product has models but none of them led to a card.
    if (!any) {
        auto *none = new QLabel(tx("No specific attributes for this product.",
                                   "Aucun attribut spécifique pour ce produit."));
        none->setObjectName(QStringLiteral("specificAttributesEmpty"));
        QFont bold = none->font();
        bold.setBold(true);
        none->setFont(bold);
        column->addWidget(none);
    }
    // The outer card is added last, once `inner` holds all its cards or the empty notice.
    content->addWidget(card(tx("Specific attributes", "Attributs spécifiques"), inner));
}

} // namespace zavo

#include "moc_product_attribute_tab_view.cpp"
