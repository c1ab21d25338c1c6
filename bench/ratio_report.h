// Ratios between benchmarks of one group, printed after the run. Benchmarks are named
// "Group/variant"; the variant "kerbwhack" is our own code, the others the same work done
// another way (SDL2, memcpy). A ratio is the other's time divided by ours: above 1 we are faster.
#pragma once

namespace bench {

// A goal to check at the end of the run: time(other) / time(kerbwhack) >= min_ratio.
void RegisterRatioTarget(const char* group, const char* other, double min_ratio,
                         const char* description);

}  // namespace bench
