#include "integration_fixture.h"
#include "services/configuration/configuration_service.h"
#include "services/core/folder_health_service.h"
#include "services/core/maintenance_service.h"

namespace zavo::testing {
namespace {

template<class T>
ZavoResponseDTO<T> await(QFuture<ZavoResponseDTO<T>> future)
{
    EXPECT_TRUE(zavo::test::waitFor(future, std::chrono::seconds(10)));
    return future.isFinished() ? future.result() : ZavoResponseDTO<T>{};
}

template<class T>
QString causeOf(const ZavoResponseDTO<T> &envelope)
{
    return envelope.error && envelope.error->errorCause ? envelope.error->errorCause->errorCode
                                                        : QString();
}

class ClientServicesTest : public LocalServerTest
{
protected:
    void SetUp() override
    {
        LocalServerTest::SetUp();
        if (!IsSkipped()) {
            ASSERT_TRUE(signIn());
        }
    }
};

TEST_F(ClientServicesTest, HealthProbeMarksTheServerUpAndAnUnknownAddressDown)
{
    const auto up = await(FolderHealthService::checkApiExist(m_server->baseUrl()));
    ASSERT_FALSE(up.error) << up.getErrorMessage().toStdString();
    EXPECT_EQ(up.response, true);

    const auto notZavo = await(FolderHealthService::checkApiExist(m_server->baseUrl() + "/nowhere"));
    EXPECT_TRUE(notZavo.error);
    EXPECT_FALSE(notZavo.response.value_or(false));
}

TEST_F(ClientServicesTest, MaintenanceIsReportedAndBlocksEveryOtherEndpoint)
{
    EXPECT_EQ(await(MaintenanceService::isInMaintenance()).response, false);
    admin("/_Test/Maintenance", R"({"enabled": true})");
    EXPECT_EQ(await(MaintenanceService::isInMaintenance()).response, true);
    const auto blocked = await(ConfigurationService::getSaleConfigs());
    EXPECT_FALSE(blocked.isMaintenance());
    EXPECT_EQ(await(FolderHealthService::checkApiExist(m_server->baseUrl())).response, true);
    admin("/_Test/Maintenance", R"({"enabled": false})");
    EXPECT_TRUE(await(ConfigurationService::getSaleConfigs()).isMaintenance());
}

TEST_F(ClientServicesTest, EveryConfigurationAreaDecodesWithItsRows)
{
    struct Area
    {
        const char *name;
        QFuture<ZavoResponseDTO<QList<Configuration>>> (*read)();
        const char *key;
    };
    const Area areas[] = {
        {"input", &ConfigurationService::getInputsConfigs, "product.code_input_type"},
        {"input types", &ConfigurationService::getInputsTypeConfigs, "sale.input.type"},
        {"sale", &ConfigurationService::getSaleConfigs, "sale.lot_substitution"},
        {"arrival", &ConfigurationService::getArrivalConfigs, "arrival.input_change_base_tariff"},
        {"accounting", &ConfigurationService::getAccountingConfigs, "accounting.account.size"},
        {"ai", &ConfigurationService::getAiConfigs, "ai.invoice.extraction_instructions"},
        {"columns", &ConfigurationService::getColumnsConfigs, "product.columns"},
        {"delivery",
         &ConfigurationService::getDeliveryConfigs,
         "delivery.show_all_deliverers_rounds"},
        {"security", &ConfigurationService::getSecurityConfigs, "user.token.timeout"},
    };
    for (const auto &area : areas) {
        const auto rows = await(area.read());
        ASSERT_FALSE(rows.error) << area.name << ": " << rows.getErrorMessage().toStdString();
        ASSERT_TRUE(rows.response) << area.name;
        EXPECT_TRUE(Configuration::get(*rows.response, area.key)) << area.name;
    }
    const auto single = await(
        ConfigurationService::getConfigurationByKey("accounting.account.size"));
    ASSERT_TRUE(single.response);
    EXPECT_EQ(single.response->value, QString("8"));
}

TEST_F(ClientServicesTest, SettingsAreSavedOneByOneAndInBulk)
{
    const auto one = await(
        ConfigurationService::updateConfiguration("product.columns", "code&name #1"));
    ASSERT_TRUE(one.response) << one.getErrorMessage().toStdString();
    EXPECT_EQ(one.response->value, QString("code&name #1"));
    EXPECT_EQ(await(ConfigurationService::getConfigurationByKey("product.columns")).response->value,
              QString("code&name #1"));

    const auto bulk = await(ConfigurationService::updateConfigurations(
        {{"sale.history_delay_days", "45"}, {"user.token.timeout", "30"}}));
    ASSERT_TRUE(bulk.response) << bulk.getErrorMessage().toStdString();
    EXPECT_EQ(bulk.response->size(), 2);
    const auto security = await(ConfigurationService::getSecurityConfigs());
    EXPECT_EQ(Configuration::get(*security.response, "user.token.timeout")->value, QString("30"));
    const auto empty = await(ConfigurationService::updateConfigurations({}));
    ASSERT_TRUE(empty.response);
    EXPECT_TRUE(empty.response->isEmpty());
}

TEST_F(ClientServicesTest, LanguagesAreListedCreatedRenamedAndDeleted)
{
    const auto before = await(ConfigurationService::getLanguages());
    ASSERT_TRUE(before.response) << before.getErrorMessage().toStdString();
    const qint64 count = before.response->totalListCount;
    EXPECT_GE(count, 3);

    const auto created = await(ConfigurationService::createLanguage(LanguageCreate{"Italiano"}));
    ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    EXPECT_GT(created.response->identifier, 0);
    const auto renamed = await(
        ConfigurationService::updateLanguage(LanguageUpdate{created.response->id, "Italian"}));
    ASSERT_TRUE(renamed.response);
    EXPECT_EQ(renamed.response->name, QString("Italian"));
    EXPECT_EQ(renamed.response->identifier, created.response->identifier);
    EXPECT_EQ(await(ConfigurationService::deleteLanguage(created.response->id)).response, true);
    EXPECT_EQ(await(ConfigurationService::getLanguages()).response->totalListCount, count);

    const auto missing = await(ConfigurationService::deleteLanguage(99999));
    EXPECT_TRUE(missing.error);
}

TEST_F(ClientServicesTest, PortalSettingsAndProductModulesRoundTrip)
{
    const auto before = await(ConfigurationService::getCrmConfiguration());
    ASSERT_TRUE(before.response) << before.getErrorMessage().toStdString();
    CRMConfigurationUpdate update;
    update.displayTaxDetails = false;
    update.displayTariffDetails = true;
    update.limitDeliveryDate = CRMConfiguration::kWarning;
    update.canChangePrice = true;
    update.canLineQuantityBeZero = true;
    update.canSetIsFreeInLine = false;
    const auto saved = await(ConfigurationService::updateCrmConfiguration(update));
    ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    EXPECT_EQ(saved.response->canChangePrice, true);
    EXPECT_EQ(saved.response->id, before.response->id);
    EXPECT_EQ(await(ConfigurationService::getCrmConfiguration()).response, saved.response);

    const auto modules = await(ConfigurationService::getActivatedProductModuleList());
    ASSERT_TRUE(modules.response) << modules.getErrorMessage().toStdString();
    // The demo's seafood and alcohol modules define products.
    ASSERT_EQ(modules.response->totalListCount, 2);
    QStringList codes;
    for (const ProductAttributeModel &model : modules.response->dataList) {
        codes << model.code;
        EXPECT_TRUE(model.isProductDefinition) << model.code.toStdString();
    }
    codes.sort();
    EXPECT_EQ(codes, QStringList({"ALCOHOL", "FISH"}));
}

TEST_F(ClientServicesTest, AnExpiredSessionComesBackAsTokenInvalid)
{
    admin("/_Test/Clock", R"({"offsetSeconds": 100000})");
    const auto expired = await(ConfigurationService::getSaleConfigs());
    admin("/_Test/Clock", R"({"offsetSeconds": 0})");
    EXPECT_FALSE(expired.isLogged());
    EXPECT_EQ(causeOf(expired), QString("TOKEN_INVALID"));
}

} // namespace
} // namespace zavo::testing
