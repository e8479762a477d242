#pragma once

// The customer and supplier lists: the page of their "/…/list" route (add
// button, saved list state, opening a sheet) and the picker of other screens,
// sorted by code, 13 records a page. A domain gives its column catalogue
// (`Catalogue`) and, through domain(), its filter, list request, search fields
// and creation wizard. The members are defined in partner_list_modal_impl.h,
// instantiated by each domain's list, which also defines domain().
#include "components/data_list/entity_list_modal.h"
#include "models/zavo_dto/zavo_response_dto.h"

namespace zavo {

template<class Record, class Filter>
struct PartnerListDomain
{
    std::optional<Filter> (*filterOf)(const QVariantMap &map);
    QFuture<ZavoResponseDTO<ZavoList<Record>>> (*fetch)(const Filter &filter);
    QFuture<void> (*searchFields)(QWidget *context, std::shared_ptr<QList<SearchFilterField>> fields);
    QFuture<std::optional<Record>> (*create)(QWidget *context);
    const char *objectName;
    const char *addEnglish;
    const char *addFrench;
    // Whether a saved search text keeps the saved page (else page 1).
    bool searchKeepsPage = true;
};

template<class Record, class Filter, class Catalogue>
class PartnerListModal : public EntityListModal<Record>
{
public:
    using Domain = PartnerListDomain<Record, Filter>;
    static constexpr int kDefaultPageSize = 13;

    explicit PartnerListModal(const EntityListOptions<Record> &options,
                              EntityListModalController<Record> *controller = nullptr,
                              QWidget *parent = nullptr);

    // The first request map: "_Page", "_Take" and "_SortBy" {"code": "ASC"}.
    static QVariantMap firstFilterMap(const EntityListOptions<Record> &options);
    static Domain domain();

protected:
    QFuture<void> loadFilterFields(std::shared_ptr<QList<SearchFilterField>> fields) override;
    QFuture<std::optional<ZavoList<Record>>> loadPage(ZavoFilterMap filters) override;
    typename EntityListModal<Record>::Columns defaultColumns() override;
    QString addButtonLabel() const override;
    // Whatever the wizard gives back, the list is read again.
    void addRecord() override;
    bool initialSearchKeepsPage() const override { return m_domain.searchKeepsPage; }

private:
    Domain m_domain;
};

} // namespace zavo
