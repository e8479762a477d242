#pragma once

// What the notifiers of an open sales or purchase document share: the
// document itself (tracked against the copy it was loaded as), the VAT
// appliance its taxes follow and the copies to print of each kind of
// document. The plain fields are assigned directly and notify nobody.
#include "models/_general/form_change_notifier.h"
#include "models/value_list/value_item.h"

#include <QMap>
#include <QString>

#include <optional>

namespace zavo {

template<class Header>
class DocumentDetailChangeNotifier : public FormChangeNotifier<Header>
{
public:
    explicit DocumentDetailChangeNotifier(QObject *parent = nullptr)
        : FormChangeNotifier<Header>(std::nullopt, parent)
    {}

    std::optional<ValueItem> vatAppliance;
    // The regimes could not be read: no regime is shown as the partner's.
    bool vatApplianceUnread = false;
    void takeVatAppliance(std::optional<ValueItem> item, bool read)
    {
        vatAppliance = std::move(item);
        vatApplianceUnread = !read;
    }
    // By document kind: "SALE_DELIVERY_NOTE", "ARRIVAL_ORDER", ...
    QMap<QString, int> printCopies;

    // The document's header id, 0 while none is loaded.
    qint64 headerId() const { return this->object() ? this->object()->id : 0; }
};

} // namespace zavo
