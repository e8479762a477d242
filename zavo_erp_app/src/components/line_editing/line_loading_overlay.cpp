#include "components/line_editing/line_loading_overlay.h"

#include "helpers/dialog_helper.h"

#include <optional>

namespace zavo {

namespace {

class DialogLineLoadingOverlay : public LineLoadingOverlay
{
public:
    explicit DialogLineLoadingOverlay(QWidget *context)
        : m_context(context)
    {}

    void show() override
    {
        if (!m_ticket)
            m_ticket = DialogHelper::showLoadingDialog(m_context.data());
    }
    void hide() override
    {
        // The overlay belongs to the application, not to the view: it is
        // released even when the view is gone.
        if (m_ticket)
            DialogHelper::hideLoadingDialog(*m_ticket);
        m_ticket.reset();
    }

private:
    QPointer<QWidget> m_context;
    std::optional<LoadingTicket> m_ticket;
};

} // namespace

std::shared_ptr<LineLoadingOverlay> dialogLoadingOverlay(QWidget *context)
{
    return std::make_shared<DialogLineLoadingOverlay>(context);
}

} // namespace zavo
