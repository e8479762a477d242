// The optional modules of the demo folder: the catalogue, each module's
// settings, installation and removal, who may change them and their history.
#include "json_keys.h"
#include "server_fixture.h"


namespace zavo::server::testing {
using zavo::test::keysOf;

namespace {

// The three names of one module: `code` goes in the query of an installation or removal, `member`
// is its key in the catalogue, and `segment` is its part of the path. SUPPLY_INPUT is thus
// `supplyInput` in the catalogue and is read at /Module/SupplyInput/Get.
struct ModuleAddress
{
    const char *code;
    const char *member;
    const char *segment;
};

const std::vector<ModuleAddress> &moduleAddresses()
{
    static const std::vector<ModuleAddress> all{{"FISH", "fish", "Fish"},
                                                {"ALCOHOL", "alcohol", "Alcohol"},
                                                {"CUSTOMS", "customs", "Customs"},
                                                {"SUPPLY_INPUT", "supplyInput", "SupplyInput"},
                                                {"MEAT", "meat", "Meat"},
                                                {"B2B", "b2b", "B2b"},
                                                {"QUADRA", "quadra", "Quadra"}};
    return all;
}

// Compared as a vector, so the order of the keys counts as well as their names.
const std::vector<std::string>
    kModuleKeys{"id", "createDate", "createUser", "code", "enabled", "type", "parameters"};

class ModulesTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    json catalogue()
    {
        const Answer answer = send("GET", "/Module/GetAll");
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.response();
    }
    // The answer is returned unchecked, here and in `uninstall`, because tests expect refusals as
    // well as successes.
    Answer install(const std::string &code)
    {
        return send("PUT", "/Module/Install", nullptr, {{"code", code}});
    }
    Answer uninstall(const std::string &code)
    {
        return send("PUT", "/Module/Uninstall", nullptr, {{"code", code}});
    }
    // Needs a module that has been installed at least once: a removed one still answers with its
    // settings, one never installed answers 404 and fails the check.
    json parameters(const std::string &segment)
    {
        const Answer answer = send("GET", "/Module/" + segment + "/Get");
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.response()["parameters"];
    }
    std::string saleInputLayout()
    {
        const Answer row
            = send("GET", "/Configuration/GetByKey", nullptr, {{"key", "sale.input.type"}});
        return row.response()["value"].get<std::string>();
    }
    // Callers rely on the number of events and on their order, newest first.
    json moduleEvents()
    {
        return send("POST", "/Audit/Search", json{{"region", "module"}, {"_Take", -1}})
            .response()["dataList"];
    }
};

TEST_F(ModulesTest, TheDemoFolderHasSeafoodAlcoholCustomsAndPortalOnAndSupplyInputRemoved)
{
    const json modules = catalogue();
    EXPECT_EQ(keysOf(modules),
              (std::vector<std::string>{
                  "fish", "alcohol", "customs", "supplyInput", "meat", "b2b", "quadra"}));
    // A catalogue entry has three states: an enabled object, an object with `enabled` false after
    // a removal, and null when the module was never installed.
    for (const char *active : {"fish", "alcohol", "customs", "b2b"}) {
        SCOPED_TRACE(active);
        ASSERT_TRUE(modules[active].is_object());
        EXPECT_EQ(keysOf(modules[active]), kModuleKeys);
        EXPECT_EQ(modules[active]["enabled"], true);
    }
    for (const char *never : {"meat", "quadra"})
        EXPECT_TRUE(modules[never].is_null()) << never;
    // Installed once and removed: present, not enabled, its settings kept.
    const json &supply = modules["supplyInput"];
    ASSERT_TRUE(supply.is_object());
    EXPECT_EQ(supply["code"], "SUPPLY_INPUT");
    EXPECT_EQ(supply["enabled"], false);
    EXPECT_EQ(supply["parameters"]["baseMargin"], 25.0);
    EXPECT_EQ(modules["b2b"]["parameters"]["orderPenaltyTime"], "11:30");
    EXPECT_EQ(modules["customs"]["parameters"]["signatoryPlace"], "Rungis");

    // The supply roles name the catalogue's pending and ordered statuses.
    const json statuses = send("GET", "/Provisioning/Status/GetAll").response();
    // Finds the category behind a status id. An id that matches no status gives "none", so a
    // dangling reference fails the comparison below with a readable value.
    const auto categoryOf = [&](const json &id) {
        for (const auto &status : statuses["statuses"])
            if (status["id"] == id)
                return status["category"].get<std::string>();
        return std::string("none");
    };
    EXPECT_EQ(categoryOf(supply["parameters"]["defaultStatusId"]), "PENDING");
    EXPECT_EQ(categoryOf(supply["parameters"]["orderedStatusId"]), "TO_RECEIVE");
    // The portal's default tariff exists.
    EXPECT_EQ(send("GET",
                   "/Tariff/GetById",
                   nullptr,
                   {{"id", modules["b2b"]["parameters"]["defaultTariffId"].dump()}})
                  .status,
              200);
}

TEST_F(ModulesTest, AFolderWithoutModulesAnswersSevenNulls)
{
    // The rows are taken out of the store directly, because a removal through the route keeps the
    // row and only turns `enabled` off.
    for (const auto &row : engine.state().store.all("Module"))
        ASSERT_TRUE(engine.state().store.remove("Module", row["id"].get<long long>()));
    const json modules = catalogue();
    // All seven keys stay although no row is left, so the catalogue does not depend on which rows
    // exist.
    EXPECT_EQ(modules.size(), 7u);
    for (const auto &[key, value] : modules.items())
        EXPECT_TRUE(value.is_null()) << key;
    EXPECT_EQ(send("GET", "/Module/Fish/Get").status, 404);
}

TEST_F(ModulesTest, EachModuleIsReadAtItsOwnAddressOrIsNotFoundWhenNeverInstalled)
{
    const json modules = catalogue();
    for (const ModuleAddress &module : moduleAddresses()) {
        SCOPED_TRACE(module.code);
        const Answer answer = send("GET", std::string("/Module/") + module.segment + "/Get");
        // The catalogue decides which answer is expected. In the demo folder `meat` and `quadra`
        // take this branch; the other five take the next one, including `supplyInput`, which is
        // removed but still readable.
        if (modules[module.member].is_null()) {
            EXPECT_EQ(answer.status, 404);
            EXPECT_EQ(answer.cause(), "NOT_FOUND");
            EXPECT_TRUE(answer.response().is_null());
        } else {
            ASSERT_EQ(answer.status, 200) << answer.body.dump();
            EXPECT_EQ(answer.response(), modules[module.member]);
            EXPECT_EQ(answer.response()["code"], module.code);
        }
    }
}

TEST_F(ModulesTest, AModuleInstalledRemovedAndInstalledAgainKeepsItsSettings)
{
    // The demo folder already has this module on, so this call changes nothing; the installation
    // that matters follows the removal below.
    ASSERT_EQ(install("ALCOHOL").response(), true);
    json alcohol = catalogue()["alcohol"];
    ASSERT_TRUE(alcohol.is_object());
    EXPECT_EQ(alcohol["code"], "ALCOHOL");
    EXPECT_EQ(alcohol["enabled"], true);
    EXPECT_EQ(alcohol["type"], "PRODUCT");
    EXPECT_EQ(alcohol["parameters"]["baseTariffTaxIncluded"], false);
    // The demo folder keeps the settings of an earlier installation.
    EXPECT_EQ(alcohol["parameters"]["exciseTaxId"], 3);

    // An update takes the whole record, so the edit starts from a copy of the stored settings.
    // Each new value differs from the old one, 14 against 3 and true against false, so settings
    // reset by the second installation would show.
    json settings = alcohol["parameters"];
    settings["exciseTaxId"] = 14;
    settings["drmStartDate"] = "2026-02-01T00:00:00.000Z";
    settings["baseTariffTaxIncluded"] = true;
    const Answer saved = send("PUT", "/Module/Alcohol/Update", settings);
    ASSERT_EQ(saved.status, 200) << saved.body.dump();
    EXPECT_EQ(keysOf(saved.response()), kModuleKeys);
    EXPECT_EQ(saved.response()["parameters"]["exciseTaxId"], 14);
    EXPECT_EQ(parameters("Alcohol"), saved.response()["parameters"]);

    ASSERT_EQ(uninstall("ALCOHOL").response(), true);
    // The removal leaves the entry in place and only clears `enabled`, which is what lets the next
    // installation find the settings again.
    EXPECT_EQ(catalogue()["alcohol"]["enabled"], false);
    ASSERT_EQ(install("ALCOHOL").response(), true);
    alcohol = catalogue()["alcohol"];
    EXPECT_EQ(alcohol["enabled"], true);
    EXPECT_EQ(alcohol["parameters"]["exciseTaxId"], 14);
    EXPECT_EQ(alcohol["parameters"]["baseTariffTaxIncluded"], true);
}

TEST_F(ModulesTest, InstallingWhatIsInstalledOrRemovingWhatIsNotChangesNothing)
{
    // Three requests with nothing to do: FISH is on, QUADRA was never installed and SUPPLY_INPUT
    // is already removed. Each still answers true, which means the state asked for holds, not that
    // something changed.
    const json before = catalogue();
    const std::size_t events = moduleEvents().size();
    EXPECT_EQ(install("FISH").response(), true);
    EXPECT_EQ(uninstall("QUADRA").response(), true);
    EXPECT_EQ(uninstall("SUPPLY_INPUT").response(), true);
    // `quadra` must still be null here: removing a module that was never installed creates no row
    // for it.
    EXPECT_EQ(catalogue(), before);
    // A request that changes nothing adds nothing to the history either.
    EXPECT_EQ(moduleEvents().size(), events);
    EXPECT_EQ(saleInputLayout(), "normal");
}

TEST_F(ModulesTest, UnknownCodesAreRefused)
{
    // Codes must match exactly: "fish" is refused although FISH exists.
    for (const char *code : {"", "fish", "WINE", "B2B' OR '1'='1"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(install(code).status, 400);
        EXPECT_EQ(uninstall(code).status, 400);
    }
    EXPECT_EQ(send("PUT", "/Module/Install").status, 400); // no code at all
    EXPECT_EQ(catalogue()["meat"], nullptr);
}

// The layout goes from "normal" to "supply-input" and back. In the second round "fast" is set
// while the module is on, and the removal must leave it alone instead of writing "normal" over it.
TEST_F(ModulesTest, TheSupplyInputModuleBringsItsSalesLayoutAndTakesItAwayAgain)
{
    ASSERT_EQ(saleInputLayout(), "normal");
    ASSERT_EQ(install("SUPPLY_INPUT").response(), true);
    EXPECT_EQ(catalogue()["supplyInput"]["enabled"], true);
    EXPECT_EQ(saleInputLayout(), "supply-input");
    ASSERT_EQ(uninstall("SUPPLY_INPUT").response(), true);
    EXPECT_EQ(saleInputLayout(), "normal");

    // A layout chosen by hand since the installation is left as it is.
    ASSERT_EQ(install("SUPPLY_INPUT").response(), true);
    ASSERT_EQ(send("PUT",
                   "/Configuration/Update",
                   nullptr,
                   {{"key", "sale.input.type"}, {"value", "fast"}})
                  .status,
              200);
    ASSERT_EQ(uninstall("SUPPLY_INPUT").response(), true);
    EXPECT_EQ(saleInputLayout(), "fast");
}

TEST_F(ModulesTest, AnUpdateStoresTheWholeRecordAndKeepsTheRowIdentity)
{
    json portal = parameters("B2b");
    // Three scalar values in braces make a json array, kept from before the edits to compare with
    // the stored row.
    const json identity{portal["id"], portal["createDate"], portal["createUser"]};
    // The identifier and creator sent here must be ignored, not refused: the update succeeds and
    // the row keeps its own.
    portal["id"] = 999;
    portal["createUser"] = 42;
    portal["showPrices"] = false;
    portal["limitDeliveryDate"] = "ERROR";
    portal["orderPenaltyTime"] = "";     // no cut-off
    portal["historyMonths"] = nullptr;   // back to its default
    portal["minDeliveryLeadDays"] = 2.0; // a whole number written as a real
    portal["welcomeTitle"] = "Bonjour";
    portal["unknownSetting"] = "ignored";
    const Answer saved = send("PUT", "/Module/B2b/Update", portal);
    ASSERT_EQ(saved.status, 200) << saved.body.dump();
    const json stored = parameters("B2b");
    EXPECT_EQ(stored, saved.response()["parameters"]);
    // The extra parentheses are needed: the preprocessor would otherwise split the braced list at
    // its commas into several macro arguments.
    EXPECT_EQ((json{stored["id"], stored["createDate"], stored["createUser"]}), identity);
    EXPECT_EQ(stored["showPrices"], false);
    EXPECT_EQ(stored["limitDeliveryDate"], "ERROR");
    EXPECT_TRUE(stored["orderPenaltyTime"].is_null());
    // Null restores the default, 6, whereas the empty text sent for `orderPenaltyTime` clears that
    // setting to null.
    EXPECT_EQ(stored["historyMonths"], 6);
    // The text is compared because json holds 2 and 2.0 equal; only "2" against "2.0" shows that
    // the number was stored as an integer.
    EXPECT_EQ(stored["minDeliveryLeadDays"].dump(), "2");
    EXPECT_EQ(stored["welcomeTitle"], "Bonjour");
    // An unknown key is dropped without making the update fail.
    EXPECT_FALSE(stored.contains("unknownSetting"));
    // The module row itself is untouched.
    EXPECT_EQ(saved.response()["enabled"], true);
    EXPECT_EQ(saved.response()["code"], "B2B");
}

TEST_F(ModulesTest, SettingsOfTheWrongShapeAreRefusedAndNothingIsStored)
{
    struct Case
    {
        const char *segment;
        const char *key;
        json value;
    };
    // Each case spoils one setting of an otherwise valid record. Times need two digits for the
    // hour, a colon and a real hour, so "7:30" is refused where "11:30" is valid. Types are not
    // converted: "25" is not taken for 25, nor "yes" for true. Day counts must be whole and not
    // negative.
    const std::vector<Case> cases{
        {"B2b", "limitDeliveryDate", "SOMETIMES"},
        {"B2b", "orderPenaltyTime", "25:00"},
        {"B2b", "orderPenaltyTime", "7:30"},
        {"B2b", "orderPenaltyTime", "11h30"},
        {"B2b", "minDeliveryLeadDays", -1},
        {"B2b", "maxDeliveryLeadDays", 1.5},
        {"B2b", "showPrices", "yes"},
        {"B2b", "themeId", "3"},
        {"Customs", "carrier", 12},
        {"SupplyInput", "baseMargin", "25"},
        {"SupplyInput", "defaultStatusId", -2},
        {"Alcohol", "drmStartDate", "01/2026"},
    };
    ASSERT_EQ(install("ALCOHOL").response(), true);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.segment) + " " + c.key + " " + c.value.dump());
        // Read again for each case, so the last comparison of the loop covers the entire record
        // and not only the spoiled key.
        const json before = parameters(c.segment);
        json body = before;
        body[c.key] = c.value;
        // SupplyInput is removed in the demo folder, yet its malformed settings get 400 and not
        // the 404 a removed module gives to well-formed ones: the shape is checked before the
        // state of the module.
        const Answer refused = send("PUT", std::string("/Module/") + c.segment + "/Update", body);
        EXPECT_EQ(refused.status, 400);
        EXPECT_EQ(refused.cause(), "INVALID_REQUEST");
        // The debug message must contain the name of the refused key; `find` gives `npos` when it
        // does not.
        EXPECT_NE(refused.body["error"]["errorCause"]["errorDebugMessage"].get<std::string>().find(
                      c.key),
                  std::string::npos);
        EXPECT_EQ(parameters(c.segment), before);
    }
    EXPECT_EQ(send("PUT", "/Module/B2b/Update", json::array()).status, 400);
    // A module never installed has no settings to update, hence 404 where the malformed bodies get
    // 400.
    EXPECT_EQ(send("PUT", "/Module/Quadra/Update", json{{"analyticCenter", "A1"}}).status, 404);
}

TEST_F(ModulesTest, OnlyAnAdministratorChangesModulesAndASessionIsNeededToReadThem)
{
    // Read while still the administrator, then sent to all seven addresses. MEAT and QUADRA were
    // never installed and the record fits only B2B, so getting ACCESS_DENIED everywhere shows that
    // the right is checked before the module and the body.
    const json portal = parameters("B2b");
    token = signIn("operator", "operator");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(send("GET", "/Module/GetAll").status, 200);
    EXPECT_EQ(send("GET", "/Module/B2b/Get").status, 200);
    EXPECT_EQ(install("MEAT").cause(), "ACCESS_DENIED");
    EXPECT_EQ(uninstall("B2B").cause(), "ACCESS_DENIED");
    for (const ModuleAddress &module : moduleAddresses())
        EXPECT_EQ(send("PUT", std::string("/Module/") + module.segment + "/Update", portal).cause(),
                  "ACCESS_DENIED")
            << module.code;
    // Read with the operator's token, which is enough for the catalogue, to show that neither
    // refused call took effect.
    EXPECT_EQ(catalogue()["b2b"]["enabled"], true);
    EXPECT_TRUE(catalogue()["meat"].is_null());

    for (const char *path : {"/Module/GetAll", "/Module/Fish/Get"})
        EXPECT_EQ(send("GET", path, nullptr, {}, std::string("no-such-token")).cause(), "TOKEN_INVALID")
            << path;
}

TEST_F(ModulesTest, ChangesAreInTheModuleHistoryNamingEachSetting)
{
    // Four events are expected from these calls: two for the installation, one for the module row
    // and one for its settings, then one for the update and one for the removal.
    ASSERT_EQ(install("QUADRA").response(), true);
    json settings = parameters("Quadra");
    settings["analyticCenter"] = "CA-RUNGIS";
    ASSERT_EQ(send("PUT", "/Module/Quadra/Update", settings).status, 200);
    ASSERT_EQ(uninstall("CUSTOMS").response(), true);

    // Newest first: the removal, the setting, then the installation's two rows.
    const json events = moduleEvents();
    // Must stop the test when it fails, since the loop below reads the first four events by index.
    ASSERT_GE(events.size(), 4u);
    std::vector<std::string> tables;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(events[i]["region"], "module");
        // Each event is reduced to its table and action, such as "mod_module UPDATE", so that the
        // order can be checked as plain text.
        tables.push_back(events[i]["tables"][0]["tableName"].get<std::string>() + " "
                         + events[i]["tables"][0]["action"].get<std::string>());
    }
    // The removal is logged as an UPDATE of `enabled`, not as a deletion, because the row stays.
    EXPECT_EQ(tables[0], "mod_module UPDATE");
    EXPECT_EQ(tables[1], "mod_quadra_parameter UPDATE");
    EXPECT_EQ(events[1]["tables"][0]["fields"][0]["label"], "analyticCenter");
    EXPECT_EQ(events[1]["tables"][0]["fields"][0]["after"], "CA-RUNGIS");
    EXPECT_EQ(events[0]["tables"][0]["fields"][0]["label"], "enabled");
    // The two rows of the installation may come in either order, so only they are sorted;
    // "mod_module" then comes before "mod_quadra_parameter". The first two entries keep their
    // places, which are part of the check.
    std::sort(tables.begin() + 2, tables.end());
    EXPECT_EQ(tables[2], "mod_module CREATE");
    EXPECT_EQ(tables[3], "mod_quadra_parameter CREATE");
    EXPECT_EQ(events[0]["userName"].get<std::string>().empty(), false);
}

// A plain TEST, because it needs two servers one after the other on the same folder file, where a
// fixture would give it one.
TEST(ModulesStorageTest, ChangesOutliveARestartOfTheServer)
{
    const FolderFile folder("modules");
    const ServerOptions options = folder.options();
    // Makes the fixture usable as an ordinary object: the using-declarations open its members to
    // this test.
    struct Fixture : EngineTest
    {
        explicit Fixture(const ServerOptions &options)
            : EngineTest({}, options)
        {}
        // GoogleTest declares `TestBody` pure virtual, so the struct could not be instantiated
        // without this empty one.
        void TestBody() override {}
        using EngineTest::send;
        using EngineTest::signInAdmin;
    };
    {
        // The braces end this server's life before the next one is built, so the second can only
        // know what was written to the file.
        Fixture before(options);
        before.signInAdmin();
        ASSERT_EQ(before.send("PUT", "/Module/Install", nullptr, {{"code", "MEAT"}}).status, 200);
        ASSERT_EQ(before.send("PUT", "/Module/Uninstall", nullptr, {{"code", "B2B"}}).status, 200);
        // One change of each kind is made: an installation, a removal and, here, a setting of a
        // module that is already on.
        json customs = before.send("GET", "/Module/Customs/Get").response()["parameters"];
        customs["carrier"] = "Geodis";
        ASSERT_EQ(before.send("PUT", "/Module/Customs/Update", customs).status, 200);
    }
    {
        Fixture after(options);
        after.signInAdmin();
        const json modules = after.send("GET", "/Module/GetAll").response();
        // The session is not carried over: the second server signs in afresh and must find all
        // three changes.
        EXPECT_EQ(modules["meat"]["enabled"], true);
        EXPECT_EQ(modules["b2b"]["enabled"], false);
        EXPECT_EQ(modules["customs"]["parameters"]["carrier"], "Geodis");
    }
}

} // namespace
} // namespace zavo::server::testing
