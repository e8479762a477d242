#include "components/text_form_selector/value_list_backend.h"

#include "services/value_list/value_list_service.h"

namespace zavo {

std::shared_ptr<const ValueListBackend> ValueListBackend::standard()
{
    static const auto backend = [] {
        auto made = std::make_shared<ValueListBackend>();
        made->getValueList = &ValueListService::getValueList;
        made->createValueItem = &ValueListService::createValueItem;
        made->updateValueItem = &ValueListService::updateValueItem;
        made->deleteValueItem = &ValueListService::deleteValueItem;
        made->searchAudits = &AuditService::searchValueListAudits;
        return std::shared_ptr<const ValueListBackend>(made);
    }();
    return backend;
}

} // namespace zavo
