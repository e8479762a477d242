#pragma once

// A check that what the process already holds would hide (a plug-in an
// earlier test loaded, a cache it filled) runs the test again alone, in a new
// process of the same test program, and takes its outcome.
#include <QByteArray>

#include <gtest/gtest.h>

namespace zavo::test {

// True in the process passesAloneInANewProcess() started.
bool isAloneInANewProcess();

// Runs the running test alone in a new process of this program; its output
// is in the failure message.
::testing::AssertionResult passesAloneInANewProcess();

// How the running test, alone in a new process of this program, ended that
// process: for a check on what a program prints as it ends.
struct NewProcessRun
{
    bool timedOut = false; // killed after the wait
    bool ended = false;    // by itself, without a crash
    int exitCode = -1;
    QByteArray output; // its standard output and error, merged
};
NewProcessRun runAloneInANewProcess();

} // namespace zavo::test
