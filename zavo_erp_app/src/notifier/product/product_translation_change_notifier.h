#pragma once

// The typed and not yet saved translations of the product translation page,
// for one language: product texts (label 1, label 2, description) and the
// names and complements of the items of the product value lists. An entry
// exists only while one of its texts differs from the stored translation
// (compared trimmed, a missing text counting as empty), so a non-empty map
// means unsaved work. The reload token tells the grids to read their rows
// again; the revision tells them to show new values the user did not type.
#include "models/configuration/language.h"
#include "models/product/product_translation.h"
#include "models/value_list/value_item.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace zavo {

enum class ProductTranslationField { label1, label2, description };
enum class ValueTranslationField { name, complements };

class ProductTranslationChangeNotifier : public QObject
{
    Q_OBJECT
public:
    explicit ProductTranslationChangeNotifier(QObject *parent = nullptr);

    const std::optional<Language> &language() const { return m_language; }
    int reloadToken() const { return m_reloadToken; }
    int revision() const { return m_revision; }

    // A new language drops every pending entry and reloads the grids.
    void setLanguage(const std::optional<Language> &language);
    bool hasProductChanges() const { return !m_products.isEmpty(); }
    bool hasValueListChanges(const QString &listCode) const;
    bool hasAnyChange() const;
    const QList<ProductTranslationEntry> &productChanges() const { return m_products; }

    void requestReload();
    void clearProductChanges();
    void clearValueListChanges(const QString &listCode);
    // After a save: drops the entries that still hold what was sent; texts
    // typed while the save ran stay pending.
    void clearSentProductEntries(const QList<ProductTranslationEntry> &sent);
    void clearSentValueEntries(const QString &listCode, const QList<ValueItemTranslationEntry> &sent);

    ProductTranslationSave buildProductSave() const;
    ValueItemTranslationSave buildValueListSave(const QString &listCode) const;

    std::optional<QString> pendingProductValue(const ProductTranslationRow &row,
                                               ProductTranslationField field) const;
    void setProductField(const ProductTranslationRow &row,
                         ProductTranslationField field,
                         const QString &text);
    void copyProductDefaults(const ProductTranslationRow &row);

    std::optional<QString> pendingValue(const QString &listCode,
                                        const ValueItemTranslationRow &row,
                                        ValueTranslationField field) const;
    void setValueField(const QString &listCode,
                       const ValueItemTranslationRow &row,
                       ValueTranslationField field,
                       const QString &text);
    void copyValueDefaults(const QString &listCode, const ValueItemTranslationRow &row);

signals:
    void changed();

private:
    void applyProductField(const ProductTranslationRow &row,
                           ProductTranslationField field,
                           const QString &text);
    void applyValueField(const QString &listCode,
                         const ValueItemTranslationRow &row,
                         ValueTranslationField field,
                         const QString &text);

    std::optional<Language> m_language;
    QList<ProductTranslationEntry> m_products; // in the order first made
    QHash<QString, QList<ValueItemTranslationEntry>> m_values;
    int m_reloadToken = 0;
    int m_revision = 0;
};

} // namespace zavo
