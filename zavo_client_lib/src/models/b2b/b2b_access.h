#pragma once

#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// One sale segment ("SALE_SEGMENT" item) an account may order on.
struct B2bAccountSegment
{
    qint64 id = 0;
    QString code;
    std::optional<QString> name;

    QString text() const { return name ? *name : code; }
    bool operator==(const B2bAccountSegment &) const = default;
};

// A person who signs in on the portal and orders for one customer.
struct B2bAccount
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 customerAccessId = 0;
    QString email;
    std::optional<QString> firstname;
    std::optional<QString> lastname;
    std::optional<QString> phone;
    bool actif = true;
    std::optional<qint64> defaultSegmentId;
    std::optional<QString> defaultSegmentCode;
    std::optional<QString> defaultSegmentName;
    std::optional<qint64> languageIdentifier;
    QList<B2bAccountSegment> segments;

    // First and last name joined and trimmed; the e-mail address without them.
    QString displayName() const;

    auto props() const
    {
        return std::tie(id, email, firstname, lastname, phone, actif, defaultSegmentId,
                        languageIdentifier, segments);
    }
    bool operator==(const B2bAccount &other) const { return props() == other.props(); }
};

// A customer's portal access and its accounts. The customer sheet edits the
// settings in place and sends them back through B2bCustomerAccessSet.
struct B2bCustomerAccess
{
    qint64 id = 0; // 0: nothing stored yet for the customer
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 customerId = 0;
    QString customerCode;
    std::optional<QString> customerName;
    bool enabled = false;
    std::optional<bool> showPrices;
    std::optional<bool> allowQuote;
    std::optional<qint64> tariffId;
    std::optional<qint64> themeId;
    std::optional<qint64> minDeliveryLeadDays;
    std::optional<qint64> defaultAddressId;
    bool hideOutOfStock = false;
    std::optional<QString> welcomeText;
    QList<B2bAccount> accounts;

    auto props() const
    {
        return std::tie(id, customerId, enabled, showPrices, allowQuote, tariffId, themeId,
                        minDeliveryLeadDays, defaultAddressId, hideOutOfStock, welcomeText,
                        accounts);
    }
    bool operator==(const B2bCustomerAccess &other) const { return props() == other.props(); }
};

// PUT "/B2BAdmin/Access/Set". Carries no accounts: they have their own requests.
struct B2bCustomerAccessSet
{
    qint64 customerId = 0;
    bool enabled = false;
    std::optional<bool> showPrices;
    std::optional<bool> allowQuote;
    std::optional<qint64> tariffId;
    std::optional<qint64> themeId;
    std::optional<qint64> minDeliveryLeadDays;
    std::optional<qint64> defaultAddressId;
    bool hideOutOfStock = false;
    std::optional<QString> welcomeText;

    static B2bCustomerAccessSet fromAccess(const B2bCustomerAccess &access);
    bool operator==(const B2bCustomerAccessSet &) const = default;
};

// POST "/B2BAdmin/Account/New". `password` is the SHA-256 hex digest of the
// typed password; it is as good as the password, so no text form prints it.
struct B2bAccountCreate
{
    qint64 customerId = 0;
    QString email;
    QString password;
    std::optional<QString> firstname;
    std::optional<QString> lastname;
    std::optional<QString> phone;
    bool actif = true;
    std::optional<qint64> defaultSegmentId;
    std::optional<qint64> languageIdentifier;
    QList<qint64> segmentIds;
};

// PUT "/B2BAdmin/Account/Update": no password.
struct B2bAccountUpdate
{
    qint64 id = 0;
    QString email;
    std::optional<QString> firstname;
    std::optional<QString> lastname;
    std::optional<QString> phone;
    bool actif = true;
    std::optional<qint64> defaultSegmentId;
    std::optional<qint64> languageIdentifier;
    QList<qint64> segmentIds;
};

// PUT "/B2BAdmin/Account/SetPassword": the digest of the new password.
struct B2bAccountSetPassword
{
    qint64 id = 0;
    QString password;
};

QString toString(const B2bAccountSegment &value);
QString toString(const B2bAccount &value);
QString toString(const B2bCustomerAccess &value);
QString toString(const B2bCustomerAccessSet &value);
QString toString(const B2bAccountCreate &value);
QString toString(const B2bAccountUpdate &value);
QString toString(const B2bAccountSetPassword &value);

} // namespace zavo
