/*
 * Writes replies as JSON text and joins texts already written by editing their braces, so that
 * large parts are not parsed or copied as documents again. ReplyTexts remembers such texts per
 * document address and per kind. Its textOf looks one up under the mutex, makes a missing one with
 * the mutex released, then locks again to make room and store it. Weak pointers tell whether a
 * remembered text still belongs to the states it was made from, without keeping those states
 * alive.
 */
#include "reply_texts.h"

namespace zavo::server {

std::string replyText(const json &reply)
{
    // Text that is not UTF-8 must never stop an answer from being written.
    return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string successAnswerText(std::string_view replyText)
{
    constexpr std::string_view head = "{\"response\":";
    constexpr std::string_view tail = ",\"information\":null,\"error\":null}";
    std::string text;
    text.reserve(head.size() + replyText.size() + tail.size());
    text += head;
    text += replyText;
    text += tail;
    return text;
}

void appendMemberText(std::string &objectText, const std::string &key, std::string_view valueText)
{
    // The text must end in its closing brace, with nothing after it. "{}" gaining key "a" and
    // value text "1" becomes "{", gets no comma as one character is left, and ends as {"a":1}.
    objectText.pop_back(); // its closing brace
    if (objectText.size() > 1)
        objectText += ',';
    objectText += replyText(json(key));
    objectText += ':';
    objectText += valueText;
    objectText += '}';
}

std::string objectTextWith(json object, const std::string &key, std::string_view valueText)
{
    // Without this the key would appear twice in the text.
    object.erase(key);
    std::string text = replyText(object);
    appendMemberText(text, key, valueText);
    return text;
}

void appendMembersText(std::string &objectText, std::string_view otherObjectText)
{
    // An empty object has to stop here, or the comma below would be left with no member after it.
    if (otherObjectText.size() <= 2) // "{}"
        return;
    objectText.pop_back();
    if (objectText.size() > 1)
        objectText += ',';
    // Drops the other's opening brace and keeps its closing one: {"a":1} and {"b":2} give
    // {"a":1,"b":2}.
    objectText += otherObjectText.substr(1);
}

ReplyTexts::ReplyTexts(std::size_t capacity)
    : m_capacity(capacity)
{}

bool ReplyTexts::Entry::madeFrom(const DocumentCache::Document &state,
                                 const std::vector<DocumentCache::Document> &others) const
{
    // An address freed and given to a later state is not that state.
    if (document.lock() != state || named.size() != others.size())
        return false;
    // Compared position by position, so the same documents named in another order do not match.
    for (std::size_t i = 0; i < named.size(); ++i)
        if (named[i].lock() != others[i])
            return false;
    return true;
}

bool ReplyTexts::Entry::stale() const
{
    if (document.expired())
        return true;
    for (const auto &other : named)
        if (other.expired())
            return true;
    return false;
}

std::string ReplyTexts::textOf(const void *kind,
                               const DocumentCache::Document &document,
                               const std::function<json(const json &)> &make)
{
    return textOf(kind, document, {}, make);
}

std::string ReplyTexts::textOf(const void *kind,
                               const DocumentCache::Document &document,
                               const std::vector<DocumentCache::Document> &named,
                               const std::function<json(const json &)> &make)
{
    {
        std::lock_guard lock(m_mutex);
        auto found = m_texts.find(document.get());
        if (found != m_texts.end()) {
            auto &byKind = found->second;
            auto entry = byKind.find(kind);
            if (entry != byKind.end() && entry->second.madeFrom(document, named))
                return entry->second.text;
        }
    }
    // Runs without the mutex, so a slow `make` holds up no other caller. Two threads may both make
    // the same text; the later one to store it replaces the other's.
    std::string text = replyText(make(*document));
    std::lock_guard lock(m_mutex);
    if (m_texts.size() >= m_capacity) {
        // Texts of states no longer cached go first, then any.
        for (auto it = m_texts.begin(); it != m_texts.end();) {
            // A document's texts go together, and only once the entry of each kind is stale. The
            // capacity counts documents, not texts.
            bool stale = true;
            for (const auto &[k, entry] : it->second)
                stale = stale && entry.stale();
            it = stale ? m_texts.erase(it) : std::next(it);
        }
        for (auto it = m_texts.begin(); m_texts.size() >= m_capacity && it != m_texts.end();)
            it = m_texts.erase(it);
    }
    // Also overwrites an entry left by an earlier state at the same address.
    auto &entry = m_texts[document.get()][kind];
    entry.document = document;
    entry.named.assign(named.begin(), named.end());
    entry.text = text;
    return text;
}

} // namespace zavo::server
