#pragma once

// What the home dashboard tests share: the interface language for one test.
#include <QByteArray>
#include <QLocale>

namespace zavo::test {

// Sets the interface language for the life of the object.
class InterfaceLanguage
{
public:
    explicit InterfaceLanguage(const QLocale &locale)
        : m_before(QLocale())
    {
        QLocale::setDefault(locale);
    }
    ~InterfaceLanguage() { QLocale::setDefault(m_before); }
    InterfaceLanguage(const InterfaceLanguage &) = delete;
    InterfaceLanguage &operator=(const InterfaceLanguage &) = delete;

    static QLocale french() { return QLocale(QLocale::French, QLocale::France); }
    static QLocale english() { return QLocale(QLocale::English, QLocale::UnitedStates); }

private:
    QLocale m_before;
};

// A server's error envelope with that cause.
inline QByteArray refusal(const QByteArray &code, const QByteArray &message = "Refused")
{
    const QByteArray cause = R"({"errorCode": ")" + code + R"(", "errorMessage": ")" + message
                             + R"(", "errorDescription": "", "errorDebugMessage": ""})";
    return R"({"response": null, "error": {"error": )" + cause + R"(, "errorCause": )" + cause
           + R"(, "errorDebugMessage": ""}})";
}

} // namespace zavo::test
