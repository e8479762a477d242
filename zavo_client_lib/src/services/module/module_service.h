#pragma once

#include "models/module/all_modules.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QString>

namespace zavo {

// REST client of the server resource "/Module": the optional modules of the
// current folder, their installation and their settings. Each operation
// sends one request and never throws: failures come back as error envelopes.
class ModuleService
{
public:
    ModuleService() = delete;

    // GET /Module/GetAll: every module, null when never installed.
    static QFuture<ZavoResponseDTO<AllModules>> getAllModules();
    // PUT /Module/Install?code= and /Module/Uninstall?code=, no body; true when
    // the server made the change. The code is one of the module codes.
    static QFuture<ZavoResponseDTO<bool>> installModule(const QString &code);
    static QFuture<ZavoResponseDTO<bool>> uninstallModule(const QString &code);

    // GET /Module/<Module>/Get, and PUT /Module/<Module>/Update with the
    // parameter record as body: each answers the module as the server keeps it.
    static QFuture<ZavoResponseDTO<FishModule>> getFishModule();
    static QFuture<ZavoResponseDTO<FishModule>> updateFishModule(const FishParameter &parameters);
    static QFuture<ZavoResponseDTO<AlcoholModule>> getAlcoholModule();
    static QFuture<ZavoResponseDTO<AlcoholModule>> updateAlcoholModule(
        const AlcoholParameter &parameters);
    static QFuture<ZavoResponseDTO<CustomsModule>> getCustomsModule();
    static QFuture<ZavoResponseDTO<CustomsModule>> updateCustomsModule(
        const CustomsParameter &parameters);
    static QFuture<ZavoResponseDTO<SupplyInputModule>> getSupplyInputModule();
    static QFuture<ZavoResponseDTO<SupplyInputModule>> updateSupplyInputModule(
        const SupplyInputParameter &parameters);
    static QFuture<ZavoResponseDTO<MeatModule>> getMeatModule();
    static QFuture<ZavoResponseDTO<MeatModule>> updateMeatModule(const MeatParameter &parameters);
    static QFuture<ZavoResponseDTO<B2bModule>> getB2bModule();
    static QFuture<ZavoResponseDTO<B2bModule>> updateB2bModule(const B2bParameter &parameters);
    static QFuture<ZavoResponseDTO<QuadraModule>> getQuadraModule();
    static QFuture<ZavoResponseDTO<QuadraModule>> updateQuadraModule(
        const QuadraParameter &parameters);
};

} // namespace zavo
