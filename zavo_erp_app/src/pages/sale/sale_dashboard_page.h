#pragma once

// The home of the sales module: the orders, statistics and editing tiles and
// three counters from the server. The counters are read after the first
// frame and again when a dialog of a run that changes them closes.
#include "models/dashboard/dashboard_sale.h"
#include "models/zavo_dto/zavo_response_dto.h"
#include "pages/common/module_home_page.h"

#include <QFuture>

#include <functional>
#include <optional>

namespace zavo {

class SaleDashboardPage : public ModuleHomePage
{
    Q_OBJECT
public:
    using Loader = std::function<QFuture<ZavoResponseDTO<DashboardSale>>()>;
    // Without a loader the counters come from the server.
    explicit SaleDashboardPage(Loader loader = {}, QWidget *parent = nullptr);

    const std::optional<DashboardSale> &figures() const { return m_figures; }
    int loadCount() const { return m_loads; }

    // The batch dialogs, as the tiles open them.
    struct BatchDialog
    {
        const char *english;
        const char *french;
        QWidget *(*content)();
        bool reloadsCounters;
    };

protected:
    void load() override;

private:
    void reloadDashboard();
    void showFigures();
    void openBatch(const BatchDialog &dialog);

    Loader m_loader;
    std::optional<DashboardSale> m_figures;
    int m_loads = 0;
};

} // namespace zavo
