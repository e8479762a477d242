/*
 * Collects typed translations as whole entries, one per product or value item, and drops an entry
 * again once all its texts match the stored row. Typing and copying defaults both go through the
 * two apply methods, which change the lists without signalling; their public callers signal once
 * the lists are final. Saves are built from the pending lists, and afterwards the sent entries are
 * handed back to be cleared. Typing leaves the revision alone, while copies, clears and reloads
 * raise it before the signal.
 */
#include "notifier/product/product_translation_change_notifier.h"

namespace zavo {

namespace {

// Missing, empty and blank texts are all equal here, and outer spaces never count: "Pomme " equals
// "Pomme".
bool sameTranslationText(const std::optional<QString> &a, const std::optional<QString> &b)
{
    return a.value_or(QString()).trimmed() == b.value_or(QString()).trimmed();
}

// Returns a reference into the entry, so the same switch serves both reading and writing; the
// entry must outlive its use.
std::optional<QString> &productFieldOf(ProductTranslationEntry &entry, ProductTranslationField field)
{
    switch (field) {
    case ProductTranslationField::label1:
        return entry.label1;
    case ProductTranslationField::label2:
        return entry.label2;
    case ProductTranslationField::description:
        break;
    }
    return entry.description;
}

ProductTranslationEntry storedProductEntry(const ProductTranslationRow &row)
{
    return {row.productId, row.tradLabel1, row.tradLabel2, row.tradDescription};
}

// An entry carries every text of its item, not just the edited one, so it starts from the stored
// texts. Editing only the name thus sends the stored complements along unchanged.
ValueItemTranslationEntry storedValueEntry(const ValueItemTranslationRow &row)
{
    return {row.itemId, row.tradName.value_or(QString()), row.tradComplements.value_or(QString())};
}

} // namespace

ProductTranslationChangeNotifier::ProductTranslationChangeNotifier(QObject *parent)
    : QObject(parent)
{}

void ProductTranslationChangeNotifier::setLanguage(const std::optional<Language> &language)
{
    m_language = language;
    // Pending texts belong to the previous language, so they go before the signal; listeners then
    // never read them under the new one. Setting the same language again drops them too.
    m_products.clear();
    m_values.clear();
    ++m_reloadToken;
    ++m_revision;
    emit changed();
}

bool ProductTranslationChangeNotifier::hasValueListChanges(const QString &listCode) const
{
    return !m_values.value(listCode).isEmpty();
}

bool ProductTranslationChangeNotifier::hasAnyChange() const
{
    if (hasProductChanges())
        return true;
    // A list code can stay in the hash with an empty list, because applyValueField creates the key
    // on first use. The lists are therefore tested one by one, not the hash itself.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        if (!it->isEmpty())
            return true;
    return false;
}

void ProductTranslationChangeNotifier::requestReload()
{
    ++m_reloadToken;
    ++m_revision;
    emit changed();
}

void ProductTranslationChangeNotifier::clearProductChanges()
{
    m_products.clear();
    ++m_revision;
    emit changed();
}

void ProductTranslationChangeNotifier::clearValueListChanges(const QString &listCode)
{
    if (m_values.contains(listCode))
        m_values[listCode].clear();
    ++m_revision;
    emit changed();
}

void ProductTranslationChangeNotifier::clearSentProductEntries(
    const QList<ProductTranslationEntry> &sent)
{
    // Entries are matched on their whole content, not on the product alone. If "Pomme" was sent
    // and the user has since typed "Pommes", the entry no longer equals the sent one and stays for
    // the next save.
    for (const ProductTranslationEntry &entry : sent)
        m_products.removeIf([&entry](const ProductTranslationEntry &pending) {
            return pending == entry;
        });
    ++m_revision;
    emit changed();
}

void ProductTranslationChangeNotifier::clearSentValueEntries(
    const QString &listCode, const QList<ValueItemTranslationEntry> &sent)
{
    if (m_values.contains(listCode)) {
        QList<ValueItemTranslationEntry> &pending = m_values[listCode];
        for (const ValueItemTranslationEntry &entry : sent)
            pending.removeIf([&entry](const ValueItemTranslationEntry &kept) {
                return kept == entry;
            });
    }
    ++m_revision;
    emit changed();
}

ProductTranslationSave ProductTranslationChangeNotifier::buildProductSave() const
{
    // Without a language the save carries identifier 0; the pending list is copied, so later
    // typing does not alter a save already built.
    return {m_language ? m_language->identifier : 0, m_products};
}

ValueItemTranslationSave ProductTranslationChangeNotifier::buildValueListSave(
    const QString &listCode) const
{
    return {m_language ? m_language->identifier : 0, m_values.value(listCode)};
}

std::optional<QString> ProductTranslationChangeNotifier::pendingProductValue(
    const ProductTranslationRow &row, ProductTranslationField field) const
{
    for (const ProductTranslationEntry &entry : m_products)
        if (entry.productId == row.productId) {
            // The field helper needs a modifiable entry, so a copy is made; the text is returned
            // by value before that copy goes away.
            ProductTranslationEntry copy = entry;
            return productFieldOf(copy, field);
        }
    ProductTranslationEntry stored = storedProductEntry(row);
    return productFieldOf(stored, field);
}

void ProductTranslationChangeNotifier::applyProductField(const ProductTranslationRow &row,
                                                         ProductTranslationField field,
                                                         const QString &text)
{
    qsizetype index = -1;
    for (qsizetype i = 0; i < m_products.size(); ++i)
        if (m_products[i].productId == row.productId)
            index = i;
    // Continuing from the pending entry keeps edits already made to its other fields; starting
    // again from the row would lose them.
    ProductTranslationEntry entry = index >= 0 ? m_products[index] : storedProductEntry(row);
    productFieldOf(entry, field) = text;
    const bool same = sameTranslationText(entry.label1, row.tradLabel1)
                      && sameTranslationText(entry.label2, row.tradLabel2)
                      && sameTranslationText(entry.description, row.tradDescription);
    // With "Pomme" stored, typing "Pommes" appends an entry, typing "Pommes d" replaces it in
    // place, and going back to "Pomme" removes it, provided the other two texts match as well. A
    // text equal to the stored one with no entry yet changes nothing.
    if (same) {
        if (index >= 0)
            m_products.removeAt(index);
    } else if (index >= 0) {
        m_products[index] = entry;
    } else {
        m_products.append(entry);
    }
}

void ProductTranslationChangeNotifier::setProductField(const ProductTranslationRow &row,
                                                       ProductTranslationField field,
                                                       const QString &text)
{
    applyProductField(row, field, text);
    emit changed();
}

void ProductTranslationChangeNotifier::copyProductDefaults(const ProductTranslationRow &row)
{
    // Each call may remove the entry if it matches the stored row at that moment, and the next one
    // recreates it from the row. Nothing is lost, since an entry is removed only when all its
    // texts match the stored ones. An absent default is copied as an empty text.
    applyProductField(row, ProductTranslationField::label1, row.label1);
    applyProductField(row, ProductTranslationField::label2, row.label2.value_or(QString()));
    applyProductField(row, ProductTranslationField::description, row.description.value_or(QString()));
    ++m_revision;
    emit changed();
}

std::optional<QString> ProductTranslationChangeNotifier::pendingValue(
    const QString &listCode, const ValueItemTranslationRow &row, ValueTranslationField field) const
{
    // A pending entry wins over the row even when its text is empty, so a translation the user has
    // erased does not reappear from the stored value.
    for (const ValueItemTranslationEntry &entry : m_values.value(listCode))
        if (entry.itemId == row.itemId)
            return field == ValueTranslationField::name ? entry.name : entry.complements;
    return field == ValueTranslationField::name ? row.tradName : row.tradComplements;
}

void ProductTranslationChangeNotifier::applyValueField(const QString &listCode,
                                                       const ValueItemTranslationRow &row,
                                                       ValueTranslationField field,
                                                       const QString &text)
{
    // The reference stays valid because nothing else is inserted into the hash before the method
    // ends.
    QList<ValueItemTranslationEntry> &pending = m_values[listCode];
    qsizetype index = -1;
    for (qsizetype i = 0; i < pending.size(); ++i)
        if (pending[i].itemId == row.itemId)
            index = i;
    ValueItemTranslationEntry entry = index >= 0 ? pending[index] : storedValueEntry(row);
    (field == ValueTranslationField::name ? entry.name : entry.complements) = text;
    const bool same = sameTranslationText(entry.name, row.tradName)
                      && sameTranslationText(entry.complements, row.tradComplements);
    if (same) {
        if (index >= 0)
            pending.removeAt(index);
    } else if (index >= 0) {
        pending[index] = entry;
    } else {
        pending.append(entry);
    }
}

void ProductTranslationChangeNotifier::setValueField(const QString &listCode,
                                                     const ValueItemTranslationRow &row,
                                                     ValueTranslationField field,
                                                     const QString &text)
{
    applyValueField(listCode, row, field, text);
    emit changed();
}

void ProductTranslationChangeNotifier::copyValueDefaults(const QString &listCode,
                                                         const ValueItemTranslationRow &row)
{
    // Both fields are applied before the single signal, so listeners never see the name copied
    // without its complements.
    applyValueField(listCode, row, ValueTranslationField::name, row.name.value_or(QString()));
    applyValueField(listCode,
                    row,
                    ValueTranslationField::complements,
                    row.complements.value_or(QString()));
    ++m_revision;
    emit changed();
}

} // namespace zavo

#include "moc_product_translation_change_notifier.cpp"
