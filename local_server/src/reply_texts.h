#pragma once

#include "document_cache.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zavo::server {

// The JSON text of replies made from a cached document alone, kept while
// that state of the document is: a page of documents is then joined from
// texts instead of being copied, written out and freed document by document.
class ReplyTexts
{
public:
    explicit ReplyTexts(std::size_t capacity = 16384);

    // The text of `make(*document)`; `kind` tells replies of one document apart.
    std::string textOf(const void *kind,
                       const DocumentCache::Document &document,
                       const std::function<json(const json &)> &make);
    // The same for a reply that also reads `named`, other documents as the
    // store shares them (a document's invoice): kept while each of them too
    // stays the state it was.
    std::string textOf(const void *kind,
                       const DocumentCache::Document &document,
                       const std::vector<DocumentCache::Document> &named,
                       const std::function<json(const json &)> &make);

private:
    struct Entry
    {
        std::weak_ptr<const json> document; // the state the text was made from
        std::vector<std::weak_ptr<const json>> named;
        std::string text;

        bool madeFrom(const DocumentCache::Document &document,
                      const std::vector<DocumentCache::Document> &named) const;
        bool stale() const;
    };
    std::mutex m_mutex;
    std::unordered_map<const json *, std::unordered_map<const void *, Entry>> m_texts;
    const std::size_t m_capacity;
};

// The compact text of a reply, as the server writes every answer.
std::string replyText(const json &reply);

// The envelope of a successful answer around the reply's text: the reply is
// written once, never copied into an envelope document first.
std::string successAnswerText(std::string_view replyText);

// Replies joined from texts already written: `objectText` is the text of a
// JSON object as replyText writes it, and gains members at its end.
// `"key":valueText` as its last member.
void appendMemberText(std::string &objectText, const std::string &key, std::string_view valueText);
// The members of the object text `otherObjectText`, after its own.
void appendMembersText(std::string &objectText, std::string_view otherObjectText);
// The text of `object` with `"key":valueText` as its last member in place of
// its own `key`: a large part many replies share is written once.
std::string objectTextWith(json object, const std::string &key, std::string_view valueText);

} // namespace zavo::server
