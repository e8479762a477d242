#include "models/zavo_dto/parallel_page_decode.h"

#include <QThread>

#include <algorithm>
#include <system_error>
#include <thread>

namespace zavo::json::detail {

namespace {

// Records nested deeper than this leave the page to the whole decode, whose
// parser counts the envelope's levels too.
constexpr int kDeepestRecord = 48;

class Scanner
{
public:
    explicit Scanner(QByteArrayView text)
        : m_text(text)
    {}

    qsizetype at() const { return m_at; }
    void seek(qsizetype at) { m_at = at; }
    bool atEnd() const { return m_at >= m_text.size(); }
    char peek() const { return atEnd() ? '\0' : m_text[m_at]; }

    void skipSpace()
    {
        while (!atEnd()) {
            const char c = m_text[m_at];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++m_at;
        }
    }

    bool take(char c)
    {
        skipSpace();
        if (peek() != c)
            return false;
        ++m_at;
        return true;
    }

    // A key as written between its quotes; nullopt for a key with an escape.
    std::optional<QByteArrayView> plainKey()
    {
        skipSpace();
        const qsizetype start = m_at;
        if (!skipString())
            return std::nullopt;
        const QByteArrayView key = m_text.sliced(start + 1, m_at - start - 2);
        if (key.contains('\\'))
            return std::nullopt;
        return key;
    }

    // Steps over one value; false when the text does not scan or nests
    // deeper than `depthLeft`.
    bool skipValue(int depthLeft)
    {
        skipSpace();
        const char c = peek();
        if (c == '"')
            return skipString();
        if (c != '{' && c != '[') {
            const qsizetype start = m_at;
            while (!atEnd()) {
                const char d = m_text[m_at];
                if (d == ',' || d == '}' || d == ']' || d == ' ' || d == '\t' || d == '\n'
                    || d == '\r')
                    break;
                ++m_at;
            }
            return m_at > start;
        }
        int depth = 0;
        while (!atEnd()) {
            const char d = m_text[m_at];
            if (d == '"') {
                if (!skipString())
                    return false;
                continue;
            }
            ++m_at;
            if (d == '{' || d == '[') {
                if (++depth > depthLeft)
                    return false;
            } else if (d == '}' || d == ']') {
                if (--depth == 0)
                    return true;
            }
        }
        return false;
    }

private:
    bool skipString()
    {
        if (peek() != '"')
            return false;
        ++m_at;
        while (!atEnd()) {
            const char c = m_text[m_at++];
            if (c == '\\')
                ++m_at;
            else if (c == '"')
                return true;
        }
        return false;
    }

    QByteArrayView m_text;
    qsizetype m_at = 0;
};

// Walks the members of the object whose '{' comes next: `member` gets each
// key with the scanner before its value, and either reads the value itself
// (true) or leaves it to be stepped over (false). `member` may refuse the
// object by setting `failed`.
template<class Member>
bool walkMembers(Scanner &scan, int depthLeft, bool &failed, Member &&member)
{
    if (!scan.take('{'))
        return false;
    if (scan.take('}'))
        return true;
    do {
        const auto name = scan.plainKey();
        if (!name || !scan.take(':'))
            return false;
        scan.skipSpace();
        if (!member(*name) && !scan.skipValue(depthLeft))
            return false;
        if (failed)
            return false;
    } while (scan.take(','));
    return scan.take('}');
}

// The records' places are counted by steps of this many.
constexpr qint64 kCountedPlaces = 4096;

// The records of the "dataList" array that comes next, and where it ends.
bool readRecords(Scanner &scan, PageRecords &page, PageCharges *charges)
{
    if (!scan.take('['))
        return false;
    if (scan.take(']'))
        return true;
    do {
        scan.skipSpace();
        const qsizetype start = scan.at();
        if (scan.peek() != '{' || !scan.skipValue(kDeepestRecord))
            return false;
        if (charges && page.records.size() % kCountedPlaces == 0)
            charges->take(kCountedPlaces * qint64(sizeof(page.records[0])));
        page.records.emplace_back(start, scan.at() - start);
    } while (scan.take(','));
    return scan.take(']');
}

} // namespace

std::optional<PageRecords> splitPageRecords(QByteArrayView body, PageCharges *charges)
{
    // One pass over the text: the "response" object is walked, not stepped
    // over, and so is its "dataList".
    Scanner scan(body);
    PageRecords page;
    bool failed = false;
    int responses = 0;
    int lists = 0;
    qsizetype listStart = 0;
    qsizetype listEnd = 0;
    const bool scanned = walkMembers(scan, kDeepestRecord + 3, failed, [&](QByteArrayView key) {
        if (key != "response")
            return false;
        if (++responses > 1 || scan.peek() != '{') {
            failed = true;
            return true;
        }
        failed = !walkMembers(scan, kDeepestRecord + 2, failed, [&](QByteArrayView inner) {
            if (inner != "dataList")
                return false;
            listStart = scan.at();
            if (++lists > 1 || !readRecords(scan, page, charges))
                failed = true;
            listEnd = scan.at();
            return true;
        }) || failed;
        return true;
    });
    scan.skipSpace();
    if (!scanned || failed || lists != 1 || !scan.atEnd())
        return std::nullopt;
    page.envelope.reserve(listStart + 2 + (body.size() - listEnd));
    page.envelope.append(body.first(listStart));
    page.envelope.append("[]");
    page.envelope.append(body.sliced(listEnd));
    return page;
}

void runSpread(std::size_t count, const std::function<void(std::size_t)> &work)
{
    const std::size_t cores = std::max(1, QThread::idealThreadCount());
    const std::size_t threads = std::min<std::size_t>({cores, 4, count});
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<std::size_t> next = 0;
    auto drain = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    try {
        for (std::size_t i = 1; i < threads; ++i)
            helpers.emplace_back(drain);
    } catch (const std::system_error &) {
        // Fewer threads: the ones started and this one share the work.
    }
    drain();
    for (std::thread &helper : helpers)
        helper.join();
}

} // namespace zavo::json::detail
