#pragma once

#include "models/_general/form_change_notifier.h"
#include "models/configuration/language.h"
#include "models/product/product.h"

namespace zavo {

// The edit state of the product sheet, shared by its header and every tab:
// the product as edited, the copy it was loaded as, and the translation
// language chosen in the header (identifier 0: the product's own labels).
class ProductDetailChangeNotifier : public FormChangeNotifier<Product>
{
public:
    explicit ProductDetailChangeNotifier(QObject *parent = nullptr);

    const Language &language() const { return m_language; }
    void setLanguage(const Language &language);

private:
    Language m_language;
};

} // namespace zavo

ZAVO_FORM_CHANGE_NOTIFIER_EXTERN(zavo::Product)
