// record_structured_outputs: prints every result of the structured cases
// (tests/unit/structured_cases.h) as the bits of each double, one call per
// line: "<case> <function> <hex> <hex> ...". tests/data/structured_outputs.txt
// is its output from the build of plain fused kernels, without the zero and
// first-product shortcuts; test_structured_outputs.cpp holds every build to
// it. The record_structured_outputs_gcc build prints the same but for the
// signs of some NaNs.
#include <cinttypes>
#include <cstdio>

#include "unit/structured_cases.h"

int main() {
  qf_structured::run_structured_cases([](const std::string& name, const qf_structured::vec& r) {
    std::printf("%s", name.c_str());
    for (double x : r) std::printf(" %016" PRIx64, qf_structured::bits(x));
    std::printf("\n");
  });
  return 0;
}
