/*
 * Forwards each column method to the builder of the same name, adding the prefix that the domain
 * supplies through prefix(). If a domain specialises prefix() explicitly, that specialisation must
 * be declared before the first use that would instantiate it.
 */
#pragma once

// The definitions of PartnerColumnSet; included only by the domain columns
// that instantiate it.
#include "components/data_list/columns/partner_column_builders.h"
#include "components/data_list/columns/partner_column_set.h"

namespace zavo {

// The trailing return type is looked up inside the class, so Column can be written without its
// full qualified name.
template<class T>
auto PartnerColumnSet<T>::code() -> Column
{
    // The namespace is needed: a bare code would find this class's own method first.
    return partner_columns::code<T>(prefix());
}

template<class T>
auto PartnerColumnSet<T>::companyName() -> Column
{
    return partner_columns::companyName<T>(prefix());
}

template<class T>
auto PartnerColumnSet<T>::commercialName() -> Column
{
    return partner_columns::commercialName<T>(prefix());
}

template<class T>
auto PartnerColumnSet<T>::address1() -> Column
{
    return partner_columns::address1<T>(prefix());
}

template<class T>
auto PartnerColumnSet<T>::city() -> Column
{
    return partner_columns::city<T>(prefix());
}

template<class T>
auto PartnerColumnSet<T>::zipcode() -> Column
{
    return partner_columns::zipcode<T>(prefix());
}

template<class T>
auto PartnerColumnSet<T>::mainContactName() -> Column
{
    return partner_columns::mainContactName<T>(prefix());
}

template<class T>
auto PartnerColumnSet<T>::mainContactPhone() -> Column
{
    return partner_columns::mainContactPhone<T>(prefix());
}

template<class T>
auto PartnerColumnSet<T>::mainContactEmail() -> Column
{
    return partner_columns::mainContactEmail<T>(prefix());
}

} // namespace zavo
