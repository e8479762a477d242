/*
 * Converts user preferences to and from their JSON text and builds an update request from a loaded
 * user. Reading falls back to fresh preferences when the text is missing or cannot be decoded.
 */
#include "core/zavo_config.h"
#include "models/json/json_fwd.h"
#include "models/user/user.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace zavo {

UserPreferences UserPreferences::create()
{
    UserPreferences out;
    out.applicationLanguage = ZavoConfig::getCultureName();
    return out;
}

// Null and empty text skip parsing and give the defaults without a log line.
UserPreferences UserPreferences::fromText(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return create();
    try {
        const QByteArray utf8 = text->toUtf8();
        const nlohmann::json value = nlohmann::json::parse(utf8.begin(), utf8.end());
        // Valid JSON such as [] or 3 parses without error, so the type is checked before decoding.
        if (!value.is_object())
            throw json::DecodeError(std::string("expected an object, got ") + value.type_name());
        return json::decode<UserPreferences>(value);
    } catch (const std::exception &e) {
        // The reason only: the text itself is the user's data, not a diagnostic.
        qDebug().noquote() << QStringLiteral(
                                  "[APP] UserPreferences unreadable, default preferences used: %1")
                                  .arg(QString::fromUtf8(e.what()));
        return create();
    }
}

QString UserPreferences::toText() const
{
    return QString::fromStdString(json::encode<UserPreferences>(*this).dump());
}

UserUpdate UserUpdate::fromUser(const User &user)
{
    UserUpdate out;
    out.id = user.id;
    // A user without a profile gives profileId 0. Both password members keep their initial values.
    out.profileId = user.profileId.value_or(0);
    out.firstname = user.firstname;
    out.lastname = user.lastname;
    out.preferences = user.preferences;
    out.email = user.email;
    out.isRepresentative = user.isRepresentative;
    out.isDeliverer = user.isDeliverer;
    return out;
}

} // namespace zavo
