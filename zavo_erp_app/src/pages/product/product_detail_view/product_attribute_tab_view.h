#pragma once

// The specific attributes tab of the product sheet: the built-in attribute
// models of the product. The product-definition model (at most one; none when
// the product holds several) comes first, in a card titled "Module :" and its
// module's label; the meat, seafood and spirits modules have views of their
// own when the folder has that module installed, any other module shows the
// generic inputs. Each
// other built-in model follows in a card of its own with the generic inputs.
#include "pages/product/product_detail_view/product_attribute_tab.h"

#include <functional>
#include <optional>

namespace zavo {

class AlcoholModuleSpecificAttributeView;
class FishModuleSpecificAttributeView;
class MeatModuleSpecificAttributeView;

class ProductSpecificAttributeView : public ProductAttributeTab
{
    Q_OBJECT
public:
    using ModuleActive = std::function<bool(const QString &code)>;

    ProductSpecificAttributeView(ProductDetailChangeNotifier &notifier,
                                 ModuleActive moduleActive,
                                 QWidget *parent = nullptr);

    // The position of the product-definition model among `models`, when there
    // is exactly one.
    static std::optional<qsizetype> productDefinitionIndex(const QList<ProductAttributeModel> &models);

    MeatModuleSpecificAttributeView *meatView() const { return m_meat; }
    FishModuleSpecificAttributeView *fishView() const { return m_fish; }
    AlcoholModuleSpecificAttributeView *alcoholView() const { return m_alcohol; }
    // Shows the product's models again (a model was attached elsewhere).
    void refreshModels() { scheduleRebuild(); }

protected:
    void fill(QVBoxLayout *content) override;

private:
    QWidget *genericInputs(qsizetype index);
    QWidget *moduleView(const QString &code, qsizetype index);

    ModuleActive m_moduleActive;
    MeatModuleSpecificAttributeView *m_meat = nullptr;
    FishModuleSpecificAttributeView *m_fish = nullptr;
    AlcoholModuleSpecificAttributeView *m_alcohol = nullptr;
};

} // namespace zavo
