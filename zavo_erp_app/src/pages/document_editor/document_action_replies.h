#pragma once
// How the editors' actions read the server's replies: the payload of a
// request (its refusal told as a notification) and a header extra stored
// under the loading overlay. For the editors' sources only: it brings the
// dialog and request helpers with it.
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "models/zavo_dto/zavo_response_dto.h"
#include "pages/document_editor/document_actions.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace zavo::DocumentActions {

// The payload; none on a refusal (told) or once `context` is gone.
template<class T>
std::optional<T> answerOf(const ZavoResponseDTO<T> &reply, const QPointer<QWidget> &context)
{
    if (!context)
        return std::nullopt;
    return ApiHelpers::readResponse(reply, context.data(), false, true).result();
}

// The record a change brought back; none on a refusal or an answer without
// it (both told), or once `context` is gone.
template<class T>
std::optional<T> madeOf(const ZavoResponseDTO<T> &reply, QWidget *context)
{
    if (!context)
        return std::nullopt;
    return changeAnswer(reply, context);
}

// True when `request` brought the record it changed.
template<class T>
QFuture<bool> accepted(QFuture<ZavoResponseDTO<T>> request, QPointer<QWidget> context)
{
    return request.then([context](const ZavoResponseDTO<T> &reply) { return madeOf(reply, context).has_value(); });
}

// True when the server answered true; a false answer is told as a refusal.
inline QFuture<bool> accepted(QFuture<ZavoResponseDTO<bool>> request, QPointer<QWidget> context)
{
    return request.then([context](const ZavoResponseDTO<bool> &reply) {
        return answerOf(refusedUnlessDone(reply), context).value_or(false);
    });
}

// The copy's number once the server made it.
template<class Header>
QFuture<std::optional<QString>> copyNumber(QFuture<ZavoResponseDTO<Header>> request, QPointer<QWidget> context)
{
    return request.then([context](const ZavoResponseDTO<Header> &reply) -> std::optional<QString> {
        const std::optional<Header> copy = madeOf(reply, context);
        return copy ? std::optional<QString>(copy->header) : std::nullopt;
    });
}

// Sends a header extra under the loading overlay; `take` gets the document
// the server stored. A refusal, or an answer without it, is told and nothing
// follows.
template<class Header, class Send, class Take>
QFuture<void> storeUnderOverlay(QWidget *context, Send send, Take take)
{
    QPointer<QWidget> guard(context);
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(context);
    return send()
        .then(context,
              [guard, ticket, take](const ZavoResponseDTO<Header> &reply) -> QFuture<void> {
                  DialogHelper::hideLoadingDialog(ticket);
                  const std::optional<Header> stored = madeOf(reply, guard);
                  if (!stored)
                      return QtFuture::makeReadyFuture();
                  return take(*stored);
              })
        .unwrap();
}

} // namespace zavo::DocumentActions
