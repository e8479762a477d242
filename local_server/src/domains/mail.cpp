/*
 * Keeps the mail accounts, holds one mail configuration per document type, and turns both into
 * outbox entries, since nothing here talks to a mail server. Account changes pass through field
 * checks and one shared save step that shapes, stores and audits them. A proposed mail joins a
 * document's configuration, an account, the printed document and its values; a client may edit it
 * and send it back, or have it queued directly. Each way of sending ends in the same queueing
 * step, which resolves recipients first and checks content and sender afterwards. The read right
 * of the document is checked before a mail is proposed or sent for it.
 */
#include "audit_trail.h"
#include "credential.h"
#include "document_store.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/mail_attachments.h"
#include "domains/mail_supply_notes.h"
#include "domains/mail_variables.h"
#include "domains/paged_list.h"
#include "domains/print_routes.h"
#include "json_values.h"
#include "printing/document_printing.h"
#include "records.h"
#include "server_state.h"
#include "user_directory.h"


#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

namespace zavo::server {

namespace {

const char *kAccounts = "MailSetting";
const char *kDocuments = "DocumentMail";
const char *kOutbox = "MailOutbox";
// Stands in an address field until queue resolves it. It starts with "@", so isAddress refuses it
// (the "@" is at position 0), and a placeholder left unresolved is rejected rather than stored in
// the outbox.
const char *kRepresentativePlaceholder = "@representative";

// ---- small checks ---------------------------------------------------------

std::string text(const json &object, const char *key, bool required = true)
{
    // With required set to false only a null becomes "". A value of another type, such as a
    // number, is refused either way, so callers can rely on getting text the client really sent or
    // an empty one.
    const json &value = memberOf(object, key);
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_null() && !required)
        return "";
    throw invalidRequest(std::string(key) + " needs a text");
}

bool hasControl(const std::string &value)
{
    // The bytes are taken as unsigned char so that UTF-8 letters pass: the bytes of "é" are above
    // 0x7f, and as signed values they would be negative and count as below 0x20. Tabs are control
    // characters here too.
    return std::any_of(value.begin(), value.end(), [](unsigned char c) {
        return c < 0x20 || c == 0x7f;
    });
}

// Header values (names, subject) must not carry line breaks: a line break
// would let the text add headers of its own to the mail.
void checkHeaderText(const std::string &value, const std::string &what)
{
    if (hasControl(value))
        throw invalidRequest(what + " must not hold line breaks or control characters");
}

bool isAddress(const std::string &value)
{
    // Accepts exactly one "@" with something on both sides. In "a@b" the "@" is at 1 and 1 + 1 <
    // 3, so it passes; in "a@" 1 + 1 equals the size 2, so it fails. The refused punctuation is
    // what separates or brackets addresses in a mail header. It is a check of form and does not
    // ask whether the domain exists.
    const auto at = value.find('@');
    return !value.empty() && value.size() <= 254 && at != std::string::npos && at > 0
           && at + 1 < value.size() && value.find('@', at + 1) == std::string::npos
           && !hasControl(value) && value.find_first_of(" <>,;\"") == std::string::npos;
}

ApiError invalidAddress(const std::string &value)
{
    // Returns the error instead of throwing it, so each caller writes the throw itself. The
    // refused value goes along as the detail.
    return ApiError(400,
                    "MAIL_ADDRESS_INVALID",
                    "An e-mail address is not valid.",
                    "Une adresse e-mail n'est pas valide.",
                    value);
}

void checkAddress(const json &address, const std::string &what)
{
    if (!address.is_object())
        throw invalidRequest(what + " needs {name, address}");
    // The name must be present as a text but may be empty, which is what proposedMail gives for an
    // account without a sender name. The address has to pass isAddress, so it can never be empty.
    checkHeaderText(text(address, "name"), what + " name");
    const std::string value = text(address, "address");
    if (!isAddress(value))
        throw invalidAddress(value);
}

void checkAddressList(const json &list, const std::string &what, bool required)
{
    // Null means "no such recipients" and passes only for the optional lists; an empty list is
    // also fine there. For the required list null, an empty list and a value that is no list all
    // end in the same MAIL_NO_RECIPIENT error.
    if (list.is_null() && !required)
        return;
    if (!list.is_array() || (required && list.empty()))
        throw ApiError(400,
                       "MAIL_NO_RECIPIENT",
                       "The mail has no recipient.",
                       "Le mail n'a aucun destinataire.",
                       what);
    for (const auto &address : list)
        checkAddress(address, what);
}

bool isBase64(const std::string &value)
{
    // Base64 comes in groups of four characters, so another length is refused before looking at
    // any of them. Empty text passes, 0 being a multiple of 4, which allows an empty attachment.
    if (value.size() % 4 != 0)
        return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        // "=" counts as padding only in the last two places. In "QQ==" the signs are at 2 and 3,
        // and 2 + 2 >= 4 holds; in "Q===" the one at 1 gives 3 >= 4, which is false, so the text
        // is refused.
        const bool padding = c == '=' && i + 2 >= value.size();
        if (!std::isalnum(c) && c != '+' && c != '/' && !padding)
            return false;
    }
    return true;
}

// Attachment names become file names at the receiver: no folders, no
// parent steps, no control characters.
void checkAttachment(const json &attachment)
{
    const std::string name = text(attachment, "fileName");
    if (name.empty() || name.size() > 255 || hasControl(name)
        || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
        throw invalidRequest("an attachment needs a plain file name");
    if (!isBase64(text(attachment, "data")))
        throw invalidRequest("attachment data must be Base64 text");
    const std::string type = text(attachment, "contentType");
    if (type.find('/') == std::string::npos || hasControl(type))
        throw invalidRequest("an attachment needs a MIME type");
}

void checkContent(const json &content)
{
    // Needs recipients already resolved, because every address is checked here and the
    // representative placeholder is not a valid one. Null stands for absent in cc, bcc, replyTo
    // and attachments, while from, to, subject and body must be there.
    if (!content.is_object())
        throw invalidRequest("the mail needs its content");
    checkAddress(memberOf(content, "from"), "from");
    checkAddressList(memberOf(content, "to"), "to", true);
    checkAddressList(memberOf(content, "cc"), "cc", false);
    checkAddressList(memberOf(content, "bcc"), "bcc", false);
    if (!memberOf(content, "replyTo").is_null())
        checkAddress(memberOf(content, "replyTo"), "replyTo");
    checkHeaderText(text(content, "subject"), "the subject");
    // Called only for its check: the body must be a text but may be empty and may hold line
    // breaks, as it is not a header value.
    text(content, "body");
    const json &attachments = memberOf(content, "attachments");
    if (!attachments.is_null() && !attachments.is_array())
        throw invalidRequest("attachments needs a list");
    if (attachments.is_array())
        for (const auto &attachment : attachments)
            checkAttachment(attachment);
}

// A mail leaves from the address of the account it is sent through, as the
// compose dialog shows it: another sender would be sent in the folder's name.
void checkSender(const json &account, const json &from)
{
    const std::string sender = text(from, "address");
    if (lowerAscii(sender) != lowerAscii(text(account, "mail", false)))
        throw ApiError(400,
                       "MAIL_SENDER_INVALID",
                       "The mail is sent from the address of its account.",
                       "Le mail part de l'adresse de son compte.",
                       "from " + sender);
}

void checkTypeCode(const std::string &code)
{
    // The code is tested for its form only; whether a configuration of that type exists is for
    // documentOfType to find out. "SALE_ORDER" passes, "sale_order" and "" do not.
    const bool plain = !code.empty() && code.size() <= 64
                       && std::all_of(code.begin(), code.end(), [](unsigned char c) {
                              return std::isupper(c) || std::isdigit(c) || c == '_';
                          });
    if (!plain)
        throw invalidRequest("a document type code is upper-case letters, digits and _");
}

// ---- accounts -------------------------------------------------------------

json storedAccount(ServerState &state, long long id)
{
    return records::stored(state, kAccounts, id, "mail account");
}

// Accounts as clients see them: the SMTP password never leaves the server.
json accountView(ServerState &state, const json &account)
{
    // Works on a view, so blanking the password changes what the client gets and not the stored
    // account.
    json view = records::publicView(state.schema(kAccounts), account);
    // The test for an object matters: assigning a member on a null value would turn it into an
    // object, and an account linked by authorization code would then appear to have SMTP data.
    if (view["smtpMailData"].is_object())
        view["smtpMailData"]["password"] = "";
    return view;
}

json withoutSettings(const json &account)
{
    // Copies a fixed list of members rather than removing the private ones, so a field added to
    // accounts later stays out of this view until it is named here.
    json view = json::object();
    for (const char *key :
         {"id", "createDate", "createUser", "mailType", "mail", "senderName", "replyTo"})
        view[key] = memberOf(account, key);
    return view;
}

// Checks the SMTP data of a body and keeps only a digest of its password
// (mail goes to the outbox, so the local server never needs it back). An
// empty password keeps the stored one.
void applySmtp(json &account, const json &smtp)
{
    // Everything is checked before the account is touched, so a refusal leaves the caller's copy
    // as it was. The object is then built anew from the body: a login missing from the body
    // becomes "" instead of keeping its old value.
    if (!smtp.is_object())
        throw invalidRequest("an SMTP account needs smtpMailData");
    const std::string server = text(smtp, "smtpServer");
    const auto port = integerValue(memberOf(smtp, "smtpPort"));
    const std::string security = text(smtp, "securityType");
    if (server.empty() || hasControl(server))
        throw invalidRequest("smtpServer needs a host name");
    // An empty optional means the value was no whole number. The accepted range is 1 to 65535, so
    // 0 and 65536 are both refused.
    if (!port || *port < 1 || *port > 65535)
        throw invalidRequest("smtpPort needs a port number");
    if (security != "NO" && security != "SSL" && security != "TLS")
        throw invalidRequest("securityType is NO, SSL or TLS");
    const std::string password = text(smtp, "password", false);
    // Only a non-empty password replaces smtpSecret. Clients always receive the password as "", so
    // a form sent back unchanged must not wipe the digest.
    if (!password.empty())
        account["smtpSecret"] = hashCredential(sha256Hex(password));
    // The password member is stored empty on purpose: it keeps the shape clients expect, while the
    // digest lives apart in smtpSecret.
    account["smtpMailData"] = {{"login", text(smtp, "login", false)},
                               {"password", ""},
                               {"smtpServer", server},
                               {"smtpPort", *port},
                               {"securityType", security}};
}

void applyIdentity(json &account, const json &body, bool withAddress)
{
    // The address is taken from the body only for the routes where the user types it. The routes
    // with an authorization code pass false and settle the address themselves afterwards.
    if (withAddress) {
        const std::string address = text(body, "mail");
        if (!isAddress(address))
            throw invalidAddress(address);
        account["mail"] = address;
    }
    const std::string sender = text(body, "senderName", false);
    const std::string replyTo = text(body, "replyTo", false);
    checkHeaderText(sender, "the sender name");
    // An empty reply-to is allowed and means that the mail carries none: proposedMail turns it
    // into null.
    if (!replyTo.empty() && !isAddress(replyTo))
        throw invalidAddress(replyTo);
    account["senderName"] = sender;
    account["replyTo"] = replyTo;
}

// The last step of creating and of updating an account. Without `before` it is a creation, which
// gets its id, date and user here; an update must pass an account copied from the stored one, so
// that those three values carry over.
json saveAccount(RequestContext &context, const std::optional<json> &before, json account)
{
    ServerState &state = context.state;
    const CollectionSchema &schema = state.schema(kAccounts);
    if (!before) {
        account["id"] = state.store.nextId(kAccounts);
        account["createDate"] = state.clock.isoNow();
        account["createUser"] = context.userId() ? json(*context.userId()) : json();
    }
    json shaped = records::shape(schema, account);
    state.store.put(kAccounts, shaped);
    // Audits the shaped record, the same one that was stored, against the earlier one; a creation
    // is compared with null. The answer goes through accountView so that the caller does not send
    // the stored form to the client.
    audit::recordChange(state, schema, before.value_or(json()), shaped, context.userId());
    return accountView(state, shaped);
}

json getAllAccounts(RequestContext &context)
{
    return pagedList(context.state.store.all(kAccounts),
                     json::object(),
                     {},
                     [&](const json &account) { return accountView(context.state, account); });
}

json getAccount(RequestContext &context)
{
    // This route is not limited to administrators, unlike the list of accounts, so it answers with
    // the short view that has neither SMTP nor authorization data.
    return withoutSettings(storedAccount(context.state, context.queryInteger("mail_id")));
}

json createAccount(RequestContext &context)
{
    // Only SMTP accounts can be made from typed settings. The type is then written as a constant,
    // and the address is required because the SMTP data does not tell it.
    if (text(context.body, "mailType") != "SMTP")
        throw invalidRequest("accounts of other types are linked with an authorization code");
    json account = json::object();
    account["mailType"] = "SMTP";
    applyIdentity(account, context.body, true);
    applySmtp(account, memberOf(context.body, "smtpMailData"));
    return saveAccount(context, std::nullopt, account);
}

// The local server has no identity provider to exchange the code with: it
// checks the authorization's shape, records the link and keeps no code.
json oauthLink(RequestContext &context, const json &code)
{
    const std::string provider = text(code, "provider");
    if (provider != "GOOGLE" && provider != "MICROSOFT")
        throw invalidRequest("provider is GOOGLE or MICROSOFT");
    // Refuses empty values, which text alone would let through. The length check of the verifier
    // below therefore only needs its upper bound.
    if (text(code, "code").empty() || text(code, "codeVerifier").empty()
        || text(code, "redirectUri").empty())
        throw invalidRequest("the authorization needs code, codeVerifier and redirectUri");
    // RFC 7636: at most 128 unreserved characters.
    const std::string verifier = text(code, "codeVerifier");
    if (verifier.size() > 128 || !std::all_of(verifier.begin(), verifier.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
        }))
        throw invalidRequest("codeVerifier is at most 128 unreserved characters");
    // Desktop clients register a loopback redirect (RFC 8252).
    const std::string redirect = text(code, "redirectUri");
    if (redirect.rfind("http://127.0.0.1:", 0) != 0 && redirect.rfind("http://[::1]:", 0) != 0
        && redirect.rfind("http://localhost:", 0) != 0)
        throw invalidRequest("redirectUri must be a loopback http address");
    // The link is given 90 days from now, 24 * 90 = 2160 hours, as no provider tells its real
    // lifetime.
    const auto expiration = context.state.clock.now() + std::chrono::hours(24 * 90);
    return {{"id", context.state.store.nextId("OAuth2Mail")},
            {"createDate", context.state.clock.isoNow()},
            {"createUser", context.userId() ? json(*context.userId()) : json()},
            {"provider", provider},
            {"expiration", Clock::iso(expiration)}};
}

json createAccountWithCode(RequestContext &context)
{
    json account = json::object();
    account["mailType"] = "OAUTH2";
    applyIdentity(account, context.body, false);
    // The provider would tell the address; here the reply-to stands in.
    account["mail"] = account["replyTo"];
    account["oAuth2MailData"] = oauthLink(context, memberOf(context.body, "oAuth2CodeData"));
    return saveAccount(context, std::nullopt, account);
}

json updateAccount(RequestContext &context)
{
    // `before` stays untouched as the audit's earlier state, while `account` starts as its copy
    // and keeps each field the body does not replace.
    const json before = storedAccount(context.state, context.queryInteger("id"));
    json account = before;
    const std::string type = text(context.body, "mailType");
    // Passes when the type is unchanged, or when it becomes SMTP and its data comes along. An SMTP
    // account sent with "OAUTH2" is refused here, since that change needs an authorization code
    // and goes through updateAccountWithCode.
    if (json(type) != memberOf(before, "mailType")
        && !(type == "SMTP" && memberOf(context.body, "smtpMailData").is_object()))
        throw invalidRequest("an account changes type only to SMTP, with its SMTP data");
    account["mailType"] = type;
    applyIdentity(account, context.body, true);
    // Null leaves the stored SMTP data and digest alone, so a client can change the sender name of
    // an account without sending its server settings.
    if (const json &smtp = memberOf(context.body, "smtpMailData"); !smtp.is_null())
        applySmtp(account, smtp);
    // An account holds the data of one type at a time: the authorization link goes when the
    // account is, or becomes, an SMTP one.
    if (type == "SMTP")
        account["oAuth2MailData"] = nullptr;
    return saveAccount(context, before, account);
}

json updateAccountWithCode(RequestContext &context)
{
    const json before = storedAccount(context.state, context.queryInteger("id"));
    json account = before;
    applyIdentity(account, context.body, false);
    // An address already known is kept when the account is linked again; the reply-to fills in
    // only where there is none.
    if (account["mail"].is_null() || account["mail"] == "")
        account["mail"] = account["replyTo"];
    account["mailType"] = "OAUTH2";
    // The SMTP data and the password digest are cleared together, so that no secret of the former
    // type stays with the linked account.
    account["smtpMailData"] = nullptr;
    account["smtpSecret"] = "";
    account["oAuth2MailData"] = oauthLink(context, memberOf(context.body, "oAuth2CodeData"));
    return saveAccount(context, before, account);
}

json deleteAccount(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    const json before = storedAccount(state, id);
    // The search comes before the removal because configurations hold only the account's id, and
    // removing the account would leave that id pointing at nothing. A configuration without an
    // account gives an empty optional, which never equals `id`. The error names the first document
    // type found, so the user knows which configuration to change.
    for (const auto &document : state.store.all(kDocuments))
        if (integerValue(memberOf(document, "mailId")) == id)
            throw ApiError(
                409,
                "MAIL_IN_USE",
                "This account still sends documents; choose another one first.",
                "Ce compte envoie encore des documents ; choisissez-en un autre d'abord.",
                text(document, "type", false));
    state.store.remove(kAccounts, id);
    audit::recordChange(state, state.schema(kAccounts), before, nullptr, context.userId());
    return true;
}

// ---- document configurations ----------------------------------------------

json documentView(ServerState &state, const json &document)
{
    json view = document;
    // The stored configuration holds only mailId; the account is looked up for each view, so
    // changes to it show at once. `mail` stays null when no account is chosen or the chosen one is
    // not found.
    view["mail"] = nullptr;
    if (const auto mailId = integerValue(memberOf(document, "mailId")))
        if (auto account = state.store.find(kAccounts, *mailId))
            view["mail"] = withoutSettings(*account);
    return view;
}

// The document types a mail configuration is kept for, as the client names them.
const std::vector<std::string> &documentTypes()
{
    static const std::vector<std::string> types{
        "ARRIVAL_DELIVERY_NOTE",  "ARRIVAL_ORDER",      "ARRIVAL_QUOTE",
        "ARRIVAL_INVOICE",        "ARRIVAL_INVOICE_STATEMENT",
        "SALE_DELIVERY_NOTE",     "SALE_ORDER",         "SALE_QUOTE",
        "SALE_INVOICE",           "SALE_INVOICE_STATEMENT",
        "SALE_PROFORMA",          "SALE_DSA",           "PICKING_NOTE",
        "ARRIVAL_LABEL",          "STOCK_LABEL",        "SALE_TRACEABILITY_LABEL",
        "PREPARATION_LABEL",      "INVENTORY_DETAIL",   "SALE_PORTION_LABEL",
        "CUSTOMER_TARIFF"};
    return types;
}

// Each document type has one configuration, made empty when the folder
// starts without it, so that reading one never writes.
void keepAConfigurationOfEveryType(ServerState &state)
{
    // Collects the types already configured, so a further start adds nothing for them and edited
    // configurations are never overwritten. A stored type that is not in documentTypes is left as
    // it is.
    std::set<std::string> kept;
    for (const auto &document : state.store.all(kDocuments))
        if (memberOf(document, "type").is_string())
            kept.insert(memberAs<std::string>(document, "type"));
    for (const std::string &code : documentTypes()) {
        if (kept.contains(code))
            continue;
        // A new configuration has no account, which makes proposedMail fall back on the first
        // account of the store.
        json created = records::shape(state.schema(kDocuments),
                                      json{{"type", code},
                                           {"mailId", nullptr},
                                           {"templateSubject", ""},
                                           {"templateBody", ""},
                                           {"recipients", json::array()}});
        created["id"] = state.store.nextId(kDocuments);
        created["createDate"] = state.clock.isoNow();
        state.store.put(kDocuments, created);
    }
}

json documentOfType(RequestContext &context, const std::string &code)
{
    // The form is checked first so that a malformed code gets a 400, while a well-formed code
    // without a configuration gets the not-found error. Types are compared exactly, and the first
    // match is returned.
    checkTypeCode(code);
    for (const auto &document : context.state.store.all(kDocuments))
        if (memberOf(document, "type") == code)
            return document;
    throw recordNotFound("document type " + code);
}

json getDocument(RequestContext &context)
{
    return documentView(context.state, documentOfType(context, context.queryText("document")));
}

json updateDocument(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    const auto before = state.store.find(kDocuments, id);
    if (!before)
        throw recordNotFound("document " + std::to_string(id));
    // All changes are made on this copy and stored once at the end, so a bad recipient or template
    // refuses the whole update and leaves the stored configuration unchanged.
    json document = *before;
    const json &mailId = memberOf(context.body, "mailId");
    if (!mailId.is_null()) {
        const auto account = integerValue(mailId);
        if (!account)
            throw invalidRequest("mailId needs a whole number");
        // Called for its error only: an id that names no account is refused, so a configuration
        // cannot be saved with an unknown one.
        storedAccount(state, *account);
        document["mailId"] = *account;
    } else {
        document["mailId"] = nullptr;
    }
    document["templateSubject"] = text(context.body, "templateSubject");
    document["templateBody"] = text(context.body, "templateBody");
    // Holds the subject template to the rule of the finished subject, so a line break is refused
    // when it is saved and not at each later mail. The body template may have line breaks.
    checkHeaderText(document["templateSubject"].get<std::string>(), "the subject template");
    const json &recipients = memberOf(context.body, "recipients");
    if (!recipients.is_array())
        throw invalidRequest("recipients needs a list");
    json stored = json::array();
    for (const auto &recipient : recipients) {
        const std::string kind = text(recipient, "recipientType");
        const std::string type = text(recipient, "type");
        const std::string email = text(recipient, "email");
        if (kind != "TO" && kind != "CC" && kind != "BCC")
            throw invalidRequest("recipientType is TO, CC or BCC");
        if (type != "MAIL" && type != "REPRESENTATIVE")
            throw invalidRequest("a recipient's type is MAIL or REPRESENTATIVE");
        // Only a MAIL recipient needs a valid address. For REPRESENTATIVE the text is stored as
        // sent but not used: proposedMail puts the placeholder in its place.
        if (type == "MAIL" && !isAddress(email))
            throw invalidAddress(email);
        stored.push_back(
            {{"documentId", id}, {"recipientType", kind}, {"type", type}, {"email", email}});
    }
    document["recipients"] = stored;
    state.store.put(kDocuments, document);
    audit::recordChange(state, state.schema(kDocuments), *before, document, context.userId());
    return documentView(state, document);
}

// ---- proposed mails and sending -------------------------------------------

std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    // The search resumes behind the inserted text, so a replacement that itself holds `from` is
    // not replaced again and the loop ends. For example "Order {id}" with "42" becomes "Order 42".
    // `from` must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A document's mail shows the document, printed and through its values in
// the subject and body: it needs the read right its print needs.
void requireDocumentReader(const RequestContext &context, const std::string &code)
{
    // The codes are sorted by prefix, so "SALE_PORTION_LABEL" asks for the sale right like an
    // invoice does. Where two rights are listed one of them is enough, and a refusal names the
    // first.
    std::vector<std::string> readers;
    if (code.rfind("SALE_", 0) == 0 || code == "PICKING_NOTE")
        readers = {"sale"};
    else if (code.rfind("ARRIVAL_", 0) == 0)
        readers = {"arrival"};
    else if (code == "CUSTOMER_TARIFF")
        readers = {"tariff", "customer"};
    else if (code == "PREPARATION_LABEL")
        readers = {"sale", "stock"};
    else if (code == "STOCK_LABEL" || code == "INVENTORY_DETAIL")
        readers = {"stock"};
    else
        return;
    // Dereferences the user id, so this may only be called in a session that has a user.
    if (!users::grantsAny(context.state, *context.userId(), readers, "canRead"))
        throw rightRefusal(readers.front(), "canRead");
}

json proposedMail(RequestContext &context,
                  const std::string &code,
                  long long dataId,
                  bool withDocument,
                  const printing::PrintChoices &choices = {})
{
    // Comes first, before the configuration is read or the document printed, so that a user
    // without the right learns nothing of the document from a later error.
    requireDocumentReader(context, code);
    ServerState &state = context.state;
    const json document = documentOfType(context, code);
    std::optional<json> account;
    // The account is chosen in two steps: the one the configuration names, else the first of the
    // store, also when the named one is not found. The error therefore appears only when there is
    // no account at all.
    if (const auto mailId = integerValue(memberOf(document, "mailId")))
        account = state.store.find(kAccounts, *mailId);
    if (!account) {
        const auto accounts = state.store.all(kAccounts);
        if (!accounts.empty())
            account = accounts.front();
    }
    if (!account)
        throw ApiError(400,
                       "MAIL_NOT_CONFIGURED",
                       "No mail account is configured for this document.",
                       "Aucun compte mail n'est configuré pour ce document.",
                       code);
    const std::string sender = text(*account, "senderName", false);
    json to = json::array(), cc = json::array(), bcc = json::array();
    for (const auto &recipient : memberOf(document, "recipients")) {
        // The representative stays a placeholder until the mail is sent with
        // its document, which names the representative.
        const json email = memberOf(recipient, "type") == "MAIL" ? memberOf(recipient, "email")
                                                                 : json(kRepresentativePlaceholder);
        // A configured recipient has no name of its own, so its address serves as the name that
        // checkAddress requires.
        json address{{"name", email}, {"address", email}};
        const std::string kind = memberAs<std::string>(recipient, "recipientType");
        (kind == "TO" ? to : kind == "CC" ? cc : bcc).push_back(address);
    }
    const std::string id = std::to_string(dataId);
    // Printing happens only when the document is asked for. Without it the list is empty rather
    // than null, which checkContent accepts as well.
    const json attachments = withDocument ? mailAttachments(context, code, dataId, choices)
                                          : json::array();
    const std::string replyTo = text(*account, "replyTo", false);
    // The mail reads its amounts as the document it carries prints them.
    const printing::Wording wording{context.french};
    // The "{id}" mark is filled in before the document's own variables, here for the subject and
    // below for the body. With id 42, "Invoice {id}" reaches withDocumentVariables as "Invoice
    // 42".
    std::string subject = replaced(text(document, "templateSubject", false), "{id}", id);
    // The sender is the account's own address, which is what checkSender later compares, so a
    // proposal sent back unchanged passes. Empty cc and bcc lists become null. The subject is
    // brought to one line because document values may hold line breaks, which checkHeaderText
    // refuses.
    json content{{"from", {{"name", sender}, {"address", text(*account, "mail", false)}}},
                 {"to", to},
                 {"cc", cc.empty() ? json() : cc},
                 {"bcc", bcc.empty() ? json() : bcc},
                 {"replyTo",
                  replyTo.empty() ? json() : json{{"name", sender}, {"address", replyTo}}},
                 {"subject", asOneLine(withDocumentVariables(state, code, dataId, choices, wording,
                                                             std::move(subject)))},
                 {"body",
                  withDocumentVariables(state, code, dataId, choices, wording,
                                        replaced(text(document, "templateBody", false), "{id}", id))},
                 {"attachments", attachments}};
    return json{{"mailId", (*account)["id"]}, {"content", content}};
}

// The route is registered as read-only although it is a POST, so this path must not store
// anything. The flag takes just the texts "true" and "false"; another value is refused instead of
// being read as false.
json getMailDefault(RequestContext &context)
{
    const std::string with = context.queryText("with_document");
    if (with != "true" && with != "false")
        throw invalidRequest("with_document is true or false");
    return proposedMail(context,
                        context.queryText("type_doc"),
                        context.queryInteger("data_id"),
                        with == "true");
}

// The e-mail address of the sales representative of a document: the
// customer's representative for an invoice, the document's own for the other
// sales documents; none when the document or the address is unknown.
std::optional<std::string> representativeAddress(ServerState &state,
                                                 const std::string &code,
                                                 long long dataId)
{
    if (code.rfind("SALE_", 0) != 0)
        return std::nullopt;
    // Stays empty if any link of the chain is missing: the record, the customer of an invoice, the
    // representative's id, the user or a valid address. The caller then drops the placeholder
    // instead of failing.
    std::optional<long long> representative;
    if (code == "SALE_INVOICE") {
        const auto invoice = state.store.find("SaleInvoice", dataId);
        const auto customerId = invoice ? integerValue(memberOf(*invoice, "customerId"))
                                        : std::nullopt;
        const auto customer = customerId ? state.store.find("Customer", *customerId) : std::nullopt;
        if (customer)
            representative = integerValue(memberOf(*customer, "representativeId"));
    } else if (const auto header = state.store.find("Sale", dataId)) {
        representative = integerValue(memberOf(*header, "representativeId"));
    }
    const auto user = representative ? state.store.find("User", *representative) : std::nullopt;
    if (!user || !memberOf(*user, "email").is_string())
        return std::nullopt;
    const std::string email = memberAs<std::string>(*user, "email");
    return isAddress(email) ? std::optional<std::string>(email) : std::nullopt;
}

// Replaces the representative placeholder of every recipient list by the
// document's representative, or drops it when the document has none.
json withRecipientsResolved(ServerState &state,
                            json content,
                            const json &typeDoc,
                            const json &dataId)
{
    if (!content.is_object())
        return content;
    std::optional<std::string> representative;
    if (typeDoc.is_string() && dataId.is_number_integer())
        representative = representativeAddress(state,
                                               typeDoc.get<std::string>(),
                                               dataId.get<long long>());
    for (const char *key : {"to", "cc", "bcc"}) {
        // Reading a missing key this way adds it as null, which the next test skips and
        // checkContent treats as absent. Lists are handled one by one, so the representative may
        // still appear in both "to" and "cc".
        json &list = content[key];
        if (!list.is_array())
            continue;
        json resolved = json::array();
        for (const json &address : list) {
            if (memberOf(address, "address") != kRepresentativePlaceholder) {
                resolved.push_back(address);
                continue;
            }
            if (representative
                && std::none_of(resolved.begin(), resolved.end(), [&](const json &kept) {
                       return memberOf(kept, "address") == *representative;
                   }))
                resolved.push_back({{"name", *representative}, {"address", *representative}});
        }
        list = resolved;
    }
    return content;
}

// Mail leaves through the outbox table: the local server has no SMTP.
json queue(RequestContext &context,
           const json &mail,
           const json &typeDoc,
           const json &dataId,
           const json &parameters)
{
    ServerState &state = context.state;
    if (!mail.is_object())
        throw invalidRequest("the body must be a mail");
    const auto mailId = integerValue(memberOf(mail, "mailId"));
    if (!mailId)
        throw invalidRequest("mailId needs a whole number");
    // The account must exist at the moment of sending; its address is needed for the sender check
    // below.
    const json account = storedAccount(state, *mailId);
    // Without a document type there is no document to name a representative, so the content is
    // taken as it is. With one, the placeholders are resolved before checkContent runs; if that
    // empties "to", the mail is refused as having no recipient.
    const json content = typeDoc.is_null() ? memberOf(mail, "content")
                                           : withRecipientsResolved(state,
                                                                    memberOf(mail, "content"),
                                                                    typeDoc,
                                                                    dataId);
    checkContent(content);
    checkSender(account, memberOf(content, "from"));
    // The entry is built from named values, so other members the client put in the mail do not
    // reach the outbox. Nothing is stored until both checks have passed.
    json entry = json::object();
    entry["mailId"] = *mailId;
    entry["typeDoc"] = typeDoc;
    entry["dataId"] = dataId;
    entry["parameters"] = parameters;
    entry["content"] = content;
    records::create(state, state.schema(kOutbox), entry, context.userId());
    return true;
}

json sendMail(RequestContext &context)
{
    // A mail without a document: the three nulls are the type, the record id and the parameters. A
    // null type also means that no placeholder is resolved.
    return queue(context, context.body, nullptr, nullptr, nullptr);
}

json sendMailWithContext(RequestContext &context)
{
    const std::string code = context.queryText("type_doc");
    checkTypeCode(code);
    // The mail here comes from the client and does not pass through proposedMail, so the read
    // right has to be asked for at this point.
    requireDocumentReader(context, code);
    return queue(context, context.body, code, context.queryInteger("data_id"), nullptr);
}

// A customer's tariff goes to its contacts that take tariffs; a customer
// without one cannot be mailed.
void addCustomerTariffRecipients(ServerState &state, json &to, long long customerId)
{
    const auto customer = state.store.find("Customer", customerId);
    if (customer && memberOf(*customer, "contacts").is_array())
        for (const auto &contact : memberOf(*customer, "contacts")) {
            // Only a contact whose emailTariff is exactly true is taken; a missing value counts as
            // no.
            if (memberOf(contact, "emailTariff") != true || !memberOf(contact, "email").is_string())
                continue;
            // An address typed or imported with blanks around it is meant without them.
            const std::string email = trimmedText(memberAs<std::string>(contact, "email"));
            if (email.empty())
                continue;
            to.push_back({{"name", email}, {"address", email}});
        }
    // Looks at the whole list and not just at the contacts added above, so a recipient set in the
    // mail configuration is enough to pass.
    if (!to.is_array() || to.empty())
        throw ApiError(400,
                       "MAIL_NO_RECIPIENT",
                       "The customer has no e-mail address for its tariffs.",
                       "Le client n'a pas d'adresse e-mail pour ses tarifs.",
                       std::to_string(customerId));
}

json directSendMail(RequestContext &context)
{
    const std::string code = context.queryText("type_doc");
    const long long dataId = context.queryInteger("data_id");
    const json &parameters = context.body;
    // A missing body is allowed and means no parameters. Otherwise the texts are checked before
    // they are turned into print choices, and the error names the parameter that is not a text.
    if (!parameters.is_null()) {
        if (!parameters.is_object())
            throw invalidRequest("the parameters must be a JSON object of texts");
        for (const auto &[key, value] : parameters.items())
            if (!value.is_string())
                throw invalidRequest("parameter " + key + " needs a text");
    }
    // Proposes and queues in one step, always with the document attached. proposedMail also checks
    // the read right and the type code, so neither is repeated here.
    json mail = proposedMail(context, code, dataId, true, mailPrintChoices(code, parameters));
    // The extra recipients are appended to the configured ones and must be in place before queue,
    // which refuses a mail whose "to" is empty.
    if (code == "CUSTOMER_TARIFF")
        addCustomerTariffRecipients(context.state, mail["content"]["to"], dataId);
    if (code == "ARRIVAL_DELIVERY_NOTE")
        addSupplyNoteRecipients(context.state, mail["content"]["to"], dataId);
    return queue(context, mail, code, dataId, parameters);
}

} // namespace

// Sending accounts, per-document mail configuration and sending.
Domain mailDomain()
{
    CollectionSchema accounts;
    accounts.name = kAccounts;
    accounts.fields = {"id",
                       "createDate",
                       "createUser",
                       "mailType",
                       "mail",
                       "senderName",
                       "replyTo",
                       "oAuth2MailData",
                       "smtpMailData",
                       "smtpSecret"};
    accounts.textFields = {"mail", "senderName"};
    // accountView blanks only the password inside smtpMailData and relies on the schema's public
    // view for the rest, so the digest has to be named here as hidden.
    accounts.hiddenFields = {"smtpSecret"};

    CollectionSchema documents;
    documents.name = kDocuments;
    documents.fields = {"id",
                        "createDate",
                        "createUser",
                        "type",
                        "mailId",
                        "templateSubject",
                        "templateBody",
                        "recipients"};

    // Holds finished mails with the type, record id and parameters they were made from; the last
    // three are null for a mail sent without a document.
    CollectionSchema outbox;
    outbox.name = kOutbox;
    outbox.fields
        = {"id", "createDate", "createUser", "mailId", "typeDoc", "dataId", "parameters", "content"};

    // Every page that prints may mail: its dialog reads the account it sends
    // from (without its settings) and the mail of the document's type.
    Domain domain{
        "mail",
        {accounts, documents, outbox},
        readsForEverySession(
            {adminOnly(customRoute(Verb::Get, "/Mail/Settings/GetAll", getAllAccounts)),
             customRoute(Verb::Get, "/Mail/Get", getAccount),
             adminOnly(customRoute(Verb::Post, "/Mail/Settings/New", createAccount)),
             adminOnly(customRoute(Verb::Post, "/Mail/Settings/NewWithCode", createAccountWithCode)),
             adminOnly(customRoute(Verb::Put, "/Mail/Settings/Update", updateAccount)),
             adminOnly(
                 customRoute(Verb::Put, "/Mail/Settings/UpdateWithCode", updateAccountWithCode)),
             adminOnly(customRoute(Verb::Delete, "/Mail/Settings/Delete", deleteAccount)),
             // A document's mail asks for the read right of the document.
             readOnly(customRoute(Verb::Post, "/Mail/GetMailDefault", getMailDefault)),
             forEverySession(customRoute(Verb::Post, "/Mail/SendMail", sendMail)),
             forEverySession(
                 customRoute(Verb::Post, "/Mail/SendMailWithContext", sendMailWithContext)),
             forEverySession(customRoute(Verb::Post, "/Mail/DirectSendMail", directSendMail)),
             customRoute(Verb::Get, "/Document/Get", getDocument),
             adminOnly(customRoute(Verb::Put, "/Document/Update", updateDocument))})};
    // Runs when the server starts, so documentOfType finds a configuration for each listed type
    // and reading one does not have to create it.
    domain.atStart = keepAConfigurationOfEveryType;
    return domain;
}

} // namespace zavo::server
