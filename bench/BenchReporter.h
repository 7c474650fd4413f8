#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace vexmora {

// The console reporter of every benchmark program, keeping the time per iteration of each
// benchmark for the ratios the program prints at the end. A benchmark run several times counts
// with its median, so one slow moment on a shared machine does not decide.
class BenchReporter : public benchmark::ConsoleReporter {
public:
    // Which time counts: the CPU time of this process, steadier on a shared machine, or the
    // wall-clock time, for work split between this process and another (the X server).
    enum class TimeKind { Cpu, Wall };

    explicit BenchReporter(TimeKind kind = TimeKind::Cpu, OutputOptions output = OO_Defaults)
        : ConsoleReporter(output), m_kind(kind) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.iterations <= 0 || run.error_occurred)
                continue;
            const double seconds =
                m_kind == TimeKind::Cpu ? run.cpu_accumulated_time : run.real_accumulated_time;
            const double nanoseconds = seconds * 1e9 / static_cast<double>(run.iterations);
            // A benchmark that reports only its aggregates gives its median as one.
            if (run.run_type == Run::RT_Iteration)
                m_samples[run.run_name.function_name].push_back(nanoseconds);
            else if (run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = nanoseconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Nanoseconds per iteration of the named benchmark, the median of its runs; 0 when it did
    // not run (a filter left it out, or it failed).
    double Nanoseconds(const std::string& name) const {
        if (const auto median = m_medians.find(name); median != m_medians.end())
            return median->second;
        const auto samples = m_samples.find(name);
        if (samples == m_samples.end() || samples->second.empty())
            return 0;
        std::vector<double> values = samples->second;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

private:
    TimeKind m_kind;
    std::map<std::string, std::vector<double>> m_samples;
    std::map<std::string, double> m_medians;
};

}  // namespace vexmora
