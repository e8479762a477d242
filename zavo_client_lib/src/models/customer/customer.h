#pragma once

#include "models/configuration/language.h"
#include "models/customer/customer_address.h"
#include "models/customer/customer_attribute_model.h"
#include "models/customer/customer_contact.h"
#include "models/json/zavo_date_time.h"
#include "models/tax/tax_profile.h"
#include "models/value_list/value_item.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// The master record of one customer as the server sends it. The client never
// builds one from nothing: it decodes server replies, and the customer sheet
// edits one and sends it back as a CustomerUpdate.
struct Customer
{
    static inline const QString kStatusActive = QStringLiteral("A");
    static inline const QString kStatusWarning = QStringLiteral("W");
    static inline const QString kStatusBlocked = QStringLiteral("B");

    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString siret;
    QString companyName;
    QString commercialName;
    std::optional<qint64> legalFormId;
    QString customerDefinitionCode;
    std::optional<qint64> titleId;
    QString address1;
    QString address2;
    QString address3;
    QString zipcode;
    QString city;
    QString phone;
    std::optional<qint64> countryId;
    bool deliveryAddressEqual = false;
    QString preparationInstructions;
    QString internalNotes;
    QString commercialNotes;
    QString accountingAccount;
    QString depositAccountingAccount;
    std::optional<double> accountingMaxBalance;
    std::optional<double> invoiceAccountingMaxBalance;
    std::optional<double> billedOverdueAccountingMaxBalance;
    bool billingDirect = false;
    bool regroupDeliveryNoteInInvoice = false;
    QString bank;
    QString bankCounter;
    QString bankAccount;
    QString bankKey;
    QString bankIban;
    QString bankDomiciliation1;
    QString bankDomiciliation2;
    QString bankBic;
    QString registryCode;
    QString registry;
    QString vatIntracom;
    std::optional<qint64> familyId;
    std::optional<qint64> subFamilyId;
    std::optional<qint64> languageId;
    std::optional<qint64> representativeId;
    std::optional<qint64> tariffId;
    std::optional<qint64> tariffSegmentId;
    std::optional<qint64> groupId;
    std::optional<qint64> paymentConditionId;
    std::optional<qint64> billingPeriodId;
    std::optional<qint64> statementPeriodId;
    std::optional<qint64> accountingChargeId;
    qint64 vatApplianceId = 0;
    std::optional<qint64> taxProfileId;
    QString intraCommunityNumber;
    QString accountingStatus = kStatusActive; // manual blocking: "A", "W" or "B"
    std::optional<double> factorInsuredAmount;
    QString factorCode;
    QString factorOrganism;
    QString factorContract;
    bool factorContractActiv = false;
    bool isDnFigured = false;
    bool exo262ter = false;
    std::optional<qint64> orderLanguageIdentifier;
    std::optional<qint64> printCopiesDeliveryNote; // null: the general sales setting
    std::optional<qint64> printCopiesOrder;
    std::optional<qint64> printCopiesQuote;
    std::optional<qint64> printCopiesInvoice;
    bool printTraceabilityLabel = false;
    bool printAccompanyingDocument = false;
    // Outstanding amounts, computed by the server.
    std::optional<double> accountingBalance;
    std::optional<double> invoiceAccountingBalance;
    std::optional<double> billedOverdueAccountingBalance;
    std::optional<QList<CustomerContact>> contacts;
    std::optional<QList<CustomerAddress>> addresses;
    std::optional<TaxCustomerProfile> taxProfile;
    std::optional<Language> orderLanguage;
    // Display records of the identifiers above.
    std::optional<ValueItem> tariff;
    std::optional<ValueItem> legalForm;
    std::optional<ValueItem> title;
    std::optional<ValueItem> country;
    std::optional<ValueItem> family;
    std::optional<ValueItem> representative;
    std::optional<ValueItem> subFamily;
    std::optional<ValueItem> language;
    std::optional<ValueItem> group;
    std::optional<ValueItem> paymentConditions;
    std::optional<ValueItem> billingPeriod;
    std::optional<ValueItem> statementPeriod;
    std::optional<ValueItem> accountingCharge;
    std::optional<ValueItem> tariffSegment;
    std::optional<QList<CustomerAttributeModel>> customerAttributeModels;
    bool isSelected = false; // selection mark of list screens

    // The first contact flagged main, whatever its mark; null when none.
    const CustomerContact *mainContact() const;
    // The first address flagged main, whatever its mark; null when none.
    const CustomerAddress *mainDeliveryAddress() const;

    // A deep copy through the record's own JSON.
    Customer clone() const;

    // What the user edits: the row fields, the balances, the nested display
    // records and the selection mark do not count, so the sheet is modified
    // only by a change the user made.
    auto props() const
    {
        return std::tie(code,
                        siret,
                        companyName,
                        commercialName,
                        legalFormId,
                        customerDefinitionCode,
                        titleId,
                        address1,
                        address2,
                        address3,
                        zipcode,
                        city,
                        phone,
                        countryId,
                        deliveryAddressEqual,
                        preparationInstructions,
                        internalNotes,
                        commercialNotes,
                        accountingAccount,
                        depositAccountingAccount,
                        accountingMaxBalance,
                        invoiceAccountingMaxBalance,
                        billedOverdueAccountingMaxBalance,
                        billingDirect,
                        regroupDeliveryNoteInInvoice,
                        bank,
                        bankCounter,
                        bankAccount,
                        bankKey,
                        bankIban,
                        bankDomiciliation1,
                        bankDomiciliation2,
                        bankBic,
                        registryCode,
                        registry,
                        vatIntracom,
                        familyId,
                        subFamilyId,
                        languageId,
                        representativeId,
                        tariffId,
                        tariffSegmentId,
                        groupId,
                        paymentConditionId,
                        billingPeriodId,
                        statementPeriodId,
                        accountingChargeId,
                        vatApplianceId,
                        taxProfileId,
                        intraCommunityNumber,
                        accountingStatus,
                        factorInsuredAmount,
                        factorCode,
                        factorOrganism,
                        factorContract,
                        factorContractActiv,
                        isDnFigured,
                        exo262ter,
                        orderLanguageIdentifier,
                        printCopiesDeliveryNote,
                        printCopiesOrder,
                        printCopiesQuote,
                        printCopiesInvoice,
                        printTraceabilityLabel,
                        printAccompanyingDocument,
                        contacts,
                        addresses,
                        customerAttributeModels);
    }
    bool operator==(const Customer &other) const;
};

// The body of a new customer, filled by the creation wizard.
struct CustomerCreate
{
    std::optional<QString> code; // null: the server numbers the customer
    QString siret;
    QString companyName;
    QString commercialName;
    std::optional<qint64> legalFormId;
    QString customerDefinitionCode;
    QString address1;
    QString address2;
    QString address3;
    QString zipcode;
    QString city;
    std::optional<qint64> countryId;
    qint64 vatApplianceId = 0;
    std::optional<qint64> taxProfileId;
    QString preparationInstructions;
    QString internalNotes;
    QString commercialNotes;
    std::optional<QString> accountingAccount;        // null: the server creates the account
    std::optional<QString> depositAccountingAccount; // null: the server creates the account
    std::optional<double> accountingMaxBalance;
    bool regroupDeliveryNoteInInvoice = false;
    bool billingDirect = false;
    QString bank;
    QString bankCounter;
    QString bankAccount;
    QString bankKey;
    QString bankIban;
    QString bankDomiciliation1;
    QString bankDomiciliation2;
    QString bankBic;
    std::optional<qint64> paymentConditionId;
    std::optional<qint64> statementPeriodId;
    std::optional<qint64> billingPeriodId;
    std::optional<qint64> accountingChargeId;
    QString registryCode;
    QString registry;
    QString vatIntracom;
    QString accountingStatus = Customer::kStatusActive;
    CustomerContact contact; // the main contact being entered
    std::optional<qint64> familyId;
    std::optional<qint64> subFamilyId;
    std::optional<qint64> languageId;
    std::optional<qint64> representativeId;
    std::optional<qint64> tariffId;
    std::optional<qint64> groupId;
    std::optional<QList<CustomerContact>> contacts;
    std::optional<QList<CustomerAddress>> addresses;

    // A blank body: its contact is the main one, every other field at its default.
    static CustomerCreate create();

    // The body as the wizard's last step sends it: one main address made of
    // the company name and billing address, the contact as the only contact
    // when its first name, last name and phone are all filled (else no
    // contact), and null for each code or account that holds "<AUTO>".
    CustomerCreate forCreation() const;

    CustomerCreate clone() const;

    bool operator==(const CustomerCreate &) const = default;
};

// The body of a change, made from the edited customer. Its keys are the
// customer's from `code` to the balances, then the three lists, between the
// customer's identifier and `updateOrders`; it is only ever encoded.
struct CustomerUpdate
{
    qint64 customerId = 0;
    Customer customer;         // the edited record; only the keys above are sent
    bool updateOrders = false; // also apply changed accounting values to the customer's orders

    static CustomerUpdate fromCustomer(const Customer &customer, bool updateOrders);

    // The customer's edited fields; the identifier, balances and updateOrders do not count.
    bool operator==(const CustomerUpdate &other) const { return customer == other.customer; }
};

QString toString(const Customer &value);
QString toString(const CustomerCreate &value);

} // namespace zavo
