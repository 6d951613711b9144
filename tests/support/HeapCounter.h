#pragma once

// Counts every allocation made through the global operator new of this test
// program (replaced in HeapCounter.cpp).
long HeapAllocations();
