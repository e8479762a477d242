// The module provider: which modules read as active, what each write keeps,
// the settings it hands to screens and when it notifies.
#include "notifier/providers/module_provider.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace zavo {
namespace {

// Parameters keep their defaults, so two modules built with the same arguments differ only in what
// a test changes afterwards.
template<class M>
M providerModule(const char *code, bool enabled)
{
    M module;
    module.id = 1;
    module.code = QString::fromLatin1(code);
    module.enabled = enabled;
    module.type = QStringLiteral("SALE");
    return module;
}

// Kept by hand: a new code has to be added here, or the loop over this list will pass it by.
const QList<ModuleCode> kEveryModuleCode{ModuleCode::fish,
                                         ModuleCode::alcohol,
                                         ModuleCode::meat,
                                         ModuleCode::customs,
                                         ModuleCode::supplyInput,
                                         ModuleCode::b2b,
                                         ModuleCode::quadra};

TEST(ProvidersModules, BeforeAnyLoadNoModuleIsActiveAndNoSettingIsGiven)
{
    ModuleProvider provider;
    // The starting value equals a default AllModules, in which no module is present.
    EXPECT_EQ(provider.modules(), AllModules{});
    for (ModuleCode code : kEveryModuleCode)
        EXPECT_FALSE(provider.isActive(code)) << moduleCodeText(code).toStdString();
    EXPECT_FALSE(provider.alcoholBaseTariffTaxIncluded());
    EXPECT_FALSE(provider.supplyInputBaseMargin());
    EXPECT_FALSE(provider.supplyInputAppUrl());
}

TEST(ProvidersModules, ACatalogueReplacesTheWholeValueAndNotifiesOnce)
{
    ModuleProvider provider;
    QSignalSpy changed(&provider, &ModuleProvider::changed);
    AllModules first;
    first.fish = providerModule<FishModule>("FISH", true);
    first.customs = providerModule<CustomsModule>("CUSTOMS", false);
    provider.applyAllModules(first);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(provider.isActive(ModuleCode::fish));
    // Installed, not enabled: read as not installed.
    EXPECT_FALSE(provider.isActive(ModuleCode::customs));

    // Holds only quadra. Fish was active before, so its turning inactive shows that the catalogue
    // is replaced and not merged.
    AllModules second;
    second.quadra = providerModule<QuadraModule>("QUADRA", true);
    provider.applyAllModules(second);
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(provider.modules(), second);
    EXPECT_FALSE(provider.isActive(ModuleCode::fish));
    EXPECT_TRUE(provider.isActive(ModuleCode::quadra));
}

TEST(ProvidersModules, EachSetterReplacesItsOwnModuleAndKeepsTheSixOthers)
{
    // Mixes enabled, disabled and absent modules, so the setters are tried on each kind of
    // starting state.
    AllModules start;
    start.fish = providerModule<FishModule>("FISH", true);
    start.b2b = providerModule<B2bModule>("B2B", false);
    start.supplyInput = providerModule<SupplyInputModule>("SUPPLY_INPUT", true);

    struct Case
    {
        const char *name;
        std::function<void(ModuleProvider &)> write;
        // Makes the same change on a plain copy of the starting value. Comparing whole values then
        // also covers the modules the setter must leave alone.
        std::function<void(AllModules &)> expected;
    };
    const auto alcohol = providerModule<AlcoholModule>("ALCOHOL", true);
    const auto b2b = providerModule<B2bModule>("B2B", true);
    const auto quadra = providerModule<QuadraModule>("QUADRA", false);
    auto supply = providerModule<SupplyInputModule>("SUPPLY_INPUT", true);
    // Without this margin the module would equal the one already in the starting value, and a
    // setter that did nothing would go unnoticed.
    supply.parameters.baseMargin = 31.5;
    const std::vector<Case> cases{
        {"alcohol, absent before",
         [&](ModuleProvider &p) { p.setAlcoholModule(alcohol); },
         [&](AllModules &m) { m.alcohol = alcohol; }},
        {"b2b, disabled before",
         [&](ModuleProvider &p) { p.setB2bModule(b2b); },
         [&](AllModules &m) { m.b2b = b2b; }},
        {"quadra, absent before",
         [&](ModuleProvider &p) { p.setQuadraModule(quadra); },
         [&](AllModules &m) { m.quadra = quadra; }},
        {"supply input, replaced",
         [&](ModuleProvider &p) { p.setSupplyInputModule(supply); },
         [&](AllModules &m) { m.supplyInput = supply; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModuleProvider provider;
        provider.applyAllModules(start);
        // The spy is created after the catalogue is applied, so the one signal counted is the
        // setter's own.
        QSignalSpy changed(&provider, &ModuleProvider::changed);
        c.write(provider);
        AllModules expected = start;
        c.expected(expected);
        EXPECT_EQ(provider.modules(), expected);
        EXPECT_EQ(changed.size(), 1);
    }

    // A null member stays null when another module is set.
    ModuleProvider provider;
    // This provider never received a catalogue: setting one module must not create the others.
    provider.setB2bModule(b2b);
    EXPECT_TRUE(provider.isActive(ModuleCode::b2b));
    EXPECT_FALSE(provider.modules().fish || provider.modules().alcohol || provider.modules().customs
                 || provider.modules().supplyInput || provider.modules().meat
                 || provider.modules().quadra);
}

// A setting needs more than a stored value: its module must be enabled too. The modules are first
// given with values but disabled, then given again with only the flag changed.
TEST(ProvidersModules, SettingsAreGivenOnlyWhileTheirModuleIsActive)
{
    auto supply = providerModule<SupplyInputModule>("SUPPLY_INPUT", false);
    supply.parameters.baseMargin = 25;
    supply.parameters.appUrl = QStringLiteral("https://appro.example");
    auto alcohol = providerModule<AlcoholModule>("ALCOHOL", false);
    alcohol.parameters.baseTariffTaxIncluded = true;

    ModuleProvider provider;
    provider.setSupplyInputModule(supply);
    provider.setAlcoholModule(alcohol);
    // The margin of 25, the address and the tax flag are all filled in, yet none is handed out
    // while the modules are disabled.
    EXPECT_FALSE(provider.supplyInputBaseMargin());
    EXPECT_FALSE(provider.supplyInputAppUrl());
    EXPECT_FALSE(provider.alcoholBaseTariffTaxIncluded());

    supply.enabled = true;
    alcohol.enabled = true;
    provider.setSupplyInputModule(supply);
    provider.setAlcoholModule(alcohol);
    // The same parameters now come through, so being disabled hid them without losing them.
    EXPECT_EQ(provider.supplyInputBaseMargin(), 25.0);
    EXPECT_EQ(provider.supplyInputAppUrl(), QStringLiteral("https://appro.example"));
    EXPECT_TRUE(provider.alcoholBaseTariffTaxIncluded());

    // A blank address builds no link.
    supply.parameters.appUrl = QStringLiteral("  ");
    // The module is still enabled here, so it is the two spaces alone that make the address count
    // as none.
    provider.setSupplyInputModule(supply);
    EXPECT_FALSE(provider.supplyInputAppUrl());
}

} // namespace
} // namespace zavo
