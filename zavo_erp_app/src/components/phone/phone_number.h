#pragma once

// Telephone numbers of the countries the folders trade with, written the way
// each country writes them. A small table of our own: the general-purpose
// phone library of the distribution cannot be linked beside our Boost.
//
// A number is kept as text in its international form, "+33 6 01 10 03 00":
// it reads back with its own country whatever the default region.
#include <QList>
#include <QString>

#include <optional>

namespace zavo {

struct PhoneCountry
{
    QString iso;            // "FR"
    QString dialCode;       // "33"
    QString name;           // in the current language
    bool trunkZero = false; // national numbers are dialled with a leading 0
};

struct PhoneNumber
{
    QString iso;      // the number's country
    QString national; // the significant digits, without the trunk 0

    bool isEmpty() const { return national.isEmpty(); }
    bool operator==(const PhoneNumber &) const = default;
};

class PhoneNumberFormat
{
public:
    PhoneNumberFormat() = delete;

    // Most characters a number field takes, grouping blanks included.
    static constexpr int kMaxLength = 15;

    // Every known country, ascending by dialling code.
    static QList<PhoneCountry> countries();
    static std::optional<PhoneCountry> country(const QString &iso);

    // Reads a number as written: an international prefix ("+" or "00") picks
    // its own country, else `defaultRegion`'s national rules apply. Blanks,
    // dots, dashes and brackets are ignored; "(0)" after a prefix too. None
    // for a number of an unknown country or with other characters.
    static std::optional<PhoneNumber> parse(const QString &text,
                                            const QString &defaultRegion = QStringLiteral("FR"));

    // The significant digits grouped as the country writes them ("6 01 10 03 00").
    static QString formatNational(const QString &digits, const QString &iso);
    // "+33 6 01 10 03 00"; "" for an empty number.
    static QString international(const PhoneNumber &number);
    // What a field shows while typing in `iso`: digits grouped, at most kMaxLength.
    static QString asTyped(const QString &text, const QString &iso);
};

} // namespace zavo
