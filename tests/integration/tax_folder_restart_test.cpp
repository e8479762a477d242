// A rate written through the tax service is in the folder file: the local
// server started again on the same file lists it with its regimes and unit.
#include "integration_fixture.h"
#include "services/tax/tax_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace zavo::testing {
namespace {

// The suite runs a server on its own folder file, so that it can be replaced halfway through a
// test while the file stays.
class TaxFolderRestartTest : public LocalServerTest
{
protected:
    static QString folderFile()
    {
        // The process id keeps test programs running side by side apart, yet stays the same within
        // one run, so restart() finds the same file.
        return QDir::temp().filePath(
            QStringLiteral("zavo-tax-restart-%1.sqlite").arg(QCoreApplication::applicationPid()));
    }
    static QStringList arguments()
    {
        return QStringList{"--db", folderFile(), "--test-admin"} + demoFolder();
    }
    static void SetUpTestSuite()
    {
        QFile::remove(folderFile());
        m_server = std::make_unique<LocalServerProcess>();
        m_started = m_server->start(arguments());
    }
    static void TearDownTestSuite()
    {
        // The server goes first, so that its file is no longer in use when it is removed.
        m_server.reset();
        QFile::remove(folderFile());
    }
    static void restart()
    {
        // The assignment destroys the previous server object before start() runs on the new one.
        m_server = std::make_unique<LocalServerProcess>();
        ASSERT_TRUE(m_server->start(arguments())) << m_server->standardError().toStdString();
        // The new server may have another address, so the client's configuration is copied,
        // pointed at it and set again.
        ZavoConfig config = ZavoConfig::instance();
        config.apiUrl = m_server->baseUrl();
        ZavoConfig::setInstance(config);
    }
};

TEST_F(TaxFolderRestartTest, ARateAddedBeforeARestartIsListedAfterIt)
{
    ASSERT_TRUE(signIn());
    TaxRateCreate body = TaxRateCreate::create();
    body.thirdPartyApplianceId = 2;
    body.productApplianceId = 3;
    body.unitId = 1;
    // 8.125 is exact in binary, so the later comparison needs no tolerance.
    body.value = 8.125;
    const auto created = awaited(TaxService::createRate(body));
    ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();

    restart();
    // A failed ASSERT inside restart() leaves only that function, so the test must stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(signIn());
    TaxRateFilter filter;
    filter.page = 1;
    filter.taxId = 3;
    filter.thirdPartyApplianceId = 2;
    filter.productApplianceId = 3;
    const auto rates = awaited(TaxService::getRates(filter));
    ASSERT_TRUE(rates.response) << rates.getErrorMessage().toStdString();
    // A single row also shows that this pair of regimes had no other rate.
    ASSERT_EQ(rates.response->dataList.size(), 1);
    const TaxRate &kept = rates.response->dataList.first();
    EXPECT_EQ(kept.id, created.response->id);
    EXPECT_EQ(kept.value, 8.125);
    EXPECT_EQ(kept.startDate, body.startDate.toLocal());
    ASSERT_TRUE(kept.productAppliance);
    EXPECT_EQ(kept.productAppliance->code, "VDN");
    ASSERT_TRUE(kept.unit);
    EXPECT_EQ(kept.unit->code, "HL");
}

} // namespace
} // namespace zavo::testing
