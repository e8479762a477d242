#pragma once

// The kinds of route the application's table is made of: how each turns the
// navigation's extra into the arguments of its page, and the pages it builds
// by name, a registered builder or else a placeholder for a page to come.
#include "app_routes.h"
#include "models/common/search_filter.h"
#include "models/json/json_fwd.h"
#include "router/page_arguments.h"
#include "router/router.h"

#include <QDebug>
#include <QHash>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <any>
#include <functional>
#include <optional>

namespace zavo::route_kinds {

// ---- extras ----------------------------------------------------------------

std::optional<qint64> integerOf(const std::any &value);
std::optional<QString> textOf(const std::any &value);
const nlohmann::json *jsonObjectOf(const std::any &value);
// A list of filters, as records, JSON objects or a JSON array of them.
std::optional<QList<SearchFilter>> filtersOf(const std::any &value);

// The record itself, or its JSON object decoded; nothing when neither.
template<class T>
std::optional<T> recordOf(const std::any &value)
{
    if (const auto *record = std::any_cast<T>(&value))
        return *record;
    if (const nlohmann::json *object = jsonObjectOf(value)) {
        try {
            return json::decode<T>(*object);
        } catch (const std::exception &error) {
            qWarning().noquote() << "Route extra does not decode:" << error.what();
        }
    }
    return std::nullopt;
}

// A detail page that cannot be built from what the navigation gave it.
QWidget *unusableExtra(const RouteState &state);

// ---- pages by name ---------------------------------------------------------

QHash<QString, AppRoutes::PageFactory> &registeredPages();
// The page of that name: its registered builder, else a placeholder.
QWidget *placeholder(Router &router,
                     const char *pageName,
                     const RouteState &state,
                     PageArguments arguments = {});
// The page of that name: its registered builder when there is one (tests put
// theirs there), else the page `build` makes.
QWidget *builtPage(Router &router,
                   const char *pageName,
                   const RouteState &state,
                   const std::function<QWidget *()> &build);

// ---- route kinds -----------------------------------------------------------

RouteDefinition page(const char *path, const char *pageName);
// A list page: shown again after a page over it is left (a row's sheet, an
// editor that saved or deleted), its lists read their rows again.
RouteDefinition listPage(const char *path, const char *pageName);
RouteDefinition kindPage(const char *path, const char *pageName, const char *kind);

// What a detail page does when it is opened without an extra: show the error
// page, or open as a new record.
enum class WithoutExtra { unusable, opensNew };

// A detail page taking an integer id, or a text code.
RouteDefinition integerPage(const char *path,
                            const char *pageName,
                            WithoutExtra withoutExtra = WithoutExtra::unusable);
RouteDefinition codePage(const char *path,
                         const char *pageName,
                         WithoutExtra withoutExtra = WithoutExtra::unusable);

// A detail page taking a record (or its JSON object) decoded here.
template<class T>
RouteDefinition recordPage(const char *path, const char *pageName)
{
    return RouteDefinition::page(QString::fromLatin1(path),
                                 [=](Router &router, const RouteState &state) -> QWidget * {
                                     const auto record = recordOf<T>(state.extra);
                                     if (!record)
                                         return unusableExtra(state);
                                     PageArguments arguments;
                                     arguments.value = *record;
                                     arguments.valueText = toString(*record);
                                     return placeholder(router,
                                                        pageName,
                                                        state,
                                                        std::move(arguments));
                                 });
}

// An editor that reads its record again by id: the extra is the record, its
// JSON object, or any JSON object with the record's "id"; without an extra,
// `opensNew` editors start a new record.
template<class T>
RouteDefinition rereadRecordPage(const char *path,
                                 const char *pageName,
                                 WithoutExtra withoutExtra = WithoutExtra::unusable)
{
    return RouteDefinition::page(
        QString::fromLatin1(path), [=](Router &router, const RouteState &state) -> QWidget * {
            PageArguments arguments;
            if (!state.extra.has_value() && withoutExtra == WithoutExtra::opensNew) {
                arguments.isNew = true;
                return placeholder(router, pageName, state, std::move(arguments));
            }
            std::optional<T> record = recordOf<T>(state.extra);
            if (!record) {
                const nlohmann::json *object = jsonObjectOf(state.extra);
                const auto id = object ? object->find("id") : nlohmann::json::const_iterator();
                if (!object || id == object->end() || !id->is_number_integer())
                    return unusableExtra(state);
                record = T();
                record->id = id->get<qint64>();
            }
            arguments.value = *record;
            arguments.valueText = toString(*record);
            return placeholder(router, pageName, state, std::move(arguments));
        });
}

// A detail page whose record class comes with its page: until then the page
// takes the record's JSON object as it is.
RouteDefinition jsonRecordPage(const char *path,
                               const char *pageName,
                               WithoutExtra withoutExtra = WithoutExtra::unusable);

enum class KeyType { integer, text };

struct RequiredKey
{
    const char *name;
    KeyType type;
};

// A map of required keys, each an integer or a text.
RouteDefinition mapPage(const char *path, const char *pageName, QList<RequiredKey> keys);

// A section (or a group inside one): names no page itself and lands on its
// default page; pages inside it are reached unchanged.
RouteDefinition section(const char *path,
                        const char *fullPath,
                        const char *defaultPage,
                        QList<RouteDefinition> routes);

// A section only administrators reach: everybody else is sent home, whatever
// way the location was reached (a menu hides it, a typed or pushed location
// does not).
RouteDefinition administratorsOnly(RouteDefinition route, const RouteSession &session);

} // namespace zavo::route_kinds
