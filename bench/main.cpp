// The benchmark program's entry: runs every benchmark, then prints, per group, how our code
// compares with the other variants of the same work and whether each goal is met.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ratio_report.h"

namespace bench {
namespace {

struct Target {
    std::string group, other, description;
    double min_ratio;
};

std::vector<Target>& Targets() {
    static std::vector<Target> targets;
    return targets;
}

// Keeps each benchmark's CPU time per iteration (the median, when repeated) while the console
// shows the usual table. CPU time, because the machines are shared: time spent descheduled
// says nothing about the code.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> times;  // name -> CPU time per iteration (ns)

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const std::string& name = r.run_name.function_name;
            if (r.run_type == Run::RT_Iteration && !medians_.count(name))
                times[name] = r.GetAdjustedCPUTime();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                medians_.insert(name);
                times[name] = r.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

  private:
    std::set<std::string> medians_;
};

void PrintRatios(const std::map<std::string, double>& times) {
    std::map<std::string, std::map<std::string, double>> groups;
    for (const auto& [name, t] : times) {
        const auto slash = name.find('/');
        if (slash == std::string::npos) continue;
        groups[name.substr(0, slash)][name.substr(slash + 1)] = t;
    }
    std::printf(
        "\nRatios (CPU time of the other / CPU time of kerbwhack; above 1 = kerbwhack faster)\n");
    for (const auto& [group, variants] : groups) {
        const auto ours = variants.find("kerbwhack");
        if (ours == variants.end()) continue;
        for (const auto& [variant, t] : variants)
            if (variant != "kerbwhack")
                std::printf("  %-22s vs %-30s %6.2fx\n", group.c_str(), variant.c_str(),
                            t / ours->second);
    }
    if (Targets().empty()) return;
    std::printf("\nGoals\n");
    for (const Target& g : Targets()) {
        const auto group = groups.find(g.group);
        if (group == groups.end() || !group->second.count("kerbwhack") ||
            !group->second.count(g.other)) {
            std::printf("  [not run] %s\n", g.description.c_str());
            continue;
        }
        const double ratio = group->second.at(g.other) / group->second.at("kerbwhack");
        std::printf("  [%s] %s: %.2fx (goal %.2fx)\n", ratio >= g.min_ratio ? " met " : "MISSED",
                    g.description.c_str(), ratio, g.min_ratio);
    }
}

}  // namespace

void RegisterRatioTarget(const char* group, const char* other, double min_ratio,
                         const char* description) {
    Targets().push_back({group, other, description, min_ratio});
}

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::PrintRatios(reporter.times);
    benchmark::Shutdown();
    return 0;
}
