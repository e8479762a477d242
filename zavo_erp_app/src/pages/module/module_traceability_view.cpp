/*
 * Loads the record of one of two modules, shows a form with just a divider and the button row, and
 * posts the loaded parameters on save. The code given to the constructor decides which request is
 * made, and so which of the two optional records can be filled; save then goes by the filled
 * record, not by the code.
 */
#include "pages/module/module_traceability_view.h"

#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "pages/module/module_texts.h"
#include "services/module/module_service.h"

#include <QFrame>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

ModuleTraceabilityView::ModuleTraceabilityView(ModuleCode code, QWidget *parent)
    : ModuleSettingsFrame(code == ModuleCode::fish ? QStringLiteral("ModuleFishView")
                                                   : QStringLiteral("ModuleMeatView"),
                          parent)
    , m_code(code)
{
    // The zero timer runs load from the event loop, after the constructor has returned, so the
    // caller has the finished view before loading can close it.
    QTimer::singleShot(0, this, &ModuleTraceabilityView::load);
}

void ModuleTraceabilityView::load()
{
    if (m_code == ModuleCode::fish) {
        ModuleService::getFishModule()
            .then(this, [this](const ZavoResponseDTO<FishModule> &envelope) {
                // An empty result means there is nothing to edit, so the dialog closes instead of
                // showing a form.
                m_fish = ApiHelpers::readResponse(envelope, this, false, true).result();
                m_fish ? buildForm() : closeDialog();
            });
        return;
    }
    ModuleService::getMeatModule().then(this, [this](const ZavoResponseDTO<MeatModule> &envelope) {
        m_meat = ApiHelpers::readResponse(envelope, this, false, true).result();
        m_meat ? buildForm() : closeDialog();
    });
}

void ModuleTraceabilityView::buildForm()
{
    auto *form = new QWidget(this);
    keepModuleSize(form, 500);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    auto *divider = new QFrame(form);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    column->addLayout(buttonRow(form));
    showForm(form);
}

void ModuleTraceabilityView::save()
{
    // While neither record is loaded, both tests fail and nothing is sent.
    if (m_fish)
        sendSettings(ModuleService::updateFishModule(m_fish->parameters), m_fish->code);
    else if (m_meat)
        sendSettings(ModuleService::updateMeatModule(m_meat->parameters), m_meat->code);
}

} // namespace zavo

#include "moc_module_traceability_view.cpp"
