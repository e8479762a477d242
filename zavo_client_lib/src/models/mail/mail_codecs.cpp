/*
 * Gives the mail structs their JSON form in two steps. First the members of each struct are listed
 * for Boost.Describe inside namespace zavo; then a codec line outside the namespace builds on that
 * list and attaches options to single members. Struct, member list and codec line have to change
 * together.
 */
#include "models/json/codec.h"
#include "models/mail/mail_base.h"
#include "models/mail/mail_view_parameters.h"
#include "models/mail/send_mail_parameter.h"

namespace zavo {
// Boost.Describe knows just the members named in the last list, and a field left out raises no
// compile error, so a field added to a struct must be added here too. The middle list names base
// classes: MailBaseCodeUpdate adds nothing of its own and gets senderName, replyTo and
// oAuth2CodeData through MailBaseCodeCreate.
BOOST_DESCRIBE_STRUCT(SMTPMail, (), (login, password, smtpServer, smtpPort, securityType))
BOOST_DESCRIBE_STRUCT(OAuth2Mail, (), (id, createDate, createUser, provider, expiration))
BOOST_DESCRIBE_STRUCT(MailBaseNoSettings,
                      (),
                      (id, createDate, createUser, mailType, mail, senderName, replyTo))
BOOST_DESCRIBE_STRUCT(MailBase, (MailBaseNoSettings), (oAuth2MailData, smtpMailData))
BOOST_DESCRIBE_STRUCT(MailBaseCreate, (), (mailType, mail, senderName, replyTo, smtpMailData))
BOOST_DESCRIBE_STRUCT(MailBaseUpdate, (), (mailType, mail, senderName, replyTo, smtpMailData))
BOOST_DESCRIBE_STRUCT(OAuth2MailCodeCreate, (), (provider, code, codeVerifier, redirectUri))
BOOST_DESCRIBE_STRUCT(MailBaseCodeCreate, (), (senderName, replyTo, oAuth2CodeData))
BOOST_DESCRIBE_STRUCT(MailBaseCodeUpdate, (MailBaseCodeCreate), ())

BOOST_DESCRIBE_STRUCT(EmailAddress, (), (name, address))
BOOST_DESCRIBE_STRUCT(EmailAttachment, (), (fileName, data, contentType))
BOOST_DESCRIBE_STRUCT(EmailContent, (), (from, to, cc, bcc, replyTo, subject, body, attachments))
BOOST_DESCRIBE_STRUCT(SendMailParameter, (), (mailId, content))
BOOST_DESCRIBE_STRUCT(MailViewParameters, (), (typeDoc, documentId))
} // namespace zavo

// Options name members by pointer, so a misspelt one fails to compile. Hidden marks the password
// here, and code and codeVerifier further down. Truncate cuts a fractional JSON number toward zero
// for an integer field: a documentId of 12.7 reads as 12.
ZAVO_JSON_CODEC(zavo::SMTPMail, on(Hidden, &SMTPMail::password), on(Truncate, &SMTPMail::smtpPort))
ZAVO_JSON_CODEC(zavo::OAuth2Mail, on(Truncate, &OAuth2Mail::id, &OAuth2Mail::createUser))
// Addresses and names read "" when the server leaves them out.
ZAVO_JSON_CODEC(zavo::MailBaseNoSettings,
                on(Truncate, &MailBaseNoSettings::id, &MailBaseNoSettings::createUser),
                on(Default,
                   &MailBaseNoSettings::mail,
                   &MailBaseNoSettings::senderName,
                   &MailBaseNoSettings::replyTo))
ZAVO_JSON_CODEC(zavo::MailBase)
ZAVO_JSON_CODEC(zavo::MailBaseCreate)
ZAVO_JSON_CODEC(zavo::MailBaseUpdate)
ZAVO_JSON_CODEC(zavo::OAuth2MailCodeCreate,
                on(Hidden, &OAuth2MailCodeCreate::code, &OAuth2MailCodeCreate::codeVerifier))
ZAVO_JSON_CODEC(zavo::MailBaseCodeCreate)
ZAVO_JSON_CODEC(zavo::MailBaseCodeUpdate)

ZAVO_JSON_CODEC(zavo::EmailAddress)
ZAVO_JSON_CODEC(zavo::EmailAttachment)
ZAVO_JSON_CODEC(zavo::EmailContent, on(Default, &EmailContent::attachments))
ZAVO_JSON_CODEC(zavo::SendMailParameter, on(Truncate, &SendMailParameter::mailId))
ZAVO_JSON_CODEC(zavo::MailViewParameters, on(Truncate, &MailViewParameters::documentId))
