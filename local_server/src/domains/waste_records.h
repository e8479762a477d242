#pragma once

// The waste declarations and their lines: the routes (waste.cpp) and the
// demo declarations played through them (waste_demo.cpp).
#include "domain.h"

#include <optional>

namespace zavo::server::waste {

inline constexpr const char *kDeclarations = "WasteDeclaration";
inline constexpr const char *kLines = "WasteDeclarationDetail";
inline constexpr const char *kDraft = "DRAFT";
inline constexpr const char *kValidated = "VALIDATED";

// The stored declaration made from a creation body, numbered, in draft; call
// inside a transaction.
json newDeclaration(ServerState &state, const json &body, std::optional<long long> userId);
// The stored declaration after an update body: every line replaced, checked,
// priced and totalled; call inside a transaction.
json updateDeclaration(ServerState &state, const json &body, std::optional<long long> userId);

void seedDemoDeclarations(ServerState &state);

} // namespace zavo::server::waste
