// A WebAssembly program's double arithmetic cannot trap and its extended arithmetic is done in
// software, which hands each fault to the arithmetic's own handler: there is nothing for the
// host to deliver.
#include "extended/fault.h"
#include "platform/platform.h"

static_assert(!extended::kFaultsFromHardware, "WebAssembly has no x87 unit");

namespace platform {

void DeliverArithmeticFaults() {}

}  // namespace platform
