#pragma once

// Lends the spare width of list columns to the columns whose texts need it.
#include <QList>

#include <algorithm>
#include <array>
#include <utility>

namespace zavo {

struct ColumnNeed
{
    double given = 0;   // the width the column's class gives it
    double least = 0;   // what its heading, codes, numbers and chips need: never cut
    double natural = 0; // what all its shown texts need, sentences included
    bool flexible = false; // lends and takes; a technical column does neither
    bool fixed = false;    // a width set by its page: takes only what its codes need,
                           // and lends only for what another must show whole
};

// The widths after the columns that need more than they are given take it
// from the flexible columns that need less, each lending no more than its
// spare width and each taking in proportion to what it lacks; first for
// what must show whole, then for the sentences that would otherwise be cut
// with an ellipsis. When the flexible columns have no more to lend for what
// must show whole, the columns of a width their page set lend what they
// have beyond their own needs. The total is kept.
QList<double> balancedColumnWidths(const QList<ColumnNeed> &columns);

// The rows of the few largest width guesses offered: the cells of a column
// worth measuring. A guess sums the characters' advances, which kerning and
// shaping change by a pixel or two, so the widest text is among the kept
// ones unless more than kKept others are guessed at least as wide (and then
// those are within that pixel or two of it). Ties keep the first rows.
class WidestGuesses
{
public:
    static constexpr int kKept = 8;

    void offer(int row, double guess)
    {
        if (m_count == kKept && guess <= m_kept[kKept - 1].second)
            return;
        int at = std::min(m_count, kKept - 1);
        if (m_count < kKept)
            ++m_count;
        while (at > 0 && m_kept[at - 1].second < guess) {
            m_kept[at] = m_kept[at - 1];
            --at;
        }
        m_kept[at] = {row, guess};
    }
    QList<int> rows() const
    {
        QList<int> out;
        for (int i = 0; i < m_count; ++i)
            out.append(m_kept[i].first);
        return out;
    }
    bool holds(int row) const
    {
        return std::any_of(m_kept.begin(), m_kept.begin() + m_count, [row](const auto &kept) {
            return kept.first == row;
        });
    }

private:
    std::array<std::pair<int, double>, kKept> m_kept{};
    int m_count = 0;
};

} // namespace zavo
