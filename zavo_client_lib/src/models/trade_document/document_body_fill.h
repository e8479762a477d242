#pragma once

// What the write bodies of sales and purchase documents take alike from the
// header or line they save.
#include "models/json/zavo_date_time.h"

#include <QString>

namespace zavo {

// A creation body for a new document in `stateCode`, asked for today at
// local midnight.
template<class Create>
Create newDocumentBody(const QString &stateCode)
{
    const ZavoDateTime now = ZavoDateTime::currentLocal();
    Create body;
    body.desiredDeliveryDate = ZavoDateTime::local(now.year(), now.month(), now.day());
    body.state = stateCode;
    return body;
}

// Defines Create::create(stateCode) and Create::create(state), a document
// creation body's two ways in (see newDocumentBody), in its codecs file
// beside its codec.
#define ZAVO_DOCUMENT_CREATE_BODY(Create) \
    Create Create::create(const QString &stateCode) \
    { \
        return zavo::newDocumentBody<Create>(stateCode); \
    } \
    Create Create::create(zavo::OrderStatusEnum state) \
    { \
        return create(zavo::orderStatusCode(state)); \
    }

// An update body of the header `h` with the fields every update body
// carries: language, dates, discount, contact, delivery address, references
// and deposits, the rest left to the domain. A header without delivery date
// takes the current local date and time.
template<class Update, class Header>
Update headerUpdateBody(const Header &h)
{
    Update body;
    body.headerId = h.id;
    body.documentLanguageIdentifier = h.docLanguageIdentifier;
    body.deliveryDate = h.deliveryDate ? *h.deliveryDate : ZavoDateTime::currentLocal();
    body.discount = h.discount;
    body.contactTitleId = h.contactTitleId;
    body.contactLastname = h.contactLastname;
    body.contactFirstname = h.contactFirstname;
    body.contactPhone = h.contactPhone;
    body.contactMobilePhone = h.contactMobilePhone;
    body.contactEmail = h.contactEmail;
    body.deliveryRoundId = h.deliveryRoundId;
    body.deliveryName = h.deliveryName;
    body.deliveryAddress1 = h.deliveryAddress1;
    body.deliveryAddress2 = h.deliveryAddress2;
    body.deliveryAddress3 = h.deliveryAddress3;
    body.deliveryZipCode = h.deliveryZipCode;
    body.deliveryCity = h.deliveryCity;
    body.deliveryCountryId = h.deliveryCountryId;
    body.orderReference = h.orderReference;
    body.remark = h.remark;
    body.header = h.header;
    body.deposits = h.deposits;
    return body;
}

// The entered values every line body takes from a line: product, status,
// designations, quantities and price, an absent number as 0.
template<class Body, class Line>
void takeLineEntry(Body &body, const Line &line, const QString &status)
{
    body.productId = line.productId.value_or(0);
    body.status = status;
    body.label1 = line.label1.value_or(QString());
    body.label2 = line.label2.value_or(QString());
    body.tare = line.tare.value_or(0);
    body.box = line.box.value_or(0);
    body.unit = line.unit.value_or(0);
    body.weight = line.weight.value_or(0);
    body.volume = line.volume.value_or(0);
    body.priceEntry = line.priceEntry.value_or(0);
    body.isFree = line.isFree;
    body.discount = line.discount.value_or(0);
}

// The body that stores the working line `line` (id 0) of its document with
// `status`: its entered values, the rest left to the domain.
template<class Body, class Line>
Body newLineBody(const Line &line, const QString &status)
{
    Body body;
    takeLineEntry(body, line, status);
    body.headerId = line.headerId;
    return body;
}

// The body that saves the stored line `line` with `status` and `entryMode`:
// its entered values, the rest left to the domain.
template<class Body, class Line>
Body lineUpdateBody(const Line &line, const QString &status, const QString &entryMode)
{
    Body body;
    takeLineEntry(body, line, status);
    body.detailId = line.id;
    body.entryMode = entryMode;
    return body;
}

} // namespace zavo
