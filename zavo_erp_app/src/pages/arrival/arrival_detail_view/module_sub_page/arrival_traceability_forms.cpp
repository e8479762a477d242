#include "pages/arrival/arrival_detail_view/module_sub_page/arrival_traceability_forms.h"

#include "helpers/dialog_helper.h"
#include "pages/arrival/arrival_detail_view/module_sub_page/arrival_fish_module_page.h"
#include "pages/arrival/arrival_detail_view/module_sub_page/arrival_meat_module_page.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/zavo_theme.h"

namespace zavo {

QFuture<std::optional<QList<LotAttribute>>> openArrivalTraceabilityForm(
    QWidget *context,
    const QString &modelCode,
    const QList<LotAttribute> &attributes,
    const ArrivalTraceabilityLine &summary)
{
    const bool fish = modelCode == u"FISH";
    ArrivalModuleForm *form = fish
                                  ? static_cast<ArrivalModuleForm *>(
                                      new ArrivalFishModulePage(attributes, summary))
                                  : new ArrivalMeatModulePage(attributes, summary);
    if (!form->hasFieldToFill()) {
        // Nothing of this lot to ask: the line goes on as answered.
        delete form;
        return QtFuture::makeReadyFuture(std::optional<QList<LotAttribute>>(attributes));
    }
    auto *header = new ZavoDialogModalHeader(fish ? QStringLiteral("Fiche de saisie poisson")
                                                  : QStringLiteral("Fiche de saisie viande"));
    CustomDialogOptions options;
    return DialogHelper::custom<QList<LotAttribute>>(context, header, form, options);
}

void installArrivalTraceabilityForms()
{
    ArrivalFunctionHelper::setTraceabilityForm(openArrivalTraceabilityForm);
}

} // namespace zavo
