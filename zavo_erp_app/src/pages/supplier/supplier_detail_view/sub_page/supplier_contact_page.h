#pragma once

// The editor of one contact person of a supplier, in a dialog: the partner
// contact editor with the supplier's six mail flags.
#include "models/supplier/supplier_contact.h"
#include "pages/partner/partner_contact_editor.h"

namespace zavo {

class SupplierContactPage : public PartnerContactPage<SupplierContact>
{
    Q_OBJECT
public:
    // `index` names the contact of `contacts` to edit; -1 creates one.
    SupplierContactPage(QList<SupplierContact> &contacts,
                        qsizetype index,
                        QWidget *parent = nullptr);
};

} // namespace zavo
