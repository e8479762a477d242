#pragma once

#include "models/json/zavo_date_time.h"
#include "models/value_list/value_item.h"

#include <QString>

#include <optional>

namespace zavo {

// One contact person of a customer; its mail flags say which documents are
// mailed to it. Edited in place and marked with an `action`
// (models/common/sub_list_action.h).
struct CustomerContact
{
    qint64 id = 0; // 0 until saved
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString action;
    std::optional<qint64> customerId;
    std::optional<qint64> serviceId;
    bool mainContact = false;
    QString firstname;
    QString lastname;
    QString job;
    QString mobilePhone;
    QString phone;
    QString email;
    QString internalNotes;
    bool emailQuote = false;
    bool emailPurchaseOrder = false;
    bool emailInvoice = false;
    bool emailDeliveryNote = false;
    bool emailInvoiceStatement = false;
    bool emailAccountingStatement = false;
    bool emailTariff = false; // the only mail flag with a default
    bool deliveryContact = false;
    bool accountingContact = false;
    std::optional<ValueItem> service;

    // A blank contact, id 0, every flag off.
    static CustomerContact create();

    // The contact as the user edits it: the row fields, the mark and the
    // display record do not count.
    bool operator==(const CustomerContact &other) const
    {
        return serviceId == other.serviceId && mainContact == other.mainContact
               && firstname == other.firstname && lastname == other.lastname && job == other.job
               && mobilePhone == other.mobilePhone && phone == other.phone && email == other.email
               && internalNotes == other.internalNotes && emailQuote == other.emailQuote
               && emailPurchaseOrder == other.emailPurchaseOrder
               && emailInvoice == other.emailInvoice && emailDeliveryNote == other.emailDeliveryNote
               && emailInvoiceStatement == other.emailInvoiceStatement
               && emailAccountingStatement == other.emailAccountingStatement
               && emailTariff == other.emailTariff && deliveryContact == other.deliveryContact
               && accountingContact == other.accountingContact;
    }
};

QString toString(const CustomerContact &value);

} // namespace zavo
