#pragma once

#include "clock.h"
#include "collection.h"
#include "database.h"
#include "device_cookies.h"
#include "document_store.h"
#include "domains/product_nomenclature.h"
#include "fault_injector.h"
#include "reply_texts.h"
#include "server_options.h"
#include "session_store.h"
#include "sign_in_brake.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

namespace zavo::server {

// Everything a handler may reach. Members are built in declaration order.
struct ServerState
{
    explicit ServerState(const ServerOptions &serverOptions);

    ServerOptions options;
    Database database;
    DocumentStore store;
    Clock clock;
    SessionStore sessions;
    DeviceCookies deviceCookies;
    SignInBrake signInBrake;
    FaultInjector faults;
    std::atomic<bool> maintenance{false};
    bool auditPaused = false; // see audit::Pause
    std::uint64_t accessKeyModulus;
    std::map<std::string, CollectionSchema> schemas;
    ReplyTexts replyTexts;
    NomenclatureRoots nomenclatureRoots;

    const CollectionSchema &schema(const std::string &collection) const;
};

} // namespace zavo::server
