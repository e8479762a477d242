#pragma once

// A theme switched as the user switches it, with the page or the dialog
// open: what is shown then must take the new theme's colours, not keep those
// it was built with.
#include "../ui/text_walk.h"
#include "notifier/app_theme_provider.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace zavo::testing {

// The texts `window` shows once the theme is switched to `dark`, those of
// the parts whose path holds `within` (all when empty). Waits up to 10 s
// for at least `least` of them: a busy machine may take a while to restyle
// and lay out again what the palette change touched.
inline QList<ShownText> textsAfterSwitch(QWidget *window,
                                         AppThemeProvider &theme,
                                         bool dark,
                                         const QString &within = {},
                                         int least = 0)
{
    theme.toggleTheme(dark);
    // The restyling some parts queue after the palette change.
    QTest::qWait(150);
    QList<ShownText> texts;
    // The callers check what came, with the texts in their message.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            texts.clear();
            for (const ShownText &text : shownTexts(window))
                if (within.isEmpty() || text.where.contains(within))
                    texts.append(text);
            return texts.size() >= least;
        },
        10000));
    return texts;
}

// Every text of `window` (of the parts whose path holds `within`) stands out
// from what is behind it (4.5:1) after a switch to each theme in turn; at
// least `least` texts are read each time. Ends in the light theme.
inline void expectReadableAcrossSwitches(QWidget *window,
                                         AppThemeProvider &theme,
                                         const std::string &where,
                                         int least,
                                         const QString &within = {})
{
    for (const bool dark : {true, false}) {
        const std::string stop = where + (dark ? ", switched to dark" : ", switched back to light");
        const QList<ShownText> texts = textsAfterSwitch(window, theme, dark, within, least);
        EXPECT_GE(texts.size(), least) << stop;
        for (const ShownText &text : texts)
            EXPECT_GE(text.contrast, 4.5) << stop << ": " << describe(text).toStdString();
    }
}

} // namespace zavo::testing
