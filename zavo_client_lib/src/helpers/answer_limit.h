#pragma once

// What the client takes of an answer from the server: its body is read as
// it arrives, into a buffer of its own, and an answer that declares or
// brings more than the limit is given up before it is all in memory.
#include <QByteArray>
#include <QString>

#include <memory>

class QNetworkReply;

namespace zavo {

// The largest answer body taken from the server: the setting
// ZAVO_MAX_ANSWER_MB (megabytes), 128 when it is unset or not a positive
// whole number. A page of a list is a few hundred kilobytes; a printed
// document or a spreadsheet comes as Base64 in its answer.
qint64 maxAnswerBytes();
// The limit a value of that setting stands for.
qint64 answerLimitFromSetting(const QString &megabytes);
// Tests choose another limit; 0 goes back to the setting.
void setMaxAnswerBytes(qint64 bytes);
// The most room an answer's buffer has taken since the last reset: what
// holds the client's memory to the limit, which a process's resident size
// shows only among everything else it holds.
qint64 largestAnswerRoom();
void resetLargestAnswerRoom();

struct CollectedBody
{
    QByteArray bytes;
    bool tooLarge = false;
};

// How far the network stack reads ahead of the body taken: as far as the
// limit from the request on, and the read-ahead once the answer's head is in
// (the ERP server's answers, whose connections are reused at once), or the
// read-ahead from the request on (a file host's).
enum class ReadAhead { limitedOnceHeadIsIn, limitedFromTheStart };

// Reads the body of `reply` as it comes. Past the limit the reply is
// aborted (its `finished` follows at once) and the body marked too large.
// Call right after the request is sent.
std::shared_ptr<CollectedBody> collectBody(QNetworkReply *reply,
                                           ReadAhead readAhead = ReadAhead::limitedOnceHeadIsIn);
// The whole body once the reply finished.
QByteArray takeBody(CollectedBody &body, QNetworkReply *reply);

// "The server's answer is too large: it was not read." in the package's language.
QString answerTooLargeMessage();

} // namespace zavo
