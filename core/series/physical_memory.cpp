#include "core/series/work_array.h"

#if defined(_WIN32)

// The one system call needed here, declared from its documentation rather
// than through the system headers, so that nothing else of them comes in.
extern "C" {
struct qf_memory_status {
  std::uint32_t length;
  std::uint32_t memory_load;
  std::uint64_t total_physical;
  std::uint64_t available_physical;
  std::uint64_t total_page_file;
  std::uint64_t available_page_file;
  std::uint64_t total_virtual;
  std::uint64_t available_virtual;
  std::uint64_t available_extended_virtual;
};
__declspec(dllimport) int __stdcall GlobalMemoryStatusEx(qf_memory_status* status);
}

namespace qf {

std::uint64_t physical_memory_bytes() {
  qf_memory_status s{};
  s.length = sizeof s;
  if (GlobalMemoryStatusEx(&s) == 0 || s.total_physical == 0) return UINT64_MAX;
  return s.total_virtual < s.total_physical ? s.total_virtual : s.total_physical;
}

}  // namespace qf

#else

#include <unistd.h>

namespace qf {

std::uint64_t physical_memory_bytes() {
  const long pages = sysconf(_SC_PHYS_PAGES), page_size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return UINT64_MAX;
  std::uint64_t bytes = 0;
  if (__builtin_mul_overflow(static_cast<std::uint64_t>(pages),
                             static_cast<std::uint64_t>(page_size), &bytes))
    return UINT64_MAX;
  return bytes;
}

}  // namespace qf

#endif
