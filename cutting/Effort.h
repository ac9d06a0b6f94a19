#pragma once
// The solver's time limits count processor time, not wall time: on a busy
// machine a plan gets the same work and comes out the same, only later.

#include <ctime>

namespace cutting {

class Effort {
public:
    Effort() : start_(std::clock()) {}
    double seconds() const { return double(std::clock() - start_) / CLOCKS_PER_SEC; }

private:
    std::clock_t start_;
};

} // namespace cutting
