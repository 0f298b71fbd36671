#pragma once
// Error values for everything that reads outside input. A reader returns an
// Expected<T>; the caller must look at it before taking the value.

#include <string>
#include <utility>
#include <variant>

namespace platform {

struct Error {
    std::string message;
};

template <typename T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : state_(std::move(value)) {}
    Expected(Error error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<T>(state_); }
    const T& value() const& { return std::get<T>(state_); }
    T&& value() && { return std::get<T>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const { return std::get<Error>(state_); }

private:
    std::variant<T, Error> state_;
};

// For operations that give nothing back but may fail.
template <>
class [[nodiscard]] Expected<void> {
public:
    Expected() = default;
    Expected(Error error) : error_(std::move(error)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return error_; }

private:
    Error error_;
    bool failed_ = false;
};

inline Error makeError(std::string message) { return Error{std::move(message)}; }

} // namespace platform

// Propagates a failed Expected to the caller, LibGfx style:
//   MORVANE_TRY(auto header, reader.u32());
#define MORVANE_CONCAT_INNER(a, b) a##b
#define MORVANE_CONCAT(a, b) MORVANE_CONCAT_INNER(a, b)
#define MORVANE_TRY(declaration, expression)                                                      \
    auto MORVANE_CONCAT(morvane_try_, __LINE__) = (expression);                                    \
    if (!MORVANE_CONCAT(morvane_try_, __LINE__))                                                   \
        return MORVANE_CONCAT(morvane_try_, __LINE__).error();                                     \
    declaration = std::move(MORVANE_CONCAT(morvane_try_, __LINE__)).value()
