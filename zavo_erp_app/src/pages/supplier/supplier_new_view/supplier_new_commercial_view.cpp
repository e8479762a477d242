/*
 * Builds the wizard's commercial step from the profile fields of the partner step, given the
 * supplier's own family, sub-family and group lists. The form is bound to the notifier once the
 * layout stands, and its first validation follows in a later turn of the event loop.
 */
#include "pages/supplier/supplier_new_view/supplier_new_commercial_view.h"

#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "theme/components/zavo_shadow_container.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

SupplierNewCommercialView::SupplierNewCommercialView(SupplierNewChangeNotifier &notifier,
                                                     QWidget *parent)
    : SupplierNewStepView(notifier, parent)
{
    setObjectName(QStringLiteral("SupplierNewCommercialView"));
    setKeyChains(profileKeyChains());
    auto *header = new QHBoxLayout;
    addIdentity(header, false, {1, 1, 2});
    addProfile(ETypeList::supplierFamily, ETypeList::supplierSubFamily, ETypeList::supplierGroup)
        ->addStretch(1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(this).sf(12)));
    column->addLayout(header);
    column->addWidget(profilePart());
    column->addStretch(1);

    initFormViewPage(&notifier);
    retranslate();
    // Waits until the constructor has returned; with this as context, the call is dropped if the
    // view is deleted first.
    QTimer::singleShot(0, this, [this] { validateGranularly(); });
}

} // namespace zavo

#include "moc_supplier_new_commercial_view.cpp"
