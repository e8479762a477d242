#pragma once

// Supplier returns on the left, customer returns on the right, 10 a page
// each: "Ajouter" and a row's edit open the return editor in a dialog, delete
// asks first, the clock opens that kind's history; the card's list reloads
// its page after each. While a deletion travels the page's ways out wait for
// its answer and no second one is asked. The server answers a return search whole, so the
// cards page the answer themselves.
#include "components/data_list/zavo_data_list.h"
#include "helpers/deletion_in_flight.h"
#include "models/deposit/deposit_return.h"

#include <algorithm>
#include <memory>

namespace zavo {

class DepositReturnListPage : public QWidget
{
    Q_OBJECT
public:
    explicit DepositReturnListPage(QWidget *parent = nullptr);
    ~DepositReturnListPage() override;

    // "dd/MM/yyyy", "–" without a date.
    static QString formatDate(const std::optional<ZavoDateTime> &date);
    // The page that "_Page" (from 1) and "_Take" pick of a whole answer; the total stays.
    template<class T>
    static ZavoList<T> pageOf(const ZavoList<T> &all, const QVariantMap &filters);

    ZavoDataList<DepositSaleReturn> *saleList() const { return m_saleList; }
    ZavoDataList<DepositArrivalReturn> *arrivalList() const { return m_arrivalList; }

    void openSaleReturn(const std::optional<DepositSaleReturn> &stored);
    void openArrivalReturn(const std::optional<DepositArrivalReturn> &stored);
    void deleteSaleReturn(const DepositSaleReturn &stored);
    void deleteArrivalReturn(const DepositArrivalReturn &stored);
    void showHistory(DepositReturnType kind);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    template<DepositReturnType K>
    QWidget *buildCard(ZavoDataList<DepositReturnOf<K>> *&list,
                       ZavoDataListController<DepositReturnOf<K>> &controller);
    template<DepositReturnType K>
    void openReturn(std::optional<qint64> id, const QString &code,
                    ZavoDataListController<DepositReturnOf<K>> &controller);
    template<DepositReturnType K>
    void deleteReturn(const DepositReturnOf<K> &stored,
                      ZavoDataListController<DepositReturnOf<K>> &controller);

    std::unique_ptr<ZavoDataListController<DepositSaleReturn>> m_saleController;
    std::unique_ptr<ZavoDataListController<DepositArrivalReturn>> m_arrivalController;
    ZavoDataList<DepositSaleReturn> *m_saleList = nullptr;
    ZavoDataList<DepositArrivalReturn> *m_arrivalList = nullptr;
    // One deletion at a time over both cards.
    DeletionInFlight m_deletion;
};

template<class T>
ZavoList<T> DepositReturnListPage::pageOf(const ZavoList<T> &all, const QVariantMap &filters)
{
    const int take = filters.value(QStringLiteral("_Take"), -1).toInt();
    const int page = std::max(1, filters.value(QStringLiteral("_Page"), 1).toInt());
    ZavoList<T> out;
    out.totalListCount = all.dataList.size();
    out.dataList = take <= 0 ? all.dataList : all.dataList.mid(qsizetype(page - 1) * take, take);
    return out;
}

} // namespace zavo
