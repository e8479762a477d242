/*
 * Holds two sales reports as plain nested values: customer families with their customers, and
 * product categories with their products. A report is a list of groups and a group is a list of
 * rows, and statistic_codecs.cpp ties these types to their JSON form. No totals are stored per
 * group or per report, so a caller that needs one adds up the rows. The defaulted comparisons go
 * member by member, so the order of rows counts and doubles must match exactly.
 */
#pragma once


#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One customer's sales over the period.
struct StatCustomerSellsByFamilyItemDetail
{
    // Null is kept apart from 0, so two rows that differ only in that are unequal.
    std::optional<qint64> customerId;
    QString customerCode;
    QString customerName;
    double box = 0;
    double unit = 0;
    double weight = 0;
    double amountExcludingTax = 0;
    double grossMarginAmount = 0;
    double grossMarginPercent = 0;
    double netMarginAmount = 0;
    double netMarginPercent = 0;
    qint64 deliveryNoteCount = 0;

    bool operator==(const StatCustomerSellsByFamilyItemDetail &) const = default;
};

QString toString(const StatCustomerSellsByFamilyItemDetail &value);

// One customer family and its customers.
struct StatCustomerSellsByFamilyItem
{
    std::optional<qint64> customerFamilyId;
    QString customerFamilyCode;
    QString customerFamilyName;
    // Stays empty when the JSON has no such key, since the codec gives this member a default.
    QList<StatCustomerSellsByFamilyItemDetail> details;

    bool operator==(const StatCustomerSellsByFamilyItem &) const = default;
};

QString toString(const StatCustomerSellsByFamilyItem &value);

// Sales by customer family over a period.
struct StatCustomerSellsByFamily
{
    QList<StatCustomerSellsByFamilyItem> sellsByFamilies;

    bool operator==(const StatCustomerSellsByFamily &) const = default;
};

QString toString(const StatCustomerSellsByFamily &value);

// One product's sales over the period.
struct StatProductSellsByCategoryItemDetail
{
    // These rows carry no numeric id, so the code identifies the product; unlike customerCode
    // above, the codec gives it no default.
    QString code;
    QString label1;
    QString label2;
    double box = 0;
    double unit = 0;
    double weight = 0;
    double amountExcludingTax = 0;

    bool operator==(const StatProductSellsByCategoryItemDetail &) const = default;
};

QString toString(const StatProductSellsByCategoryItemDetail &value);

// One product category and its products.
struct StatProductSellsByCategoryItem
{
    std::optional<qint64> productCategoryId;
    QString productCategoryCode;
    QString productCategoryName;
    QList<StatProductSellsByCategoryItemDetail> lines;

    bool operator==(const StatProductSellsByCategoryItem &) const = default;
};

QString toString(const StatProductSellsByCategoryItem &value);

// Sales by product category over a period.
struct StatProductSellsByCategory
{
    QList<StatProductSellsByCategoryItem> productCategories;

    bool operator==(const StatProductSellsByCategory &) const = default;
};

QString toString(const StatProductSellsByCategory &value);


} // namespace zavo
