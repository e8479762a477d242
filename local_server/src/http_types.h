#pragma once

#include <strings.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zavo::server {

struct CaseInsensitiveLess
{
    bool operator()(const std::string &a, const std::string &b) const
    {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

// Header names are compared case-insensitively, as HTTP says.
using HeaderMap = std::multimap<std::string, std::string, CaseInsensitiveLess>;
using QueryMap = std::multimap<std::string, std::string>;

// One part of a multipart/form-data body: a text field, or a file with its
// name and type.
struct FormPart
{
    std::string content;
    std::string filename;
    std::string contentType;
};

// The engine works on these plain values; the HTTP library is only an adapter.
struct HttpRequest
{
    std::string method;
    std::string path;
    QueryMap query;
    HeaderMap headers;
    std::string body; // empty for a multipart body, which comes as its parts
    std::multimap<std::string, FormPart> parts;
    std::string peerAddress; // the client's address, empty when unknown
    // A sign-in that waited too long for its turn: it is refused unchecked.
    bool signInTurnedAway = false;

    const std::string *header(const std::string &name) const
    {
        auto it = headers.find(name);
        return it == headers.end() ? nullptr : &it->second;
    }
    const std::string *queryValue(const std::string &name) const
    {
        auto it = query.find(name);
        return it == query.end() ? nullptr : &it->second;
    }
    const FormPart *part(const std::string &name) const
    {
        auto it = parts.find(name);
        return it == parts.end() ? nullptr : &it->second;
    }
};

struct HttpResponse
{
    int status = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";
    // Further headers, each a name and a value already safe to send.
    std::vector<std::pair<std::string, std::string>> headers;
    bool closeConnection = false; // drop the connection without any answer
    // The session the request carried or opened, as a number; 0: none.
    std::uint64_t holder = 0;
};

} // namespace zavo::server
