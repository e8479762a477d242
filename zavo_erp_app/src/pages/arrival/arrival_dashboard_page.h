#pragma once

// The home of the purchases module: the orders, statistics and editing tiles
// and three figures from the server, read once per visit after the first
// frame.
#include "models/dashboard/dashboard_arrival.h"
#include "models/zavo_dto/zavo_response_dto.h"
#include "pages/common/module_home_page.h"

#include <QFuture>

#include <functional>
#include <optional>

namespace zavo {

class ArrivalDashboardPage : public ModuleHomePage
{
    Q_OBJECT
public:
    using Loader = std::function<QFuture<ZavoResponseDTO<DashboardArrival>>()>;
    // Without a loader the figures come from the server.
    explicit ArrivalDashboardPage(Loader loader = {}, QWidget *parent = nullptr);

    const std::optional<DashboardArrival> &figures() const { return m_figures; }

protected:
    void load() override;

private:
    void openBatch(const char *english, const char *french, QWidget *(*content)());

    Loader m_loader;
    std::optional<DashboardArrival> m_figures;
};

} // namespace zavo
