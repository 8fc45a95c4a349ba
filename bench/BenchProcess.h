// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

// Runs one measured operation in a forked child, so that every operation
// starts from the same small process: no heap left over from an earlier
// operation can hide what this one needs, and its peak resident memory is
// its own.
struct ChildMeasurement {
    bool succeeded = false;
    double seconds = 0;    // wall time of the operation alone
    double cpuSeconds = 0; // user and system time of the operation alone
    double peakBytes = 0;  // highest resident memory above the process at its start
};

ChildMeasurement MeasureInChild(const std::function<void()>& operation);

// Runs a program with `input` on its standard input and its output thrown
// away; the wall and cpu time from start to exit and its peak resident memory
// (whole process). Failed unless it exits with status 0.
ChildMeasurement MeasureCommand(const std::vector<std::string>& arguments, const std::string& input);

// Several runs of one operation as one: the median times and the highest
// peak; failed when any run failed.
ChildMeasurement Summarise(const std::vector<ChildMeasurement>& runs);

// Runs work in a forked child (for set-up whose heap must not stay behind in
// this process); false when it threw or died.
bool RunInChild(const std::function<void()>& work);
