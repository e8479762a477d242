#pragma once

#include "models/module/all_modules.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the server resource "/Module": the optional modules
// installed on the current folder.
class ModuleService
{
public:
    ModuleService() = delete;

    // GET /Module/GetAll: one record, a module not installed being null.
    static QFuture<ZavoResponseDTO<AllModules>> getAllModules();
};

} // namespace zavo
