/*
 * Keeps the chosen translation language beside the edited product; setting it signals every time,
 * even for the same language, and leaves the record untouched.
 */
#include "notifier/product/product_detail_change_notifier.h"

#include "models/_general/form_change_notifier_codec.h"

ZAVO_FORM_CHANGE_NOTIFIER(zavo::Product)

namespace zavo {

ProductDetailChangeNotifier::ProductDetailChangeNotifier(QObject *parent)
    : FormChangeNotifier<Product>(std::nullopt, parent)
{}

void ProductDetailChangeNotifier::setLanguage(const Language &language)
{
    m_language = language;
    emit changed();
}

} // namespace zavo
