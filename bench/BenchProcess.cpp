// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A field of /proc/self/status in bytes ("VmHWM:   1234 kB"); 0 when absent.
double StatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon keeps a longer field name with the same beginning from matching. stod skips
        // the blanks and stops at the unit, so "1234 kB" gives 1263616.
        if (line.rfind(field + ":", 0) == 0)
            return 1024.0 * std::stod(line.substr(field.size() + 1));
    }
    return 0;
}

// Lowers the high-water mark to the present resident size. Where the kernel
// refuses, the mark a fresh fork starts with is the same thing.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// User and system time together.
double CpuSeconds(const rusage& usage)
{
    const auto seconds = [](const timeval& time) { return time.tv_sec + 1e-6 * time.tv_usec; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double CpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return CpuSeconds(usage);
}

// Makes a single call and treats a partial write as failure.
bool WriteAll(int fd, const void* data, std::size_t size)
{
    return ::write(fd, data, size) == static_cast<ssize_t>(size);
}

bool ReadAll(int fd, void* data, std::size_t size) { return ::read(fd, data, size) == static_cast<ssize_t>(size); }

// Runs body in a child that reports a ChildMeasurement through a pipe.
ChildMeasurement ForkAndReport(const std::function<ChildMeasurement()>& body)
{
    // Empties the output buffers first, so the child does not inherit pending text that could be
    // printed twice.
    std::fflush(nullptr);
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ChildMeasurement result;
        try {
            result = body();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "storage_bench: %s\n", error.what());
        }
        // _exit: the parent's static objects are not the child's to destroy.
        ::_exit(WriteAll(channel[1], &result, sizeof result) ? 0 : 1);
    }
    ::close(channel[1]);
    ChildMeasurement result;
    // The parent's own write end is closed by now, so a child that dies without reporting makes
    // this read return 0 instead of waiting for ever.
    const bool received = child > 0 && ReadAll(channel[0], &result, sizeof result);
    ::close(channel[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    // A result counts only if it arrived whole and the child also ended normally with status 0.
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return result;
}

// Sorts its own copy. For an even number of values it takes the upper of the middle two: 1, 2, 3,
// 4 gives 3. The list must not be empty.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

// Runs the operation in a fresh process, so memory use from earlier measurements does not hide its
// peak. The mark is reset and read before the clock starts; the reported peak is the growth above
// that reading, not the whole size of the process.
ChildMeasurement MeasureInChild(const std::function<void()>& operation)
{
    return ForkAndReport([&] {
        ResetPeakMemory();
        const double before = StatusBytes("VmHWM");
        const double cpuStart = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        operation();
        const auto stop = std::chrono::steady_clock::now();
        return ChildMeasurement{true, std::chrono::duration<double>(stop - start).count(), CpuSeconds() - cpuStart,
                                StatusBytes("VmHWM") - before};
    });
}

// Runs a program with input on its standard input and its output discarded. execv() searches no
// PATH, so the first argument must be a usable path. The time covers the start and end of the
// process as well as its work.
ChildMeasurement MeasureCommand(const std::vector<std::string>& arguments, const std::string& input)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(channel[0], 0);
        ::dup2(nowhere, 1);
        ::dup2(nowhere, 2);
        ::close(channel[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(channel[0]);
    // The whole input goes in before the pipe is closed, and the close is what shows the program
    // the end of its input.
    const bool written = WriteAll(channel[1], input.data(), input.size());
    ::close(channel[1]);
    int status = 0;
    rusage usage{};
    // wait4() returns the resource usage of just this child, where getrusage() would add up all
    // children waited for.
    if (child <= 0 || ::wait4(child, &status, 0, &usage) != child)
        return {};
    const auto stop = std::chrono::steady_clock::now();
    if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    // Linux gives ru_maxrss in units of 1024 bytes. This is the peak of the whole process, unlike
    // the growth MeasureInChild reports.
    return {true, std::chrono::duration<double>(stop - start).count(), CpuSeconds(usage),
            1024.0 * static_cast<double>(usage.ru_maxrss)};
}

// One failed run makes the whole summary a failure. The two medians are taken separately and may
// come from different runs, while memory is the highest peak of all runs.
ChildMeasurement Summarise(const std::vector<ChildMeasurement>& runs)
{
    std::vector<double> times;
    std::vector<double> cpuTimes;
    double peak = 0;
    for (const ChildMeasurement& run : runs) {
        if (!run.succeeded)
            return {};
        times.push_back(run.seconds);
        cpuTimes.push_back(run.cpuSeconds);
        peak = std::max(peak, run.peakBytes);
    }
    if (runs.empty())
        return {};
    return {true, Median(times), Median(cpuTimes), peak};
}

// Borrows the reporting channel just to learn whether work finished without an exception. Changes
// work makes to ordinary memory are lost with the child; what it writes to files remains.
bool RunInChild(const std::function<void()>& work)
{
    return ForkAndReport([&] {
               work();
               return ChildMeasurement{true, 0, 0, 0};
           })
        .succeeded;
}
