// Division (out of line: no routine divides in an inner loop).
#ifndef QF_CORE_BINARY128_SOFT_DIV_H
#define QF_CORE_BINARY128_SOFT_DIV_H

#include "core/arith/binary128_soft/u128.h"

namespace qf {
namespace soft {

u128 div(u128 x, u128 y);

}  // namespace soft
}  // namespace qf

#endif
