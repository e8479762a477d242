/*
 * Checks the configuration value and its shared instance, the culture name drawn from the package
 * locale, the cleaning of exception messages and the device identifier. The instance and the
 * locale belong to the whole process, so the tests that change them save the old value and set it
 * again as their last step.
 */
#include "core/zavo_config.h"

#include "core/zavo_platform_helper.h"
#include "extensions/zavo_exception_extension.h"
#include "translations/zavo_package_localizations.h"
#include "wait_for.h"

#include <gtest/gtest.h>

using namespace zavo;
using namespace zavo::test;

namespace {

ZavoConfig sample()
{
    return {"https://api", "ZAVO_ERP", "1.0.0", "F1", "tok", "user:dev"};
}

TEST(ZavoConfig, CopyWithReplacesOnlyGivenFields)
{
    const ZavoConfig base = sample();
    // The third argument is the token. An empty string counts as given and clears it, while
    // std::nullopt leaves a field as it was.
    const ZavoConfig signedOut = base.copyWith(std::nullopt, std::nullopt, QString(""));
    EXPECT_EQ(signedOut.zavoTokenValue, "");
    EXPECT_EQ(signedOut.apiUrl, base.apiUrl);
    EXPECT_EQ(signedOut.zavoId, base.zavoId);
    EXPECT_EQ(signedOut.applicationCode, base.applicationCode);
    EXPECT_EQ(signedOut.zavoApplicationVersion, base.zavoApplicationVersion);
    EXPECT_EQ(signedOut.deviceIdentifier, base.deviceIdentifier);

    EXPECT_EQ(base.copyWith(std::nullopt, std::nullopt).zavoId, "F1");
    // A null QString still fills the optional, so it replaces the value with an empty one.
    EXPECT_EQ(base.copyWith(std::nullopt, QString()).zavoId, "");
    EXPECT_EQ(base.copyWith(QString("https://other")).apiUrl, "https://other");
}

TEST(ZavoConfig, InstanceIsReplacedAsAWhole)
{
    // Taken before the replacement, as it could not be read back later.
    const ZavoConfig previous = ZavoConfig::instance();
    ZavoConfig::setInstance(sample());
    EXPECT_EQ(ZavoConfig::instance(), sample());
    ZavoConfig::setInstance(previous);
}

TEST(ZavoConfig, CultureNameFollowsThePackageLocale)
{
    const std::optional<QLocale> previous = ZavoPackageLocalizations::currentLocale();
    ZavoPackageLocalizations::setCurrentLocale(std::nullopt);
    // With no locale set, the name falls back to French of France.
    EXPECT_EQ(ZavoConfig::getCultureName(), "fr-FR");
    ZavoPackageLocalizations::setCurrentLocale(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(ZavoConfig::getCultureName(), "fr-FR");
    ZavoPackageLocalizations::setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(ZavoConfig::getCultureName(), "en-US");
    ZavoPackageLocalizations::setCurrentLocale(QLocale(QLocale::German, QLocale::Switzerland));
    EXPECT_EQ(ZavoConfig::getCultureName(), "de-CH");
    ZavoPackageLocalizations::setCurrentLocale(previous);
}

TEST(ZavoExceptionExtension, StripsOnlyALeadingExceptionPrefix)
{
    EXPECT_EQ(ZavoExceptionExtension::getMessage(std::runtime_error("Exception: boom")), "boom");
    EXPECT_EQ(ZavoExceptionExtension::getMessage(
                  std::runtime_error("SocketException: Connection refused")),
              "SocketException: Connection refused");
    // The prefix includes the space after the colon, so this text is left whole.
    EXPECT_EQ(ZavoExceptionExtension::getMessage(QString("Exception:x")), "Exception:x");
}

TEST(ZavoPlatformHelper, DeviceIdentifierIsUserColonMachine)
{
    QFuture<QString> identifier = ZavoPlatformHelper::getDeviceIdentifier();
    // The identifier arrives through a future, so its result is read only after the wait succeeds.
    ASSERT_TRUE(waitFor(identifier));
    EXPECT_TRUE(identifier.result().contains(u':'));
}

} // namespace
