#pragma once

// Where a process's anonymous memory lies, for the memory benchmark and tests: the
// allocator's arenas as malloc_info reports them (each arena's pages and the
// free room inside them) and the anonymous pages of each mapping of
// /proc/self/smaps, so that two moments can be compared mapping by mapping.

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace zavo::testing {

// What the allocator has handed out and not been given back, in bytes.
inline long long blocksInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

struct ArenaFigures
{
    long systemKb = 0; // pages the arena holds
    long freeKb = 0;   // free chunks inside them (bins and fast bins)
};

// One entry per malloc arena, the main one first.
inline std::vector<ArenaFigures> mallocArenas()
{
    char *text = nullptr;
    std::size_t size = 0;
    FILE *stream = open_memstream(&text, &size);
    if (!stream)
        return {};
    malloc_info(0, stream);
    std::fclose(stream);
    const QString xml = QString::fromUtf8(text, qsizetype(size));
    std::free(text);

    std::vector<ArenaFigures> arenas;
    static const QRegularExpression heap(QStringLiteral("<heap nr=\"\\d+\">(.*?)</heap>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression freeRoom(
        QStringLiteral("<total type=\"(?:fast|rest)\" count=\"\\d+\" size=\"(\\d+)\"/>"));
    static const QRegularExpression current(
        QStringLiteral("<system type=\"current\" size=\"(\\d+)\"/>"));
    for (auto it = heap.globalMatch(xml); it.hasNext();) {
        const QString body = it.next().captured(1);
        ArenaFigures arena;
        for (auto f = freeRoom.globalMatch(body); f.hasNext();)
            arena.freeKb += f.next().captured(1).toLong() / 1024;
        arena.systemKb = current.match(body).captured(1).toLong() / 1024;
        arenas.push_back(arena);
    }
    return arenas;
}

// Anonymous kB of each mapping, keyed by where it starts, its rights and its
// name (the brk heap and the arenas' heaps grow and shrink in place).
using MappingAnon = std::map<QByteArray, long>;

inline MappingAnon anonymousByMapping()
{
    MappingAnon mappings;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return mappings;
    QByteArray current;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 5 && words[0].contains('-') && !words[0].endsWith(':')) {
            current = words[0].left(words[0].indexOf('-')) + ' ' + words[1] + ' '
                      + (words.size() > 5 ? words[5] : "");
        } else if (line.startsWith("Anonymous:") && words.size() >= 2) {
            const long kb = words[1].toLong();
            if (kb > 0)
                mappings[current] += kb;
        }
    }
    return mappings;
}

// The mappings whose anonymous pages grew most from `before` to `after`, one
// line each, and the sum of every growth and shrinkage.
inline void printMappingGrowth(const MappingAnon &before, const MappingAnon &after, int lines)
{
    std::vector<std::pair<long, QByteArray>> changes;
    long grown = 0;
    long shrunk = 0;
    for (const auto &[key, kb] : after) {
        const auto was = before.find(key);
        const long change = kb - (was == before.end() ? 0 : was->second);
        if (change != 0)
            changes.emplace_back(change, key);
    }
    for (const auto &[key, kb] : before)
        if (!after.contains(key))
            changes.emplace_back(-kb, key);
    for (const auto &change : changes)
        (change.first > 0 ? grown : shrunk) += change.first;
    std::sort(changes.begin(), changes.end(), [](const auto &a, const auto &b) {
        return a.first > b.first;
    });
    std::printf("anonymous pages by mapping: %+ld kB grown, %+ld kB shrunk, in %zu mappings\n",
                grown,
                shrunk,
                changes.size());
    for (int i = 0; i < lines && i < int(changes.size()); ++i)
        std::printf("  %+7ld kB  %s\n", changes[i].first, changes[i].second.constData());
}

inline void printArenas(const std::vector<ArenaFigures> &arenas)
{
    long system = 0;
    long room = 0;
    for (const ArenaFigures &arena : arenas) {
        system += arena.systemKb;
        room += arena.freeKb;
    }
    std::printf("  arenas %zu: %ld kB held, %ld kB free inside;", arenas.size(), system, room);
    for (const ArenaFigures &arena : arenas)
        std::printf(" %ld/%ld", arena.systemKb, arena.freeKb);
    std::printf("\n");
}

} // namespace zavo::testing
