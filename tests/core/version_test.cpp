/*
 * Checks that the package version is exactly three parts separated by dots, each an integer.
 */
#include "core/zavo_version.h"

#include <gtest/gtest.h>

TEST(PackageVersion, IsDottedTriple)
{
    const QStringList parts = zavo::packageVersion().split('.');
    ASSERT_EQ(parts.size(), 3);
    for (const QString &p : parts) {
        bool ok = false;
        p.toInt(&ok);
        EXPECT_TRUE(ok) << p.toStdString();
    }
}
