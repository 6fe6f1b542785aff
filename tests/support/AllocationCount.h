#pragma once
// Counts the heap allocations made between Start and Stop, for the checks that a steady
// frame allocates nothing. A binary that links AllocationCount.cpp has its global allocation
// functions replaced (malloc and free underneath; outside a count they cost one relaxed load).
class AllocationCount {
  public:
    // From zero; every thread's allocations count until Stop.
    static void Start();
    // Stops counting and returns the allocations made since Start.
    static long Stop();
};
