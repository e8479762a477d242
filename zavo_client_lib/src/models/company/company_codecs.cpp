/*
 * Maps company records to and from JSON and builds an update body from a loaded record. The record
 * that is read is described flat, while the creation and update bodies take their identity and
 * address fields from the CompanyInfoFields base and list the bank and legal fields themselves.
 * The codecs at the end work from these descriptions, so a field has to be listed here to be read
 * or written.
 */
#include "models/company/company_info.h"
#include "models/json/codec.h"

namespace zavo {
// A field that can be edited appears in several places: this list, then either CompanyInfoFields
// or both bodies, and the copy in fromCompanyInfo(). Adding it to only some of them loses it on
// one of the paths.
BOOST_DESCRIBE_STRUCT(CompanyInfo,
                      (),
                      (id,
                       createDate,
                       createUser,
                       name,
                       companyIdentifier,
                       companyIdentifierType,
                       companyName,
                       commercialName,
                       address1,
                       address2,
                       address3,
                       zipcode,
                       city,
                       countryId,
                       phone,
                       email,
                       site,
                       vatApplianceId,
                       vatIntracom,
                       ape,
                       capital,
                       bank,
                       bankCounter,
                       bankAccount,
                       bankKey,
                       bankIban,
                       bankDomiciliation1,
                       bankDomiciliation2,
                       bankBic,
                       legalNotice1,
                       legalNotice2))
BOOST_DESCRIBE_STRUCT(CompanyInfoFields,
                      (),
                      (name,
                       companyIdentifier,
                       companyIdentifierType,
                       companyName,
                       commercialName,
                       address1,
                       address2,
                       address3,
                       zipcode,
                       city,
                       countryId,
                       phone,
                       email,
                       site,
                       vatApplianceId,
                       vatIntracom,
                       ape))
BOOST_DESCRIBE_STRUCT(CompanyInfoCreate,
                      (CompanyInfoFields),
                      (capital,
                       bank,
                       bankCounter,
                       bankAccount,
                       bankKey,
                       bankIban,
                       bankDomiciliation1,
                       bankDomiciliation2,
                       bankBic,
                       legalNotice1,
                       legalNotice2))
BOOST_DESCRIBE_STRUCT(CompanyInfoUpdate,
                      (CompanyInfoFields),
                      (capital,
                       bank,
                       bankCounter,
                       bankAccount,
                       bankKey,
                       bankIban,
                       bankDomiciliation1,
                       bankDomiciliation2,
                       bankBic,
                       legalNotice1,
                       legalNotice2))

CompanyInfoUpdate CompanyInfoUpdate::fromCompanyInfo(const CompanyInfo &info)
{
    // Every field is assigned by name, so the order is free, but one left out still compiles and
    // keeps its default. An edit of the phone alone would then carry that default in place of the
    // loaded value.
    CompanyInfoUpdate out;
    out.name = info.name;
    out.companyIdentifier = info.companyIdentifier;
    out.companyIdentifierType = info.companyIdentifierType;
    out.companyName = info.companyName;
    out.commercialName = info.commercialName;
    out.address1 = info.address1;
    out.address2 = info.address2;
    out.address3 = info.address3;
    out.zipcode = info.zipcode;
    out.city = info.city;
    // The decoder has already cut this identifier to a whole number, as it has vatApplianceId, so
    // a value read as 33.7 goes into the update as 33.
    out.countryId = info.countryId;
    out.phone = info.phone;
    out.email = info.email;
    out.site = info.site;
    out.vatApplianceId = info.vatApplianceId;
    out.vatIntracom = info.vatIntracom;
    out.ape = info.ape;
    // The inherited fields end above; from here on they are listed by CompanyInfoUpdate itself.
    out.capital = info.capital;
    out.bank = info.bank;
    out.bankCounter = info.bankCounter;
    out.bankAccount = info.bankAccount;
    out.bankKey = info.bankKey;
    out.bankIban = info.bankIban;
    out.bankDomiciliation1 = info.bankDomiciliation1;
    out.bankDomiciliation2 = info.bankDomiciliation2;
    out.bankBic = info.bankBic;
    out.legalNotice1 = info.legalNotice1;
    out.legalNotice2 = info.legalNotice2;
    // The id, createDate and createUser of the loaded record are not carried over, since the
    // update body describes no such fields.
    return out;
}
} // namespace zavo

// Identifiers arrive as any JSON number and are cut; a missing id reads as 0.
ZAVO_JSON_CODEC(zavo::CompanyInfo,
                on(Truncate,
                   &CompanyInfo::id,
                   &CompanyInfo::createUser,
                   &CompanyInfo::countryId,
                   &CompanyInfo::vatApplianceId),
                on(Default, &CompanyInfo::id))
ZAVO_JSON_CODEC(zavo::CompanyInfoCreate)
ZAVO_JSON_CODEC(zavo::CompanyInfoUpdate)
