#pragma once
#include <stdexcept>
#include <string>

namespace talvora::engine {

// A job, set-up, stream or tool description that cannot be used.
class EngineInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace talvora::engine
