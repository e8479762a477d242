#pragma once

// The one notifier of a customer's or a supplier's sheet, shared by all its
// tabs. Besides the edited record it keeps the code of the record's billing
// country, from which the accounting tab computes the IBAN.
//
// A contact or address marked for deletion makes the sheet modified on its
// own, although the records compare by content: leaving must not lose it.
#include "models/_general/form_change_notifier.h"
#include "models/common/sub_list_action.h"

namespace zavo {

template<class Record>
class PartnerDetailChangeNotifier : public FormChangeNotifier<Record>
{
public:
    explicit PartnerDetailChangeNotifier(QObject *parent = nullptr)
        : FormChangeNotifier<Record>(std::nullopt, parent)
    {}

    QString countryCode() const { return m_countryCode; }
    void setCountryCode(const QString &code)
    {
        m_countryCode = code;
        emit this->changed();
    }

    // A stored contact or address of `record` is marked "DELETE".
    static bool hasPendingDeletion(const Record &record)
    {
        return markedForDeletion(record.contacts) || markedForDeletion(record.addresses);
    }

protected:
    bool objectEqualsMemory() const override
    {
        if (!FormChangeNotifier<Record>::objectEqualsMemory())
            return false;
        return !this->object() || !hasPendingDeletion(*this->object());
    }

private:
    template<class List>
    static bool markedForDeletion(const List &list)
    {
        if (!list)
            return false;
        for (const auto &element : *list)
            if (element.action == subList::kDelete && element.id != 0)
                return true;
        return false;
    }

    QString m_countryCode;
};

} // namespace zavo
