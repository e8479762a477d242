#pragma once

// The choice of a company among those a registry look-up found, for the
// creation wizards: none found tells so (after the red notification of a
// look-up that failed); one found
// asks "Entreprise trouvée"; several open the company chooser. Completes with
// the company the user accepted, none otherwise.
#include "models/government/gouv_firm.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>

#include <optional>

class QWidget;

namespace zavo {

QFuture<std::optional<GouvFirm>> chooseRegistryFirm(
    QWidget *context, QFuture<ZavoResponseDTO<QList<GouvFirm>>> lookup);

} // namespace zavo
