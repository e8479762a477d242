#pragma once

// Whether the server made a change a page asked for, told to the user when it
// did not. A refusal is told by its red notification; an answer without an
// error whose payload is false, or absent, carries no message of its own, and
// is told as a change the server did not make.
#include "helpers/api_helpers.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QString>

#include <optional>

class QWidget;

namespace zavo {

// "The server did not make the change." in the user's language.
QString changeNotMadeText();

// Tells so over `context`: in an error dialog for a page that shows its
// refusals in one, else in a red notification.
void tellChangeNotMade(QWidget *context, bool inDialog = false);

namespace change_answer_detail {
inline bool saysDone(const std::optional<bool> &payload)
{
    return payload.value_or(false);
}
template<class T>
bool saysDone(const std::optional<T> &payload)
{
    return payload.has_value();
}
} // namespace change_answer_detail

// True only for a change made: an answer of true, or the record written.
// What is not made is told in a dialog with `inDialog`, else in a notification.
template<class T>
bool changeMade(const ZavoResponseDTO<T> &reply, QWidget *context, bool inDialog = false)
{
    if (reply.error) {
        ApiHelpers::readResponse(reply, context, inDialog, !inDialog);
        return false;
    }
    if (change_answer_detail::saysDone(reply.response))
        return true;
    tellChangeNotMade(context, inDialog);
    return false;
}

// "The server answered with another record than the one saved: ..." in the
// user's language, and telling it as tellChangeNotMade does.
QString otherRecordAnsweredText();
void tellOtherRecordAnswered(QWidget *context, bool inDialog = false);

// As changeMade, for a page that goes on editing the record the server
// answers: true only when that record is the one sent (`sentId`, or the one
// `isTheOneSent` recognises for a record known by another key, such as a
// declaration by its period). Another one (a stale answer, a fault of the
// server) is told and never taken, or the page would show it, and save it,
// as the record it edits.
template<class T, class IsTheOneSent>
bool changeMadeOnRecord(const ZavoResponseDTO<T> &reply,
                        QWidget *context,
                        IsTheOneSent isTheOneSent,
                        bool inDialog = false)
{
    if (!changeMade(reply, context, inDialog))
        return false;
    if (isTheOneSent(*reply.response))
        return true;
    tellOtherRecordAnswered(context, inDialog);
    return false;
}
template<class T>
bool changeMadeOn(qint64 sentId,
                  const ZavoResponseDTO<T> &reply,
                  QWidget *context,
                  bool inDialog = false)
{
    return changeMadeOnRecord(
        reply, context, [sentId](const T &record) { return record.id == sentId; }, inDialog);
}

// The payload of an answer to a change, false included, for a page that tells
// a false answer in words of its own; a refusal, or an answer that carries no
// payload, is told as by changeMade and gives nothing.
template<class T>
std::optional<T> changeAnswer(const ZavoResponseDTO<T> &reply, QWidget *context, bool inDialog = false)
{
    if (reply.error) {
        ApiHelpers::readResponse(reply, context, inDialog, !inDialog);
        return std::nullopt;
    }
    if (!reply.response)
        tellChangeNotMade(context, inDialog);
    return reply.response;
}

} // namespace zavo
