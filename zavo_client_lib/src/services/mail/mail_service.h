#pragma once

#include "models/common/zavo_list.h"
#include "models/mail/mail_base.h"
#include "models/mail/send_mail_parameter.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QMap>
#include <QString>

#include <optional>

namespace zavo {

// REST client of the server resource "/Mail": the folder's sending accounts,
// the proposed mail of a document and the three ways of sending. The server
// holds the mail transport; the client never talks SMTP.
class MailService
{
public:
    MailService() = delete;

    // Sends of a whole mail may take long on the server's side.
    static constexpr int kProposedMailTimeoutSeconds = 20;
    static constexpr int kSendTimeoutSeconds = 100;

    static QFuture<ZavoResponseDTO<ZavoList<MailBase>>> getAll();
    static QFuture<ZavoResponseDTO<MailBaseNoSettings>> get(qint64 id);
    static QFuture<ZavoResponseDTO<MailBase>> create(const MailBaseCreate &body);
    static QFuture<ZavoResponseDTO<MailBase>> createWithCode(const MailBaseCodeCreate &body);
    static QFuture<ZavoResponseDTO<MailBase>> update(qint64 id, const MailBaseUpdate &body);
    static QFuture<ZavoResponseDTO<MailBase>> updateWithCode(qint64 id,
                                                             const MailBaseCodeUpdate &body);
    // `delete` is a keyword.
    static QFuture<ZavoResponseDTO<bool>> del(qint64 id);

    // The mail the server proposes for one record of one document type;
    // `withDocument` asks for the document itself among the attachments.
    static QFuture<ZavoResponseDTO<SendMailParameter>> getMailDefault(const QString &typeDoc,
                                                                      qint64 dataId,
                                                                      bool withDocument);
    static QFuture<ZavoResponseDTO<bool>> sendMail(const SendMailParameter &mail);
    static QFuture<ZavoResponseDTO<bool>> sendMailWithContext(const QString &typeDoc,
                                                              qint64 dataId,
                                                              const SendMailParameter &mail);
    // The server composes and sends the proposed mail itself. The parameters
    // (keys depend on the document type) go as a JSON object; none, or an
    // empty map, sends no body.
    static QFuture<ZavoResponseDTO<bool>> directSendMailWithContext(
        const QString &typeDoc,
        qint64 dataId,
        const std::optional<QMap<QString, QString>> &parameters = std::nullopt);
};

} // namespace zavo
