#pragma once

// A text shown as its characters are, not as its control characters would
// draw it: a name holding a right-to-left override ("fdp\u202Egnp.exe"
// drawn as "fdpexe.png") or a NUL cannot pass for another name. Every
// control character but the tab and the line breaks, and every invisible
// format character (the bidirectional controls, zero-width spaces, the byte
// order mark...), is shown as "⟦U+XXXX⟧". The joiners that scripts and
// emoji need (U+200C, U+200D) and the tags of flag emoji stay as they are.
#include <QString>

namespace zavo {

QString visibleText(const QString &text);

// A text for a widget that takes "&" as the mark of an Alt shortcut (a push
// button, a check box, a radio, a tool button, a tab, a group box): each "&"
// doubled, so "Dupont & Fils" is shown as typed and makes no shortcut.
QString asTypedOnMnemonicWidget(const QString &text);

// A character of printable Latin-1, which is always shown as itself: the
// bulk of every text, told without the Unicode tables (the soft hyphen,
// U+00AD, is an invisible format character).
constexpr bool isPlainLatin1(char32_t c)
{
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF && c != 0xAD);
}

} // namespace zavo
