#include "models/app_config_file.h"
#include "models/json/codec.h"

#include <QJsonDocument>

namespace zavo::json {

// A JSON object held as Qt's object, for parts of the document this client
// stores and hands back without interpreting.
template<>
struct ValueCodec<QJsonObject>
{
    template<class J>
    static void read(const J &j, QJsonObject &out, const Opt &)
    {
        if (!j.is_object())
            detail::failType("an object", j);
        const std::string text = j.dump();
        out = QJsonDocument::fromJson(QByteArray(text.data(), qsizetype(text.size()))).object();
    }
    static nlohmann::ordered_json write(const QJsonObject &v, const Opt &)
    {
        const QByteArray text = QJsonDocument(v).toJson(QJsonDocument::Compact);
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    }
};

} // namespace zavo::json

// The text form of the printer map; beside QJsonObject (global namespace) so
// the codec kit finds it.
static QString toString(const QJsonObject &value)
{
    return QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact));
}

namespace zavo {

BOOST_DESCRIBE_STRUCT(AppConfigFile,
                      (),
                      (folders, lastFolderSelected, applicationName, printerConfigurations))

} // namespace zavo

ZAVO_JSON_CODEC(zavo::AppConfigFile, all(Default))

namespace zavo {

QString AppConfigFile::toJsonText() const
{
    return QString::fromStdString(json::encode(*this).dump());
}

std::optional<AppConfigFile> AppConfigFile::fromJsonText(const QString &text)
{
    try {
        const nlohmann::json value = nlohmann::json::parse(text.toStdString());
        if (!value.is_object())
            return std::nullopt;
        return json::decode<AppConfigFile>(value);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace zavo
