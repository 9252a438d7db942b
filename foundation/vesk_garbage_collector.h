#pragma once
// Gives memory back at quiet moments (an ad starting, a level being built). There is no
// collector to run: the heap returns the free memory it holds to the system.
class VeskGarbageCollector {
public:
    static void CollectGarbage();
};
