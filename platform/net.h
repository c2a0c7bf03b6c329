#pragma once
// Non-blocking HTTP GET (libcurl multi), polled once a frame.
namespace pf::net {
// Advances transfers; the backends call it at the input stage.
void poll();
}  // namespace pf::net
