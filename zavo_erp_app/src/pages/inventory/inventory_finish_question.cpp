#include "pages/inventory/inventory_finish_question.h"

#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/inventory/inventory_detail.h"
#include "pages/inventory/inventory_buttons.h"
#include "pages/inventory/views/inventory_details_view.h"
#include "services/inventory/inventory_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace {

QWidget *questionBody(const QString &text, ZavoElevatedButton *&control)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(text, body);
    label->setObjectName(QStringLiteral("zavoDialogMessage"));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    column->addWidget(label);
    control = inventoryButton(body, tx("Control", "Contrôle"), "inventoryFinishControl", std::nullopt);
    column->addWidget(control, 0, Qt::AlignLeft);
    return body;
}

} // namespace

QString inventoryFinishQuestion(int uncounted)
{
    QString text = tx("Are you sure you want to finish the inventory ?",
                      "Êtes-vous sûr de vouloir terminer l'inventaire ?");
    if (uncounted == 1)
        text += QLatin1Char('\n')
                + tx("1 line has no count: its stock will be set to zero.",
                     "1 ligne n'a aucun comptage : son stock sera mis à zéro.");
    else if (uncounted > 1)
        text += QLatin1Char('\n')
                + tx("%1 lines have no count: their stock will be set to zero.",
                     "%1 lignes n'ont aucun comptage : leur stock sera mis à zéro.")
                      .arg(uncounted);
    return text + QLatin1Char('\n')
           + tx("This action is irreversible.", "Cette action est irréversible.");
}

QFuture<std::optional<bool>> askToFinishInventory(QWidget *context, const Inventory &inventory)
{
    InventoryDetailFilter filter;
    filter.inventoryId = inventory.id;
    QPointer<QWidget> self(context);
    return InventoryService::getInventoryDetails(filter)
        .then(context,
              [self, inventory](const ZavoResponseDTO<ZavoList<InventoryDetail>> &envelope) {
                  if (!self)
                      return QtFuture::makeReadyFuture(std::optional<bool>());
                  const auto page
                      = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
                  if (!page)
                      return QtFuture::makeReadyFuture(std::optional<bool>());
                  const int uncounted = int(std::count_if(
                      page->dataList.cbegin(), page->dataList.cend(),
                      [](const InventoryDetail &line) { return line.movements.isEmpty(); }));
                  ZavoElevatedButton *control = nullptr;
                  QWidget *body = questionBody(inventoryFinishQuestion(uncounted), control);
                  QObject::connect(control, &ZavoElevatedButton::clicked, control,
                                   [control, inventory] {
                                       InventoryDetailsView::showControl(control, inventory);
                                   });
                  return DialogHelper::confirmWidget(self.data(), body,
                                                     tx("Finish inventory", "Terminer l'inventaire"),
                                                     std::nullopt, false, control);
              })
        .unwrap();
}

} // namespace zavo
