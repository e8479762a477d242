#include "models/json/decode_budget.h"

#include "helpers/answer_limit.h"
#include "models/json/json_fwd.h"

namespace zavo::json {

namespace {
thread_local DecodeBudget *t_current = nullptr;
}

qint64 DecodeBudget::forOneAnswer()
{
    return 4 * maxAnswerBytes();
}

DecodeBudget::DecodeBudget(qint64 bytes)
    : m_bytes(bytes)
    , m_previous(t_current)
{
    t_current = this;
}

DecodeBudget::~DecodeBudget()
{
    t_current = m_previous;
}

DecodeBudget::Share::Share(DecodeBudget &budget)
    : m_previous(t_current)
{
    t_current = &budget;
}

DecodeBudget::Share::~Share()
{
    t_current = m_previous;
}

DecodeBudget *DecodeBudget::current()
{
    return t_current;
}

void DecodeBudget::charge(qint64 bytes)
{
    const qint64 spent = m_spent.fetch_add(bytes) + bytes;
    qint64 largest = m_largest.load(std::memory_order_relaxed);
    while (spent > largest && !m_largest.compare_exchange_weak(largest, spent)) {
    }
    if (spent > m_bytes) {
        m_exceeded = true;
        refuse();
    }
}

void DecodeBudget::refuse() const
{
    throw DecodeError("the answer would take more than " + std::to_string(m_bytes >> 20)
                      + " MB once read");
}

void DecodeBudget::refund(qint64 bytes)
{
    m_spent -= bytes;
}

void chargeRecords(std::size_t count, std::size_t recordSize)
{
    DecodeBudget *budget = DecodeBudget::current();
    if (!budget || count == 0)
        return;
    budget->charge(qint64(count) * qint64(recordSize));
}

} // namespace zavo::json
