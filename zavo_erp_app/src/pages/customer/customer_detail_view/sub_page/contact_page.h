#pragma once

// The editor of one contact person of a customer, in a dialog: the partner
// contact editor with the customer's seven mail flags and its delivery and
// accounting roles.
#include "models/customer/customer_contact.h"
#include "pages/partner/partner_contact_editor.h"

namespace zavo {

class ContactPage : public PartnerContactPage<CustomerContact>
{
    Q_OBJECT
public:
    // `index` names the contact of `contacts` to edit; -1 creates one.
    ContactPage(QList<CustomerContact> &contacts, qsizetype index, QWidget *parent = nullptr);
};

} // namespace zavo
