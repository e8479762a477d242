#pragma once

// The home of the suppliers area ("/supplier/dashboard"): the supplier list,
// attribute and creation tiles, the supplier reports and the CRM entries, and
// three counter cards of the folder's supplier figures, read once after the
// page is first drawn.
#include "models/dashboard/dashboard_supplier.h"
#include "models/zavo_dto/zavo_response_dto.h"
#include "pages/common/module_home_page.h"

#include <QFuture>

#include <functional>
#include <optional>

namespace zavo {

class SupplierDashboardPage : public ModuleHomePage
{
    Q_OBJECT
public:
    using Loader = std::function<QFuture<ZavoResponseDTO<DashboardSupplier>>()>;
    using NewSupplier = std::function<void(QWidget *context)>;
    // Without a loader the figures come from the server; without a creator
    // the tile opens the new-supplier wizard.
    explicit SupplierDashboardPage(Loader loader = {},
                                   NewSupplier newSupplier = {},
                                   QWidget *parent = nullptr);

    const std::optional<DashboardSupplier> &figures() const { return m_figures; }

protected:
    void load() override;

private:
    void showFigures(const DashboardSupplier &figures);
    void push(const QString &location);

    Loader m_loader;
    NewSupplier m_newSupplier;
    std::optional<DashboardSupplier> m_figures;
};

} // namespace zavo
