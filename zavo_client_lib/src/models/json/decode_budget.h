#pragma once

// What decoding one answer may build: its JSON tree and the records read from
// it, counted as they are made. An answer's text is bounded as it arrives,
// but a tree costs up to 27 times its text ("[{},{},…]") and a record read
// from a few bytes ({"id": 1}) thousands of bytes, so a hostile answer
// within the bound could take tens of gigabytes.
#include <QtGlobal>

#include <atomic>
#include <cstddef>

namespace zavo::json {

class DecodeBudget
{
public:
    // The budget of one answer: four times the answer limit, which leaves a
    // document sent as Base64 at the limit, or a page of records of half of
    // it, room to be read.
    static qint64 forOneAnswer();

    // Counts against this budget what the current thread decodes until it
    // is destroyed.
    explicit DecodeBudget(qint64 bytes = forOneAnswer());
    ~DecodeBudget();
    DecodeBudget(const DecodeBudget &) = delete;
    DecodeBudget &operator=(const DecodeBudget &) = delete;

    // Another thread decoding part of the same answer counts against it too
    // while a Share lives on that thread.
    class Share
    {
    public:
        explicit Share(DecodeBudget &budget);
        ~Share();
        Share(const Share &) = delete;
        Share &operator=(const Share &) = delete;

    private:
        DecodeBudget *m_previous;
    };

    // The budget the current thread counts against, or none.
    static DecodeBudget *current();

    // Takes `bytes` from the budget; past it, raises a DecodeError and marks
    // the budget exceeded (a decoder may rethrow the error as its own).
    void charge(qint64 bytes);
    // Gives back what a tree that is freed took.
    void refund(qint64 bytes);

    bool exceeded() const { return m_exceeded.load(); }
    // Raises the DecodeError of a budget run out.
    [[noreturn]] void refuse() const;
    // The most that was taken at once.
    qint64 largestSpent() const { return m_largest.load(); }

private:
    qint64 m_bytes;
    std::atomic<qint64> m_spent{0};
    std::atomic<qint64> m_largest{0};
    std::atomic<bool> m_exceeded{false};
    DecodeBudget *m_previous;
};

// Counts `count` records of `recordSize` bytes against the current thread's
// budget, if it has one, before they are made.
void chargeRecords(std::size_t count, std::size_t recordSize);

} // namespace zavo::json
