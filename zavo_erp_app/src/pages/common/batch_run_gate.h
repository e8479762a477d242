#pragma once

// The state of a batch run behind a screen's start button: a run cannot start
// while one runs, and a finished run must be reset (the user changes what the
// run works on) before the button starts another. Pressing the button twice
// therefore never sends the run's requests twice.
namespace zavo {

class BatchRunGate
{
public:
    enum class State { idle, running, finished };

    State state() const { return m_state; }
    bool canStart() const { return m_state == State::idle; }
    bool isRunning() const { return m_state == State::running; }
    bool isFinished() const { return m_state == State::finished; }

    // True when the run may go; the gate is then running.
    bool tryStart()
    {
        if (m_state != State::idle)
            return false;
        m_state = State::running;
        return true;
    }
    void finish()
    {
        if (m_state == State::running)
            m_state = State::finished;
    }
    // A finished run is forgotten; a running one is not interrupted.
    void reset()
    {
        if (m_state == State::finished)
            m_state = State::idle;
    }

private:
    State m_state = State::idle;
};

} // namespace zavo
