#pragma once

// What the style draws of a label in which it reads mnemonics (a push button,
// a check box, a radio): "&&" as "&", an "&" before another character as
// nothing.
#include <QString>

namespace zavo::test {

inline QString drawnWithMnemonics(const QString &label)
{
    QString shown;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label.at(i) == QLatin1Char('&') && i + 1 < label.size())
            ++i;
        shown += label.at(i);
    }
    return shown;
}

} // namespace zavo::test
