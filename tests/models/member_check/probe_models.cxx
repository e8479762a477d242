// Compiled (syntax only) by the member-check tests in
// cmake/member_check_tests.cmake, not linked into the models tests. Each
// PROBE_* macro makes one model's description fall short; the model set
// as it is here compiles.
#include "models/json/codec.h"

#include <QStringList>

namespace zavo {

struct ProbeBase
{
    qint64 id = 0;
    QString code;
#ifdef PROBE_UNDESCRIBED_IN_BASE
    QString forgotten;
#endif
};

// The widest member kinds the models use, without a base.
struct ProbePlain
{
    QString name;
    std::optional<QStringList> tags;
    std::optional<qint64> countryId;
    QList<ProbeBase> rows;
    ProbeBase nested;
    int count = 0;
#ifdef PROBE_UNDESCRIBED
    QString forgotten;
#endif
};

struct ProbeDerived : ProbeBase
{
    double price = 0.0;
    std::optional<QString> label;
#ifdef PROBE_UNDESCRIBED_IN_DERIVED
    QString forgotten;
#endif
};

// A derived model adding nothing of its own.
struct ProbeEmptyDerived : ProbeBase
{
};

struct ProbeWithLocal
{
    QString name;
    bool checked = false; // selection state of a list screen
};

struct ProbeCounted
{
#ifdef PROBE_NOT_AGGREGATE
    ProbeCounted() = default;
#endif
    QString name;
};

QString toString(const ProbeBase &value);
QString toString(const ProbePlain &value);
QString toString(const ProbeDerived &value);
QString toString(const ProbeEmptyDerived &value);
QString toString(const ProbeWithLocal &value);
QString toString(const ProbeCounted &value);

BOOST_DESCRIBE_STRUCT(ProbeBase, (), (id, code))
BOOST_DESCRIBE_STRUCT(ProbePlain, (), (name, tags, countryId, rows, nested, count))
BOOST_DESCRIBE_STRUCT(ProbeDerived, (ProbeBase), (price, label))
BOOST_DESCRIBE_STRUCT(ProbeEmptyDerived, (ProbeBase), ())
BOOST_DESCRIBE_STRUCT(ProbeWithLocal, (), (name))
BOOST_DESCRIBE_STRUCT(ProbeCounted, (), (name))

} // namespace zavo

ZAVO_JSON_POLICY(zavo::ProbeBase)
ZAVO_JSON_CODEC(zavo::ProbePlain, on(key("Name"), &ProbePlain::name))
ZAVO_JSON_CODEC(zavo::ProbeDerived)
ZAVO_JSON_FILTER_CODEC(zavo::ProbeEmptyDerived)

#ifndef PROBE_LOCAL_UNNAMED
ZAVO_JSON_LOCAL_MEMBERS(zavo::ProbeWithLocal, "selection state of a list screen", &ProbeWithLocal::checked)
#endif
ZAVO_JSON_CODEC(zavo::ProbeWithLocal)

#if defined(PROBE_NOT_AGGREGATE) && defined(PROBE_UNCOUNTED)
ZAVO_JSON_UNCOUNTED(zavo::ProbeCounted, "has a user-declared constructor")
#endif
ZAVO_JSON_CODEC(zavo::ProbeCounted)
