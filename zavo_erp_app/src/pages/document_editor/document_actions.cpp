#include "pages/document_editor/document_actions.h"

#include "components/audit/audit_view.h"
#include "components/date_picker_view.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/zavo_theme.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPromise>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace zavo::DocumentActions {

namespace {

using Reply = std::optional<ZavoResponseDTO<bool>>;

void finishMove(const std::shared_ptr<QPromise<Reply>> &promise, Reply reply)
{
    promise->addResult(std::move(reply));
    promise->finish();
}

void sendMove(QPointer<QWidget> context,
              const std::shared_ptr<StatusMove> &move,
              const std::shared_ptr<QPromise<Reply>> &promise)
{
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(context.data());
    move->request().then([context, move, promise, ticket](const ZavoResponseDTO<bool> &reply) {
        if (!context) {
            DialogHelper::hideLoadingDialog(ticket);
            finishMove(promise, std::nullopt);
            return;
        }
        const bool ok = !reply.error
                        && ApiHelpers::readResponse(reply, context.data(), false, !move->silent)
                               .result()
                               .value_or(false);
        const auto finish = [context, move, promise, ticket, ok, reply] {
            DialogHelper::hideLoadingDialog(ticket);
            if (context && ok) {
                if (move->afterDone)
                    move->afterDone();
                if (move->success)
                    DialogHelper::success(context.data(), move->success->text, move->success->title);
            }
            finishMove(promise, context ? Reply(reply) : Reply());
        };
        if ((ok || move->reloadAfterFailure) && move->reload)
            move->reload().then(context.data(), finish).onCanceled(finish);
        else
            finish();
    });
}

} // namespace

void showMenu(QWidget *anchor, const QList<ActionItem> &items, const QString &objectName)
{
    if (items.isEmpty())
        return;
    if (auto *menu = ZavoActionMenu::showFor(anchor, items))
        menu->setObjectName(objectName);
}

QFuture<std::optional<ZavoResponseDTO<bool>>> run(QWidget *context, StatusMove move)
{
    auto promise = std::make_shared<QPromise<Reply>>();
    promise->start();
    QFuture<Reply> result = promise->future();
    auto shared = std::make_shared<StatusMove>(std::move(move));
    QPointer<QWidget> guard(context);
    if (!shared->question) {
        sendMove(guard, shared, promise);
        return result;
    }
    DialogHelper::confirm(context, shared->question->text, shared->question->title)
        .then([guard, shared, promise](std::optional<bool> answer) {
            if (!guard || !answer.value_or(false)) {
                finishMove(promise, std::nullopt);
                return;
            }
            sendMove(guard, shared, promise);
        });
    return result;
}

bool done(const std::optional<ZavoResponseDTO<bool>> &reply)
{
    return reply && !reply->error && reply->response.value_or(false);
}

QFuture<std::optional<QDateTime>> chooseDate(QWidget *context, const QString &title, const QString &label)
{
    auto promise = std::make_shared<QPromise<std::optional<QDateTime>>>();
    promise->start();
    QFuture<std::optional<QDateTime>> result = promise->future();
    auto answered = std::make_shared<bool>(false);
    const auto answer = [promise, answered](std::optional<QDateTime> date) {
        if (*answered)
            return;
        *answered = true;
        promise->addResult(date);
        promise->finish();
    };
    DatePickerView *picker = DatePickerView::show(context, title, label, [answer](const QDateTime &date) {
        answer(date);
    });
    // Closed without a date: nothing follows. "Ok" closes the dialog before it
    // hands the date over, so the close is read after that.
    if (picker)
        QObject::connect(picker, &QObject::destroyed, [answer] {
            QTimer::singleShot(0, QCoreApplication::instance(), [answer] { answer(std::nullopt); });
        });
    else
        answer(std::nullopt);
    return result;
}

QFuture<void> showHistory(QWidget *context,
                          qint64 documentId,
                          const QString &region,
                          const QMap<QString, int> &tableOrder,
                          AuditService::Search search,
                          const QString &objectName)
{
    auto *view = new AuditView(documentId, std::nullopt, region, tableOrder, std::move(search));
    view->setObjectName(objectName);
    const Scale scale = Scale::of(context);
    view->setMinimumSize(QSize(int(scale.sw(700)), int(scale.sh(560))));
    auto *header = new ZavoDialogModalHeader(tx("Order history", "Historique de la commande"));
    CustomDialogOptions options;
    // The dark theme keeps its own dialog surface so texts stay readable.
    options.backgroundColor = ZavoTheme::isDark() ? ZavoTheme::current().dialogBackground
                                                  : QColor(Qt::white);
    return DialogHelper::customDialog(context, header, view, options).then([](std::optional<QVariant>) {});
}

} // namespace zavo::DocumentActions
