#pragma once

// A check that what the process already holds would hide (a plug-in an
// earlier test loaded, a cache it filled) runs the test again alone, in a new
// process of the same test program, and takes its outcome.
#include <gtest/gtest.h>

namespace zavo::test {

// True in the process passesAloneInANewProcess() started.
bool isAloneInANewProcess();

// Runs the running test alone in a new process of this program; its output
// is in the failure message.
::testing::AssertionResult passesAloneInANewProcess();

} // namespace zavo::test
