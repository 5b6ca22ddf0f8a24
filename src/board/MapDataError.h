#pragma once
// A level document that cannot be read: the message names the level, the
// resource, the key and what was wrong, in one line.

#include <stdexcept>
#include <string>

class MapDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
