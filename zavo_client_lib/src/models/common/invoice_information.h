#pragma once

#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// The invoice a sales or purchase document was invoiced in, as the server
// reports it (document headers carry it under "invoice").
struct InvoiceInformation
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 invoice = 0; // the invoice number
    QString invoiceReference;
    ZavoDateTime invoiceDate;
    ZavoDateTime dueDate;
    double amount = 0; // including taxes

    bool operator==(const InvoiceInformation &) const = default;
};

QString toString(const InvoiceInformation &value);

} // namespace zavo
