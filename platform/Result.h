#pragma once
// What a call into the system answers when it can fail: its value, or the reason, in the system's
// words, that there is none. The platform layer does not throw, since there a failure is often
// an answer for the caller (an unreadable folder is a finding of the disc check, a path that leads
// nowhere lies inside no folder); a caller that ends an operation on one throws its own layer's
// error with the reason.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace velmo {

namespace platform {

// The reason of a failed call; a result made from it has no value.
struct TFailure {
    std::string Reason;
};

inline TFailure Failed(std::string reason)
{
    // A failure without words would read as success to a caller that shows the reason.
    return {reason.empty() ? std::string("failed for an unknown reason") : std::move(reason)};
}

template <typename T>
class TResult {
public:
    TResult(T value) : value(std::move(value)) {}
    TResult(TFailure failure) : reason(std::move(failure.Reason)) {}

    bool Ok() const { return value.has_value(); }
    explicit operator bool() const { return Ok(); }

    // The value; asking a failed result for one is a programming error.
    const T& Value() const&
    {
        Check();
        return *value;
    }
    T&& Value() &&
    {
        Check();
        return std::move(*value);
    }
    const T& operator*() const& { return Value(); }
    const T* operator->() const { return &Value(); }

    // Empty when the call went through.
    const std::string& Reason() const { return reason; }

private:
    void Check() const
    {
        if (!value)
            throw std::logic_error("the value of a failed call was asked for: " + reason);
    }

    std::optional<T> value;
    std::string reason;
};

// A call that gives nothing but can fail.
template <>
class TResult<void> {
public:
    TResult() = default;
    TResult(TFailure failure) : failed(true), reason(std::move(failure.Reason)) {}

    bool Ok() const { return !failed; }
    explicit operator bool() const { return Ok(); }
    const std::string& Reason() const { return reason; }

private:
    bool failed = false;
    std::string reason;
};

} // namespace platform

} // namespace velmo
