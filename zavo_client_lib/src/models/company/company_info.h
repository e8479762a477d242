#pragma once

#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// The folder's own firm: legal identity, address, VAT data, bank details and
// the two legal notices printed on documents. One record per folder.
struct CompanyInfo
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    std::optional<QString> name; // no screen edits it; sent back unchanged
    std::optional<QString> companyIdentifier;
    std::optional<QString> companyIdentifierType; // identifier scheme, "0002" for SIRENE
    std::optional<QString> companyName;
    std::optional<QString> commercialName;
    std::optional<QString> address1;
    std::optional<QString> address2;
    std::optional<QString> address3;
    std::optional<QString> zipcode;
    std::optional<QString> city;
    std::optional<qint64> countryId; // item of the value list COUNTRY
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> site;
    std::optional<qint64> vatApplianceId; // item of the value list of VAT regimes
    std::optional<QString> vatIntracom;
    std::optional<QString> ape;
    std::optional<double> capital;
    std::optional<QString> bank;
    std::optional<QString> bankCounter;
    std::optional<QString> bankAccount;
    std::optional<QString> bankKey;
    std::optional<QString> bankIban;
    std::optional<QString> bankDomiciliation1;
    std::optional<QString> bankDomiciliation2;
    std::optional<QString> bankBic;
    std::optional<QString> legalNotice1;
    std::optional<QString> legalNotice2;

    bool operator==(const CompanyInfo &) const = default;
};

// The editable fields of the company record, shared by both bodies.
struct CompanyInfoFields
{
    // The identifier scheme the company screen always sends (SIRENE).
    static constexpr const char *kSireneScheme = "0002";

    std::optional<QString> name;
    std::optional<QString> companyIdentifier;
    std::optional<QString> companyIdentifierType;
    std::optional<QString> companyName;
    std::optional<QString> commercialName;
    std::optional<QString> address1;
    std::optional<QString> address2;
    std::optional<QString> address3;
    std::optional<QString> zipcode;
    std::optional<QString> city;
    std::optional<qint64> countryId;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> site;
    std::optional<qint64> vatApplianceId;
    std::optional<QString> vatIntracom;
    std::optional<QString> ape;

    bool operator==(const CompanyInfoFields &) const = default;
};

// Creates the folder's record; the capital is always sent as a number.
struct CompanyInfoCreate : CompanyInfoFields
{
    double capital = 0.0;
    std::optional<QString> bank;
    std::optional<QString> bankCounter;
    std::optional<QString> bankAccount;
    std::optional<QString> bankKey;
    std::optional<QString> bankIban;
    std::optional<QString> bankDomiciliation1;
    std::optional<QString> bankDomiciliation2;
    std::optional<QString> bankBic;
    std::optional<QString> legalNotice1;
    std::optional<QString> legalNotice2;

    bool operator==(const CompanyInfoCreate &) const = default;
};

// Replaces the folder's record.
struct CompanyInfoUpdate : CompanyInfoFields
{
    std::optional<double> capital;
    std::optional<QString> bank;
    std::optional<QString> bankCounter;
    std::optional<QString> bankAccount;
    std::optional<QString> bankKey;
    std::optional<QString> bankIban;
    std::optional<QString> bankDomiciliation1;
    std::optional<QString> bankDomiciliation2;
    std::optional<QString> bankBic;
    std::optional<QString> legalNotice1;
    std::optional<QString> legalNotice2;

    // Every member copied one to one, so a screen that changes a few fields
    // sends the others back as the server gave them.
    static CompanyInfoUpdate fromCompanyInfo(const CompanyInfo &info);

    bool operator==(const CompanyInfoUpdate &) const = default;
};

QString toString(const CompanyInfo &value);
QString toString(const CompanyInfoCreate &value);
QString toString(const CompanyInfoUpdate &value);

} // namespace zavo
