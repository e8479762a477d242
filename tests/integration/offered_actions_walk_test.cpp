// What the window offers each profile of the demo against the local server:
// the administrator, the operator, claire (the operator's profile) and marc,
// its delivery driver. On every page whose reads the profile holds (and the
// pages those open), no button offers to create, delete, save or run what its
// profile does not grant, and every tile is clicked: none leads to a page the
// profile cannot read, and what a tile or a page opens says what it is refused
// and never loads without end. The rights are those of the route rights
// table, whose write rights are checked against the server's route table.
#include "domain.h"
#include "engine.h"
#include "helpers/user_rights.h"
#include "models/route_rights.h"
#include "recording_client.h"
#include "route_table_walk.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>

#include <set>

namespace zavo::testing {
namespace {

using Grant = UserRights::Grant;
using namespace std::chrono_literals;

// What an offer does, read from its label, tooltip or accessible name as a
// user reads it.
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
        // Saving a preview's file writes on this machine, not on the server.
        {QRegularExpression(QStringLiteral("^((sauvegarder|enregistrer|save)\\b(?!\\s+(the file|le "
                                           "fichier))|modifier l|edit assignment|transf[ée]rer|"
                                           "transfer|r[ée]affecter|reassign)"),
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
            for (const std::string &right : server::rightKeysOf(route))
                guards.insert(right + " " + route.rightFlag);
    return guards;
}

// The refusal of the server, in either language, as the window shows it.
bool isRefusal(const QString &text)
{
    return text.contains(QLatin1String("do not have the right"))
           || text.contains(QLatin1String("pas le droit de faire cela"));
}

struct Offer
{
    QString label;
    QPointer<QWidget> widget;
    bool tile = false;
};

class OfferedActionsWalk : public RouteTableWalk
{
protected:
    // The demo's figures and runs are those of a fixed day.
    static void SetUpTestSuite() { startServerAt(demoDay()); }

    // Signed in as `login`, walks every page the profile reads and every tile.
    void walk(const QString &login)
    {
        startWalk(login, login);
        ASSERT_FALSE(HasFatalFailure());
        for (const QString &location : AppRoutes::pageLocations()) {
            if (!routeRightsOf(location) || !UserRights::mayOpen(location))
                continue;
            open(location);
            if (!isBuiltPage(router()->currentShellPage()))
                continue;
            walked << location;
            noteTrouble(location);
            checkOffers(location);
        }
        refused.removeDuplicates();
    }

    // A page still loading, or a refusal on the screen.
    void noteTrouble(const QString &where)
    {
        if (!hasSettled())
            refused << where + QStringLiteral(": still loading after 20 s");
        for (const QString &text : shownTexts())
            if (isRefusal(text))
                refused << where + QStringLiteral(": shows \"%1\"").arg(text.simplified());
        // What the next page shows is its own.
        dismissToasts();
    }

    // Every text the window shows: its page, its dialogs and its toasts.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const QLabel *label : window->findChildren<QLabel *>())
            if (label->isVisible())
                texts << label->text();
        return texts;
    }

    // The buttons and tiles of the shown page a user can press now, with what they say.
    QList<Offer> offersOnPage() const
    {
        QList<Offer> offers;
        QWidget *page = router()->currentShellPage();
        if (!page)
            return offers;
        for (QWidget *w : page->findChildren<QWidget *>()) {
            if (!w->isVisible() || !w->isEnabled() || ModalLayer::enclosing(w))
                continue;
            if (auto *button = qobject_cast<QAbstractButton *>(w)) {
                for (const QString &said : {button->text(), button->toolTip(), button->accessibleName()})
                    if (!said.trimmed().isEmpty())
                        offers.append({said.simplified(), w});
            } else if (auto *tile = qobject_cast<OverviewTileWidget *>(w); tile && tile->isActive()) {
                offers.append({tile->title().simplified(), w, true});
            }
        }
        return offers;
    }

    void checkOffers(const QString &location)
    {
        const RouteRights *rights = routeRightsOf(location);
        QStringList tiles;
        for (const Offer &offer : offersOnPage()) {
            if (offer.tile) {
                tiles << offer.label;
                continue;
            }
            const std::optional<Grant> grant = grantOf(offer.label);
            if (grant && !UserRights::holds(rights->writeRight, *grant))
                refused << QStringLiteral("%1: \"%2\" (the server asks %3 %4)")
                               .arg(location,
                                    offer.label,
                                    QString::fromLatin1(rights->writeRight),
                                    QString::fromLatin1(flagOf(*grant)));
        }
        for (const QString &title : tiles)
            clickTile(location, title);
    }

    // Clicks the page's tile `title` as a user does, and reads what it opened.
    void clickTile(const QString &location, const QString &title)
    {
        if (router()->location() != location)
            open(location);
        OverviewTileWidget *tile = nullptr;
        for (OverviewTileWidget *shown : router()->currentShellPage()->findChildren<OverviewTileWidget *>())
            if (shown->isVisible() && shown->isActive() && shown->title().simplified() == title)
                tile = shown;
        if (!tile)
            return;
        ++tilesClicked;
        click(tile);
        QApplication::processEvents();
        const QString where = QStringLiteral("%1: tile \"%2\"").arg(location, title);
        const QString opened = router()->location();
        if (opened != location && !UserRights::mayOpen(opened))
            refused << where + QStringLiteral(" opens %1, which the profile does not read").arg(opened);
        settle(150);
        noteTrouble(opened != location ? where + QStringLiteral(" -> ") + opened : where);
        closeDialogs();
        if (router()->location() != location)
            open(location);
    }

    QStringList walked;
    QStringList refused;
    int tilesClicked = 0;
};

// The write rights of the table are those the server's routes are guarded by.
TEST(OfferedActionsRights, EachSectionsWriteRightGuardsServerRoutes)
{
    const std::set<std::string> guards = serverGuards();
    for (const RouteRights &rights : routeRightsTable())
        for (const Grant grant : {Grant::create, Grant::update})
            EXPECT_TRUE(guards.count(std::string(rights.writeRight) + " " + flagOf(grant)))
                << rights.prefix << ": no route asks " << rights.writeRight << " " << flagOf(grant);
}

class AdministratorOffersWalk : public OfferedActionsWalk
{};
class OperatorOffersWalk : public OfferedActionsWalk
{};
class ClaireOffersWalk : public OfferedActionsWalk
{};
class DriverOffersWalk : public OfferedActionsWalk
{};

TEST_F(AdministratorOffersWalk, EveryTileAndPageOpensAndLoads)
{
    walk(QStringLiteral("admin"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(walked.contains(QStringLiteral("/customer/stat/sells_by_family")));
    EXPECT_GT(tilesClicked, 60);
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
}

TEST_F(OperatorOffersWalk, TheOperatorIsOfferedNothingTheServerRefuses)
{
    walk(QStringLiteral("operator"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(walked.size(), 20) << walked.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(walked.contains(QStringLiteral("/customer/dashboard")));
    EXPECT_FALSE(walked.contains(QStringLiteral("/customer/stat/sells_by_family")));
    EXPECT_GT(tilesClicked, 20);
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
}

// Reached all the same (a location kept from another session, a link), a
// page whose reads the profile lacks never spins; the reports of the
// customers' and the sales' statistics say they were refused.
TEST_F(OperatorOffersWalk, APageTheProfileDoesNotReadNeverSpins)
{
    startWalk(QStringLiteral("operator"), QStringLiteral("operator"));
    ASSERT_FALSE(HasFatalFailure());
    QStringList quiet;
    for (const QString &location : AppRoutes::pageLocations()) {
        if (!routeRightsOf(location) || UserRights::mayOpen(location))
            continue;
        const RecordingClient requests;
        open(location);
        if (!isBuiltPage(router()->currentShellPage()))
            continue;
        walked << location;
        const bool report = location.startsWith(QLatin1String("/customer/stat/"))
                            || location.startsWith(QLatin1String("/sale/stat/"));
        if (!hasSettled())
            refused << location + QStringLiteral(": still loading after 20 s");
        else if (const QStringList texts = shownTexts();
                 report && requests.count() > 0 && std::none_of(texts.cbegin(), texts.cend(), isRefusal))
            quiet << location;
        dismissToasts();
    }
    EXPECT_TRUE(walked.contains(QStringLiteral("/customer/stat/sells_by_family")));
    EXPECT_TRUE(walked.contains(QStringLiteral("/manufacturing/list")));
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(quiet.isEmpty()) << "no refusal shown on " << quiet.join(QStringLiteral(", ")).toStdString();
}

TEST_F(ClaireOffersWalk, ClaireIsOfferedNothingTheServerRefuses)
{
    walk(QStringLiteral("claire"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(walked.contains(QStringLiteral("/sale/dashboard")));
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DriverOffersWalk, TheDriverIsOfferedNothingTheServerRefuses)
{
    walk(QStringLiteral("marc"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(walked.contains(QStringLiteral("/delivery/dashboard")));
    EXPECT_TRUE(walked.contains(QStringLiteral("/delivery/today")));
    EXPECT_TRUE(walked.contains(QStringLiteral("/delivery/rounds/detail")));
    EXPECT_TRUE(refused.isEmpty()) << refused.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace zavo::testing
