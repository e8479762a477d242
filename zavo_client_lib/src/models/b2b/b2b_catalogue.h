#pragma once

#include "models/json/zavo_date_time.h"
#include "models/value_list/value_item.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <tuple>

namespace zavo {

// One product category or product family linked to the portal catalogue.
// It has no value equality: a mapped item equals only itself (and its
// copies), never another item decoded with the same fields.
struct B2bMappedItem
{
    qint64 id = 0;
    QString code;
    std::optional<QString> name;
    std::shared_ptr<const char> identity = std::make_shared<const char>('\0');

    // What lists and selectors show: the name, or the code without one.
    QString text() const { return name ? *name : code; }
    bool operator==(const B2bMappedItem &other) const { return identity == other.identity; }
};

// A sub-level of a catalogue section, grouping product families.
struct B2bFamilyAdmin
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 b2bCategoryId = 0;
    QString code;
    std::optional<QString> name;
    std::optional<QString> complements;
    bool actif = true;
    qint64 position = 0;
    QList<B2bMappedItem> productFamilies;
    QList<ValueItemTrad> valueItemTrads;

    auto props() const
    {
        return std::tie(id, b2bCategoryId, code, name, actif, position, productFamilies);
    }
    bool operator==(const B2bFamilyAdmin &other) const { return props() == other.props(); }
};

// A catalogue section of the portal, grouping product categories.
struct B2bCategoryAdmin
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    std::optional<QString> name;
    std::optional<QString> complements;
    bool actif = true;
    qint64 position = 0;
    QList<B2bMappedItem> productCategories;
    QList<B2bFamilyAdmin> families;
    QList<ValueItemTrad> valueItemTrads;

    // A copy whose sub-levels are replaced (the one change the editors make).
    B2bCategoryAdmin copyWith(std::optional<QList<B2bFamilyAdmin>> newFamilies,
                              std::optional<QList<B2bMappedItem>> newCategories = {}) const
    {
        B2bCategoryAdmin copy = *this;
        if (newFamilies)
            copy.families = *newFamilies;
        if (newCategories)
            copy.productCategories = *newCategories;
        return copy;
    }

    auto props() const
    {
        return std::tie(id, code, name, actif, position, productCategories, families);
    }
    bool operator==(const B2bCategoryAdmin &other) const { return props() == other.props(); }
};

// A portal theme: values of the portal's CSS variables.
struct B2bTheme
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    std::optional<QString> name;
    bool isPreset = false;
    std::optional<QString> tokens; // text of one JSON object; none = the portal's default
    bool actif = true;

    auto props() const { return std::tie(id, code, name, isPreset, tokens, actif); }
    bool operator==(const B2bTheme &other) const { return props() == other.props(); }
};

// PUT "/B2BAdmin/Category/Set": null id creates a section.
struct B2bCategorySet
{
    std::optional<qint64> id;
    QString code;
    std::optional<QString> name;
    std::optional<QString> complements;
    bool actif = true;
    qint64 position = 0;
    QList<qint64> productCategoryIds;
    QList<ValueItemTradUpdate> valueItemTrads;
};

// PUT "/B2BAdmin/Category/Family/Set": null id creates a sub-level.
struct B2bFamilySet
{
    std::optional<qint64> id;
    qint64 b2bCategoryId = 0;
    QString code;
    std::optional<QString> name;
    std::optional<QString> complements;
    bool actif = true;
    qint64 position = 0;
    QList<qint64> productFamilyIds;
    QList<ValueItemTradUpdate> valueItemTrads;
};

// PUT "/B2BAdmin/Theme/Update": a theme's code never changes, so none is sent.
struct B2bThemeUpdate
{
    qint64 id = 0;
    std::optional<QString> name;
    std::optional<QString> tokens;
    bool actif = true;
};

QString toString(const B2bMappedItem &value);
QString toString(const B2bFamilyAdmin &value);
QString toString(const B2bCategoryAdmin &value);
QString toString(const B2bTheme &value);
QString toString(const B2bCategorySet &value);
QString toString(const B2bFamilySet &value);
QString toString(const B2bThemeUpdate &value);

} // namespace zavo
