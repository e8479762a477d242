#pragma once

// Every delivery round, read once per visit and searched and paged here; a
// row opens the round's editor, "Nouvelle tournée" a new one, and the list
// is read again once the editor is left.
#include "components/data_list/zavo_data_list.h"
#include "models/delivery/delivery_round.h"

#include <memory>

namespace zavo {

template<class T>
class DeliveryRecordList;

class DeliveryRoundListPage : public QWidget
{
    Q_OBJECT
public:
    explicit DeliveryRoundListPage(QWidget *parent = nullptr);
    ~DeliveryRoundListPage() override;

    // Code, name or driver holding `search` (lower case).
    static bool matches(const DeliveryRound &round, const QString &search);

    ZavoDataList<DeliveryRound> *list() const { return m_list; }

private:
    std::unique_ptr<DeliveryRecordList<DeliveryRound>> m_records;
    ZavoDataList<DeliveryRound> *m_list = nullptr;
};

} // namespace zavo
