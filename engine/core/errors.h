// The error kinds the game throws. Each carries the fixed message text given at the throw.
#pragma once

#include <stdexcept>
#include <string>

namespace engine
{
// An operation called in a state that does not allow it (menu framework misuse and the like).
class InvalidOperationError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// An argument with a value the operation does not accept.
class InvalidArgumentError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// A required argument that was not given (null or empty).
class MissingArgumentError : public InvalidArgumentError
{
public:
    using InvalidArgumentError::InvalidArgumentError;
};

// An index or value outside the accepted range.
class OutOfRangeError : public std::out_of_range
{
public:
    using std::out_of_range::out_of_range;
};

// A lookup by a key that is not present.
class MissingKeyError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A data file that cannot be used; the text names the file and the field.
class DataError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
} // namespace engine
