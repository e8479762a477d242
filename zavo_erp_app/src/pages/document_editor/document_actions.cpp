#include "pages/document_editor/document_actions.h"

#include "components/audit/audit_view.h"
#include "components/date_picker_view.h"
#include "components/mail/mail_view.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/json/zavo_date_time.h"
#include "models/mail/mail_view_parameters.h"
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
        // A refusal is read, so that it is told, before it stops the move.
        const ZavoResponseDTO<bool> read = refusedUnlessDone(reply);
        const bool ok = ApiHelpers::readResponse(read, context.data(), false, !move->silent)
                            .result()
                            .value_or(false);
        const auto finish = [context, move, promise, ticket, ok, reply = read] {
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

ZavoResponseDTO<bool> refusedUnlessDone(const ZavoResponseDTO<bool> &reply)
{
    if (reply.error || reply.response.value_or(false))
        return reply;
    const QString text = tx("The server did not make the change: the document stays as it was.",
                            "Le serveur n'a pas effectué le changement : le document reste tel qu'il était.");
    ZavoResponseDTO<bool> refusal = ZavoResponseDTO<bool>::fromMessage(QStringLiteral("NOT_DONE"), text);
    refusal.error->error->errorDescription = text;
    refusal.error->errorCause->errorDescription = text;
    return refusal;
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
                          const AuditScope &scope,
                          const QString &objectName)
{
    auto *view = new AuditView(documentId, scope.tables, scope.region, scope.tableOrder, scope.search);
    view->setObjectName(objectName);
    const Scale scale = Scale::of(context);
    view->setMinimumSize(QSize(int(scale.sw(700)), int(scale.sh(560))));
    auto *header = new ZavoDialogModalHeader(tx("Order history", "Historique de la commande"));
    CustomDialogOptions options;
    // The dark theme keeps its own dialog surface so texts stay readable.
    options.background = lightThemeFill(QColor(Qt::white));
    return DialogHelper::customDialog(context, header, view, options).then([](std::optional<QVariant>) {});
}

void focusLater(QWidget *widget)
{
    if (!widget)
        return;
    QPointer<QWidget> guard(widget);
    QTimer::singleShot(0, widget, [guard] {
        if (guard)
            guard->setFocus(Qt::OtherFocusReason);
    });
}

QFuture<void> convertQuote(QWidget *context,
                           std::function<QFuture<bool>()> request,
                           std::function<QFuture<void>()> reload)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(context);
    QPointer<QWidget> guard(context);
    request().then([guard, ticket, promise, reload](bool accepted) {
        if (!guard || !accepted) {
            DialogHelper::hideLoadingDialog(ticket);
            promise->finish();
            return;
        }
        reload().then([guard, ticket, promise] {
            DialogHelper::hideLoadingDialog(ticket);
            if (guard)
                DialogHelper::success(guard.data(),
                                      tx("The quote has been successfully converted into an order.",
                                         "Le devis a été transformé en commande avec succès."),
                                      tx("Order", "Commande"));
            promise->finish();
        });
    });
    return promise->future();
}

QFuture<void> duplicate(QWidget *context,
                        std::function<QFuture<std::optional<QString>>(const ZavoDateTime &)> copy)
{
    QPointer<QWidget> guard(context);
    return chooseDate(context, tx("Duplicate", "Dupliquer"), tx("Delivery date", "Date livraison"))
        .then(context,
              [guard, copy](std::optional<QDateTime> date) -> QFuture<void> {
                  if (!guard || !date)
                      return QtFuture::makeReadyFuture();
                  const LoadingTicket ticket = DialogHelper::showLoadingDialog(guard.data());
                  return copy(ZavoDateTime::fromQDateTime(*date))
                      .then([guard, ticket](const std::optional<QString> &number) {
                          DialogHelper::hideLoadingDialog(ticket);
                          if (guard && number)
                              DialogHelper::success(guard.data(),
                                                    QStringLiteral("Commande ") + *number
                                                        + QStringLiteral(" dupliquée avec succès."),
                                                    tx("Duplicate", "Dupliquer"));
                      });
              })
        .unwrap();
}

QFuture<void> sendMail(QWidget *context, const std::optional<MailViewParameters> &parameters)
{
    if (!parameters)
        return QtFuture::makeReadyFuture();
    return MailView::display(context, std::nullopt, parameters);
}

std::optional<MailViewParameters> mailDocument(const QString &prefix,
                                               qint64 documentId,
                                               std::optional<qint64> invoiceId,
                                               const QString &status,
                                               const QStringList &deliveredStatuses)
{
    MailViewParameters parameters;
    parameters.documentId = documentId;
    const auto typed = [&prefix](const char *suffix) { return prefix + QLatin1Char('_') + QLatin1String(suffix); };
    if (invoiceId) {
        parameters.typeDoc = typed("INVOICE");
        parameters.documentId = *invoiceId;
    } else if (status == QLatin1String("Q")) {
        parameters.typeDoc = typed("QUOTE");
    } else if (deliveredStatuses.contains(status)) {
        parameters.typeDoc = typed("DELIVERY_NOTE");
    } else if (status == QLatin1String("O") || status == QLatin1String("P")) {
        parameters.typeDoc = typed("ORDER");
    } else {
        return std::nullopt;
    }
    return parameters;
}

QFuture<void> reloadIfRefused(QObject *context, QFuture<bool> saved, std::function<QFuture<void>()> reload)
{
    return saved
        .then(context,
              [reload](bool stored) -> QFuture<void> {
                  if (stored)
                      return QtFuture::makeReadyFuture();
                  return reload();
              })
        .unwrap();
}

} // namespace zavo::DocumentActions
