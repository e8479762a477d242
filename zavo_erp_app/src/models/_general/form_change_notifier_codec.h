#pragma once

// Member definitions of FormChangeNotifier<T>. Include from the one source per
// model that instantiates it (it pulls in nlohmann through the codec entry
// points), after the model's codec is declared:
//
//   #include "models/_general/form_change_notifier_codec.h"
//   ZAVO_FORM_CHANGE_NOTIFIER(zavo::Product)
#include "models/_general/form_change_notifier.h"
#include "models/_general/form_json.h"
#include "models/json/json_fwd.h"

namespace zavo {

namespace form_json {
// clone: an independent copy through the JSON form, so that a fresh load
// compares equal only when the codec round-trips.
template<class T>
T cloneOf(const T &value)
{
    return json::decode<T>(nlohmann::json(json::encode<T>(value)));
}
} // namespace form_json

template<class T>
FormChangeNotifier<T>::FormChangeNotifier(std::optional<T> object, QObject *parent)
    : FormChangeNotifierBase(parent)
    , m_object(std::move(object))
{
    if (m_object)
        m_memory = form_json::cloneOf(*m_object);
    refreshJson();
}

template<class T>
FormChangeNotifier<T>::~FormChangeNotifier() = default;

template<class T>
void FormChangeNotifier<T>::updateBaseObject(T object, bool changeMemory)
{
    m_object = std::move(object);
    if (changeMemory)
        m_memory = form_json::cloneOf(*m_object);
    refreshJson();
    checkState();
}

template<class T>
void FormChangeNotifier<T>::updateMemory(T memory)
{
    m_memory = std::move(memory);
    refreshJson();
    checkState();
}

template<class T>
T FormChangeNotifier<T>::fromJson(const FormJson &json) const
{
    return json::decode<T>(json.map);
}

template<class T>
void FormChangeNotifier<T>::encodeObject(FormJson &out) const
{
    out.map = m_object ? nlohmann::json(json::encode<T>(*m_object)) : nlohmann::json::object();
}

template<class T>
void FormChangeNotifier<T>::encodeMemory(FormJson &out) const
{
    out.map = m_memory ? nlohmann::json(json::encode<T>(*m_memory)) : nlohmann::json::object();
}

template<class T>
void FormChangeNotifier<T>::decodeObject(const FormJson &in)
{
    m_object = fromJson(in);
}

} // namespace zavo

#define ZAVO_FORM_CHANGE_NOTIFIER(T) template class zavo::FormChangeNotifier<T>;
