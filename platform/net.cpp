#include "platform/net.h"

namespace pf::net {
void poll() {}
}  // namespace pf::net
