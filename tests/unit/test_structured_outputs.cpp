// Every result of the structured cases (structured_cases.h), bit for bit,
// against tests/data/structured_outputs.txt: the shortcuts of the binary128
// kernels (zero factors, first products, unpacked operands) must leave every
// output bit where the plain operation order puts it.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "structured_cases.h"

namespace {

using recorded_calls = std::map<std::string, std::vector<std::uint64_t>>;

// "<case> <function> <hex> ...", one call per line.
recorded_calls read_recorded(const std::string& path) {
  recorded_calls calls;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string case_name, function, hex;
    if (!(fields >> case_name >> function)) continue;
    std::vector<std::uint64_t>& bits = calls[case_name + " " + function];
    while (fields >> hex) bits.push_back(std::stoull(hex, nullptr, 16));
  }
  return calls;
}

// libgcc may give a NaN of the other sign where it swaps the operands of a
// commutative operation, so on that facility a recorded NaN takes any NaN.
bool same_result(std::uint64_t recorded, double result) {
  const std::uint64_t bits = qf_structured::bits(result);
#if defined(QF_BINARY128_GCC)
  const auto is_nan = [](std::uint64_t b) { return (b << 1) > (std::uint64_t{0x7ff} << 53); };
  if (is_nan(recorded)) return is_nan(bits);
#endif
  return bits == recorded;
}

TEST(StructuredOutputs, EveryBitAsRecorded) {
  const recorded_calls recorded = read_recorded(QF_STRUCTURED_OUTPUTS);
  ASSERT_FALSE(recorded.empty()) << "no recorded outputs in " << QF_STRUCTURED_OUTPUTS;
  std::size_t calls = 0;
  qf_structured::run_structured_cases(
      [&](const std::string& name, const qf_structured::vec& results) {
        ++calls;
        const auto it = recorded.find(name);
        ASSERT_NE(it, recorded.end()) << name << " was not recorded";
        ASSERT_EQ(it->second.size(), results.size()) << name;
        std::size_t differing = 0, first = 0;
        for (std::size_t i = 0; i < results.size(); ++i)
          if (!same_result(it->second[i], results[i]) && differing++ == 0) first = i;
        EXPECT_EQ(0u, differing) << name << ": " << differing << " of " << results.size()
                                 << " results differ, the first at " << first << " ("
                                 << results[first] << ")";
      });
  EXPECT_EQ(recorded.size(), calls);
}

}  // namespace
