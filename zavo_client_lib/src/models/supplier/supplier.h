#pragma once

#include "models/json/zavo_date_time.h"
#include "models/supplier/supplier_address.h"
#include "models/supplier/supplier_attribute_model.h"
#include "models/supplier/supplier_contact.h"
#include "models/tax/tax_profile.h"
#include "models/value_list/value_item.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// The master record of one supplier as the server sends it; also nested in
// products, supplier references, cost scopes and import tasks.
struct Supplier
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString siret;
    QString companyName;
    QString commercialName;
    std::optional<qint64> legalFormId;
    QString supplierDefinitionCode; // carried unchanged
    std::optional<qint64> groupId;
    QString address1;
    QString address2;
    QString address3;
    QString zipcode;
    QString city;
    std::optional<qint64> countryId;
    QString internalNotes;
    QString accountingAccount;
    QString depositAccountingAccount;
    QString bank;
    QString bankCounter;
    QString bankAccount;
    QString bankKey;
    QString bankIban;
    QString bankBic;
    QString bankDomiciliation1;
    QString bankDomiciliation2;
    std::optional<QString> vatIntracom; // stays null when absent
    std::optional<qint64> familyId;
    std::optional<qint64> subFamilyId;
    std::optional<qint64> languageId;
    std::optional<qint64> paymentConditionId;
    qint64 vatApplianceId = 0;
    std::optional<qint64> taxProfileId;
    std::optional<qint64> accountingChargeId;
    std::optional<qint64> orderLanguageIdentifier; // carried unchanged
    std::optional<qint64> printCopiesSupplyNote;   // null: the general arrival setting
    std::optional<qint64> printCopiesOrder;
    std::optional<qint64> printCopiesQuote;
    std::optional<qint64> printCopiesInvoice;
    std::optional<QList<SupplierContact>> contacts;
    std::optional<QList<SupplierAddress>> addresses;
    std::optional<QList<SupplierAttributeModel>> supplierAttributeModels;
    std::optional<TaxSupplierProfile> taxProfile;
    // Display records of the identifiers above.
    std::optional<ValueItem> legalForm;
    std::optional<ValueItem> group;
    std::optional<ValueItem> country;
    std::optional<ValueItem> family;
    std::optional<ValueItem> subFamily;
    std::optional<ValueItem> language;
    std::optional<ValueItem> paymentConditions;
    std::optional<ValueItem> accountingCharge;

    // The first contact flagged main; null when none.
    const SupplierContact *mainContact() const;
    // The reception address: the first address flagged main; null when none.
    const SupplierAddress *receptionAddress() const;

    // A deep copy through the record's own JSON.
    Supplier clone() const;

    // What an update sends and the user edits, but the code and the trade
    // name: the row fields, the tax profile and the display records do not
    // count.
    auto updateProps() const
    {
        return std::tie(siret,
                        companyName,
                        legalFormId,
                        supplierDefinitionCode,
                        groupId,
                        address1,
                        address2,
                        address3,
                        zipcode,
                        city,
                        countryId,
                        internalNotes,
                        accountingAccount,
                        depositAccountingAccount,
                        bank,
                        bankCounter,
                        bankAccount,
                        bankKey,
                        bankIban,
                        bankBic,
                        bankDomiciliation1,
                        bankDomiciliation2,
                        vatIntracom,
                        familyId,
                        subFamilyId,
                        languageId,
                        paymentConditionId,
                        vatApplianceId,
                        taxProfileId,
                        accountingChargeId,
                        orderLanguageIdentifier,
                        printCopiesSupplyNote,
                        printCopiesOrder,
                        printCopiesQuote,
                        printCopiesInvoice,
                        contacts,
                        addresses,
                        supplierAttributeModels);
    }
    bool operator==(const Supplier &other) const
    {
        return code == other.code && updateProps() == other.updateProps();
    }
};

// The body of a new supplier, filled by the new-supplier wizard.
struct SupplierCreate
{
    std::optional<QString> code; // null: the server numbers the supplier
    QString siret;
    QString companyName;
    QString commercialName;
    std::optional<qint64> legalFormId;
    QString supplierDefinitionCode;
    std::optional<qint64> groupId;
    QString address1;
    QString address2;
    QString address3;
    QString zipcode;
    QString city;
    std::optional<qint64> countryId;
    QString internalNotes;
    std::optional<QString> accountingAccount;        // null: the server creates the account
    std::optional<QString> depositAccountingAccount; // null: the server creates the account
    QString bank;
    QString bankCounter;
    QString bankAccount;
    QString bankKey;
    QString bankIban;
    QString bankBic;
    QString bankDomiciliation1;
    QString bankDomiciliation2;
    std::optional<QString> vatIntracom;
    SupplierContact contact; // the main contact being entered
    std::optional<qint64> familyId;
    std::optional<qint64> subFamilyId;
    std::optional<qint64> languageId;
    std::optional<qint64> paymentConditionId;
    qint64 vatApplianceId = 0;
    std::optional<qint64> taxProfileId;
    std::optional<qint64> accountingChargeId;
    std::optional<qint64> orderLanguageIdentifier;
    std::optional<QList<SupplierContact>> contacts;
    std::optional<QList<SupplierAddress>> addresses;

    // A blank body: its contact is the main one, every other field empty.
    static SupplierCreate create();

    // The body as the wizard's last step sends it: the company address as
    // the only (main) address, the contact as the only contact when its first
    // name, last name and phone are all filled (else no contact), and null
    // for each code or account that holds "<AUTO>".
    SupplierCreate forCreation() const;

    SupplierCreate clone() const;

    // The trade name and the contact being entered do not count.
    auto props() const
    {
        return std::tie(code,
                        siret,
                        companyName,
                        legalFormId,
                        supplierDefinitionCode,
                        groupId,
                        address1,
                        address2,
                        address3,
                        zipcode,
                        city,
                        countryId,
                        internalNotes,
                        accountingAccount,
                        depositAccountingAccount,
                        bank,
                        bankCounter,
                        bankAccount,
                        bankKey,
                        bankIban,
                        bankBic,
                        bankDomiciliation1,
                        bankDomiciliation2,
                        vatIntracom,
                        familyId,
                        subFamilyId,
                        languageId,
                        paymentConditionId,
                        vatApplianceId,
                        taxProfileId,
                        accountingChargeId,
                        orderLanguageIdentifier,
                        contacts,
                        addresses);
    }
    bool operator==(const SupplierCreate &other) const;
};

// The body of a change, made from the edited supplier: its identifier under
// "supplierId", then the supplier's fields from `siret` to the attribute
// models, without its code (an update never changes it). Only ever encoded.
struct SupplierUpdate
{
    qint64 supplierId = 0;
    Supplier supplier; // the edited record, lists and their marks as they stand

    static SupplierUpdate fromSupplier(const Supplier &supplier);

    bool operator==(const SupplierUpdate &other) const
    {
        return supplier.updateProps() == other.supplier.updateProps();
    }
};

QString toString(const Supplier &value);
QString toString(const SupplierCreate &value);

} // namespace zavo
