#pragma once
// Hooks between the frame loop and the routine / delayed-call scheduler.
namespace pf {
class Component;
namespace detail {
void runDelayedCalls();
void runRoutines();
void stopRoutinesOf(const Component* c);
void cancelCallsOf(const Component* c);
void resetTimeQueues();
}  // namespace detail
}  // namespace pf
