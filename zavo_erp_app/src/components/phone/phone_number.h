#pragma once

// Telephone numbers of every country of the international numbering plan,
// from a small table of our own (phone_countries.h): the general-purpose phone
// library of the distribution cannot be linked beside our Boost. Belgium,
// France, Spain, the United Kingdom and Germany are grouped the way they
// write their numbers; the others in plain groups of three and four.
//
// A number is kept as text in its international form, "+33 6 01 10 03 00":
// it reads back with its own country whatever the default region.
#include <QList>
#include <QString>

#include <optional>

namespace zavo {

struct PhoneCountry
{
    QString iso;      // "FR"
    QString dialCode; // "33"
    QString name;     // in the current language
    QString trunk;    // dialled before a national number: "0", or "" when none
    int minDigits = 0; // significant digits of its numbers
    int maxDigits = 0;
};

struct PhoneNumber
{
    QString iso;      // the number's country
    QString national; // the significant digits, without the trunk prefix

    bool isEmpty() const { return national.isEmpty(); }
    bool operator==(const PhoneNumber &) const = default;
};

class PhoneNumberFormat
{
public:
    PhoneNumberFormat() = delete;

    // Most characters a number field takes while typing, grouping blanks included.
    static constexpr int kMaxLength = 15;

    // Every country, ascending by dialling code.
    static QList<PhoneCountry> countries();
    static std::optional<PhoneCountry> country(const QString &iso);

    // Reads a number as written: an international prefix ("+" or "00") picks
    // its own country, else `defaultRegion`'s national rules apply. Blanks,
    // dots, dashes, slashes and brackets are ignored; "(0)" after a prefix too.
    // None for a number of no known country, with other characters, or with
    // more or fewer digits than its country's numbers have.
    static std::optional<PhoneNumber> parse(const QString &text,
                                            const QString &defaultRegion = QStringLiteral("FR"));
    // While an international number is typed: its country as soon as its
    // dialling code is complete and a digit follows, with the digits after
    // the code up to the first other character, however many. None without
    // a prefix or before that.
    static std::optional<PhoneNumber> typedInternational(const QString &text);

    // What is stored for a number typed in `iso` that does not read as one
    // (too short, too long): its digits behind the country's code
    // ("+33 6 01 10"), the text as written when it holds more than digits or
    // its own prefix.
    static QString keptForm(const QString &text, const QString &iso);

    // The significant digits grouped as the country writes them ("6 01 10 03 00").
    static QString formatNational(const QString &digits, const QString &iso);
    // "+33 6 01 10 03 00"; "" for an empty number.
    static QString international(const PhoneNumber &number);
    // What a field shows while typing in `iso`: digits grouped, at most kMaxLength.
    static QString asTyped(const QString &text, const QString &iso);
};

} // namespace zavo
