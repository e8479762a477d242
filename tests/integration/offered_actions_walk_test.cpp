// What the window offers the demo's operator and its delivery driver, marc,
// against the local server: on every page of the sections their side bar
// shows (and the pages those sections open), no button or tile offers to
// create, delete, save or run what their profile does not grant, since the
// server would refuse it at the end. Each page's writes are guarded on the
// server by one right, named below, and the server's route table is read to
// check that right's flags guard its routes.
#include "domain.h"
#include "engine.h"
#include "helpers/user_rights.h"
#include "route_table_walk.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QAbstractButton>
#include <QRegularExpression>

#include <set>

namespace zavo::testing {
namespace {

using Grant = UserRights::Grant;

// The side-bar section a page belongs to (the right its pages read) and the
// right the server asks for its writes, by the start of its location; the
// first row that matches counts.
struct Section
{
    const char *prefix;
    const char *readRight; // the side bar shows the section to a profile reading it
    const char *writeRight;
};
const Section kSections[] = {
    {"/customer/stat/", "customer", "statistics"},
    {"/customer/", "customer", "customer"},
    {"/supplier/", "supplier", "supplier"},
    {"/product/attribute", "product", "product"},
    {"/product/", "product", "product"},
    {"/deposit/product", "product", "product"},
    {"/deposit/", "product", "stock"},
    {"/lot/", "product", "stock"},
    {"/stock/", "product", "stock"},
    {"/warehouse/", "product", "stock"},
    {"/inventory/", "product", "stock"},
    {"/manufacturing/", "product", "manufacturing"},
    {"/arrival/", "arrival", "arrival"},
    {"/sale/stat/", "sale", "statistics"},
    {"/sale/", "sale", "sale"},
    {"/delivery/", "sale", "delivery"},
    {"/tariff/", "tariff", "tariff"},
    {"/stat/", "statistics", "statistics"},
};

const Section *sectionOf(const QString &location)
{
    for (const Section &section : kSections)
        if (location.startsWith(QLatin1String(section.prefix)))
            return &section;
    return nullptr;
}

// What an offer does, read from its label as a user reads it.
std::optional<Grant> grantOf(const QString &label)
{
    static const std::pair<QRegularExpression, Grant> kinds[] = {
        {QRegularExpression(QStringLiteral("^(nouve(au|l|lle)|ajouter|cr[ée]er|dupliquer|importer|"
                                           "new|add|create|duplicate|import)\\b"),
                            QRegularExpression::CaseInsensitiveOption),
         Grant::create},
        {QRegularExpression(QStringLiteral("^(supprimer|delete)\\b"),
                            QRegularExpression::CaseInsensitiveOption),
         Grant::remove},
        {QRegularExpression(QStringLiteral("^(sauvegarder|enregistrer|save)\\b"),
                            QRegularExpression::CaseInsensitiveOption),
         Grant::update},
        {QRegularExpression(QStringLiteral(
                                "^(comptabiliser|envoyer|g[ée]n[ée]rer|post|send|generate)\\b"),
                            QRegularExpression::CaseInsensitiveOption),
         Grant::execute},
    };
    for (const auto &[pattern, grant] : kinds)
        if (pattern.match(label.trimmed()).hasMatch())
            return grant;
    return std::nullopt;
}

const char *flagOf(Grant grant)
{
    switch (grant) {
    case Grant::create:
        return "canCreate";
    case Grant::read:
        return "canRead";
    case Grant::update:
        return "canUpdate";
    case Grant::remove:
        return "canDelete";
    case Grant::execute:
        return "canExecute";
    }
    return "";
}

// The rights the local server's route table asks for, "key flag".
std::set<std::string> serverGuards()
{
    server::ServerOptions options;
    options.db = ":memory:";
    options.seed = "none";
    server::Engine engine(options);
    std::set<std::string> guards;
    for (const auto &[key, route] : engine.routes())
        if (!route.rightKey.empty())
            guards.insert(route.rightKey + " " + route.rightFlag);
    return guards;
}

struct Offer
{
    QString location;
    QString label;
};

class OfferedActionsWalk : public RouteTableWalk
{
protected:
    // The buttons and tiles of the shown page a user can press now, with their labels.
    QList<Offer> offersOnPage(const QString &location) const
    {
        QList<Offer> offers;
        QWidget *page = router()->currentShellPage();
        if (!page)
            return offers;
        for (QWidget *w : page->findChildren<QWidget *>()) {
            if (!w->isVisible() || !w->isEnabled() || ModalLayer::enclosing(w))
                continue;
            QString label;
            if (auto *button = qobject_cast<QAbstractButton *>(w))
                label = button->text();
            else if (auto *tile = qobject_cast<OverviewTileWidget *>(w); tile && tile->isActive())
                label = tile->title();
            if (!label.trimmed().isEmpty())
                offers.append({location, label.simplified()});
        }
        return offers;
    }

    // Every offer of the pages the profile reaches that its rights do not cover.
    QStringList refusedOffers(QStringList &walked)
    {
        QStringList refused;
        for (const QString &location : AppRoutes::pageLocations()) {
            const Section *section = sectionOf(location);
            if (!section || !UserRights::holds(section->readRight, Grant::read))
                continue;
            open(location);
            if (!isBuiltPage(router()->currentShellPage()))
                continue;
            walked << location;
            for (const Offer &offer : offersOnPage(location)) {
                const std::optional<Grant> grant = grantOf(offer.label);
                if (grant && !UserRights::holds(section->writeRight, *grant))
                    refused << QStringLiteral("%1: \"%2\" (the server asks %3 %4)")
                                   .arg(offer.location,
                                        offer.label,
                                        QString::fromLatin1(section->writeRight),
                                        QString::fromLatin1(flagOf(*grant)));
            }
        }
        refused.removeDuplicates();
        return refused;
    }
};

// The rights named above are those the server's routes are guarded by.
TEST(OfferedActionsRights, EachSectionsWriteRightGuardsServerRoutes)
{
    const std::set<std::string> guards = serverGuards();
    for (const Section &section : kSections)
        for (const Grant grant : {Grant::create, Grant::update, Grant::remove})
            if (std::string(section.writeRight) != "statistics" || grant != Grant::remove)
                EXPECT_TRUE(guards.count(std::string(section.writeRight) + " " + flagOf(grant)))
                    << section.prefix << ": no route asks " << section.writeRight << " "
                    << flagOf(grant);
}

TEST_F(OfferedActionsWalk, TheOperatorIsOfferedNothingTheServerRefuses)
{
    startWalk(QStringLiteral("operator"), QStringLiteral("operator"));
    ASSERT_FALSE(HasFatalFailure());
    QStringList walked;
    const QStringList refused = refusedOffers(walked);
    EXPECT_GT(walked.size(), 20) << walked.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(walked.contains(QStringLiteral("/customer/dashboard")));
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
}

TEST_F(OfferedActionsWalk, TheDriverIsOfferedNothingTheServerRefuses)
{
    startWalk(QStringLiteral("marc"), QStringLiteral("marc"));
    ASSERT_FALSE(HasFatalFailure());
    QStringList walked;
    const QStringList refused = refusedOffers(walked);
    EXPECT_TRUE(walked.contains(QStringLiteral("/delivery/dashboard")));
    EXPECT_TRUE(walked.contains(QStringLiteral("/delivery/rounds/detail")));
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace zavo::testing
