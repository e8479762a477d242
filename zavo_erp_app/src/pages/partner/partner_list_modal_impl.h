/*
 * Runs a partner list on the functions and texts that `domain()` supplies, leaving paging and
 * display to the base class. The constructor hands the base a first filter map and then starts the
 * list. For a page, `loadPage()` turns the current map back into a typed filter, sends it and
 * unwraps the answer.
 */
#pragma once

// The members of PartnerListModal, for the domain lists that instantiate it.
#include "components/data_list/entity_filter_maps.h"
#include "helpers/api_helpers.h"
#include "l10n/tx.h"
#include "pages/partner/partner_list_modal.h"

namespace zavo {

template<class Record, class Filter, class Catalogue>
QVariantMap PartnerListModal<Record, Filter, Catalogue>::firstFilterMap(
    const EntityListOptions<Record> &options)
{
    // The map is made from a typed `Filter`, the same type `loadPage()` reads back from it. A page
    // size in the options wins; without one, 13 is used.
    Filter filter;
    filter.page = options.initialPage;
    filter.take = options.pageSize.value_or(kDefaultPageSize);
    filter.sortBy = SortBy{SortLevel{QStringLiteral("code"), QStringLiteral("ASC")}};
    return filterMapOf(filter);
}

template<class Record, class Filter, class Catalogue>
PartnerListModal<Record, Filter, Catalogue>::PartnerListModal(
    const EntityListOptions<Record> &options,
    EntityListModalController<Record> *controller,
    QWidget *parent)
    : EntityListModal<Record>(options, firstFilterMap(options), controller, parent)
    , m_domain(domain())
{
    this->setObjectName(QString::fromLatin1(m_domain.objectName));
    // The start comes last and from this constructor: the overrides read `m_domain`, and a virtual
    // call made while the base was being constructed would not reach them.
    this->start(true);
}

template<class Record, class Filter, class Catalogue>
QFuture<void> PartnerListModal<Record, Filter, Catalogue>::loadFilterFields(
    std::shared_ptr<QList<SearchFilterField>> fields)
{
    return m_domain.searchFields(this, std::move(fields));
}

template<class Record, class Filter, class Catalogue>
QFuture<std::optional<ZavoList<Record>>> PartnerListModal<Record, Filter, Catalogue>::loadPage(
    ZavoFilterMap filters)
{
    const std::optional<Filter> filter = m_domain.filterOf(*filters);
    // A map that gives no filter ends in a ready, empty result, and no request is sent.
    if (!filter)
        return QtFuture::makeReadyFuture(std::optional<ZavoList<Record>>());
    // `result()` takes the page out of the future that `readResponse` returns, so the continuation
    // yields a page and not a future inside a future.
    return m_domain.fetch(*filter).then(this,
                                        [this](const ZavoResponseDTO<ZavoList<Record>> &envelope) {
                                            return ApiHelpers::readResponse(envelope, this, false, true)
                                                .result();
                                        });
}

template<class Record, class Filter, class Catalogue>
typename EntityListModal<Record>::Columns PartnerListModal<Record, Filter, Catalogue>::defaultColumns()
{
    return Catalogue().getDefaultColumns(this);
}

template<class Record, class Filter, class Catalogue>
QString PartnerListModal<Record, Filter, Catalogue>::addButtonLabel() const
{
    return tx(m_domain.addEnglish, m_domain.addFrench);
}

template<class Record, class Filter, class Catalogue>
void PartnerListModal<Record, Filter, Catalogue>::addRecord()
{
    m_domain.create(this).then(this, [this](const std::optional<Record> &) { this->reloadList(); });
}

} // namespace zavo
