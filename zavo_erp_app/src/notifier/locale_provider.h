#pragma once

#include <QLocale>
#include <QObject>

#include <optional>

namespace zavo {

// The user-interface locale chosen in the application; none until the user
// (or the sign-in flow) picks one, the device locale deciding meanwhile.
class LocaleProvider : public QObject
{
    Q_OBJECT
public:
    explicit LocaleProvider(QObject *parent = nullptr)
        : QObject(parent)
    {}

    const std::optional<QLocale> &locale() const { return m_locale; }

    // A null locale, or one with the current language and country, is ignored;
    // otherwise it becomes current and the provider notifies.
    void setLocale(const std::optional<QLocale> &locale);

signals:
    void changed();

private:
    std::optional<QLocale> m_locale;
};

} // namespace zavo
