#pragma once

// The data list of a fast-entry grid: a ZavoDataList that can rebuild one
// row in place. A full refresh resets the table and with it the input open
// in a cell; a row whose editor changed is rebuilt on its own.
#include "components/data_list/zavo_data_list.h"

namespace zavo {

template<class T>
class FastGridList : public ZavoDataList<T>
{
public:
    using ZavoDataList<T>::ZavoDataList;
    using ZavoDataListBase::refreshRow;
};

} // namespace zavo
